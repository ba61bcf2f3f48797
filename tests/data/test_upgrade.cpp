// Schema upgrade of older databases and the data steps of start-up.
#include "data/DataTables.h"
#include "data/NewDatabase.h"
#include "data/SchemaUpgrade.h"
#include "data/Clock.h"
#include "data/ShortDate.h"
#include "data/StartupData.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace vindel;

namespace {

// A database as a version before 3.0 left it: no colour, backup or web columns, no photo index,
// Düngung and Boden as text.
void createOldDatabase(Database &db, bool duengungText = true, bool bodenText = true)
{
    // Only Pflanzen is built from the current schema. The other tables are written out with their
    // old, narrower column sets, so the upgrade has columns to add and report.
    db.exec("CREATE TABLE Kategorien (ID INTEGER PRIMARY KEY AUTOINCREMENT, Namen TEXT(50))");
    db.exec("CREATE TABLE Gattung (ID INTEGER PRIMARY KEY AUTOINCREMENT, Familie TEXT(50), Kategorie TEXT(50))");
    QStringList plantCols;
    // Each current plant column is copied except Feldnummer, Etikett, Vorkommen and the Webseite
    // columns, which the upgrade itself must add and report.
    for (const ColumnDef &c : Schema::plantTable().columns) {
        if (c.name == "Feldnummer" || c.name == "Etikett" || c.name == "Vorkommen" || c.name.startsWith("Webseite"))
            continue;
        QString type = Schema::declaredType(c);
        // With a flag set, Düngung or Boden gets TEXT(50) instead of its current declared type, so
        // the memo step has a column to change. Clearing one flag lets memoStepsReportInOrder
        // check that step per column.
        if ((c.name == "Düngung" && duengungText) || (c.name == "Boden" && bodenText))
            type = "TEXT(50)";
        // Only the AutoNumber column gets the primary key clause, the same way the hand-written
        // tables declare ID.
        plantCols << Schema::quoteIdentifier(c.name) + " " + type
                         + (c.kind == ColumnKind::AutoNumber ? " PRIMARY KEY AUTOINCREMENT" : "");
    }
    db.exec("CREATE TABLE Pflanzen (" + plantCols.join(", ") + ")");
    db.exec("CREATE TABLE Historie (ID INTEGER PRIMARY KEY AUTOINCREMENT, PflanzenID TEXT(50), Datum TEXT(50), "
            "Inhalt1 LONGTEXT, Aktion TEXT(50), Jahr TEXT(50), Bild TEXT(255), Bildda TEXT(50))");
    db.exec("CREATE TABLE Aktionen (Bezeichnung TEXT(50), Bemerkung TEXT(255))");
    db.exec("CREATE TABLE ComboboxListe (Herkunft TEXT(50), Sommer TEXT(50), Winter TEXT(50))");
    db.exec("CREATE TABLE Kontakte (ID INTEGER PRIMARY KEY AUTOINCREMENT, Nachname TEXT(50))");
    db.exec("CREATE TABLE Stammdaten (Vorname TEXT(50), Nachname TEXT(50), \"Straße\" TEXT(255), DruckName "
            "TEXT(50), Speicherpfad TEXT(255), Fotopfad TEXT(255), Letzte DATETIME)");
    db.exec("CREATE TABLE Liste (Nr TEXT(50), Liste TEXT(255), Erstellt TEXT(50))");
    db.exec("CREATE TABLE Listeninhalt (ListenNr TEXT(50), Liste TEXT(255), PflanzenID INTEGER, Pflanze "
            "TEXT(255), Erstellt TEXT(50))");
    db.exec("CREATE TABLE Etiketten (EName TEXT(50), Breite INTEGER)");

    // The seed rows give the upgrade data it must keep: two plants, one with values in the columns
    // that get retyped. The four diary entries hold a dd.MM.yyyy date, a day that does not exist,
    // words and a d.M.yyyy date, and the back-fill and completeDiary checks test these row by row.
    db.exec("INSERT INTO Kategorien (Namen) VALUES (' Alle'), ('Stauden')");
    db.exec("INSERT INTO Gattung (Familie, Kategorie) VALUES (' Alle', ' Alle'), ('Rosa', 'Stauden')");
    db.exec("INSERT INTO Pflanzen (Nr, Namen, Kategorie, Familie, \"Düngung\", Boden) VALUES "
            "(1, 'Rosa canina', 'Stauden', 'Rosa', 'alle 2 Wochen', 'lehmig'), (2, 'Aloe', 'Stauden', '', NULL, '')");
    db.exec("INSERT INTO Historie (PflanzenID, Datum, Aktion, Jahr) VALUES "
            "('1', '12.04.2012', 'Gießen', '2012'), ('1', '31.02.2012', '', ''), ('2', 'Frühjahr 2012', NULL, NULL), "
            "('2', '1.5.2012', NULL, NULL)");
    db.exec("INSERT INTO Aktionen VALUES ('Gießen', 'regelmäßig')");
    // Speicherpfad starts empty so that ensurePhotoDir has something to fill.
    db.exec("INSERT INTO Stammdaten (Nachname, \"Straße\", Speicherpfad) VALUES ('Gärtner', 'Gartenstraße 5', '')");
}

// These are the messages, in order, that the upgrade must show for a database made by
// createOldDatabase with both text flags set. The list is compared exactly, so every string here,
// spaces included, must match the upgrade's text character for character.
QStringList expectedOldMessages()
{
    // %1 takes the table and %2 the column. For example, v3.arg("Aktionen", "Farbe") ends in
    // Tabelle "Aktionen" hat das Feld "Farbe" bekommen followed by a blank.
    const QString v3 = "Neue Software - Version 3.0\n\nTabelle \"%1\" hat das Feld \"%2\" bekommen ";
    const QString v4 = "Neue Software - Version 4.0\n\nTabelle \"%1\" hat das Feld \"%2\" bekommen ";
    QStringList m;
    m << "Neue Software - Version 3.0 \n\nTabelle \"Aktionen\" hat das Feld \"Kenner\" bekommen ";
    m << v3.arg("Aktionen", "Farbe") << v3.arg("Historie", "Aktionkenner");
    for (const char *c : {"Formfarbe", "Tabsheetfarbe", "Groupboxfarbe", "Datensicherung", "Fotossichern",
                          "DatensicherungTage", "Sicherungspfad", "Letztesicherung"})
        m << v3.arg("Stammdaten", c);
    for (const char *c : {"Feldnummer", "Vorkommen", "Etikett"})
        m << v3.arg("Pflanzen", c);
    m << "Neue Software - Version \n\nTabelle \"ListeallerFotos\" wurde erstellt ";
    m << "Neue Software - Version 3.0\n\nTabelle \"Pflanzen\" hat das Feld \"Düngung\" im Typ auf Memo geändert ";
    m << "Neue Software - Version 3.0\n\nTabelle \"Pflanzen\" hat das Feld \"Boden\" im Typ auf Memo geändert ";
    for (const char *c : {"Webseite1", "Webseite2", "Webseite3"})
        m << v4.arg("Pflanzen", c);
    m << v4.arg("Stammdaten", "Fotobearbeitung");
    m << "Neue Software - Version 4.0\n\nTabelle \"Historie\" hat das Feld \"Datum\" im Typ auf DATE geändert ";
    return m;
}

} // namespace

class UpgradeTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Each call returns a new file name in the temporary directory (db1.mdb, db2.mdb, ...). The
    // counter is static, so it keeps counting across all test functions and no test reuses a file
    // another test left behind.
    QString freshPath()
    {
        static int n = 0;
        return m_dir.filePath(QStringLiteral("db%1.mdb").arg(++n));
    }

private slots:
    void oldDatabaseIsBroughtUpToDate()
    {
        DataTables t;
        t.db.openOrCreate(freshPath());
        createOldDatabase(t.db);

        QStringList shown;
        bool historieHadSortDatumWhenMessageShown = false;
        // The callback runs once per message. For the message containing DATE it queries Historie
        // at that moment, which shows whether SortDatum was already filled when the message was
        // reported.
        SchemaUpgrade(t).run([&](const QString &m) {
            shown << m;
            if (m.contains("DATE"))
                historieHadSortDatumWhenMessageShown =
                    !t.db.select("SELECT 1 FROM Historie WHERE SortDatum IS NOT NULL").empty();
        });
        QCOMPARE(shown, expectedOldMessages());
        QVERIFY(historieHadSortDatumWhenMessageShown); // the message follows the back-fill
        // The upgrade of this database sets the tag to 1. The second run below clears it first, to
        // show that a run with nothing to do leaves it at 0.
        QCOMPARE(t.ADOQuery_Stammdaten.tag, 1);         // colours must be reset

        // Every column the upgrade adds is there, in the kind of the current schema.
        const QStringList addedColumns{
            "Aktionen.Kenner", "Aktionen.Farbe", "Historie.Aktionkenner", "Historie.SortDatum",
            "Stammdaten.Formfarbe", "Stammdaten.Tabsheetfarbe", "Stammdaten.Groupboxfarbe",
            "Stammdaten.Datensicherung", "Stammdaten.Fotossichern", "Stammdaten.DatensicherungTage",
            "Stammdaten.Sicherungspfad", "Stammdaten.Letztesicherung", "Stammdaten.Fotobearbeitung",
            "Pflanzen.Feldnummer", "Pflanzen.Vorkommen", "Pflanzen.Etikett", "Pflanzen.Düngung", "Pflanzen.Boden",
            "Pflanzen.Webseite1", "Pflanzen.Webseite2", "Pflanzen.Webseite3", "ListeallerFotos.ID",
            "ListeallerFotos.Fotoname", "ListeallerFotos.Fotodatum", "ListeallerFotos.Nr", "Etiketten.QRCode",
            "Pflegeplan.ID", "Pflegeplan.Kenner", "Pflegeplan.Abstand", "Pflegeplan.Einheit", "Pflegeplan.VonMonat",
            "Pflegeplan.BisMonat", "Pflegeplan.Bereich", "Pflegeplan.Auswahl", "Stammdaten.Pflegehinweis"};
        // Each name is split at the first dot, so "Pflanzen.Düngung" gives table Pflanzen and
        // column Düngung. The column must exist and have the kind the current schema declares,
        // which for Düngung and Boden proves the type change took place.
        for (const QString &qualified : addedColumns) {
            const QString table = qualified.section('.', 0, 0), column = qualified.section('.', 1);
            const ColumnDef *want = Schema::table(table)->column(column);
            const auto have = t.db.columns(table);
            const auto it = std::find_if(have.begin(), have.end(), [&](const ColumnDef &c) { return c.name == column; });
            QVERIFY2(it != have.end(), qPrintable(qualified));
            QCOMPARE(it->kind, want->kind);
        }

        // Rows are kept; the plant cursor opens now.
        Table &p = t.Tab_Pflanzen_test;
        p.open();
        // Both seeded plants survive the retyping, and plant Nr 1 keeps its text values.
        QCOMPARE(p.recordCount(), 2);
        p.locate("Nr", 1);
        QCOMPARE(p.text("Düngung"), QStringLiteral("alle 2 Wochen"));
        QCOMPARE(p.text("Boden"), QStringLiteral("lehmig"));

        // Back-fill: valid dates (also d.M.yyyy) carried, invalid ones left empty.
        const auto rows = t.db.select("SELECT Datum, SortDatum FROM Historie ORDER BY ID");
        // The back-fill derives SortDatum from Datum. Row 0 '12.04.2012' becomes 2012-04-12
        // 00:00:00 and row 3 '1.5.2012' becomes 2012-05-01 00:00:00. '31.02.2012' and 'Frühjahr
        // 2012' stay NULL.
        QCOMPARE(rows.at(0).at(1).toString(), QStringLiteral("2012-04-12 00:00:00"));
        QVERIFY(rows.at(1).at(1).isNull());
        QVERIFY(rows.at(2).at(1).isNull());
        QCOMPARE(rows.at(3).at(1).toString(), QStringLiteral("2012-05-01 00:00:00"));

        // A second run finds nothing to do.
        shown.clear();
        // Clearing the tag lets the check after the second run show that a run finding nothing to
        // change does not set it again.
        t.ADOQuery_Stammdaten.tag = 0;
        SchemaUpgrade(t).run([&](const QString &m) { shown << m; });
        QVERIFY(shown.isEmpty());
        QCOMPARE(t.ADOQuery_Stammdaten.tag, 0);

        // The indexes the program filters by are made at start, again without harm, and a
        // plant's diary is found by its index rather than by reading every entry.
        StartupData::ensureIndexes(t);
        // The second call shows that a repeat neither fails nor adds indexes. The name list is
        // compared exactly, so any further index made at start would fail the test.
        StartupData::ensureIndexes(t);
        // Names starting with sqlite_ belong to SQLite's automatic indexes and are left out of the
        // comparison.
        const auto indexes = t.db.select("SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE "
                                         "'sqlite_%' ORDER BY name");
        QStringList names;
        for (const SqlRow &row : indexes)
            names << row.at(0).toString();
        QCOMPARE(names, (QStringList{"Historie_Aktion", "Historie_PflanzenID", "Listeninhalt_ListenNr",
                                     "Listeninhalt_PflanzenID", "Pflanzen_Nr"}));
        // EXPLAIN QUERY PLAN puts its detail text in the last column. When SQLite uses the index,
        // that text names Historie_PflanzenID, showing the lookup does not scan the whole table.
        const auto plan = t.db.select("EXPLAIN QUERY PLAN SELECT * FROM Historie WHERE PflanzenID = '1'");
        QVERIFY(plan.at(0).back().toString().contains("Historie_PflanzenID"));
    }

    // Each row sets which of the two columns start as text and lists, in order, the columns whose
    // memo message must appear.
    void memoStepsReportInOrder_data()
    {
        QTest::addColumn<bool>("duengungText");
        QTest::addColumn<bool>("bodenText");
        QTest::addColumn<QStringList>("memoMessages");
        QTest::newRow("both text") << true << true << QStringList{"Düngung", "Boden"};
        // A failure caused by Boden alone still runs the Düngung statement and reports it.
        QTest::newRow("only Boden text") << false << true << QStringList{"Düngung", "Boden"};
        // With Boden already a memo, only the Düngung change is reported.
        QTest::newRow("only Düngung text") << true << false << QStringList{"Düngung"};
        // Both columns already have their current type, so no memo message may appear.
        QTest::newRow("both memo") << false << false << QStringList{};
    }
    void memoStepsReportInOrder()
    {
        QFETCH(bool, duengungText);
        QFETCH(bool, bodenText);
        QFETCH(QStringList, memoMessages);
        DataTables t;
        t.db.openOrCreate(freshPath());
        createOldDatabase(t.db, duengungText, bodenText);
        QStringList memo;
        SchemaUpgrade(t).run([&](const QString &m) {
            // Split at quotes, a message such as ...Tabelle "Pflanzen" hat das Feld "Düngung" im
            // Typ... gives section 1 = Pflanzen and section 3 = Düngung, so section 3 is the
            // column name.
            if (m.contains("Memo"))
                memo << m.section('"', 3, 3);
        });
        QCOMPARE(memo, memoMessages);
        // Whatever the starting types, Pflanzen must open afterwards and still hold both rows.
        t.Tab_Pflanzen_test.open();
        QCOMPARE(t.Tab_Pflanzen_test.recordCount(), 2);
    }

    void currentDatabaseShowsNothingAndKeepsRows()
    {
        // createDatabase writes the current schema, so the upgrade must find nothing to do. The
        // Aktionen count is taken first so the data steps can be checked for adding rows.
        const QString path = freshPath();
        createDatabase(path);
        DataTables t;
        t.db.open(path);
        const auto before = t.db.select("SELECT count(*) FROM Aktionen");
        QStringList shown;
        SchemaUpgrade(t).run([&](const QString &m) { shown << m; });
        QVERIFY(shown.isEmpty());
        QCOMPARE(t.ADOQuery_Stammdaten.tag, 0);

        // The data steps only fill what is missing.
        StartupData::ensurePhotoDir(t, "/opt/vindel/");
        StartupData::ensureObservationAction(t);
        StartupData::completeDiary(t);
        QCOMPARE(t.db.select("SELECT Speicherpfad FROM Stammdaten").at(0).at(0).toString(),
                 QStringLiteral("/opt/vindel/Fotos/"));
        QCOMPARE(t.db.select("SELECT count(*) FROM Aktionen"), before);
        QCOMPARE(t.db.select("SELECT count(*) FROM Historie").at(0).at(0).toInt(), 0);
        // A later call with another directory must leave the already filled path untouched.
        StartupData::ensurePhotoDir(t, "/anders/");
        QCOMPARE(t.db.select("SELECT Speicherpfad FROM Stammdaten").at(0).at(0).toString(),
                 QStringLiteral("/opt/vindel/Fotos/"));
    }

    // A table whose pages were overwritten makes its probe fail; that is no missing column, and
    // the upgrade stops with the damage instead of "repairing" what is there.
    void damagedTableIsNotRepaired()
    {
        const QString path = freshPath();
        createDatabase(path);
        int page = 0, pageSize = 0;
        {
            Database db;
            db.open(path);
            // The root page number and page size locate the table in the file: page n starts at
            // byte (n - 1) * pageSize, so page 3 with 4096-byte pages starts at byte 8192. The
            // Database lives in its own block so it is destroyed before the file is written
            // directly.
            page = db.select("SELECT rootpage FROM sqlite_master WHERE name = 'Aktionen'").at(0).at(0).toInt();
            pageSize = db.select("PRAGMA page_size").at(0).at(0).toInt();
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(qint64(page - 1) * pageSize));
        // The whole root page is overwritten with one repeated byte, so it no longer reads as a
        // valid table page.
        file.write(QByteArray(pageSize, '\x5a'));
        file.close();

        DataTables t;
        t.db.open(path);
        QStringList shown;
        // run must throw, so reaching QFAIL means the upgrade carried on. The error must be
        // classed Damaged and carry the damage text, and no message may have been shown before the
        // failure.
        try {
            SchemaUpgrade(t).run([&](const QString &m) { shown << m; });
            QFAIL("the damaged table must stop the upgrade");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.cause(), DatabaseError::Cause::Damaged);
            QVERIFY2(e.message().startsWith("Die Datenbank ist beschädigt"), qPrintable(e.message()));
        }
        QCOMPARE(shown, QStringList());
    }

    void dataStepsCompleteAnOldDatabase()
    {
        DataTables t;
        t.db.openOrCreate(freshPath());
        createOldDatabase(t.db);
        // No callback is passed, because only the state after the upgrade matters here.
        SchemaUpgrade(t).run({});
        StartupData::ensurePhotoDir(t, "/prog/");
        StartupData::ensureObservationAction(t);
        StartupData::completeDiary(t);

        // The observation action is found by Kenner '0' and must hold the name, remark and colour
        // text checked below. A second call must still leave exactly one such row.
        const auto action = t.db.select("SELECT Bezeichnung, Bemerkung, Farbe FROM Aktionen WHERE Kenner = '0'");
        QCOMPARE(int(action.size()), 1);
        QCOMPARE(action[0][0].toString(), QStringLiteral("Beobachtung"));
        QCOMPARE(action[0][1].toString(), QStringLiteral("Meine Beobachtung"));
        QCOMPARE(action[0][2].toString(), QStringLiteral("255"));
        StartupData::ensureObservationAction(t);
        QCOMPARE(t.db.select("SELECT count(*) FROM Aktionen WHERE Kenner = '0'").at(0).at(0).toInt(), 1);

        const auto diary = t.db.select("SELECT Datum, Aktion, Aktionkenner, Jahr FROM Historie ORDER BY ID");
        // completeDiary gives every row without an action (an empty string or NULL) the action
        // Beobachtung with Aktionkenner '0'. Row 0 already has Gießen, so its Aktionkenner stays
        // NULL.
        QCOMPARE(diary[0][1].toString(), QStringLiteral("Gießen")); // has an action: untouched
        QVERIFY(diary[0][2].isNull());
        for (int i : {1, 2, 3}) {
            QCOMPARE(diary[size_t(i)][1].toString(), QStringLiteral("Beobachtung"));
            QCOMPARE(diary[size_t(i)][2].toString(), QStringLiteral("0"));
        }
        // Jahr is filled only from a valid date. Row 3 '1.5.2012' gives 2012, while row 1 keeps
        // its empty string and row 2 keeps its NULL.
        QCOMPARE(diary[1][3].toString(), QString()); // 31.02.2012 is no date: year stays as it was
        QVERIFY(diary[2][3].isNull());                 // "Frühjahr 2012" neither
        QCOMPARE(diary[3][3].toString(), QStringLiteral("2012"));
        QCOMPARE(t.db.select("SELECT Speicherpfad FROM Stammdaten").at(0).at(0).toString(),
                 QStringLiteral("/prog/Fotos/"));
    }

    void newDatabaseHoldsTheRequiredRows()
    {
        const QString path = freshPath();
        createDatabase(path);
        // A second createDatabase on a path that already exists throws instead of writing.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, createDatabase(path)); // never overwrites
        DataTables t;
        t.db.open(path);
        QCOMPARE(t.db.select("SELECT Namen FROM Kategorien").at(0).at(0).toString(), QStringLiteral(" Alle"));
        QCOMPARE(t.db.select("SELECT Familie, Kategorie FROM Gattung").at(0),
                 (SqlRow{QStringLiteral(" Alle"), QStringLiteral(" Alle")}));
        QCOMPARE(t.db.select("SELECT count(*) FROM Stammdaten").at(0).at(0).toInt(), 1);
        QVERIFY(t.db.select("SELECT count(*) FROM ComboboxListe").at(0).at(0).toInt() >= 5);
        // Every table's column order, names, kinds and widths must equal the schema definition, so
        // a new database needs no upgrade.
        for (const TableDef &def : Schema::tables()) {
            const auto have = t.db.columns(def.name);
            QCOMPARE(int(have.size()), int(def.columns.size()));
            for (size_t i = 0; i < have.size(); ++i) {
                QCOMPARE(have[i].name, def.columns[i].name);
                QCOMPARE(have[i].kind, def.columns[i].kind);
                QCOMPARE(have[i].width, def.columns[i].width);
            }
        }
        // open, unlike openOrCreate, throws on a missing file and must not create it.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, t.db.open(m_dir.filePath("fehlt.mdb")));
        QVERIFY(!QFile::exists(m_dir.filePath("fehlt.mdb")));
    }

    // Empty text and text that is not a number give white, 0xFFFFFF. Blanks around a number are
    // ignored, so " 255 " gives 255.
    void colourTextFallsBackToWhite_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("colour");
        QTest::newRow("empty") << "" << 0xFFFFFF;
        QTest::newRow("number") << "10484695" << 10484695;
        QTest::newRow("not a number") << "grün" << 0xFFFFFF;
        QTest::newRow("blanks") << " 255 " << 255;
    }
    void colourTextFallsBackToWhite()
    {
        QFETCH(QString, text);
        QFETCH(int, colour);
        QCOMPARE(StartupData::colourOrWhite(text), colour);
    }

    // A two-digit year of 12 maps to 2012 and 75 to 1975. A missing year takes the year of the
    // installed clock, so 24.12. gives 2031-12-24. A time after the date is ignored, and a day
    // that does not exist, month 13, words or empty text give no date.
    void shortDateParsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("dd.MM.yyyy") << "01.05.2012" << QDate(2012, 5, 1);
        QTest::newRow("d.M.yyyy") << "1.5.2012" << QDate(2012, 5, 1);
        QTest::newRow("two-digit year 20xx") << "3.4.12" << QDate(2012, 4, 3);
        QTest::newRow("two-digit year 19xx") << "3.4.75" << QDate(1975, 4, 3);
        QTest::newRow("year of the program's clock") << "24.12." << QDate(2031, 12, 24);
        QTest::newRow("blanks") << " 24. 12. 2012 " << QDate(2012, 12, 24);
        QTest::newRow("with time") << "30.09.2012 18:42:17" << QDate(2012, 9, 30);
        QTest::newRow("no such day") << "31.02.2012" << QDate();
        QTest::newRow("words") << "Frühjahr 2012" << QDate();
        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("month 13") << "01.13.2012" << QDate();
    }
    void shortDateParsing()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        // The fixed clock is installed only around the parse. It is reset with an empty function
        // before any comparison, because a failed QCOMPARE returns early and would otherwise leave
        // the fixed clock in place for later tests.
        Clock::install([] { return QDateTime(QDate(2031, 6, 15), QTime(9, 0)); });
        const auto parsed = ShortDate::parse(text);
        Clock::install({});
        // parse returns an optional, and an empty result compares as the invalid QDate. For valid
        // dates, format must give dd.MM.yyyy, so "1.5.2012" comes back as 01.05.2012.
        QCOMPARE(parsed.value_or(QDate()), date);
        if (date.isValid())
            QCOMPARE(ShortDate::format(*parsed), date.toString("dd.MM.yyyy"));
    }
};

// The tests run under a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(UpgradeTest)
#include "test_upgrade.moc"
