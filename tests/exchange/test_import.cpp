// Plants in from a spreadsheet's CSV file: the dialect found by itself, the columns mapped by
// their names and remembered, every row checked before anything is written (numbers, names,
// lengths, new categories and genera asked once), all or nothing, the report, a round trip
// through our own export, and files LibreOffice writes.
#include "app/Progress.h"
#include "app/UserSettings.h"
#include "catalogue/HauptansichtPage.h"
#include "catalogue/PlantImport.h"
#include "catalogue/PlantImportWindow.h"
#include "data/NewDatabase.h"
#include "exchange/CatalogueExport.h"
#include "support/AppFixture.h"
#include "support/ExternalTools.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace vindel;
using namespace vindel::test;

namespace {

using Rows = QList<QPair<int, QString>>; // Nr, Namen

// Finds the import window by its object name; it is null when none exists.
PlantImportWindow *importWindow(AppFixture &app) { return app.find<PlantImportWindow>("PlantImportWindow"); }

// The window opened from the main page on the file.
PlantImportWindow *openOn(AppFixture &app, const QString &file)
{
    // The queued file answers the file dialog that the import button opens.
    app.prompter().queueFile(file);
    app.find<QPushButton>("ImportPlantsButton")->click();
    PlantImportWindow *w = importWindow(app);
    // Null unless the window is visible and shows exactly this file, so QVERIFY(w) catches a
    // dialog that did not open it.
    return w && w->isVisible() && w->FileField->text() == file ? w : nullptr;
}

// The plants as (Nr, Namen) pairs ordered by number, comparable with Rows.
Rows plantsIn(AppFixture &app)
{
    Rows rows;
    for (const auto &r : app.select("SELECT Nr, Namen FROM Pflanzen ORDER BY Nr"))
        rows << qMakePair(r.at(0).toInt(), r.at(1).toString());
    return rows;
}

// Every field of every plant but its ID, by number; NULL reads as empty as the program reads it.
QStringList plantFields(Database &db)
{
    // ID is left out because the importing catalogue assigns its own; the other column names are
    // quoted the way the schema quotes identifiers.
    QStringList columns;
    for (const ColumnDef &c : db.columns("Pflanzen"))
        if (c.name != QLatin1String("ID"))
            columns << Schema::quoteIdentifier(c.name);
    QStringList out;
    for (const SqlRow &row : db.select("SELECT " + columns.join(',') + " FROM Pflanzen ORDER BY Nr")) {
        QStringList fields;
        for (const QVariant &v : row)
            fields << v.toString();
        // One string per plant with its fields joined by " | ", so a mismatch shows the plant's
        // whole row.
        out << fields.join(QStringLiteral(" | "));
    }
    return out;
}

// A catalogue with every plant field filled somewhere: long texts with line breaks, umlauts,
// separators, quotes, links, a photo.
void fillCatalogue(Database &db, const QString &photoFolder)
{
    // photoFolder must end in a slash, since file names are appended to it directly.
    QDir().mkpath(photoFolder);
    writeFile(photoFolder + "7 Nr 7 Bild1 Rosa.JPG", jpegBytes(Qt::red));
    QStringList columns, marks;
    QVariantList values;
    // A counter that makes each filled value different, so a field landing in the wrong column
    // shows.
    int i = 0;
    // Fills every column but ID: memos get a semicolon, quotes, an empty line and a dash, and
    // other columns get "<name> Wert; "x" ü <n>" cut to the column's width, or to 1000 when it has
    // none.
    for (const ColumnDef &c : db.columns("Pflanzen")) {
        if (c.name == QLatin1String("ID"))
            continue;
        columns << Schema::quoteIdentifier(c.name);
        marks << "?";
        // Nr is 7, the name has umlauts and ß, and Bild1 names the photo written above, so the
        // export has a file to copy.
        if (c.name == QLatin1String("Nr"))
            values << 7;
        else if (c.name == QLatin1String("Namen"))
            values << QStringLiteral("Rosa canina Äußerst");
        else if (c.name == QLatin1String("Bild1"))
            values << QStringLiteral("7 Nr 7 Bild1 Rosa.JPG");
        else if (c.kind == ColumnKind::Memo)
            values << QStringLiteral("Zeile 1; \"zitiert\"\nZeile 2 – Größe, Öl\n\nZeile 4 %1").arg(++i);
        else
            values << QStringLiteral("%1 Wert; \"x\" ü %2").arg(c.name).arg(++i).left(c.width > 0 ? c.width : 1000);
    }
    db.exec("INSERT INTO Pflanzen (" + columns.join(',') + ") VALUES (" + marks.join(',') + ")", values);
    // Two sparse plants, one with category and genus and one with a name only, so empty fields
    // travel too; ordered by Nr they come as 3, 7, 12.
    db.exec("INSERT INTO Pflanzen (Nr, Namen, Kategorie, Familie, Art) VALUES (12, 'Minze', 'Kräuter', 'Mentha', 'spicata')");
    db.exec("INSERT INTO Pflanzen (Nr, Namen) VALUES (3, 'Ohne alles')");
}

} // namespace

class TestImport : public QObject {
    Q_OBJECT
private slots:
    void init();
    void dialectIsFound_data();
    void dialectIsFound();
    void headersMapThemselves_data();
    void headersMapThemselves();
    void everyRowIsCheckedFirst_data();
    void everyRowIsCheckedFirst();
    void newCategoriesAreAskedOnce();
    void allOrNothing();
    void roundTripThroughOurExport();
    void filesLibreOfficeWrites_data();
    void filesLibreOfficeWrites();
    void mappingIsRememberedAndTheReportSaved();
};

// Each test starts with no remembered mapping.
void TestImport::init()
{
    // Removes the remembered column mapping, so one test's choice never maps another test's file.
    userSettings()->remove(QStringLiteral("Pflanzenimport"));
}

void TestImport::dialectIsFound_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("separator");
    // The dialect of our own export: byte-order mark, semicolon, CRLF.
    QTest::newRow("ours") << QByteArray("\xEF\xBB\xBFNr;Namen\r\n1;\xC3\x84hre\r\n") << int(csv::Encoding::Utf8) << ";";
    QTest::newRow("UTF-8 without mark, commas") << QByteArray("Nr,Namen,Art\n1,\xC3\x84hre,x\n") << int(csv::Encoding::Utf8) << ",";
    // A lone \xC4 byte is no valid UTF-8, so the bytes are read as Windows-1252, where it is Ä.
    QTest::newRow("Windows-1252, tabs") << QByteArray("Nr\tNamen\n1\t\xC4hre\n") << int(csv::Encoding::Windows1252) << "\t";
    // The quoted part holds two semicolons and the bare part two commas; only the commas count.
    QTest::newRow("separators inside quotes do not count")
        << QByteArray("\"a;b;c\",d,e\n") << int(csv::Encoding::Utf8) << ",";
    // A file with no separator at all falls back to the semicolon.
    QTest::newRow("a single column") << QByteArray("Namen\nIris\n") << int(csv::Encoding::Utf8) << ";";
}

void TestImport::dialectIsFound()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    QFETCH(QString, separator);
    const csv::Dialect d = csv::detect(bytes);
    QCOMPARE(int(d.encoding), encoding);
    QCOMPARE(QString(d.separator), separator);
    const std::vector<QStringList> rows = csv::parse(csv::decode(bytes, d.encoding), d.separator);
    // The second field is compared only where a second row has at least two fields, so the
    // single-column and quoted cases stop at the dialect.
    const QStringList second = rows.size() > 1 ? rows[1] : QStringList();
    if (second.size() > 1)
        QCOMPARE(second.at(1), QStringLiteral("Ähre"));
}

void TestImport::headersMapThemselves_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("field");
    QTest::newRow("our export's column") << "Familie" << "Familie";
    QTest::newRow("the program's caption") << "Gattung" << "Familie";
    // Blanks around the header and its case are ignored.
    QTest::newRow("case and blanks") << " mundartlich " << "Mundart";
    QTest::newRow("with a full stop") << "Nr." << "Nr";
    QTest::newRow("umlaut caption") << "Topfgröße" << "Töpfe";
    QTest::newRow("photo") << "Literaturfoto" << "Bild7";
    // An empty field means the column is not imported.
    QTest::newRow("the ID is not a field") << "ID" << "";
    QTest::newRow("a photo's file is not a field") << "Bild1_Datei" << "";
    QTest::newRow("unknown") << "Lieblingsfarbe" << "";
}

void TestImport::headersMapThemselves()
{
    QFETCH(QString, header);
    QFETCH(QString, field);
    QCOMPARE(PlantImport::fieldForHeader(header), field);
}

void TestImport::everyRowIsCheckedFirst_data()
{
    // nextFree chooses the "next free number" option over skipping rows whose number is taken,
    // wrong or missing.
    QTest::addColumn<bool>("nextFree");
    QTest::addColumn<Rows>("imported");
    QTest::addColumn<QStringList>("skipped");
    const QStringList alwaysSkipped{"Zeile 8: Der Name fehlt.",
                                    "Zeile 9: Der Name „Rosé“ enthält das Zeichen „é“, das in Namen nicht erlaubt ist.",
                                    "Zeile 10: „Art“ ist länger als 50 Zeichen."};
    // Skipping keeps only the new Neu (2) and Gut (7) beside the old plant 1: Alt holds 1, Neu
    // took the first 2, -3 and abc are no numbers, and one row has none.
    QTest::newRow("skip")
        << false << Rows{{1, "Alt"}, {2, "Neu"}, {7, "Gut"}}
        << QStringList{"Zeile 2: Die Nummer 1 ist schon vergeben.", "Zeile 4: Die Nummer 2 ist schon vergeben.",
                       "Zeile 5: „-3“ ist keine gültige Nummer.", "Zeile 6: „abc“ ist keine gültige Nummer.",
                       "Zeile 7: Die Nummer fehlt."}
               + alwaysSkipped;
    // The free numbers come after every number the file gives rightly (7), in the file's order.
    QTest::newRow("next free number")
        << true
        << Rows{{1, "Alt"}, {2, "Neu"}, {7, "Gut"}, {8, "Schon da"}, {9, "Doppelt"}, {10, "Negativ"},
                {11, "Buchstaben"}, {12, "Ohne Nummer"}}
        << alwaysSkipped;
}

void TestImport::everyRowIsCheckedFirst()
{
    QFETCH(bool, nextFree);
    QFETCH(Rows, imported);
    QFETCH(QStringList, skipped);
    QTemporaryDir dir;
    AppFixture app;
    app.exec("INSERT INTO Pflanzen (Nr, Namen, Kategorie) VALUES (1, 'Alt', 'Stauden')");
    app.exec("INSERT INTO Kategorien (Namen) VALUES ('Stauden')");
    const QString file = dir.filePath("pflanzen.csv");
    // The data rows are Zeile 2 to 12; Zeile 11 (";;;") is empty and is neither imported nor
    // reported, and "stauden" must end up in the catalogue's spelling.
    writeFile(file, QStringLiteral("Nr;Namen;Kategorie;Art\n"
                                   "1;Schon da;Stauden;x\n"
                                   "2;Neu;stauden;y\n"
                                   "2;Doppelt;Stauden;z\n"
                                   "-3;Negativ;;\n"
                                   "abc;Buchstaben;;\n"
                                   ";Ohne Nummer;;\n"
                                   "4;;Stauden;\n"
                                   "5;Rosé;;\n"
                                   "6;Langer Name;Stauden;%1\n"
                                   ";;;\n"
                                   "7;Gut;Stauden;\n")
                        .arg(QString(51, QLatin1Char('a')))
                        .toUtf8());
    QVERIFY(app.start());
    PlantImportWindow *w = openOn(app, file);
    QVERIFY(w);
    QCOMPARE(w->mapping(), (QStringList{"Nr", "Namen", "Kategorie", "Art"}));
    // The preview shows all eleven data rows, the empty one included.
    QCOMPARE(w->PreviewTable->rowCount(), 11);
    (nextFree ? w->NextNumberRadio : w->SkipNumberRadio)->setChecked(true);
    w->ImportButton->click();
    QCOMPARE(plantsIn(app), imported);
    const QString report = w->ResultText->toPlainText();
    // The count leaves out Alt, which was there before: 2 imported and 8 skipped when skipping, 7
    // and 3 with free numbers.
    QCOMPARE(report.section('\n', 0, 0),
             QStringLiteral("%1 Pflanzen übernommen, %2 übersprungen:").arg(imported.size() - 1).arg(skipped.size()));
    // The second line of the report is empty, and the reasons follow one per line.
    QCOMPARE(report.split('\n').mid(2), skipped);
    // The category as the catalogue spells it; no category was made anew, so no question.
    QCOMPARE(app.select("SELECT Kategorie FROM Pflanzen WHERE Namen = 'Neu'").at(0).at(0).toString(), QStringLiteral("Stauden"));
    // The message repeats the report's first line with a full stop instead of a colon; it is the
    // only message, so no category question was asked.
    QCOMPARE(app.prompter().messageTexts(),
             QStringList{QStringLiteral("%1 Pflanzen übernommen, %2 übersprungen.").arg(imported.size() - 1).arg(skipped.size())});
    // The main page lists them.
    QCOMPARE(app.tables().Tab_Pflanzen_test.recordCount(), imported.size());
}

void TestImport::newCategoriesAreAskedOnce()
{
    QTemporaryDir dir;
    AppFixture app;
    const QString file = dir.filePath("neu.csv");
    // Comma-separated with no number column; "Name" and "Gattung" are captions that map to Namen
    // and Familie.
    writeFile(file, "Name,Kategorie,Gattung\nIris,Stauden,Iris\nKrokus,Zwiebeln,Crocus\nTulpe,Zwiebeln,Tulipa\n");
    QVERIFY(app.start());
    PlantImportWindow *w = openOn(app, file);
    QVERIFY(w);
    // Index 1 of the separator box is the comma.
    QCOMPARE(w->SeparatorBox->currentIndex(), 1);
    // With no number column, each plant needs a free number.
    w->NextNumberRadio->setChecked(true);
    app.prompter().answerNo();
    w->ImportButton->click();
    // One question lists each new category and genus once, in file order, although Zwiebeln
    // appears twice.
    QCOMPARE(app.prompter().messageTexts(MessageKind::Confirmation),
             QStringList{"Diese Kategorien und Gattungen gibt es noch nicht:\n\nKategorien: Stauden, Zwiebeln\n"
                         "Gattungen: Iris, Crocus, Tulipa\n\nSollen sie angelegt und die Pflanzen übernommen werden?"});
    QCOMPARE(plantsIn(app), Rows{});
    // With " Alle" excluded, no category may exist after the refusal.
    QCOMPARE(app.select("SELECT COUNT(*) FROM Kategorien WHERE Namen <> ' Alle'").at(0).at(0).toInt(), 0);
    QCOMPARE(w->ResultText->toPlainText(), QStringLiteral("Abgebrochen; es wurde nichts übernommen."));

    app.prompter().answerYes();
    // The same window imports again after a refusal; the numbers start at 1 in the empty
    // catalogue.
    w->ImportButton->click();
    QCOMPARE(plantsIn(app), (Rows{{1, "Iris"}, {2, "Krokus"}, {3, "Tulpe"}}));
    // Each new genus gets the category of the row that brought it.
    QCOMPARE(app.select("SELECT Familie, Kategorie FROM Gattung WHERE Familie = 'Crocus'").at(0).at(1).toString(),
             QStringLiteral("Zwiebeln"));
    // The main page's category list shows the new ones.
    QCOMPARE(app.tables().Tab_Kate_test.recordCount(), 3); // with " Alle"
    QVERIFY(app.tables().Tab_Kate_test.locate("Namen", "Zwiebeln"));
}

// A row the database refuses in the middle: nothing is written, not even the new categories.
void TestImport::allOrNothing()
{
    QTemporaryDir dir;
    AppFixture app;
    // The trigger refuses only the second row, after the first has gone in, so nothing remains
    // only if the whole import, categories included, is undone together.
    app.exec("CREATE TRIGGER refuse BEFORE INSERT ON Pflanzen WHEN NEW.Namen = 'Fehler' "
             "BEGIN SELECT RAISE(ABORT, 'abgelehnt'); END");
    const QString file = dir.filePath("fehler.csv");
    writeFile(file, "Nr;Namen;Kategorie\n1;Eins;Neu\n2;Fehler;Neu\n3;Drei;Neu\n");
    QVERIFY(app.start());
    PlantImportWindow *w = openOn(app, file);
    QVERIFY(w);
    app.prompter().answerYes();
    w->ImportButton->click();
    // Neither the first plant nor the confirmed new category remains.
    QCOMPARE(plantsIn(app), Rows{});
    QCOMPARE(app.select("SELECT COUNT(*) FROM Kategorien WHERE Namen = 'Neu'").at(0).at(0).toInt(), 0);
    const QStringList errors = app.prompter().messageTexts(MessageKind::Error);
    QCOMPARE(errors.size(), 1);
    // Exactly one error message, whose start is fixed.
    QVERIFY(errors[0].startsWith("Die Pflanzen konnten nicht übernommen werden; es wurde nichts geändert."));
}

// Export a catalogue, import its plants file into a new, empty one: every plant the same, field
// by field, and the photo the file brings is in the new photo folder.
void TestImport::roundTripThroughOurExport()
{
    QTemporaryDir source, target;
    createDatabase(source.filePath("Pflanzen.mdb"));
    Database db;
    db.open(source.filePath("Pflanzen.mdb"));
    fillCatalogue(db, source.filePath("Fotos/"));
    CatalogueExport exporter(db, source.filePath("Fotos/"));
    NoProgress progress;
    // The export folder goes into target; the importing application has its own catalogue and
    // photo folder.
    const QString folder = exporter.writeInto(target.path(), QDate(2026, 12, 13), progress).folder;

    AppFixture app;
    QVERIFY(app.start());
    PlantImportWindow *w = openOn(app, folder + "/Pflanzen.csv");
    QVERIFY(w);
    // Eight columns stay unmapped: the ID and the seven photo file columns.
    QCOMPARE(w->mapping().count(QString()), 1 + 7); // the ID and the photos' files
    // The categories and genera of the filled plants do not exist in the empty catalogue, so the
    // question comes and is answered yes.
    app.prompter().answerYes(); // the categories and genera
    w->ImportButton->click();
    // Compared field by field in Nr order, which covers texts with line breaks, quotes, separators
    // and umlauts.
    QCOMPARE(plantFields(app.tables().db), plantFields(db));
    // The import copied the photo named in Bild1 from the file's Fotos folder into the
    // application's photo folder.
    QCOMPARE(readFile(app.state().PhotoDir + "7 Nr 7 Bild1 Rosa.JPG"), readFile(source.filePath("Fotos/7 Nr 7 Bild1 Rosa.JPG")));
}

void TestImport::filesLibreOfficeWrites_data()
{
    QTest::addColumn<QString>("filter");   // LibreOffice's CSV export options
    QTest::addColumn<int>("separator");    // the separator box's choice
    QTest::addColumn<int>("encoding");
    // By the row names, the first number is the separator's code (44 for the comma, 59 for the
    // semicolon) and the third the character set (76 for UTF-8, 1 for Windows-1252).
    QTest::newRow("comma, UTF-8") << "44,34,76,1" << 1 << int(csv::Encoding::Utf8);
    QTest::newRow("semicolon, Windows-1252") << "59,34,1,1" << 0 << int(csv::Encoding::Windows1252);
}

// A spreadsheet saved by LibreOffice as CSV, in either dialect, brings the same plants.
void TestImport::filesLibreOfficeWrites()
{
    QFETCH(QString, filter);
    QFETCH(int, separator);
    QFETCH(int, encoding);
    if (libreOffice().isEmpty())
        QSKIP("LibreOffice is not installed (./test installs it)");
    QTemporaryDir dir, profile;
    // The spreadsheet: our own CSV opened by LibreOffice and kept as .ods.
    const QString sheet = dir.filePath("Pflanzen.csv");
    // The headers are captions, not field names; one quoted cell holds a semicolon and a CRLF,
    // another holds doubled quotes, and the price has a decimal comma.
    writeFile(sheet, QByteArray("\xEF\xBB\xBF") + QStringLiteral("Nr;Name;Gattung;Pflegehinweise;Kaufpreis\r\n"
                                                                  "4;Rosa Gärtnerfreude;Rosa;\"Schneiden im März;\r\nDüngen, gießen\";12,50\r\n"
                                                                  "5;Thymian;Thymus;\"sagt \"\"ja\"\"\";3\r\n")
                                                        .toUtf8());
    // The hand-written CSV is turned into a sheet first and then removed, so the Pflanzen.csv
    // found next can only be LibreOffice's own output.
    QVERIFY(runLibreOffice(profile.path(), {"--infilter=CSV:59,34,76,1", "--convert-to", "ods", "--outdir", dir.path(), sheet}).ok());
    QVERIFY(QFile::remove(sheet));
    // Converts the sheet back to CSV with the row's options, under the same name Pflanzen.csv.
    const ProcessResult saved = runLibreOffice(
        profile.path(), {"--convert-to", "csv:Text - txt - csv (StarCalc):" + filter, "--outdir", dir.path(), dir.filePath("Pflanzen.ods")});
    QVERIFY2(saved.ok() && QFileInfo::exists(sheet), saved.err.constData());

    AppFixture app;
    // Both genera exist beforehand, so no question is asked and none needs an answer.
    app.exec("INSERT INTO Gattung (Familie) VALUES ('Rosa'), ('Thymus')");
    QVERIFY(app.start());
    PlantImportWindow *w = openOn(app, sheet);
    QVERIFY(w);
    QCOMPARE(w->SeparatorBox->currentIndex(), separator);
    // In the encoding box, index 0 is UTF-8 and 1 is Windows-1252.
    QCOMPARE(w->EncodingBox->currentIndex(), encoding == int(csv::Encoding::Utf8) ? 0 : 1);
    QCOMPARE(w->mapping(), (QStringList{"Nr", "Namen", "Familie", "Pflege", "Kaufpreis"}));
    w->ImportButton->click();
    const auto rows = app.select("SELECT Nr, Namen, Familie, Pflege, Kaufpreis FROM Pflanzen ORDER BY Nr");
    QCOMPARE(rows.size(), size_t(2));
    QCOMPARE(rows[0].at(1).toString(), QStringLiteral("Rosa Gärtnerfreude"));
    // Dropping carriage returns compares the text whichever form the line break inside the cell
    // comes back in.
    QCOMPARE(rows[0].at(3).toString().remove('\r'), QStringLiteral("Schneiden im März;\nDüngen, gießen"));
    // The price stays text, with its decimal comma unchanged.
    QCOMPARE(rows[0].at(4).toString(), QStringLiteral("12,50"));
    QCOMPARE(rows[1].at(3).toString(), QStringLiteral("sagt \"ja\""));
    QCOMPARE(rows[1].at(0).toInt(), 5);
}

void TestImport::mappingIsRememberedAndTheReportSaved()
{
    QTemporaryDir dir;
    AppFixture app;
    const QString file = dir.filePath("liste.csv");
    // "Pflanzenname" and "Notiz" match no field, and only Nr maps itself.
    writeFile(file, "Pflanzenname;Nr;Notiz\nIris;1;blau\n;2;ohne Namen\n");
    QVERIFY(app.start());
    PlantImportWindow *w = openOn(app, file);
    QVERIFY(w);
    QCOMPARE(w->mapping(), (QStringList{"", "Nr", ""}));
    // Nothing is imported while no column is mapped to the name.
    w->ImportButton->click(); // no column is the name
    QCOMPARE(app.prompter().messageTexts(), QStringList{"Bitte ordnen Sie einer Spalte das Feld „Name“ zu."});
    w->setMapping(0, "Namen");
    // With Nr unmapped and the next free number chosen, the plants get free numbers; the second
    // row has no name and is skipped.
    w->setMapping(1, "");
    w->NextNumberRadio->setChecked(true);
    w->ImportButton->click();
    // Iris gets 1 as the first free number.
    QCOMPARE(plantsIn(app), (Rows{{1, "Iris"}}));
    w->close();

    // The next file with such columns is mapped as last time.
    PlantImportWindow *again = openOn(app, file);
    QVERIFY(again);
    QCOMPARE(again->mapping(), (QStringList{"Namen", "", ""}));

    // The queued file waits for the first save that actually opens the file dialog.
    app.prompter().queueFile(dir.filePath("bericht.txt"));
    // Before any import in this window there is no report, so the button is disabled and the click
    // does nothing.
    again->SaveReportButton->click(); // nothing imported yet in this window
    QVERIFY(!again->SaveReportButton->isEnabled());
    again->ImportButton->click();
    QVERIFY(again->SaveReportButton->isEnabled());
    again->SaveReportButton->click();
    const QString saved = QString::fromUtf8(readFile(dir.filePath("bericht.txt")));
    // One plant is reported in the singular, and the reason follows after an empty line.
    QVERIFY2(saved.contains("1 Pflanze übernommen, 1 übersprungen:\n\nZeile 3: Der Name fehlt."), qPrintable(saved));
    // The saved report begins with the imported file's path.
    QVERIFY(saved.startsWith(file));
}

VINDEL_TEST_MAIN(TestImport)
#include "test_import.moc"
