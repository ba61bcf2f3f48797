/*
 * Builds and runs the "Neue Pflanze anlegen" page. The constructor lays out two columns of fields
 * on the design layout, wires each control to a handler through ctx.run, and gives the suggestion
 * boxes the methods that fill their lists. Showing the page proposes a number (highest Nr + 1) and
 * takes over the selected category. Each edit of the number field checks it against all plants and
 * updates the save button. Genus, species and variant rebuild the name field as they change, and
 * one shared calendar serves three date fields, with its tag naming the target. Saving appends one
 * row to the plant table, makes it the current plant and clears the form for the next entry.
 */
#include "catalogue/NeuePflanzePage.h"

#include "app/DesignLayout.h"
#include "app/Make.h"
#include "app/Tag.h"
#include "catalogue/NameCheck.h"
#include "catalogue/PlantCursor.h"
#include "catalogue/SuggestionLists.h"
#include "data/Schema.h"
#include "data/ShortDate.h"

#include <QCalendarWidget>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace vindel {

namespace {

// The status line Label119 always shows one of these four texts; only after kNumberTaken does
// Label118 appear, holding the name of the plant that has that number.
const QString kNotANumber = QStringLiteral("Die Pflanzennummer muß aus Zahlen bestehen!");
const QString kNumberTaken = QStringLiteral("Diese Nummer besteht bereits für: ");
const QString kNumberFree = QStringLiteral("Diese Nummer ist möglich ");
const QString kNumberMissing = QStringLiteral("Die Pflanzennummer muß eingetragen sein!");

// The stored text of a control: an empty field stores the empty string, not NULL.
QString stored(const QString &text) { return text.isNull() ? QStringLiteral("") : text; }

// Longest text the plant column holds (0: no limit).
int widthOf(const char *column)
{
    const ColumnDef *c = Schema::plantTable().column(QString::fromUtf8(column));
    // Only text columns carry a width; a column of another kind, or one the schema does not list,
    // gives 0 and so leaves the field unlimited.
    return c && c->kind == ColumnKind::Text ? c->width : 0;
}

} // namespace

NeuePflanzePage::NeuePflanzePage(AppContext &context)
    : Page(context, QStringLiteral("TabSheet4"), QStringLiteral("Neue Pflanze anlegen      "))
{
    // Every control below is handed to the page's DesignLayout with a rectangle in design
    // coordinates, not in screen pixels.
    DesignLayout *page = design();
    Label29 = new QLabel(QStringLiteral("Neue Pflanze eintragen"));
    Label29->setObjectName(QStringLiteral("Label29"));
    QFont f = Label29->font();
    f.setPixelSize(24);
    f.setBold(true);
    f.setItalic(true);
    Label29->setFont(f);
    // The heading reacts to a left click in eventFilter, which opens the sowing calendar.
    Label29->installEventFilter(this);
    page->place(Label29, {20, 10, 500, 36});

    auto caption = [page](const QString &text, const QRect &rect) {
        auto *l = new QLabel(text);
        page->place(l, rect);
        return l;
    };
    // Takes its maximum length from the plant column it stores into; a null column, as for soil
    // and fertilising, means no limit.
    auto lineEdit = [page](const char *name, const char *column, const QRect &rect) {
        auto *e = new QLineEdit;
        e->setObjectName(QLatin1String(name));
        if (column && widthOf(column) > 0)
            e->setMaxLength(widthOf(column));
        page->place(e, rect);
        return e;
    };
    // A SuggestionBox gets the limit on its inner line edit, since that is where the text is
    // typed.
    auto suggestionBox = [page](const char *name, const char *column, const QRect &rect) {
        auto *b = new SuggestionBox(QLatin1String(name));
        if (widthOf(column) > 0)
            b->lineEdit()->setMaxLength(widthOf(column));
        page->place(b, rect);
        return b;
    };
    auto calendarIcon = [page](const char *name, const QRect &rect) {
        auto *b = new QToolButton;
        b->setObjectName(QLatin1String(name));
        b->setText(QStringLiteral("…"));
        b->setToolTip(QStringLiteral("Kalender anzeigen"));
        page->place(b, rect);
        return b;
    };

    // Left column: names and descriptions. Each row is a caption and the field beside it; a
    // required field carries a star behind it.
    constexpr int lx = 20, fx = 136, fw = 300, row = 34;
    // Rows start at 62 and step by 34: Kategorie at 62, Gattung at 96, and the twelfth row,
    // Beschreibung, at 62 + 11 × 34 = 436.
    int y = 62;
    // Returns the field rectangle of the current row and then advances y, so the order of the
    // calls below fixes the order of the rows.
    auto leftRow = [&](const QString &text, bool required = false) {
        caption(text, {lx, y + 2, 110, 22});
        if (required)
            caption(QStringLiteral("*"), {fx + fw + 4, y + 2, 10, 22});
        const QRect field{fx, y, fw, 24};
        y += row;
        return field;
    };
    ComboBox1 = suggestionBox("ComboBox1", "Kategorie", leftRow(QStringLiteral("Kategorie:"), true));
    ComboBox16 = suggestionBox("ComboBox16", "Familie", leftRow(QStringLiteral("Gattung:"), true));
    Edit31 = lineEdit("Edit31", "Art", leftRow(QStringLiteral("Art:")));
    Edit45 = lineEdit("Edit45", "Variante", leftRow(QStringLiteral("Variante:")));
    Edit1 = lineEdit("Edit1", "Namen", leftRow(QStringLiteral("Name:")));
    ComboBox19 = suggestionBox("ComboBox19", "Vorkommen", leftRow(QStringLiteral("Habitat:")));
    Edit37 = lineEdit("Edit37", "Mundart", leftRow(QStringLiteral("Mundartlich:")));
    Edit3 = lineEdit("Edit3", "Bezeichnung", leftRow(QStringLiteral("Bemerkung:")));
    ComboBox13 = suggestionBox("ComboBox13", "Herkunft", leftRow(QStringLiteral("Herkunft:")));
    Edit28 = lineEdit("Edit28", nullptr, leftRow(QStringLiteral("Boden:")));
    Edit29 = lineEdit("Edit29", nullptr, leftRow(QStringLiteral("Düngung:")));
    // The description takes the last row's rectangle stretched to 150 pixels, so it ends at 586,
    // just above the photo hint placed at 600.
    QRect memoRect = leftRow(QStringLiteral("Beschreibung:"));
    memoRect.setHeight(150);
    Memo2 = make::memo("Memo2");
    page->place(Memo2, memoRect);

    // Right column: number, dates, places.
    constexpr int rx = 520, gx = 656, gw = 250;
    // The right column restarts at the same height as the left one.
    y = 62;
    caption(QStringLiteral("Neue Nummer:"), {rx, y + 2, 130, 22});
    Edit35 = lineEdit("Edit35", nullptr, {gx, y, 90, 24});
    // The number is checked by plantNumber, not against a column width, so its length limit is set
    // here by hand.
    Edit35->setMaxLength(11);
    caption(QStringLiteral("*"), {gx + 94, y + 2, 10, 22});
    caption(QStringLiteral("Nummer kann geändert werden"), {gx + 110, y + 2, 200, 22});
    y += 28;
    // Left empty here; Edit35Change writes the number status into it.
    Label119 = caption(QString(), {gx, y, 330, 20});
    Label119->setObjectName(QStringLiteral("Label119"));
    y += 20;
    Label118 = caption(QString(), {gx, y, 330, 20});
    Label118->setObjectName(QStringLiteral("Label118"));
    // Shown only while the typed number belongs to an existing plant.
    Label118->hide();
    y += 28;
    auto rightRow = [&](const QString &text) {
        caption(text, {rx, y + 2, 130, 22});
        const QRect field{gx, y, gw, 24};
        y += row;
        return field;
    };
    // The calendar icon right of a date field.
    auto beside = [&](const QRect &field) { return QRect(gx + gw + 6, field.y(), 24, 24); };
    // With y at 138 here, Kaufpreis sits at 138, Feldnummer at 172 and the sowing row at 206.
    Edit5 = lineEdit("Edit5", "Kaufpreis", rightRow(QStringLiteral("Kaufpreis:")));
    Edit48 = lineEdit("Edit48", "Feldnummer", rightRow(QStringLiteral("Feldnummer:")));
    const QRect sowing = rightRow(QStringLiteral("Aussaat/ Pflanzung:"));
    Edit2 = lineEdit("Edit2", "Aussaat", sowing);
    Image5 = calendarIcon("Image5", beside(sowing));
    // The picker is first placed 28 below the top of the sowing field, at 234 with the numbers
    // above; openCalendar later moves it under whichever date field it serves.
    const int calendarTop = sowing.y() + 28;
    const QRect flowering = rightRow(QStringLiteral("Blüte:"));
    Edit6 = lineEdit("Edit6", "Blüte", flowering);
    Image3 = calendarIcon("Image3", beside(flowering));
    Edit7 = lineEdit("Edit7", "Töpfe", rightRow(QStringLiteral("Topfgröße:")));
    const QRect inStock = rightRow(QStringLiteral("Im Bestand seit:"));
    Edit32 = lineEdit("Edit32", "Bestand", inStock);
    Image16 = calendarIcon("Image16", beside(inStock));
    ComboBox14 = suggestionBox("ComboBox14", "Sommer", rightRow(QStringLiteral("Standort Sommer:")));
    ComboBox15 = suggestionBox("ComboBox15", "Winter", rightRow(QStringLiteral("Standort Winter:")));
    y += 10;
    caption(QStringLiteral("* = Pflichteinträge"), {gx, y, gw, 22});
    y += 40;
    BitBtn1 = new QPushButton(QStringLiteral("Speichern"));
    BitBtn1->setToolTip(QStringLiteral("Die neue Pflanze speichern (Strg+S)"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Stays disabled until updateSaveButton finds a name and a usable number.
    BitBtn1->setEnabled(false);
    page->place(BitBtn1, {gx, y, 120, 32});
    BitBtn2 = new QPushButton(QStringLiteral("Abbrechen"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    page->place(BitBtn2, {gx + 130, y, 120, 32});
    caption(QStringLiteral("Fotos können in der Hauptansicht für diesen Pflanze gespeichert werden!"),
            {fx, 600, 700, 22});

    MonthCalendar1 = new QCalendarWidget;
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->setToolTip(QStringLiteral("Doppelklick für Auswahl - Abbrechen mit 'ESC' !!"));
    // Hidden until a calendar icon or the heading opens it.
    MonthCalendar1->hide();
    page->place(MonthCalendar1, {gx, calendarTop, 260, 190});
    // Leaving the picker for another field closes it: it never writes into a field chosen since.
    connect(qApp, &QApplication::focusChanged, MonthCalendar1, [this](QWidget *, QWidget *now) {
        // Only a move to another widget of this window outside the picker closes it; focus going
        // to another window, or to no widget, leaves it open.
        if (now && MonthCalendar1->isVisible() && now != MonthCalendar1 && !MonthCalendar1->isAncestorOf(now)
            && now->window() == window())
            closeCalendar();
    });

    // Handlers. Database errors end the handler with the error box.
    auto handle = [this](auto method) { return [this, method] { ctx.run([this, method] { (this->*method)(); }); }; };
    connect(BitBtn1, &QPushButton::clicked, this, handle(&NeuePflanzePage::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, handle(&NeuePflanzePage::BitBtn2Click));
    connect(Edit1, &QLineEdit::textChanged, this, handle(&NeuePflanzePage::Edit1Change));
    connect(Edit35, &QLineEdit::textChanged, this, handle(&NeuePflanzePage::Edit35Change));
    connect(ComboBox16, &QComboBox::editTextChanged, this, handle(&NeuePflanzePage::ComboBox16Change));
    connect(Edit31, &QLineEdit::textChanged, this, handle(&NeuePflanzePage::Edit31Change));
    connect(Edit45, &QLineEdit::textChanged, this, handle(&NeuePflanzePage::Edit45Change));
    connect(Edit48, &QLineEdit::textChanged, this, handle(&NeuePflanzePage::Edit45Change));
    connect(Image5, &QToolButton::clicked, this, handle(&NeuePflanzePage::Image5Click));
    connect(Image3, &QToolButton::clicked, this, handle(&NeuePflanzePage::Image3Click));
    connect(Image16, &QToolButton::clicked, this, handle(&NeuePflanzePage::Image16Click));
    // activated fires on a double click or on Enter on a date, and only then is the chosen date
    // written.
    connect(MonthCalendar1, &QCalendarWidget::activated, this, handle(&NeuePflanzePage::MonthCalendar1DblClick));
    // The question comes once the focus has moved on, and the focus goes back there afterwards,
    // so that what the user types next lands in the field they went to.
    connect(
        ComboBox16, &SuggestionBox::exited, this,
        [this] {
            // Taken before the genus question, because the confirm box takes the focus; the
            // QPointer becomes null if that widget is deleted in the meantime.
            QPointer<QWidget> next = QApplication::focusWidget();
            ctx.run([this] { ComboBox16Exit(); });
            if (next && next->isVisible() && next->window() == window())
                next->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);

    ComboBox13->fillWith(ctx, this, &NeuePflanzePage::ComboBox13DropDown);
    ComboBox14->fillWith(ctx, this, &NeuePflanzePage::ComboBox14DropDown);
    ComboBox15->fillWith(ctx, this, &NeuePflanzePage::ComboBox15DropDown);
    ComboBox19->fillWith(ctx, this, &NeuePflanzePage::ComboBox19DropDown);
    ComboBox16->fillWith(ctx, this, &NeuePflanzePage::ComboBox16DropDown);
    // The category box's fill method refills the genus list, not its own. Its own items come from
    // fillCategoryList, which runs when categoriesChanged is emitted.
    ComboBox1->fillWith(ctx, this, &NeuePflanzePage::ComboBox1DropDown);
    connect(&ctx.events, &ContextEvents::categoriesChanged, this, handle(&NeuePflanzePage::fillCategoryList));
}

bool NeuePflanzePage::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on the heading counts, and the event still goes on to
    // Page::eventFilter, so the label handles it as usual.
    if (watched == Label29 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        ctx.run([this] { Image5Click(); });
    return Page::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Showing and leaving the page

void NeuePflanzePage::TabSheet4Show()
{
    Table &categories = ctx.tables.Tab_Kate_test;
    // A selected category other than " Alle" preselects the new plant's category; when the
    // category table is inactive or empty, the box keeps its text.
    if (categories.active() && !categories.isEmpty()) {
        const QString category = categories.text(QStringLiteral("Namen"));
        if (category != QLatin1String(" Alle"))
            ComboBox1->setEditText(category);
    }
    // The proposal goes into shared state as well as into the field, and setNumberField runs the
    // check even when the field already holds that number.
    ctx.state.NextPlantNr = proposedNumber();
    setNumberField(ctx.state.NextPlantNr);
    updateSaveButton();
}

void NeuePflanzePage::TabSheet4Exit()
{
    // Only a typed name counts as unsaved input, the same test as hasUnsavedInput.
    if (!Edit1->text().isEmpty()) {
        const bool keep = ctx.prompter.confirm(
            QStringLiteral("Sie haben für eine neue Pflanze Daten eingegeben und noch nicht gespeichert. \n\n"
                           "Sollen diese erhalten bleiben?"));
        if (!keep) {
            // Refusing discards everything, the habitat included, as "Abbrechen" does, but it
            // leaves the number field as it is.
            clearEntryFields(true);
            Edit1->clear();
        }
    }
    // Runs whether or not anything was discarded, giving the catalogue its own sort back after
    // proposedNumber ordered the table by Nr.
    reapplyCatalogueSort(ctx);
}

// ---------------------------------------------------------------------------------------------
// Number

int NeuePflanzePage::proposedNumber()
{
    Table &plants = ctx.tables.Tab_Pflanzen_test;
    // The scope covers every plant, not only those the catalogue shows. For plants numbered 3, 8
    // and 41 the result is 42, so gaps are never reused.
    AllPlantsScope all(plants);
    // Stays sorted by number while the page is shown.
    plants.setIndexFieldNames(QStringLiteral("Nr"));
    if (plants.isEmpty())
        return 1;
    plants.last();
    // Under the Nr index the last row has the highest number.
    return int(plants.integer(QStringLiteral("Nr"))) + 1;
}

void NeuePflanzePage::setNumberField(int number)
{
    const QString text = QString::number(number);
    // setText emits textChanged only when the text differs, so for an unchanged text the check is
    // called directly to refresh the labels and the save button.
    if (Edit35->text() == text)
        Edit35Change();
    else
        Edit35->setText(text);
}

bool NeuePflanzePage::numberFieldUsable() const
{
    // An empty field counts as usable here, so emptiness alone does not disable saving; savePlant
    // refuses an empty field with its own message.
    return Edit35->text().isEmpty() || plantNumber(Edit35->text()).has_value();
}

void NeuePflanzePage::updateSaveButton()
{
    // A number that is already taken still enables saving; Label119 only warns about it.
    BitBtn1->setEnabled(!Edit1->text().isEmpty() && numberFieldUsable());
}

void NeuePflanzePage::Edit35Change()
{
    const QString text = Edit35->text();
    Label119->show();
    if (text.isEmpty()) {
        Label118->hide();
        Label119->setText(kNumberMissing);
        updateSaveButton();
        return;
    }
    const std::optional<int> number = plantNumber(text);
    // A text that is not a number leaves -1 in NextPlantNr: "12a" gives -1 together with the
    // kNotANumber message.
    ctx.state.NextPlantNr = number.value_or(-1);
    if (!number) {
        Label119->setText(kNotANumber);
        Label118->hide();
        updateSaveButton();
        return;
    }
    updateSaveButton();
    // Against all plants, whatever the catalogue shows.
    Table &plants = ctx.tables.Tab_Pflanzen_test;
    AllPlantsScope all(plants);
    // On a hit the cursor rests on the plant holding the number, whose name goes into Label118.
    if (plants.locate(QStringLiteral("Nr"), *number)) {
        Label119->setText(kNumberTaken);
        Label118->setText(plants.text(QStringLiteral("Namen")));
        Label118->show();
    } else {
        Label118->hide();
        Label119->setText(kNumberFree);
    }
}

void NeuePflanzePage::Edit1Change() { updateSaveButton(); }

// ---------------------------------------------------------------------------------------------
// Composed name and name check

void NeuePflanzePage::composeName(int upTo)
{
    // The name is rebuilt from the parts up to the field that changed. With genus "Rosa", species
    // "canina" and variant "alba", upTo 1 gives "Rosa ", 2 gives "Rosa canina " and any other
    // value gives "Rosa canina alba".
    const QString genus = ComboBox16->currentText();
    if (upTo == 1)
        Edit1->setText(genus + QLatin1Char(' '));
    else if (upTo == 2)
        Edit1->setText(genus + QLatin1Char(' ') + Edit31->text() + QLatin1Char(' '));
    else
        Edit1->setText(genus + QLatin1Char(' ') + Edit31->text() + QLatin1Char(' ') + Edit45->text());
}

void NeuePflanzePage::ComboBox16Change() { composeName(1); }

void NeuePflanzePage::Edit31Change()
{
    // The name check runs on the species field before its text is copied into the name.
    checkNameField(ctx, Edit31);
    composeName(2);
}

void NeuePflanzePage::Edit45Change()
{
    // The field-number box tests the variant too; a correction does not fire its own handler.
    checkNameField(ctx, Edit45);
    composeName(3);
}

// ---------------------------------------------------------------------------------------------
// Date pickers

void NeuePflanzePage::openCalendar(int target)
{
    // Right under the field it writes into (above it when there is no room below), so that it
    // covers no field the user might take it for.
    QLineEdit *field = target == 1 ? Edit2 : target == 2 ? Edit6 : Edit32;
    DesignLayout *page = design();
    const QRect at = page->designRect(field);
    const QSize size = page->designRect(MonthCalendar1).size();
    const int below = at.bottom() + 3;
    // The sowing field at 206 with height 24 has its bottom at 229, so below is 232. A 190-high
    // picker then needs a design height of at least 422; otherwise it goes to 206 - 3 - 190 = 13.
    const int top = below + size.height() <= page->designSize().height() ? below : at.top() - 3 - size.height();
    page->replace(MonthCalendar1, QRect(QPoint(at.left(), top), size));
    // Opens on today's date from the prompter, not on the date already in the field.
    MonthCalendar1->setSelectedDate(ctx.prompter.today());
    MonthCalendar1->show();
    MonthCalendar1->raise();
    // The tag, set last, records which of the three fields a double click will fill.
    Tag::set(MonthCalendar1, target);
}

void NeuePflanzePage::closeCalendar()
{
    // Clearing the tag means a late activation writes into no field.
    Tag::set(MonthCalendar1, 0);
    MonthCalendar1->hide();
}

void NeuePflanzePage::Image5Click() { openCalendar(1); }
void NeuePflanzePage::Image3Click() { openCalendar(2); }
void NeuePflanzePage::Image16Click() { openCalendar(3); }

void NeuePflanzePage::MonthCalendar1DblClick()
{
    QLineEdit *target = nullptr;
    // Tag 0, set by closeCalendar, or any other unknown value selects no field, and the picker is
    // closed in every case.
    switch (Tag::of(MonthCalendar1)) {
    case 1: target = Edit2; break;
    case 2: target = Edit6; break;
    case 3: target = Edit32; break;
    default: break;
    }
    if (target)
        target->setText(ShortDate::format(MonthCalendar1->selectedDate()));
    closeCalendar();
}

// ---------------------------------------------------------------------------------------------
// Saving and cancelling

void NeuePflanzePage::clearEntryFields(bool habitatToo)
{
    // Edit1 and Edit35 are not in the list: callers clear the name themselves, and the number is
    // set anew.
    for (QLineEdit *e : {Edit5, Edit2, Edit3, Edit6, Edit7, Edit28, Edit29, Edit31, Edit32, Edit37, Edit45, Edit48})
        e->clear();
    Memo2->clear();
    // Index -1 together with an empty edit text leaves no item selected and no text. ComboBox1 is
    // not touched, so the category stays for the next plant.
    for (SuggestionBox *b : {ComboBox13, ComboBox14, ComboBox15, ComboBox16}) {
        b->setCurrentIndex(-1);
        b->setEditText(QString());
    }
    if (habitatToo) {
        ComboBox19->setCurrentIndex(-1);
        ComboBox19->setEditText(QString());
    }
}

void NeuePflanzePage::BitBtn1Click() { savePlant(); }

// Escape only hides the picker; its tag keeps the last target until the next open or
// closeCalendar.
void NeuePflanzePage::escapePressed() { MonthCalendar1->hide(); }

bool NeuePflanzePage::hasUnsavedInput() const { return !Edit1->text().isEmpty(); }

// True when the plant was stored.
bool NeuePflanzePage::savePlant()
{
    SharedState &s = ctx.state;
    // The empty number is refused here with a message, since numberFieldUsable lets an empty field
    // through.
    if (Edit35->text().isEmpty()) {
        ctx.prompter.information(QStringLiteral("Pflanzen Nummer ist leer"));
        Edit35->setFocus();
        return false;
    }
    // The button is disabled for such a number; a click that still arrives stores nothing.
    const std::optional<int> number = plantNumber(Edit35->text());
    // A missing name returns without a message.
    if (!number || Edit1->text().isEmpty()) {
        if (!number)
            ctx.prompter.information(QStringLiteral("Die Pflanzennummer muß aus Zahlen bestehen!"));
        return false;
    }
    s.NextPlantNr = *number;

    Table &plants = ctx.tables.Tab_Pflanzen_test;
    ScrollGuard guard(plants, ScrollGuard::OnExit::Restore);
    plants.open();
    // The filter is switched off so the append works on the whole table. It is put back both after
    // success and in the catch below.
    const bool wasFiltered = plants.filtered();
    plants.setFiltered(false);
    // The table is ordered by ID and placed on its last row before the new row is appended.
    plants.setIndexFieldNames(QStringLiteral("ID"));
    plants.last();
    plants.append();
    const std::pair<const char *, QString> values[] = {
        {"Kategorie", ComboBox1->currentText()}, {"Namen", Edit1->text()},       {"Bezeichnung", Edit3->text()},
        {"Herkunft", ComboBox13->currentText()}, {"Vorkommen", ComboBox19->currentText()},
        {"Beschreibung", Memo2->toPlainText()},  {"Kaufpreis", Edit5->text()},   {"Töpfe", Edit7->text()},
        {"Aussaat", Edit2->text()},              {"Blüte", Edit6->text()},       {"Boden", Edit28->text()},
        {"Düngung", Edit29->text()},             {"Sommer", ComboBox14->currentText()},
        {"Winter", ComboBox15->currentText()},   {"Bestand", Edit32->text()},    {"Familie", ComboBox16->currentText()},
        {"Art", Edit31->text()},                 {"Variante", Edit45->text()},   {"Mundart", Edit37->text()},
        {"Feldnummer", Edit48->text()},
    };
    try {
        // Nr is written first, then every text column; null texts become empty strings through
        // stored.
        plants.setValue(QStringLiteral("Nr"), s.NextPlantNr);
        for (const auto &[column, text] : values)
            plants.setValue(QString::fromUtf8(column), stored(text));
        plants.post();
    } catch (...) {
        // A failed write cancels the pending row and restores the filter before the error goes on
        // to ctx.run.
        plants.cancel();
        plants.setFiltered(wasFiltered);
        throw;
    }
    // The ID is read right after post, before close and open reload the table. It is then located
    // again to make the new row current.
    const qint64 newId = plants.integer(QStringLiteral("ID"));
    plants.close();
    plants.open();
    plants.locate(QStringLiteral("ID"), newId);
    s.CurrentPlantId = int(newId);
    s.CurrentPlantNr = int(plants.integer(QStringLiteral("Nr")));
    s.CurrentPlantNrText = QString::number(s.CurrentPlantNr);
    if (ctx.catalogue)
        ctx.catalogue->Pflanzezeigen();

    stampLastChange(ctx);

    // Category and habitat are kept for the next plant; the other entry fields are emptied.
    clearEntryFields(false);

    // Computed after the reload, so the new plant counts: saving number 41 when 57 was the highest
    // still proposes 58, and saving 58 then proposes 59.
    s.NextPlantNr = proposedNumber();
    setNumberField(s.NextPlantNr);
    plants.setFiltered(wasFiltered);
    reapplyCatalogueSort(ctx);

    // Cleared last because emptying genus, species and variant above runs composeName, which can
    // leave spaces such as "  " in the name field. The empty name then disables the save button.
    Edit1->clear();
    ctx.prompter.information(QStringLiteral("Daten wurden gespeichert"));
    return true;
}

void NeuePflanzePage::BitBtn2Click()
{
    // Discards the habitat too, unlike saving.
    clearEntryFields(true);
    Edit1->clear();
    ctx.state.NextPlantNr = proposedNumber();
    setNumberField(ctx.state.NextPlantNr);
    Edit1->clear();
}

// ---------------------------------------------------------------------------------------------
// Suggestion lists

void NeuePflanzePage::fillDistinct(SuggestionBox *box, const QString &column)
{
    box->setSuggestions(SuggestionLists(ctx.tables).fromComboboxListe(column));
}

void NeuePflanzePage::ComboBox13DropDown() { fillDistinct(ComboBox13, QStringLiteral("Herkunft")); }
void NeuePflanzePage::ComboBox14DropDown() { fillDistinct(ComboBox14, QStringLiteral("Sommer")); }
void NeuePflanzePage::ComboBox15DropDown() { fillDistinct(ComboBox15, QStringLiteral("Winter")); }

void NeuePflanzePage::ComboBox19DropDown()
{
    ComboBox19->setSuggestions(SuggestionLists(ctx.tables).habitats());
}

// Both fill the genus list for the category shown; the genus cursor is guarded either way, so
// opening the category box does not redisplay the catalogue.
void NeuePflanzePage::fillGenera()
{
    // The genera follow the category box's current text, including a category that was typed
    // rather than picked.
    ComboBox16->setSuggestions(SuggestionLists(ctx.tables).generaOfCategory(ComboBox1->currentText()));
}

void NeuePflanzePage::ComboBox16DropDown() { fillGenera(); }
void NeuePflanzePage::ComboBox1DropDown() { fillGenera(); }

void NeuePflanzePage::ComboBox16Exit()
{
    const QString genus = ComboBox16->currentText();
    // An empty genus, or one already stored, asks nothing.
    if (genus.isEmpty())
        return;
    SuggestionLists lists(ctx.tables);
    if (lists.genusExists(genus))
        return;
    if (!ctx.prompter.confirm(QStringLiteral("Die Gattung ist noch nicht vorhanden! Speichern?")))
        return;
    // The new genus is stored under the category currently in the category box, and then
    // generaChanged is emitted on the shared events.
    lists.addGenus(ComboBox1->currentText(), genus);
    emit ctx.events.generaChanged();
}

void NeuePflanzePage::fillCategoryList()
{
    ComboBox1->clear();
    ComboBox1->addItems(SuggestionLists::categoryNames(ctx.tables.Tab_Kate_test));
    // An empty category list leaves the box with no current item.
    if (ComboBox1->count() > 0)
        ComboBox1->setCurrentIndex(0);
}

} // namespace vindel
