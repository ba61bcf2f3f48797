/*
 * Builds and runs the master-data settings page: photo folders, the user's own name and address, a
 * picture editor, colours, backup settings and the exports. The constructor places every widget at
 * fixed coordinates on coloured surfaces and connects each control to its handler. TabSheet5Show
 * fills the fields from the Tab_Stammdaten record, with the backup part done by
 * showBackupSettings. Most changes are written to that record at once through storeSetting; folder
 * fields pass through chooseFolder or takeTypedFolder, which both end in offerFolder's
 * confirmation. Backup, restore and the exports hand their work to DataBackup, CatalogueExport and
 * the calendar writer, showing their progress on the page's progress bar.
 */
#include "settings/StammdatenPage.h"

#include "app/AppWindow.h"
#include "app/Colours.h"
#include "app/Make.h"
#include "app/ProgressBarProgress.h"
#include "data/ShortDate.h"
#include "exchange/CatalogueExport.h"
#include "exchange/ICalendar.h"
#include "settings/DataBackup.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

namespace vindel {

namespace {

// A coloured surface behind a group of the page, or a colour sample.
QFrame *shape(const char *name)
{
    // Created without a parent; each caller hands it straight to the layout with place. The object
    // name is the one the widget is known by.
    auto *f = new QFrame;
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::Box);
    return f;
}

QPushButton *button(const char *name, const QString &text)
{
    auto *b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    return b;
}

QLineEdit *edit(const char *name)
{
    auto *e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    return e;
}

// Folders chosen in the dialog end with a separator, as stored folders do.
QString asFolder(const QString &chosen) { return chosen.endsWith(QLatin1Char('/')) ? chosen : chosen + QLatin1Char('/'); }

} // namespace

StammdatenPage::StammdatenPage(AppContext &context)
    : Page(context, QStringLiteral("TabSheet5"), QStringLiteral("Stammdaten            "))
{
    // Every coordinate below is an absolute rectangle on this layout: x, y, width, height in
    // pixels.
    DesignLayout *page = design();
    // Surfaces first, so that the controls lie on them.
    const std::pair<const char *, QRect> surfaces[] = {
        {"Shape15", {8, 8, 996, 44}},  {"Shape1", {8, 60, 600, 170}},   {"Shape5", {8, 238, 600, 270}},
        {"Shape7", {8, 516, 600, 90}}, {"Shape6", {616, 60, 388, 170}}, {"Shape8", {616, 238, 388, 370}}};
    // The surfaces are kept in m_surfaces so that applyColours can paint each one with the group
    // box colour.
    for (const auto &[name, rect] : surfaces) {
        m_surfaces.push_back(shape(name));
        page->place(m_surfaces.back(), rect);
    }

    auto *heading = new QLabel(QStringLiteral("Stammdaten verwalten"));
    QFont hf = heading->font();
    hf.setPixelSize(24);
    hf.setBold(true);
    hf.setItalic(true);
    heading->setFont(hf);
    page->place(heading, {20, 14, 500, 32});

    page->place(make::caption(QStringLiteral("Verzeichnisse:")), {20, 66, 300, 20});
    page->place(new QLabel(QStringLiteral("Dateipfad für das Speichern meiner Pflanzenfotos: ")), {20, 92, 400, 20});
    Edit36 = edit("Edit36");
    page->place(Edit36, {20, 114, 460, 24});
    BitBtn17 = button("BitBtn17", QStringLiteral("Pfad suchen"));
    page->place(BitBtn17, {488, 114, 110, 26});
    page->place(new QLabel(QStringLiteral("Dateipfad für das Laden von Pflanzenfotos: ")), {20, 144, 400, 20});
    Edit18 = edit("Edit18");
    // The folder for loading photos can only be changed with its button, which goes through
    // chooseFolder and its confirmation.
    Edit18->setReadOnly(true);
    page->place(Edit18, {20, 166, 460, 24});
    BitBtn18 = button("BitBtn18", QStringLiteral("Pfad suchen"));
    page->place(BitBtn18, {488, 166, 110, 26});
    page->place(new QLabel(QStringLiteral("Hinweis: Die Foto müssen das Format *.bmp oder *.jpg haben.")),
                {20, 200, 500, 20});

    page->place(make::caption(QStringLiteral("Eigene Angaben:")), {20, 244, 300, 20});
    Edit38 = edit("Edit38");
    Edit42 = edit("Edit42");
    Edit39 = edit("Edit39");
    Edit40 = edit("Edit40");
    Edit41 = edit("Edit41");
    Edit43 = edit("Edit43");
    Edit44 = edit("Edit44");
    const struct {
        const char *caption;
        QLineEdit *field;
        QRect place;
    } own[] = {{"Nachname:", Edit38, {130, 268, 300, 24}}, {"Vorname:", Edit42, {130, 298, 300, 24}},
               {"Straße:", Edit39, {130, 328, 300, 24}},   {"PLZ / Ort", Edit40, {130, 358, 70, 24}},
               {"Telefon:", Edit43, {130, 388, 300, 24}},  {"E-Mail:", Edit44, {130, 418, 300, 24}}};
    // Each caption sits 2 px below its field's top, 108 px wide from x 20, so it ends just before
    // the fields at x 130.
    for (const auto &o : own) {
        page->place(new QLabel(QString::fromUtf8(o.caption)), {20, o.place.top() + 2, 108, 20});
        page->place(o.field, o.place);
    }
    // Edit41 is not in the table: it shares the "PLZ / Ort" row, to the right of the 70 px
    // postcode field (130 to 200), from x 206.
    page->place(Edit41, {206, 358, 224, 24});
    page->place(new QLabel(QStringLiteral("Sollen Name und Adresse auf den Ausdrucken zu sehen sein?")),
                {20, 450, 420, 20});
    CheckBox3 = new QCheckBox(QStringLiteral("Nein"));
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    page->place(CheckBox3, {440, 448, 70, 24});
    BitBtn21 = button("BitBtn21", QStringLiteral("Speichern"));
    page->place(BitBtn21, {488, 472, 110, 28});

    page->place(make::caption(QStringLiteral("Bildbearbeitungsprogramm")), {20, 522, 300, 20});
    page->place(new QLabel(QStringLiteral("Hier können Sie Ihr favorisiertes Bildbearbeiungsprogamm speichern")),
                {20, 546, 560, 20});
    Edit19 = edit("Edit19");
    page->place(Edit19, {20, 570, 460, 24});
    BitBtn9 = button("BitBtn9", QStringLiteral("Programm suchen"));
    page->place(BitBtn9, {488, 570, 126, 26});

    page->place(make::caption(QStringLiteral("Farben:")), {628, 66, 300, 20});
    Shape4 = shape("Shape4");
    Shape2 = shape("Shape2");
    Shape3 = shape("Shape3");
    BitBtn35 = button("BitBtn35", QStringLiteral("Ändern"));
    BitBtn33 = button("BitBtn33", QStringLiteral("Ändern"));
    BitBtn32 = button("BitBtn32", QStringLiteral("Ändern"));
    const struct {
        const char *label;
        QFrame *sample;
        QPushButton *change;
        int top;
    } rows[] = {{"Hintergrund:", Shape4, BitBtn35, 94}, {"Registerkarte:", Shape2, BitBtn33, 130}, {"Flächen:", Shape3, BitBtn32, 166}};
    // Each colour row has its label 4 px lower, its sample at x 740 and its change button at x
    // 828.
    for (const auto &r : rows) {
        page->place(new QLabel(QString::fromUtf8(r.label)), {628, r.top + 4, 110, 20});
        page->place(r.sample, {740, r.top, 80, 28});
        page->place(r.change, {828, r.top, 80, 28});
    }
    BitBtn34 = button("BitBtn34", QStringLiteral("Zurück setzen (alle)"));
    page->place(BitBtn34, {828, 200, 168, 26});

    page->place(make::caption(QStringLiteral("Datensicherung")), {628, 244, 300, 20});
    CheckBox4 = new QCheckBox(QStringLiteral("an Datensicherung erinnern alle "));
    CheckBox4->setObjectName(QStringLiteral("CheckBox4"));
    // These starting values, on and 21 days, are the ones the Reminder in DataBackup uses by
    // default. showBackupSettings replaces them with the stored values.
    CheckBox4->setChecked(true);
    page->place(CheckBox4, {628, 270, 228, 24});
    SpinEdit2 = new QSpinBox;
    SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
    // Reminder intervals run from 1 to 360 days.
    SpinEdit2->setRange(1, 360);
    SpinEdit2->setValue(21);
    SpinEdit2->setToolTip(QStringLiteral("Jahr auswählen"));
    page->place(SpinEdit2, {858, 270, 60, 24});
    Label135 = new QLabel(QStringLiteral("Tage"));
    Label135->setObjectName(QStringLiteral("Label135"));
    page->place(Label135, {924, 272, 40, 20});
    CheckBox5 = new QCheckBox(QStringLiteral("Alle Fotos mit sichern (hoher Speicherbedarf)"));
    CheckBox5->setObjectName(QStringLiteral("CheckBox5"));
    page->place(CheckBox5, {628, 302, 360, 24});
    page->place(new QLabel(QStringLiteral("Ziel - Laufwerk und Ordner für die Datensicherung:")), {628, 334, 370, 20});
    Edit50 = edit("Edit50");
    Edit50->setToolTip(QStringLiteral("Wählen Sie ein Laufwerk (Extern, Stick usw.)"));
    page->place(Edit50, {628, 356, 250, 24});
    BitBtn16 = button("BitBtn16", QStringLiteral("Pfad suchen"));
    page->place(BitBtn16, {884, 356, 110, 26});
    page->place(new QLabel(QStringLiteral("Letzte Datensicherung am:")), {628, 392, 170, 20});
    Label138 = new QLabel(QStringLiteral("Datum"));
    Label138->setObjectName(QStringLiteral("Label138"));
    page->place(Label138, {800, 392, 150, 20});
    BitBtn37 = button("BitBtn37", QStringLiteral("Datensicherung durchführen"));
    page->place(BitBtn37, {628, 424, 366, 30});
    RestoreButton = button("RestoreButton", QStringLiteral("Datensicherung zurückspielen"));
    RestoreButton->setToolTip(QStringLiteral("Eine frühere Datensicherung wieder herstellen"));
    page->place(RestoreButton, {628, 462, 366, 30});
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: #FF0000; }"));
    // The bar stays hidden until a backup, restore or export shows it for the length of the work.
    ProgressBar1->hide();
    page->place(ProgressBar1, {628, 500, 366, 18});

    // Every record out as tables a spreadsheet program opens, with the photos.
    page->place(make::caption(QStringLiteral("Offene Daten")), {628, 528, 300, 20});
    ExportButton = button("ExportButton", QStringLiteral("Daten exportieren"));
    ExportButton->setToolTip(QStringLiteral("Alle Daten als Tabellen (CSV) mit den Fotos in einen neuen Ordner schreiben"));
    page->place(ExportButton, {628, 554, 180, 30});
    CalendarExportCheckBox = new QCheckBox(QStringLiteral("mit Kalenderdatei"));
    CalendarExportCheckBox->setObjectName(QStringLiteral("CalendarExportCheckBox"));
    CalendarExportCheckBox->setToolTip(QStringLiteral("Das Tagebuch und die Pflegepläne zusätzlich als Kalender (Tagebuch.ics)"));
    page->place(CalendarExportCheckBox, {818, 558, 176, 24});
    CalendarExportButton = button("CalendarExportButton", QStringLiteral("Als Kalender exportieren"));
    CalendarExportButton->setToolTip(QStringLiteral("Das Tagebuch der gezeigten Pflanzen und die Pflegepläne als "
                                                    "Kalenderdatei (iCalendar) für Ihr Kalenderprogramm"));
    page->place(CalendarExportButton, {628, 592, 366, 30});

    page->place(make::caption(QStringLiteral("Pflege")), {628, 632, 300, 20});
    CareNoticeCheckBox = new QCheckBox(QStringLiteral("Beim Start an fällige Pflege erinnern"));
    CareNoticeCheckBox->setObjectName(QStringLiteral("CareNoticeCheckBox"));
    page->place(CareNoticeCheckBox, {628, 656, 366, 24});

    // The buttons share one signal and are connected in one list. The other controls below each
    // need their own signal.
    for (const auto &[b, h] : std::initializer_list<std::pair<QPushButton *, void (StammdatenPage::*)()>>{
             {BitBtn17, &StammdatenPage::BitBtn17Click}, {BitBtn18, &StammdatenPage::BitBtn18Click},
             {BitBtn21, &StammdatenPage::BitBtn21Click}, {BitBtn35, &StammdatenPage::BitBtn35Click},
             {BitBtn33, &StammdatenPage::BitBtn33Click}, {BitBtn32, &StammdatenPage::BitBtn32Click},
             {BitBtn34, &StammdatenPage::BitBtn34Click}, {BitBtn9, &StammdatenPage::BitBtn9Click},
             {BitBtn16, &StammdatenPage::BitBtn16Click}, {BitBtn37, &StammdatenPage::BitBtn37Click},
             {RestoreButton, &StammdatenPage::RestoreButtonClick}, {ExportButton, &StammdatenPage::exportData},
             {CalendarExportButton, &StammdatenPage::exportCalendar}})
        connect(b, &QPushButton::clicked, this, handler(h));
    connect(CheckBox3, &QCheckBox::clicked, this, handler(&StammdatenPage::CheckBox3Click));
    connect(Edit36, &QLineEdit::editingFinished, this, handler(&StammdatenPage::Edit36Exit));
    connect(Edit50, &QLineEdit::editingFinished, this, handler(&StammdatenPage::Edit50Exit));
    connect(CheckBox4, &QCheckBox::clicked, this, handler(&StammdatenPage::CheckBox4Click));
    connect(CheckBox5, &QCheckBox::clicked, this, handler(&StammdatenPage::CheckBox5Click));
    connect(CareNoticeCheckBox, &QCheckBox::clicked, this, handler(&StammdatenPage::CareNoticeCheckBoxClick));
    // valueChanged also fires when showBackupSettings sets the value; m_filling turns that into a
    // no-op, so loading the page never writes back.
    connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] {
        if (!m_filling)
            ctx.run([this] { SpinEdit2Change(); });
    });
}

void StammdatenPage::applyColours(ColourMoment moment)
{
    // The base class goes first. The page's own colours are set only at the Start moment.
    Page::applyColours(moment);
    if (moment != ColourMoment::Start)
        return;
    const SharedState &s = ctx.state;
    // Each sample shows the colour stored for it. The surfaces and check boxes take the group box
    // colour, so they match the surface they lie on.
    setBackground(Shape4, s.FormColor);
    setBackground(Shape2, s.TabSheetColor);
    setBackground(Shape3, s.GroupBoxColor);
    for (QWidget *surface : m_surfaces)
        setBackground(surface, s.GroupBoxColor);
    for (QCheckBox *box : {CheckBox3, CheckBox4, CheckBox5, CalendarExportCheckBox, CareNoticeCheckBox})
        setBackground(box, s.GroupBoxColor);
}

void StammdatenPage::showPhotoDir() { Edit36->setText(ctx.state.PhotoDir); }

std::array<StammdatenPage::OwnField, 7> StammdatenPage::ownFields() const
{
    // PLZ and Ort are separate columns, although they share one caption on the page. The column
    // names are UTF-8 ("Straße"), which is why readers use fromUtf8.
    return {{{Edit38, "Nachname"}, {Edit42, "Vorname"}, {Edit39, "Straße"}, {Edit40, "PLZ"}, {Edit41, "Ort"},
             {Edit43, "Telefon"}, {Edit44, "EMail"}}};
}

void StammdatenPage::fillOwnFields()
{
    const Table &s = ctx.tables.Tab_Stammdaten;
    // Reads the current record without opening the table; TabSheet5Show and BitBtn21Click both
    // open it before calling this.
    for (const OwnField &f : ownFields())
        f.edit->setText(s.text(QString::fromUtf8(f.column)));
}

void StammdatenPage::TabSheet5Show()
{
    Table &s = ctx.tables.Tab_Stammdaten;
    s.open();
    fillOwnFields();
    Edit18->setText(s.text(QStringLiteral("Fotopfad")));
    Edit19->setText(s.text(QStringLiteral("Fotobearbeitung")));
    // Only the exact text "Ja" counts as printed; empty or any other value shows "Nein".
    const bool printed = s.text(QStringLiteral("DruckName")) == QLatin1String("Ja");
    CheckBox3->setChecked(printed);
    CheckBox3->setText(printed ? QStringLiteral("Ja") : QStringLiteral("Nein"));
    showBackupSettings();
}

void StammdatenPage::showBackupSettings()
{
    const Table &s = ctx.tables.Tab_Stammdaten;
    // Raised for the whole fill, so that the spin box's change signal does not store the value
    // being loaded.
    m_filling = true;
    // Never set: on, as the reminder on closing reads it too.
    const bool remind = s.text(QStringLiteral("Datensicherung")) != QLatin1String("n");
    CheckBox4->setChecked(remind);
    SpinEdit2->setEnabled(remind);
    Label135->setEnabled(remind);
    // toInt gives 0 for an empty or non-numeric value, so "" shows 21 and "30" shows 30. Values
    // above 360 are clamped by the spin box's range.
    const int days = s.text(QStringLiteral("DatensicherungTage")).toInt();
    SpinEdit2->setValue(days > 0 ? days : 21);
    CheckBox5->setChecked(s.text(QStringLiteral("Fotossichern")) == QLatin1String("j"));
    Edit50->setText(s.text(QStringLiteral("Sicherungspfad")));
    // The stored short date is shown as it stands; an empty value shows nothing.
    Label138->setText(s.text(QStringLiteral("Letztesicherung")));
    // Never set: on.
    CareNoticeCheckBox->setChecked(s.text(QStringLiteral("Pflegehinweis")) != QLatin1String("n"));
    m_filling = false;
}

// Each setting is saved on its own with open, edit and post, so every click or change is stored
// right away.
void StammdatenPage::storeSetting(const QString &column, const QVariant &value)
{
    Table &s = ctx.tables.Tab_Stammdaten;
    s.open();
    s.edit();
    s.setValue(column, value);
    s.post();
}

// Only the label follows the box here. The value is stored with the other own fields by
// "Speichern".
void StammdatenPage::CheckBox3Click() { CheckBox3->setText(CheckBox3->isChecked() ? QStringLiteral("Ja") : QStringLiteral("Nein")); }

void StammdatenPage::BitBtn21Click()
{
    Table &s = ctx.tables.Tab_Stammdaten;
    s.open();
    // On refusal, the fields are refilled from the table, which discards what was typed.
    if (!ctx.prompter.confirm(QStringLiteral("Persönliche Daten wirklich speichern?"))) {
        fillOwnFields();
        return;
    }
    s.edit();
    for (const OwnField &f : ownFields())
        s.setValue(QString::fromUtf8(f.column), f.edit->text());
    s.setValue(QStringLiteral("DruckName"), CheckBox3->isChecked() ? QStringLiteral("Ja") : QStringLiteral("Nein"));
    s.post();
    ctx.prompter.information(QStringLiteral("Daten wurden geändert"));
}

bool StammdatenPage::chooseFolder(QLineEdit *field, const QString &column, const QString &question, const QString &done)
{
    Table &s = ctx.tables.Tab_Stammdaten;
    s.open();
    const QString stored = s.text(column);
    // A cancelled dialog leaves the field as it is, and offerFolder still runs. It does nothing
    // when the field holds the stored value.
    if (const std::optional<QString> chosen = ctx.prompter.chooseFolder(QStringLiteral("Ordner auswählen"), stored))
        field->setText(asFolder(*chosen));
    return offerFolder(field, column, question, done);
}

// A folder typed into the field is taken like one chosen with the button, once it exists.
bool StammdatenPage::takeTypedFolder(QLineEdit *field, const QString &column, const QString &question,
                                     const QString &done)
{
    Table &s = ctx.tables.Tab_Stammdaten;
    s.open();
    const QString stored = s.text(column);
    const QString typed = field->text().trimmed();
    // Example: with "/a/b/" stored, typing "/a/b" counts as unchanged. The field shows "/a/b/"
    // again and no question is asked.
    if (typed == stored || (!typed.isEmpty() && asFolder(typed) == stored)) {
        field->setText(stored);
        return false;
    }
    // An empty entry or a folder that does not exist is refused, and the stored folder comes back.
    if (typed.isEmpty() || !QFileInfo(typed).isDir()) {
        ctx.prompter.information(QStringLiteral("Den Ordner „%1“ gibt es nicht. Bitte wählen Sie einen vorhandenen "
                                                "Ordner, zum Beispiel mit „Pfad suchen“.")
                                     .arg(typed));
        field->setText(stored);
        return false;
    }
    // cleanPath drops repeated slashes, "." parts and the trailing slash; asFolder puts one slash
    // back. "/a/./b//" becomes "/a/b/".
    field->setText(asFolder(QDir::cleanPath(typed)));
    return offerFolder(field, column, question, done);
}

bool StammdatenPage::offerFolder(QLineEdit *field, const QString &column, const QString &question, const QString &done)
{
    const QString stored = ctx.tables.Tab_Stammdaten.text(column);
    // Re-read without open; both callers opened the table just before.
    if (field->text() == stored)
        return false;
    // On refusal, the stored folder comes back into the field.
    if (!ctx.prompter.confirm(question)) {
        field->setText(stored);
        return false;
    }
    storeSetting(column, field->text());
    ctx.prompter.information(done);
    // True only when the folder was stored, so callers update their state only then.
    return true;
}

void StammdatenPage::BitBtn17Click()
{
    // The saving folder is also copied into ctx.state.PhotoDir, so the rest of the program uses it
    // without reading the table again.
    if (chooseFolder(Edit36, QStringLiteral("Speicherpfad"),
                     QStringLiteral("Den Pfad für das Speichern der eigenen Fotos wirklich speichern?"),
                     QStringLiteral("Pfad wurden geändert")))
        ctx.state.PhotoDir = Edit36->text();
}

void StammdatenPage::BitBtn18Click()
{
    // The loading folder is only stored; no state is updated.
    chooseFolder(Edit18, QStringLiteral("Fotopfad"), QStringLiteral("Den Pfad für das Laden der eigenen Fotos wirklich speichern?"),
                 QStringLiteral("Pfad wurden geändert"));
}

void StammdatenPage::Edit36Exit()
{
    if (takeTypedFolder(Edit36, QStringLiteral("Speicherpfad"),
                        QStringLiteral("Den Pfad für das Speichern der eigenen Fotos wirklich speichern?"),
                        QStringLiteral("Pfad wurden geändert")))
        ctx.state.PhotoDir = Edit36->text();
}

void StammdatenPage::Edit50Exit()
{
    takeTypedFolder(Edit50, QStringLiteral("Sicherungspfad"), QStringLiteral("Den Pfad für die Datensicherung wirklich speichern?"),
                    QStringLiteral("Sicherungspfad wurden geändert"));
}

void StammdatenPage::BitBtn16Click()
{
    chooseFolder(Edit50, QStringLiteral("Sicherungspfad"), QStringLiteral("Den Pfad für die Datensicherung wirklich speichern?"),
                 QStringLiteral("Sicherungspfad wurden geändert"));
}

void StammdatenPage::BitBtn9Click()
{
    Table &s = ctx.tables.Tab_Stammdaten;
    s.open();
    // The dialog opens in the folder of the current program, with no file filter.
    if (const std::optional<QString> chosen =
            ctx.prompter.openFile(QStringLiteral("Programm auswählen"), QFileInfo(Edit19->text()).absolutePath(), QString()))
        Edit19->setText(*chosen);
    // The question is asked even when the file dialog was cancelled. Refusing puts the stored
    // program back.
    if (!ctx.prompter.confirm(QStringLiteral("Programm zur Fotobearbeitung \n\n") + Edit19->text()
                              + QStringLiteral("\n\nwirklich speichern?"))) {
        Edit19->setText(s.text(QStringLiteral("Fotobearbeitung")));
        return;
    }
    storeSetting(QStringLiteral("Fotobearbeitung"), Edit19->text());
}

void StammdatenPage::changeColour(const QString &column, bool background)
{
    // The stored text is read as an integer, 0 when it is empty, and converted for the colour
    // dialog. The chosen colour is converted back before it is stored.
    const int current = ctx.tables.Tab_Stammdaten.text(column).toInt();
    const std::optional<QColor> chosen = ctx.prompter.colour(fromWinColour(current));
    if (!chosen)
        return;
    storeSetting(column, QString::number(toWinColour(*chosen)));
    // Only the form colour also signals that the window colour changed.
    showPagesAndRestart();
    if (background)
        emit ctx.events.windowColourChanged();
}

void StammdatenPage::BitBtn35Click() { changeColour(QStringLiteral("Formfarbe"), true); }
void StammdatenPage::BitBtn33Click() { changeColour(QStringLiteral("Tabsheetfarbe"), false); }
void StammdatenPage::BitBtn32Click() { changeColour(QStringLiteral("Groupboxfarbe"), false); }

void StammdatenPage::BitBtn34Click()
{
    DataTables &t = ctx.tables;
    if (t.ADOQuery_Stammdaten.tag == 1)
        t.ADOQuery_Stammdaten.tag = 0;
    // Without a frame, only the stored values are reset.
    if (ctx.frame)
        ctx.frame->paintPageControl(kDefaultGroupBoxColor);
    Table &s = t.Tab_Stammdaten;
    s.open();
    s.edit();
    s.setValue(QStringLiteral("Formfarbe"), QString::number(kDefaultFormColor));
    s.setValue(QStringLiteral("Tabsheetfarbe"), QString::number(kDefaultTabSheetColor));
    s.setValue(QStringLiteral("Groupboxfarbe"), QString::number(kDefaultGroupBoxColor));
    s.post();
    showPagesAndRestart();
}

void StammdatenPage::showPagesAndRestart()
{
    // With no frame, nothing is shown again; the colours are stored already.
    if (!ctx.frame)
        return;
    // The six tab pages are activated in turn before FormCreate runs again.
    for (const char *page : {"TabSheet2", "TabSheet3", "TabSheet4", "TabSheet5", "TabSheet6", "TabSheet7"})
        ctx.frame->activatePage(QLatin1String(page));
    ctx.frame->FormCreate();
}

void StammdatenPage::CheckBox4Click()
{
    const bool on = CheckBox4->isChecked();
    // "j" or "n". showBackupSettings reads every value except "n" as on.
    storeSetting(QStringLiteral("Datensicherung"), on ? QStringLiteral("j") : QStringLiteral("n"));
    SpinEdit2->setEnabled(on);
    Label135->setEnabled(on);
}

void StammdatenPage::CheckBox5Click()
{
    // Only "j" is read back as on; any other value counts as off.
    storeSetting(QStringLiteral("Fotossichern"), CheckBox5->isChecked() ? QStringLiteral("j") : QStringLiteral("n"));
}

void StammdatenPage::CareNoticeCheckBoxClick()
{
    // Also signals careChanged after storing.
    storeSetting(QStringLiteral("Pflegehinweis"), CareNoticeCheckBox->isChecked() ? QStringLiteral("j") : QStringLiteral("n"));
    emit ctx.events.careChanged();
}

// Stored as a number, not as text.
void StammdatenPage::SpinEdit2Change() { storeSetting(QStringLiteral("DatensicherungTage"), SpinEdit2->value()); }

void StammdatenPage::BitBtn37Click()
{
    // A target typed and not yet taken (the field kept the focus) is taken first.
    Edit50Exit();
    // The bar is shown before the progress object is made from it and hidden again once the backup
    // returns.
    ProgressBar1->show();
    ProgressBarProgress progress(ProgressBar1);
    // The result is not used here. Instead, the settings are shown again afterwards, so a new
    // backup date from a successful run appears.
    DataBackup(ctx).run(progress);
    ProgressBar1->hide();
    showBackupSettings();
}

void StammdatenPage::RestoreButtonClick()
{
    // The dialog starts in the stored backup target, where the day's backup folders are made.
    const QString stored = ctx.tables.Tab_Stammdaten.text(QStringLiteral("Sicherungspfad"));
    const std::optional<QString> folder =
        ctx.prompter.chooseFolder(QStringLiteral("Datensicherung zum Zurückspielen auswählen"), stored);
    if (!folder)
        return;
    ProgressBar1->show();
    ProgressBarProgress progress(ProgressBar1);
    // The outcome is not checked here.
    DataBackup(ctx).restore(*folder, progress);
    ProgressBar1->hide();
}

// "Daten exportieren": into a new folder in the one chosen; the count and what was not found
// are told afterwards.
void StammdatenPage::exportData()
{
    const std::optional<QString> folder = ctx.prompter.chooseFolder(
        QStringLiteral("Ordner für den Export wählen"), ctx.tables.Tab_Stammdaten.text(QStringLiteral("Sicherungspfad")));
    if (!folder)
        return;
    // The exporter takes its photos from the folder in ctx.state.PhotoDir.
    CatalogueExport exporter(ctx.tables.db, ctx.state.PhotoDir);
    exporter.setCalendar(CalendarExportCheckBox->isChecked());
    ProgressBar1->show();
    ProgressBarProgress progress(ProgressBar1);
    try {
        // The date comes from the prompter, like the other dates the page uses.
        const CatalogueExport::Result r = exporter.writeInto(*folder, ctx.prompter.today(), progress);
        ProgressBar1->hide();
        QString text = QStringLiteral("Die Daten wurden exportiert nach\n%1\n\n%2 Datensätze, %3 Fotos.")
                           .arg(QDir::toNativeSeparators(r.folder))
                           .arg(r.rows)
                           .arg(r.photos);
        if (!r.missingPhotos.isEmpty()) {
            // At most 20 names are listed. With 25 missing, 20 are shown, followed by "… und 5
            // weitere".
            const QStringList shown = r.missingPhotos.mid(0, 20);
            text += QStringLiteral("\n\nDiese Fotos wurden nicht gefunden:\n") + shown.join(QLatin1Char('\n'))
                    + (r.missingPhotos.size() > shown.size()
                           ? QStringLiteral("\n… und %1 weitere").arg(r.missingPhotos.size() - shown.size())
                           : QString());
        }
        ctx.prompter.information(text);
    } catch (const ExportError &e) {
        // The bar is hidden on both paths, so it does not stay visible after a failure.
        ProgressBar1->hide();
        ctx.prompter.error(e.message());
    }
}

// "Als Kalender exportieren": the diary of the plants the catalogue shows and every care plan,
// into one iCalendar file.
void StammdatenPage::exportCalendar()
{
    const std::optional<QString> file = ctx.prompter.saveFile(
        QStringLiteral("Kalender speichern"),
        QDir(ctx.tables.Tab_Stammdaten.text(QStringLiteral("Sicherungspfad"))).filePath(QStringLiteral("Pflegekalender.ics")),
        QStringLiteral("Kalenderdateien (*.ics)"));
    if (!file)
        return;
    Table &plants = ctx.tables.Tab_Pflanzen_test;
    plants.open();
    QStringList numbers;
    const int nr = plants.columnIndex(QStringLiteral("Nr"));
    // Collects the "Nr" of every row the plant table holds, which limits the diary part to those
    // plants.
    for (int r = 0; r < plants.recordCount(); ++r)
        numbers << plants.valueAt(r, nr).toString();
    // Nothing shown: nothing of the diary, the plans only.
    if (numbers.isEmpty())
        numbers << QStringLiteral("-");
    // The current time is handed over in UTC.
    if (!ical::writeCatalogueCalendar(ctx.tables.db, *file, numbers, ctx.prompter.now().toUTC())) {
        ctx.prompter.error(QStringLiteral("Der Kalender konnte nicht gespeichert werden:\n%1\n\nBitte prüfen Sie, ob der "
                                          "Ordner beschreibbar ist und genug Platz hat.")
                               .arg(QDir::toNativeSeparators(*file)));
        return;
    }
    ctx.prompter.information(QStringLiteral("Der Kalender wurde gespeichert:\n%1").arg(QDir::toNativeSeparators(*file)));
}

} // namespace vindel
