/*
 * A window that imports plants from a CSV file: the user picks a file, sets encoding, separator
 * and header, maps each file column to a plant field, and the import goes through PlantImport's
 * check and write. load keeps the file's bytes and shows the detected dialect; reread parses the
 * bytes again with the current settings whenever these change, and showFile rebuilds the mapping
 * and preview tables from the result. runImport remembers the mapping per header name in the user
 * settings, asks before new categories or genera are made, writes, copies photos the file brings
 * along and shows the report, which saveReport can store as text. m_filling stops rereads while
 * load sets the boxes itself.
 */
#include "catalogue/PlantImportWindow.h"

#include "app/CatalogueOperations.h"
#include "app/DesignLayout.h"
#include "app/FileSystem.h"
#include "app/Make.h"
#include "app/UserSettings.h"
#include "data/DatabaseError.h"
#include "photos/PhotoStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTableWidget>

namespace vindel {

namespace {

// The design size all placement rectangles below are given in; anchors decide which edges follow
// the window when it is resized.
const QSize kDesign{900, 650};
constexpr int kPreviewRows = 20;
// First choice of every field box, so index 0 means no field and index i means fields()[i - 1].
const QString kNotTaken = QStringLiteral("nicht übernehmen");
const QString kSettingsGroup = QStringLiteral("Pflanzenimport");
// Files as large as a catalogue of a hundred thousand plants, not larger.
constexpr qint64 kMaxFileBytes = 256ll * 1024 * 1024;

} // namespace

PlantImportWindow::PlantImportWindow(AppContext &context)
    : AppWindow(context, QStringLiteral("PlantImportWindow"), QStringLiteral("Pflanzen importieren"), kDesign)
{
    auto *layout = new DesignLayout(designArea(), kDesign);
    layout->place(make::label("FileLabel", QStringLiteral("Datei:")), {10, 13, 60, 20});
    FileField = make::lineEdit("FileField");
    FileField->setReadOnly(true);
    layout->place(FileField, {70, 10, 620, 24}, AnchorLeft | AnchorTop | AnchorRight);
    ChooseFileButton = make::button("ChooseFileButton", QStringLiteral("Datei wählen …"));
    layout->place(ChooseFileButton, {700, 8, 190, 28}, AnchorTop | AnchorRight);

    layout->place(make::label("EncodingLabel", QStringLiteral("Zeichensatz:")), {10, 47, 90, 20});
    EncodingBox = make::comboBox("EncodingBox", {QStringLiteral("UTF-8"), QStringLiteral("Windows-1252")});
    layout->place(EncodingBox, {100, 44, 150, 24});
    layout->place(make::label("SeparatorLabel", QStringLiteral("Trennzeichen:")), {270, 47, 90, 20});
    SeparatorBox = make::comboBox("SeparatorBox", {QStringLiteral("Semikolon ( ; )"), QStringLiteral("Komma ( , )"),
                                                   QStringLiteral("Tabulator")});
    layout->place(SeparatorBox, {360, 44, 150, 24});
    HeaderCheckBox = make::checkBox("HeaderCheckBox", QStringLiteral("Erste Zeile enthält die Spaltennamen"));
    HeaderCheckBox->setChecked(true);
    layout->place(HeaderCheckBox, {530, 44, 360, 24});

    layout->place(make::caption(QStringLiteral("Zuordnung der Spalten")), {10, 80, 330, 20});
    MappingTable = new QTableWidget(0, 2);
    MappingTable->setObjectName(QStringLiteral("MappingTable"));
    MappingTable->setHorizontalHeaderLabels({QStringLiteral("Spalte der Datei"), QStringLiteral("wird zum Feld")});
    MappingTable->horizontalHeader()->setStretchLastSection(true);
    MappingTable->verticalHeader()->hide();
    MappingTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The mapping table stretches only in height, the preview in both directions.
    layout->place(MappingTable, {10, 102, 330, 398}, AnchorLeft | AnchorTop | AnchorBottom);
    layout->place(make::caption(QStringLiteral("Vorschau (die ersten 20 Zeilen)")), {350, 80, 540, 20});
    PreviewTable = new QTableWidget;
    PreviewTable->setObjectName(QStringLiteral("PreviewTable"));
    PreviewTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->place(PreviewTable, {350, 102, 540, 398}, AnchorAll);

    constexpr int bottomLeft = AnchorLeft | AnchorBottom;
    layout->place(make::label("NumberLabel", QStringLiteral("Nummer fehlt, ist ungültig oder schon vergeben:")),
                  {10, 512, 310, 20}, bottomLeft);
    SkipNumberRadio = new QRadioButton(QStringLiteral("Zeile überspringen"));
    SkipNumberRadio->setObjectName(QStringLiteral("SkipNumberRadio"));
    SkipNumberRadio->setChecked(true);
    layout->place(SkipNumberRadio, {326, 510, 170, 24}, bottomLeft);
    NextNumberRadio = new QRadioButton(QStringLiteral("nächste freie Nummer geben"));
    NextNumberRadio->setObjectName(QStringLiteral("NextNumberRadio"));
    layout->place(NextNumberRadio, {506, 510, 260, 24}, bottomLeft);

    ImportButton = make::button("ImportButton", QStringLiteral("Prüfen und übernehmen"));
    layout->place(ImportButton, {10, 544, 200, 30}, bottomLeft);
    setDefaultButton(ImportButton);
    ImportButton->setEnabled(false); // until a file with rows is read
    SaveReportButton = make::button("SaveReportButton", QStringLiteral("Bericht speichern …"),
                                    QStringLiteral("Das Ergebnis mit den übersprungenen Zeilen als Textdatei speichern"));
    SaveReportButton->setEnabled(false);
    layout->place(SaveReportButton, {220, 544, 180, 30}, bottomLeft);
    CloseButton = make::button("CloseButton", QStringLiteral("Schließen"));
    layout->place(CloseButton, {760, 544, 130, 30}, AnchorRight | AnchorBottom);
    ResultText = make::memo("ResultText");
    ResultText->setReadOnly(true);
    layout->place(ResultText, {10, 582, 880, 58}, AnchorLeft | AnchorRight | AnchorBottom);

    connect(ChooseFileButton, &QPushButton::clicked, this, handler(&PlantImportWindow::chooseFile));
    connect(ImportButton, &QPushButton::clicked, this, handler(&PlantImportWindow::runImport));
    connect(SaveReportButton, &QPushButton::clicked, this, handler(&PlantImportWindow::saveReport));
    connect(CloseButton, &QPushButton::clicked, this, [this] { close(); });
    // Encoding and separator changes reparse the file unless load is setting them itself; the
    // header box reparses on every toggle.
    for (QComboBox *box : {EncodingBox, SeparatorBox})
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_filling)
                ctx.run([this] { reread(); });
        });
    connect(HeaderCheckBox, &QCheckBox::toggled, this, [this] { ctx.run([this] { reread(); }); });
    setCloseBoxHandler([this] { closeAndReturn(); });
}

void PlantImportWindow::start(QWidget *opener)
{
    // The last result is cleared before the window opens, and the file dialog follows at once;
    // cancelling it leaves any previously loaded file in place.
    ResultText->clear();
    SaveReportButton->setEnabled(false);
    showOver(opener);
    chooseFile();
}

void PlantImportWindow::chooseFile()
{
    // The dialog opens in the folder of the last file, else in the home folder.
    const std::optional<QString> path = ctx.prompter.openFile(
        QStringLiteral("Pflanzen aus einer Tabelle importieren"), m_path.isEmpty() ? QDir::homePath() : QFileInfo(m_path).absolutePath(),
        QStringLiteral("CSV-Dateien (*.csv)|*.csv|Textdateien (*.txt)|*.txt|Alle Dateien (*)|*"));
    if (path)
        load(*path);
}

void PlantImportWindow::load(const QString &path)
{
    // An unreadable file or one above kMaxFileBytes is refused before its bytes are read, and the
    // file loaded before stays in use.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ctx.prompter.error(QStringLiteral("Die Datei „%1“ kann nicht gelesen werden.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (f.size() > kMaxFileBytes) {
        ctx.prompter.error(QStringLiteral("Die Datei „%1“ ist zu groß für eine Pflanzenliste.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    m_path = path;
    m_bytes = f.readAll();
    FileField->setText(QDir::toNativeSeparators(path));
    // Any detected encoding other than UTF-8 shows as Windows-1252 and any separator other than
    // ";" or "," as Tabulator. m_filling keeps both index changes from reparsing, so reread runs
    // just once at the end.
    const csv::Dialect found = csv::detect(m_bytes);
    m_filling = true;
    EncodingBox->setCurrentIndex(found.encoding == csv::Encoding::Utf8 ? 0 : 1);
    SeparatorBox->setCurrentIndex(found.separator == QLatin1Char(';') ? 0 : found.separator == QLatin1Char(',') ? 1 : 2);
    m_filling = false;
    ResultText->clear();
    SaveReportButton->setEnabled(false);
    reread();
}

void PlantImportWindow::reread()
{
    // A header toggle can come before any file is loaded; then there is nothing to parse.
    if (m_path.isEmpty())
        return;
    csv::Dialect dialect;
    dialect.encoding = EncodingBox->currentIndex() == 0 ? csv::Encoding::Utf8 : csv::Encoding::Windows1252;
    // The box indices map to separators in the order of the constructor's list.
    dialect.separator = QLatin1Char(SeparatorBox->currentIndex() == 0 ? ';' : SeparatorBox->currentIndex() == 1 ? ',' : '\t');
    m_file = PlantImport::read(m_bytes, dialect, HeaderCheckBox->isChecked());
    showFile();
}

// Each column gets the field it was given last time, else the field its name names, else none.
void PlantImportWindow::showFile()
{
    const QStringList choices = [] {
        QStringList c{kNotTaken};
        for (const PlantImport::Field &f : PlantImport::fields())
            c << f.caption;
        return c;
    }();
    // Both tables are rebuilt on each reread with new field boxes, so choices not yet used in an
    // import give way to remembered or guessed ones.
    MappingTable->setRowCount(int(m_file.header.size()));
    for (int j = 0; j < m_file.header.size(); ++j) {
        const QString header = m_file.header[j];
        MappingTable->setItem(j, 0, new QTableWidgetItem(header));
        auto *box = new QComboBox;
        box->setObjectName(QStringLiteral("FieldBox%1").arg(j + 1));
        box->addItems(choices);
        MappingTable->setCellWidget(j, 1, box);
        bool known = false;
        const QString remembered = rememberedField(header, &known);
        // A remembered "-" comes back as known with an empty field, which selects "nicht
        // übernehmen" instead of the guess.
        setMapping(j, known ? remembered : PlantImport::fieldForHeader(header));
    }
    MappingTable->resizeColumnToContents(0);

    PreviewTable->clear();
    PreviewTable->setColumnCount(int(m_file.header.size()));
    PreviewTable->setHorizontalHeaderLabels(m_file.header);
    // Only the first kPreviewRows rows are shown; cells a short row lacks stay empty.
    const int shown = std::min<int>(kPreviewRows, int(m_file.rows.size()));
    PreviewTable->setRowCount(shown);
    for (int r = 0; r < shown; ++r)
        for (int j = 0; j < m_file.rows[size_t(r)].size(); ++j)
            PreviewTable->setItem(r, j, new QTableWidgetItem(m_file.rows[size_t(r)][j]));
    // A file with a header but no data rows cannot be imported.
    ImportButton->setEnabled(!m_file.rows.empty());
}

QStringList PlantImportWindow::mapping() const
{
    QStringList m;
    for (int j = 0; j < MappingTable->rowCount(); ++j) {
        const auto *box = qobject_cast<QComboBox *>(MappingTable->cellWidget(j, 1));
        // A row without a field box counts as not taken.
        const int i = box ? box->currentIndex() : 0;
        m << (i <= 0 ? QString() : PlantImport::fields()[size_t(i - 1)].column);
    }
    return m;
}

void PlantImportWindow::setMapping(int fileColumn, const QString &field)
{
    auto *box = qobject_cast<QComboBox *>(MappingTable->cellWidget(fileColumn, 1));
    if (!box)
        return;
    int index = 0;
    // An empty or unknown field leaves index 0; a known one selects its choice one place after its
    // position in fields().
    for (size_t i = 0; i < PlantImport::fields().size(); ++i)
        if (PlantImport::fields()[i].column == field)
            index = int(i) + 1;
    box->setCurrentIndex(index);
}

// Only choices that differ from what a column's name gives by itself are kept.
void PlantImportWindow::rememberMapping()
{
    // Keys are the simplified header texts; headers holding "/" or "\" are passed over, since
    // QSettings reads those as group separators. A choice equal to the guess removes its entry,
    // and a choice of none stored against a guess is kept as "-".
    const auto settings = userSettings();
    settings->beginGroup(kSettingsGroup);
    const QStringList m = mapping();
    for (int j = 0; j < m.size() && j < m_file.header.size(); ++j) {
        const QString key = m_file.header[j].simplified();
        if (key.isEmpty() || key.contains(QLatin1Char('/')) || key.contains(QLatin1Char('\\')))
            continue;
        if (m[j] == PlantImport::fieldForHeader(key))
            settings->remove(key);
        else
            settings->setValue(key, m[j].isEmpty() ? QStringLiteral("-") : m[j]);
    }
}

QString PlantImportWindow::rememberedField(const QString &header, bool *known) const
{
    const auto settings = userSettings();
    settings->beginGroup(kSettingsGroup);
    const QString key = header.simplified();
    *known = !key.isEmpty() && settings->contains(key);
    const QString value = *known ? settings->value(key).toString() : QString();
    return value == QLatin1String("-") ? QString() : value;
}

void PlantImportWindow::runImport()
{
    if (m_file.rows.empty())
        return;
    const QStringList m = mapping();
    // Without a column mapped to Namen nothing is checked and the mapping is not remembered.
    if (!m.contains(QStringLiteral("Namen"))) {
        ctx.prompter.information(QStringLiteral("Bitte ordnen Sie einer Spalte das Feld „Name“ zu."));
        return;
    }
    rememberMapping();
    const PlantImport::NumberRule rule =
        NextNumberRadio->isChecked() ? PlantImport::NumberRule::NextFree : PlantImport::NumberRule::Skip;
    // Photo files named in the CSV are looked for relative to the CSV file's own folder.
    const PlantImport::Plan plan = PlantImport::check(ctx.tables.db, m_file, m, rule, QFileInfo(m_path).absolutePath());
    // With no accepted row nothing is written and no category or genus is made, but the report of
    // skipped lines can still be saved.
    if (plan.plants.empty()) {
        ResultText->setPlainText(PlantImport::report(plan, 0));
        SaveReportButton->setEnabled(true);
        ctx.prompter.information(QStringLiteral("Keine Zeile der Datei kann übernommen werden."));
        return;
    }
    // The question comes only when the import would create categories or genera; declining writes
    // nothing at all.
    if (!plan.newCategories.isEmpty() || !plan.newGenera.isEmpty()) {
        QString question = QStringLiteral("Diese Kategorien und Gattungen gibt es noch nicht:\n");
        if (!plan.newCategories.isEmpty())
            question += QStringLiteral("\nKategorien: ") + plan.newCategories.join(QStringLiteral(", "));
        if (!plan.newGenera.isEmpty())
            question += QStringLiteral("\nGattungen: ") + plan.newGenera.join(QStringLiteral(", "));
        question += QStringLiteral("\n\nSollen sie angelegt und die Pflanzen übernommen werden?");
        if (!ctx.prompter.confirm(question)) {
            ResultText->setPlainText(QStringLiteral("Abgebrochen; es wurde nichts übernommen."));
            return;
        }
    }
    try {
        PlantImport::write(ctx.tables.db, plan);
    } catch (const DatabaseError &e) {
        // On a database error no photo is copied and no report is shown; other exception types are
        // not caught here.
        e.log();
        ctx.prompter.error(QStringLiteral("Die Pflanzen konnten nicht übernommen werden; es wurde nichts geändert.\n\n")
                           + e.message());
        return;
    }
    // The photos the file brought along, where the photo folder has none of that name yet.
    const PhotoStore store(ctx.state.PhotoDir);
    QStringList notCopied;
    for (const auto &[name, source] : plan.photos) {
        const std::optional<QString> target = store.resolve(name);
        if (!target || QFileInfo::exists(*target))
            continue;
        if (!store.ensureFolder() || fs::copyPlainFile(QFile::encodeName(source), QFile::encodeName(*target)) != fs::CopyResult::Copied)
            notCopied << name;
    }
    QString text = PlantImport::report(plan, int(plan.plants.size()));
    if (!notCopied.isEmpty())
        text += QStringLiteral("\n\nDiese Fotos konnten nicht in den Fotoordner kopiert werden: ") + notCopied.join(QStringLiteral(", "));
    ResultText->setPlainText(text);
    SaveReportButton->setEnabled(true);
    if (ctx.catalogue)
        ctx.catalogue->plantsAdded();
    // The message shows the report's first line without its colon plus a full stop, such as "3
    // Pflanzen übernommen, 1 übersprungen."
    ctx.prompter.information(text.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char(':')) + QLatin1Char('.'));
}

void PlantImportWindow::saveReport()
{
    // The report is offered as Importbericht.txt beside the CSV file.
    const std::optional<QString> file = ctx.prompter.saveFile(
        QStringLiteral("Bericht speichern"), QFileInfo(m_path).absolutePath() + QStringLiteral("/Importbericht.txt"),
        QStringLiteral("Textdateien (*.txt)|*.txt"));
    if (!file)
        return;
    QSaveFile out(*file);
    // The saved text is the CSV path, a blank line and the result, in UTF-8; QSaveFile replaces an
    // existing file only on commit, so a failed open, short write, flush or commit leaves it as it
    // was and shows the error.
    const QByteArray bytes = (FileField->text() + QStringLiteral("\n\n") + ResultText->toPlainText() + QLatin1Char('\n')).toUtf8();
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush() || !out.commit())
        ctx.prompter.error(QStringLiteral("Der Bericht kann nicht nach „%1“ geschrieben werden.").arg(QDir::toNativeSeparators(*file)));
}

} // namespace vindel
