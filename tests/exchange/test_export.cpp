// The open export: the CSV dialect (quoting, line breaks, umlauts), every table a user owns with
// its photos, the files read back by Python's csv module and by LibreOffice, a full disk, the
// command-line tool, and "Daten exportieren" on the settings page.
#include "app/Progress.h"
#include "data/DataTables.h"
#include "data/NewDatabase.h"
#include "exchange/CatalogueExport.h"
#include "exchange/Csv.h"
#include "settings/StammdatenPage.h"
#include "support/AppFixture.h"
#include "support/ExternalTools.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace vindel;
using namespace vindel::test;

Q_DECLARE_METATYPE(QList<QStringList>)

namespace {

const QString kMemo = QStringLiteral("Erste Zeile; mit Semikolon\nZweite Zeile mit \"Zitat\"\r\nDritte: Ähre, Öl, Übel, ß");

// A small catalogue: two plants (one with two photos, one of them missing), diary entries with a
// photo, an action, a list, a contact.
QString makeCatalogue(const QTemporaryDir &dir)
{
    // The catalogue file lies at the top of the temporary folder, with its photos in a Fotos
    // subfolder beside it; exportInto and fullDiskLeavesNothing reopen it by the same name.
    const QString path = dir.filePath("Pflanzen.mdb");
    createDatabase(path);
    Database db;
    db.open(path);
    QDir().mkpath(dir.filePath("Fotos"));
    writeFile(dir.filePath("Fotos/rose 1.JPG"), jpegBytes(Qt::red));
    writeFile(dir.filePath("Fotos/knospe.JPG"), jpegBytes(Qt::green));
    // The stored photo path ends in a slash, as the path handed to the exporter does too; Vorname
    // fills a Stammdaten field so that table's export has content.
    db.exec("UPDATE Stammdaten SET Speicherpfad = ?, Vorname = 'Erika'", {dir.filePath("Fotos") + "/"});
    // Bild1 names a file that exists and Bild2 one that is never written, so the export must copy
    // one photo and report the other; the link carries a semicolon and the description carries
    // kMemo, and both force quoting.
    db.exec("INSERT INTO Pflanzen (Nr, Namen, Kategorie, Familie, Art, Beschreibung, Bild1, Bild2, Webseite1) VALUES "
            "(7, 'Rosa canina', 'Stauden', 'Rosa', 'canina', ?, 'rose 1.JPG', 'weg.JPG', 'https://example.org/a;b')",
            {kMemo});
    // Plant 12 has no photos and a name starting with an umlaut, which gives the empty Bild1_Datei
    // and the umlaut checks in readByPython and the LibreOffice test.
    db.exec("INSERT INTO Pflanzen (Nr, Namen, Kategorie, Familie) VALUES (12, 'Ätherische Minze', 'Kräuter', 'Mentha')");
    // The two diary times differ on purpose: midnight exports as a bare ISO date (2024-05-01),
    // while 13:45 exports as a full timestamp (2024-05-02T13:45:00). The first entry's photo is
    // the second of the two photos copied.
    db.exec("INSERT INTO Historie (PflanzenID, Datum, SortDatum, Inhalt1, Aktion, Bild) VALUES "
            "('7', '01.05.2024', '2024-05-01 00:00:00', 'gegossen', 'Gießen', 'knospe.JPG'),"
            "('12', '02.05.2024', '2024-05-02 13:45:00', '', 'Düngen', '')");
    // Actions, list, list content and contact each give one more table a row, so those CSV files
    // have data beneath their headers.
    db.exec("INSERT INTO Aktionen (Kenner, Bezeichnung, Bemerkung, Farbe) VALUES ('1', 'Gießen', 'viel', '255')");
    db.exec("INSERT INTO Liste (Nr, Liste, Erstellt) VALUES ('1', 'Balkon', '01.01.2024')");
    db.exec("INSERT INTO Listeninhalt (ListenNr, Liste, PflanzenID, Pflanze) VALUES ('1', 'Balkon', 7, 'Rosa canina')");
    db.exec("INSERT INTO Kontakte (Vorname, Nachname, Ort) VALUES ('Hans', 'Gärtner', 'München')");
    return path;
}

// Opens the catalogue afresh and exports it on a fixed day, so the folder name "Pflanzen-Export
// 2026-12-13" is predictable; calendar asks for the diary's ICS file as well.
CatalogueExport::Result exportInto(const QTemporaryDir &dir, const QString &target, bool calendar = false)
{
    Database db;
    db.open(dir.filePath("Pflanzen.mdb"));
    CatalogueExport exporter(db, dir.filePath("Fotos") + "/");
    exporter.setCalendar(calendar);
    NoProgress progress;
    return exporter.writeInto(target, QDate(2026, 12, 13), progress);
}

// The rows of a CSV file as Python's csv module reads them (UTF-8 with its mark, ";").
QList<QStringList> readWithPython(const QString &file)
{
    // The encoding utf-8-sig drops the byte-order mark so the first header reads "ID", and
    // newline='' leaves line breaks inside quoted fields to the csv module; the rows come back as
    // one JSON array.
    const ProcessResult r = python(QStringLiteral(R"(
import csv, json, sys
with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:
    print(json.dumps(list(csv.reader(f, delimiter=';'))))
)"),
                                   {file});
    QList<QStringList> rows;
    // If Python prints nothing, the JSON parses to an empty array and the list stays empty, so the
    // size checks fail instead of reading stray data.
    for (const QJsonValue &row : QJsonDocument::fromJson(r.out).array())
        rows << row.toVariant().toStringList();
    return rows;
}

// Gives the index of a header name in the first row, or -1 when the name is absent or there are no
// rows.
int column(const QList<QStringList> &rows, const QString &name) { return int(rows.value(0).indexOf(name)); }

} // namespace

class TestExport : public QObject {
    Q_OBJECT
private slots:
    void fieldsRoundTrip_data();
    void fieldsRoundTrip();
    void everyTableWithItsPhotos();
    void readByPython();
    void openedByLibreOffice();
    void fullDiskLeavesNothing();
    void commandLineTool();
    void exportFromTheSettingsPage();
};

void TestExport::fieldsRoundTrip_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QByteArray>("written"); // after the byte-order mark
    // An empty last field is written as nothing before the row's CRLF, and the umlaut as its two
    // UTF-8 bytes.
    QTest::newRow("plain") << QStringList{"a", "Ähre", ""} << QByteArray("a;\xC3\x84hre;\r\n");
    // A field holding the separator is enclosed in quotes; the other fields of the row stay bare.
    QTest::newRow("separator") << QStringList{"a;b", "c"} << QByteArray("\"a;b\";c\r\n");
    // An inner quote is doubled and the whole field quoted: sagte "ja" becomes "sagte ""ja""".
    QTest::newRow("quotes") << QStringList{"sagte \"ja\""} << QByteArray("\"sagte \"\"ja\"\"\"\r\n");
    QTest::newRow("line breaks") << QStringList{"eins\nzwei", "drei\r\nvier"}
                                 << QByteArray("\"eins\nzwei\";\"drei\r\nvier\"\r\n");
    // Comma and tab mean nothing in this semicolon dialect, so they stay unquoted.
    QTest::newRow("comma and tab stay bare") << QStringList{"1,5", "a\tb"} << QByteArray("1,5;a\tb\r\n");
}

// What the writer puts down, the reader takes up again, field for field.
void TestExport::fieldsRoundTrip()
{
    QFETCH(QStringList, fields);
    QFETCH(QByteArray, written);
    QByteArray bytes;
    // Writes into memory through a QBuffer, so the exact bytes, mark included, can be compared
    // with the expected ones.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    csv::Writer w(buffer);
    for (const QString &f : fields)
        w.field(f);
    w.endRow();
    QVERIFY(w.flush());
    QCOMPARE(bytes, QByteArray("\xEF\xBB\xBF") + written);
    // The written bytes go through detection, decoding and parsing just as an imported file would,
    // so writer and reader must agree, and the byte-order mark must make detect choose UTF-8.
    const csv::Dialect d = csv::detect(bytes);
    QCOMPARE(d.encoding, csv::Encoding::Utf8);
    const std::vector<QStringList> rows = csv::parse(csv::decode(bytes, d.encoding), QLatin1Char(';'));
    // Line breaks inside quotes must not split the record, so exactly one row comes back.
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows.front(), fields);
}

void TestExport::everyTableWithItsPhotos()
{
    QTemporaryDir dir, target;
    makeCatalogue(dir);
    const CatalogueExport::Result r = exportInto(dir, target.path());
    // The folder is named after the given day and placed inside the chosen target.
    QCOMPARE(r.folder, target.filePath("Pflanzen-Export 2026-12-13"));
    // Two photos are copied (rose 1.JPG from Bild1, knospe.JPG from the diary), and the one that
    // does not exist is listed by its stored name.
    QCOMPARE(r.photos, 2);
    QCOMPARE(r.missingPhotos, QStringList{"weg.JPG"});
    const QDir out(r.folder);
    // Eight CSV files, one per table, including Pflegeplan, which makeCatalogue does not fill; the
    // Fotos folder is no file and so is not listed.
    QCOMPARE(out.entryList(QDir::Files, QDir::Name),
             (QStringList{"Aktionen.csv", "Historie.csv", "Kontakte.csv", "Liste.csv", "Listeninhalt.csv",
                          "Pflanzen.csv", "Pflegeplan.csv", "Stammdaten.csv"}));
    // The copy is byte for byte, and a file name with a blank keeps its blank.
    QCOMPARE(readFile(out.filePath("Fotos/rose 1.JPG")), readFile(dir.filePath("Fotos/rose 1.JPG")));
    QVERIFY(QFileInfo::exists(out.filePath("Fotos/knospe.JPG")));
    // Nothing temporary is left beside it, and a second export on the same day gets a new folder.
    QCOMPARE(QDir(target.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Pflanzen-Export 2026-12-13"});
    // Exporting on the same day a second time appends " (2)" rather than writing into the first
    // folder.
    QCOMPARE(exportInto(dir, target.path()).folder, target.filePath("Pflanzen-Export 2026-12-13 (2)"));

    const QByteArray plants = readFile(out.filePath("Pflanzen.csv"));
    // The file starts with the UTF-8 byte-order mark, then ID as the first column.
    QVERIFY(plants.startsWith("\xEF\xBB\xBFID;Nr;Namen;"));
    // Each photo column is followed by its _Datei column, which holds the photo's path relative to
    // the export folder.
    QVERIFY(plants.contains(";Bild1;Bild1_Datei;Bild2;Bild2_Datei;"));
    // A found photo's _Datei reads "Fotos/rose 1.JPG" and a missing one's stays empty; the blank
    // in the name needs no quoting.
    QVERIFY(plants.contains(";rose 1.JPG;Fotos/rose 1.JPG;weg.JPG;;"));
    // The last row ends in CRLF too.
    QVERIFY(plants.endsWith("\r\n"));
    const QByteArray diary = readFile(out.filePath("Historie.csv"));
    QVERIFY(diary.contains(";01.05.2024;2024-05-01;"));          // as stored, then ISO 8601
    // A time other than midnight keeps its time part after a T.
    QVERIFY(diary.contains(";02.05.2024;2024-05-02T13:45:00;"));
    QVERIFY(diary.contains(";knospe.JPG;Fotos/knospe.JPG;"));
}

void TestExport::readByPython()
{
    // The test is skipped, not failed, when the system Python is absent.
    if (!hasDebianPython())
        QSKIP("/usr/bin/python3 is not installed (./test installs it)");
    QTemporaryDir dir, target;
    makeCatalogue(dir);
    const QString folder = exportInto(dir, target.path()).folder;
    const QList<QStringList> plants = readWithPython(folder + "/Pflanzen.csv");
    // The header plus the two plants.
    QCOMPARE(plants.size(), 3);
    // Every schema column plus seven added ones, the _Datei columns beside the photo fields.
    QCOMPARE(plants[0].size(), Schema::table("Pflanzen")->columns.size() + 7);
    // The memo comes back with its semicolon, its quotes and both kinds of line break unchanged.
    QCOMPARE(plants[1][column(plants, "Beschreibung")], kMemo);
    QCOMPARE(plants[1][column(plants, "Webseite1")], QStringLiteral("https://example.org/a;b"));
    QCOMPARE(plants[2][column(plants, "Namen")], QStringLiteral("Ätherische Minze"));
    // A plant without photos has an empty path.
    QCOMPARE(plants[2][column(plants, "Bild1_Datei")], QString());
    const QList<QStringList> contacts = readWithPython(folder + "/Kontakte.csv");
    QCOMPARE(contacts[1][column(contacts, "Ort")], QStringLiteral("München"));
}

// Opened as a double click opens it (UTF-8, ";", quotes), the cells hold what the catalogue holds.
void TestExport::openedByLibreOffice()
{
    if (libreOffice().isEmpty() || !hasDebianPython())
        QSKIP("LibreOffice or /usr/bin/python3 is not installed (./test installs them)");
    QTemporaryDir dir, target, profile;
    makeCatalogue(dir);
    const QString folder = exportInto(dir, target.path()).folder;
    // In the input filter, 59 and 34 are the character codes of ";" and the double quote, matching
    // the dialect the exporter writes; a fresh temporary profile is used, and the .ods lands in
    // target.
    const ProcessResult converted = runLibreOffice(
        profile.path(), {"--infilter=CSV:59,34,76,1", "--convert-to", "ods", "--outdir", target.path(), folder + "/Pflanzen.csv"});
    QVERIFY2(converted.ok() && QFileInfo::exists(target.filePath("Pflanzen.ods")), converted.err.constData());
    // The cells of the sheet, a line break inside a cell as "\n".
    const ProcessResult cells = python(QStringLiteral(R"(
import json, sys, zipfile
import xml.etree.ElementTree as ET
T = '{urn:oasis:names:tc:opendocument:xmlns:table:1.0}'
X = '{urn:oasis:names:tc:opendocument:xmlns:text:1.0}'
def text(e):
    parts = [e.text or '']
    for c in e:
        if c.tag == X + 'line-break': parts.append('\n')
        elif c.tag == X + 's': parts.append(' ' * int(c.get(X + 'c', '1')))
        else: parts.append(text(c))
        parts.append(c.tail or '')
    return ''.join(parts)
root = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read('content.xml'))
rows = []
for row in root.iter(T + 'table-row'):
    cells = []
    for cell in row:
        n = int(cell.get(T + 'number-columns-repeated', '1'))
        value = '\n'.join(text(p) for p in cell.findall(X + 'p'))
        cells.extend([value] * min(n, 200))
    rows.append(cells)
print(json.dumps(rows[:3]))
)"),
                                               {target.filePath("Pflanzen.ods")});
    QVERIFY2(cells.ok(), cells.err.constData());
    QList<QStringList> sheet;
    for (const QJsonValue &row : QJsonDocument::fromJson(cells.out).array())
        sheet << row.toVariant().toStringList();
    QCOMPARE(sheet.size(), 3);
    // Index 2, because ID and Nr come first.
    QCOMPARE(sheet[0].value(2), QStringLiteral("Namen"));
    QCOMPARE(sheet[1].value(column(sheet, "Beschreibung")),
             QString(kMemo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QCOMPARE(sheet[2].value(column(sheet, "Namen")), QStringLiteral("Ätherische Minze"));
    QCOMPARE(sheet[1].value(column(sheet, "Bild1_Datei")), QStringLiteral("Fotos/rose 1.JPG"));
}

// A disk that fills up: a German message, and neither the export folder nor a temporary one.
void TestExport::fullDiskLeavesNothing()
{
    QTemporaryDir dir, target;
    makeCatalogue(dir);
    Database db;
    db.open(dir.filePath("Pflanzen.mdb"));
    CatalogueExport exporter(db, dir.filePath("Fotos") + "/");
    NoProgress progress;
    // Keeps the current file-size limit so it can be restored after the export.
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // With SIGXFSZ ignored, a write beyond the limit fails with an error instead of ending the
    // test process.
    const auto previous = ::signal(SIGXFSZ, SIG_IGN);
    // A cap of 512 bytes per file keeps the soft limit low while leaving the hard one alone, so
    // some file of the export runs past it and its write fails partway.
    const struct rlimit full {512, limit.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &full);
    QString message;
    // The message of an ExportError is kept; if none is thrown, the message stays empty and the
    // checks below fail.
    try {
        exporter.writeInto(target.path(), QDate(2026, 12, 13), progress);
    } catch (const ExportError &e) {
        message = e.message();
    }
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, previous);
    QVERIFY2(message.contains("kann nicht geschrieben werden"), qPrintable(message));
    QVERIFY(message.endsWith("Es wurde nichts exportiert."));
    // Neither an export folder nor a hidden temporary one may remain.
    QCOMPARE(QDir(target.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});

    QString missing;
    try {
        // A target that does not exist is refused with its path in German quotation marks.
        exportInto(dir, target.filePath("gibt es nicht"));
    } catch (const ExportError &e) {
        missing = e.message();
    }
    QCOMPARE(missing, QStringLiteral("Der Ordner „%1“ ist nicht vorhanden.").arg(target.filePath("gibt es nicht")));
}

void TestExport::commandLineTool()
{
    QTemporaryDir dir, target;
    makeCatalogue(dir);
    const ProcessResult help = runProgram(VINDEL_EXPORT_TOOL, {"--help"});
    QCOMPARE(help.exitCode, 0);
    // Help goes to standard output with exit code 0, names both arguments and the --ics option,
    // and mentions the photos.
    QVERIFY(help.out.startsWith("Aufruf: vindel-export DATENBANK ORDNER [--ics]"));
    QVERIFY(QString::fromUtf8(help.out).contains("Fotos"));
    // A missing folder argument is a usage error with exit code 2.
    QCOMPARE(runProgram(VINDEL_EXPORT_TOOL, {dir.filePath("Pflanzen.mdb")}).exitCode, 2);

    const ProcessResult done = runProgram(VINDEL_EXPORT_TOOL, {dir.filePath("Pflanzen.mdb"), target.path(), "--ics"});
    QCOMPARE(done.exitCode, 0);
    // The first line of standard output is the folder written to; its date is today's, so only the
    // prefix is compared.
    const QString folder = QString::fromUtf8(done.out.split('\n').first());
    QVERIFY(folder.startsWith(target.filePath("Pflanzen-Export ")));
    QVERIFY(QFileInfo::exists(folder + "/Pflanzen.csv"));
    // --ics adds the diary calendar Tagebuch.ics.
    QVERIFY(QFileInfo::exists(folder + "/Tagebuch.ics"));
    QVERIFY(QFileInfo::exists(folder + "/Fotos/knospe.JPG"));
    // Missing photos are reported on standard output while the exit code stays 0.
    QVERIFY(QString::fromUtf8(done.out).contains("Nicht gefunden: weg.JPG"));

    // A file that is no catalogue: a German sentence, nothing written.
    writeFile(dir.filePath("kaputt.mdb"), "kein SQLite");
    const ProcessResult refused = runProgram(VINDEL_EXPORT_TOOL, {dir.filePath("kaputt.mdb"), target.path()});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY(!refused.err.isEmpty());
    // The text must be the tool's own sentence, with no SQLite wording.
    QVERIFY(!refused.err.contains("SQLITE") && !refused.err.contains("sqlite3"));
    // Only the folder of the earlier successful export is there.
    QCOMPARE(QDir(target.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}

void TestExport::exportFromTheSettingsPage()
{
    AppFixture app;
    QTemporaryDir target;
    // The plant goes into the fixture's catalogue before the application starts.
    app.exec("INSERT INTO Pflanzen (Nr, Namen) VALUES (1, 'Iris')");
    QVERIFY(app.start());
    StammdatenPage *page = app.mainWindow()->stammdaten();
    app.mainWindow()->activatePage(page->objectName());
    // The check box makes the export add Tagebuch.ics, which is checked below.
    page->CalendarExportCheckBox->setChecked(true);
    // The queued folder answers the folder dialog, and the fixed day makes the folder name
    // predictable.
    app.prompter().queueFolder(target.path());
    app.prompter().setToday(QDate(2026, 12, 13));
    page->ExportButton->click();
    const QString folder = target.filePath("Pflanzen-Export 2026-12-13");
    // The record count is the sum of rows in the eight exported tables, counted on the same
    // database, so rows a new catalogue brings are included; there are no photos here.
    QCOMPARE(app.prompter().messageTexts(),
             QStringList{QStringLiteral("Die Daten wurden exportiert nach\n%1\n\n%2 Datensätze, 0 Fotos.")
                             .arg(folder)
                             .arg(app.select("SELECT (SELECT COUNT(*) FROM Pflanzen) + (SELECT COUNT(*) FROM Historie) + "
                                             "(SELECT COUNT(*) FROM Aktionen) + (SELECT COUNT(*) FROM Liste) + "
                                             "(SELECT COUNT(*) FROM Listeninhalt) + (SELECT COUNT(*) FROM Kontakte) + "
                                             "(SELECT COUNT(*) FROM Stammdaten) + (SELECT COUNT(*) FROM Pflegeplan)")
                                      .at(0)
                                      .at(0)
                                      .toInt())});
    QVERIFY(QFileInfo::exists(folder + "/Tagebuch.ics"));
    // Iris, with ID 1 and Nr 1, is the first data row, right after the header's CRLF.
    QVERIFY(readFile(folder + "/Pflanzen.csv").contains("\r\n1;1;Iris;"));

    // Cancelling the folder dialog exports nothing.
    app.prompter().clearRecords();
    // No folder stands for the user cancelling the dialog.
    app.prompter().queueFolder(std::nullopt);
    page->ExportButton->click();
    QCOMPARE(app.prompter().messageTexts(), QStringList{});
    // Still only the first export's folder.
    QCOMPARE(QDir(target.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}

VINDEL_TEST_MAIN(TestExport)
#include "test_export.moc"
