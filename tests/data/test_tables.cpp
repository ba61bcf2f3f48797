// Table cursors over SQLite: navigation, values, editing rules, sorting, Locate, the scroll
// guard and atomic multi-row changes.
#include "data/DataTables.h"
#include "data/NewDatabase.h"

#include <QSignalSpy>
#include <ctime>
#include <limits>
#include <QTemporaryDir>
#include <QtTest>

using namespace vindel;

class TablesTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<DataTables> t;

    void addPlant(int nr, const QString &name, const QString &kategorie = QStringLiteral("Stauden"))
    {
        Table &p = t->Tab_Pflanzen_test;
        p.append();
        p.setValue("Nr", nr);
        p.setValue("Namen", name);
        p.setValue("Kategorie", kategorie);
        p.post();
    }

    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QVariant scalar(const QString &sql) { return t->db.select(sql).at(0).at(0); }

    QStringList namesInOrder(Dataset &d, const QString &column = QStringLiteral("Namen"))
    {
        QStringList out;
        for (d.first(); !d.eof(); d.next())
            out << d.text(column);
        return out;
    }

private slots:
    void init()
    {
        const QString path = m_dir.filePath(QStringLiteral("Pflanzen-%1.mdb").arg(QTest::currentTestFunction()));
        QFile::remove(path);
        createDatabase(path);
        t = std::make_unique<DataTables>();
        t->db.open(path);
        t->Tab_Pflanzen_test.open();
        addPlant(7, "Rosa canina", "Stauden");
        addPlant(2, "aloe vera", "Kübelpflanzen");
        addPlant(12, "Ätherische Minze", "Stauden");
        addPlant(1, "Zinnia", "Sommerblumen");
        addPlant(10, "Aloe arborescens", "Kübelpflanzen");
    }
    void cleanup() { t.reset(); }

    // Rows read straight from SQLite: in order, NULL as no text, the statement free again after;
    // a step that fails is an error, not the end of the rows.
    void rowCursorReadsAndFails()
    {
        {
            RowCursor rows = t->db.rows("SELECT Nr, Namen, Winter FROM Pflanzen WHERE Nr > ? ORDER BY Nr", {5});
            QStringList seen;
            while (rows.next()) {
                seen << QString::number(rows.integer(0)) + rows.string(1);
                QVERIFY(!rows.text(2));
                QCOMPARE(rows.bytes(1), int(rows.string(1).toUtf8().size()));
            }
            QCOMPARE(seen, (QStringList{"7Rosa canina", "10Aloe arborescens", "12Ätherische Minze"}));
        }
        QCOMPARE(t->db.select("SELECT COUNT(*) FROM Pflanzen WHERE Nr > ?", {5}).at(0).at(0).toInt(), 3);
        RowCursor failing = t->db.rows("SELECT abs(?) FROM Pflanzen", {std::numeric_limits<qint64>::min()});
        QVERIFY_THROWS_EXCEPTION(DatabaseError, failing.next());
    }

    void navigationFollowsCursorRules()
    {
        Table &p = t->Tab_Pflanzen_test;
        QCOMPARE(p.recordCount(), 5);
        p.first();
        QVERIFY(p.bof());
        QVERIFY(!p.eof());
        int seen = 0;
        for (; !p.eof(); p.next())
            ++seen;
        QCOMPARE(seen, 5);
        QCOMPARE(p.text("Namen"), QStringLiteral("Aloe arborescens")); // next() at the end stays on the last row
        p.prior();
        QCOMPARE(p.text("Namen"), QStringLiteral("Zinnia"));

        // Reopening moves to the first row.
        p.last();
        p.close();
        QVERIFY(!p.active());
        p.open();
        QCOMPARE(p.recNo(), 1);
        QCOMPARE(p.text("namen"), QStringLiteral("Rosa canina")); // names without case
    }

    void nullReadsAsEmptyOrZeroAndTextConverts()
    {
        Table &p = t->Tab_Pflanzen_test;
        p.first();
        QCOMPARE(p.text("Art"), QString());
        QVERIFY(p.isNull("Art"));
        p.edit();
        p.setValue("Art", QString());
        p.post();
        QVERIFY(!p.isNull("Art")); // "" stays apart from NULL

        Table &h = t->Tab_Historie;
        h.open();
        h.append();
        h.setValue("PflanzenID", "7");
        h.setValue("Datum", "1.5.2012");
        h.setValue("SortDatum", "1.5.2012"); // text into a date column is converted
        h.post();
        QCOMPARE(h.dateTime("SortDatum"), QDateTime(QDate(2012, 5, 1), QTime(0, 0)));
        QCOMPARE(h.text("SortDatum"), QStringLiteral("01.05.2012"));
        QCOMPARE(h.integer("PflanzenID"), 7);
        QCOMPARE(h.integer("Aktion"), 0);
        QVERIFY(h.integer("ID") > 0);

        h.edit();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, h.setValue("SortDatum", "Frühjahr 2012"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, h.setValue("Jahr", QString(51, QLatin1Char('x'))));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, h.setValue("GibtEsNicht", "x"));
        h.cancel();
    }

    void editSetValueNextStoresTheRow()
    {
        Table &p = t->Tab_Pflanzen_test;
        p.first();
        while (!p.eof()) {
            p.edit();
            p.setValue("Herkunft", "Gärtnerei " + p.text("Nr"));
            p.next();
        }
        // The last row is stored by the closing Edit/Post of such loops.
        p.edit();
        p.post();
        const auto rows = t->db.select("SELECT Nr, Herkunft FROM Pflanzen ORDER BY Nr");
        QCOMPARE(int(rows.size()), 5);
        for (const auto &r : rows)
            QCOMPARE(r[1].toString(), "Gärtnerei " + r[0].toString());
    }

    void postCancelAppendAndDelete()
    {
        Table &p = t->Tab_Pflanzen_test;
        QVERIFY_THROWS_EXCEPTION(DatabaseError, p.post()); // not in edit mode

        p.first();
        p.edit();
        p.setValue("Namen", "Geändert");
        p.cancel();
        QCOMPARE(p.text("Namen"), QStringLiteral("Rosa canina"));

        p.append();
        p.setValue("Nr", 99);
        p.setValue("Namen", "Neu");
        p.post();
        QCOMPARE(p.text("Namen"), QStringLiteral("Neu"));
        const qint64 id = p.integer("ID");
        QCOMPARE(t->db.select("SELECT Namen FROM Pflanzen WHERE ID = ?", {id}).at(0).at(0).toString(),
                 QStringLiteral("Neu"));

        // Deleting moves to the next row; at the end to the new last one.
        p.locate("Nr", 2);
        p.remove();
        QCOMPARE(p.text("Namen"), QStringLiteral("Ätherische Minze"));
        p.last();
        p.remove();
        QCOMPARE(p.text("Namen"), QStringLiteral("Aloe arborescens"));
        QCOMPARE(p.recordCount(), 4);
        QCOMPARE(t->db.select("SELECT count(*) FROM Pflanzen").at(0).at(0).toInt(), 4);

        // Edit on an empty table appends the row instead.
        Table &s = t->Tab_Stammdaten;
        t->db.exec("DELETE FROM Stammdaten");
        s.open();
        QVERIFY(s.isEmpty());
        s.edit();
        s.setValue("Speicherpfad", "/tmp/Fotos/");
        s.post();
        QCOMPARE(t->db.select("SELECT count(*) FROM Stammdaten").at(0).at(0).toInt(), 1);
    }

    void sortsStablyIgnoringCaseWithBlanksFirst()
    {
        Table &p = t->Tab_Pflanzen_test;
        p.setIndexFieldNames("Namen");
        QCOMPARE(namesInOrder(p), (QStringList{"Aloe arborescens", "aloe vera", "Ätherische Minze", "Rosa canina", "Zinnia"}));
        p.setSort("Nr DESC");
        QCOMPARE(namesInOrder(p, "Nr"), (QStringList{"12", "10", "7", "2", "1"}));

        // Stable: equal keys keep the stored order, and sorting keeps the filter.
        p.setFilter("(Kategorie LIKE 'Kübel*') OR (Kategorie = 'Stauden')");
        p.setFiltered(true);
        p.setSort("Kategorie ASC");
        QCOMPARE(namesInOrder(p), (QStringList{"aloe vera", "Aloe arborescens", "Rosa canina", "Ätherische Minze"}));
        p.setFiltered(false);
        QCOMPARE(p.recordCount(), 5);
        QCOMPARE(p.filter(), QStringLiteral("(Kategorie LIKE 'Kübel*') OR (Kategorie = 'Stauden')"));

        Table &k = t->Tab_Kate_test;
        k.open();
        for (const char *n : {"Stauden", "Gräser", "alpine"}) {
            k.append();
            k.setValue("Namen", QString::fromUtf8(n));
            k.post();
        }
        k.setIndexFieldNames("Namen");
        QCOMPARE(namesInOrder(k), (QStringList{" Alle", "alpine", "Gräser", "Stauden"}));

        // Dates: NULL first ascending, last descending.
        Table &h = t->Tab_Historie;
        h.open();
        for (const char *d : {"02.03.2012", "", "15.01.2011", "01.12.2012"}) {
            h.append();
            h.setValue("Datum", QString::fromUtf8(d));
            h.setValue("SortDatum", QString::fromUtf8(d));
            h.post();
        }
        h.setSort("SortDatum DESC");
        QCOMPARE(namesInOrder(h, "Datum"), (QStringList{"01.12.2012", "02.03.2012", "15.01.2011", ""}));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, h.setSort("GibtEsNicht"));
    }

    // Sorting again by the same column must still place rows that were changed or added since.
    void sortingAgainPlacesChangedAndNewRows()
    {
        Table &p = t->Tab_Pflanzen_test;
        p.setIndexFieldNames("Namen");
        p.locate("Nr", 1);
        p.edit();
        p.setValue("Namen", "Agave"); // was Zinnia, the last
        p.post();
        p.append();
        p.setValue("Nr", 30);
        p.setValue("Namen", "Begonie");
        p.post();
        QCOMPARE(namesInOrder(p).last(), QStringLiteral("Begonie")); // appended rows wait at the end
        p.setIndexFieldNames("Namen");
        QCOMPARE(namesInOrder(p),
                 (QStringList{"Agave", "Aloe arborescens", "aloe vera", "Ätherische Minze", "Begonie", "Rosa canina"}));
        p.setIndexFieldNames("Namen"); // nothing changed: the same order
        QCOMPARE(namesInOrder(p).first(), QStringLiteral("Agave"));
    }

    void locateFindsFirstMatchOrStays()
    {
        Table &p = t->Tab_Pflanzen_test;
        p.setIndexFieldNames("Namen");
        p.locate("Namen", "zinnia");
        QCOMPARE(p.integer("Nr"), 1);
        QVERIFY(p.locate("Namen", "ALOE", LocateOption::CaseInsensitive | LocateOption::PartialKey));
        QCOMPARE(p.text("Namen"), QStringLiteral("Aloe arborescens"));
        QVERIFY(p.locate("Namen", "äth", LocateOption::CaseInsensitive | LocateOption::PartialKey));
        QVERIFY(p.locate("Nr", 12));
        QCOMPARE(p.text("Namen"), QStringLiteral("Ätherische Minze"));
        QVERIFY(!p.locate("Namen", "Aloe")); // whole value without the partial option
        QVERIFY(!p.locate("Nr", 13));
        QCOMPARE(p.integer("Nr"), 12); // not found: the cursor stays
        QVERIFY(p.locate("Nr", "10"));
    }

    void scrollGuardSilencesTheNotification()
    {
        Table &p = t->Tab_Pflanzen_test;
        QSignalSpy scrolled(&p, &Dataset::afterScroll);
        QSignalSpy moved(&p, &Dataset::currentChanged);
        p.first();
        p.next();
        QCOMPARE(scrolled.count(), 2);
        p.tag = 1;
        p.next();
        p.locate("Nr", 1);
        p.tag = 0;
        QCOMPARE(scrolled.count(), 2);
        QCOMPARE(moved.count(), 4); // grids follow the cursor all the same
        p.next(); // at the last row nothing moves
        p.next();
        QVERIFY(p.eof());
    }

    // An equality filter is answered from an index; it must see every change of the rows.
    void equalityFilterFollowsChanges()
    {
        Table &h = t->Tab_Historie;
        h.open();
        const struct {
            const char *plant, *date, *action;
        } entries[] = {{"7", "01.03.2012", "Gießen"}, {"2", "02.03.2012", "Düngen"}, {"7", "05.03.2012", "GIESSEN"},
                       {"7", "03.03.2012", "gießen"}, {"12", "04.03.2012", "Gießen"}};
        for (const auto &e : entries) {
            h.append();
            h.setValue("PflanzenID", e.plant);
            h.setValue("Datum", e.date);
            h.setValue("SortDatum", e.date);
            h.setValue("Aktion", QString::fromUtf8(e.action));
            h.post();
        }
        h.setSort("SortDatum DESC");
        h.setFilter("(PflanzenID = '7')");
        h.setFiltered(true);
        QCOMPARE(namesInOrder(h, "Datum"), (QStringList{"05.03.2012", "03.03.2012", "01.03.2012"}));

        h.setFilter("(Aktion = 'GIEßEN')"); // case folded, umlauts too; "SS" is another word
        QCOMPARE(namesInOrder(h, "Datum"), (QStringList{"04.03.2012", "03.03.2012", "01.03.2012"}));

        h.setFilter("(PflanzenID = '7')");
        h.locate("Datum", "03.03.2012");
        h.edit();
        h.setValue("PflanzenID", "2"); // moves the entry to another plant
        h.post();
        h.append();
        h.setValue("PflanzenID", "7");
        h.setValue("Datum", "06.03.2012");
        h.setValue("SortDatum", "06.03.2012");
        h.post();
        h.setFiltered(false);
        h.setFiltered(true);
        QCOMPARE(namesInOrder(h, "Datum"), (QStringList{"06.03.2012", "05.03.2012", "01.03.2012"}));
        h.setFilter("(PflanzenID = '2')");
        QCOMPARE(namesInOrder(h, "Datum"), (QStringList{"03.03.2012", "02.03.2012"}));
        h.first();
        h.remove();
        h.setFilter("(PflanzenID = '7')");
        h.setFilter("(PflanzenID = '2')");
        QCOMPARE(namesInOrder(h, "Datum"), (QStringList{"02.03.2012"}));
        h.setFilter("(PflanzenID = '99')");
        QCOMPARE(h.recordCount(), 0);
    }

    // A filter that needs a text to begin with something turns rows away by their first letters;
    // that never changes which rows pass, whatever case, umlauts, numbers, NULLs or characters
    // outside the basic plane the texts hold, and it follows edits and appends.
    void prefixShortcutKeepsTheResult_data()
    {
        QTest::addColumn<QString>("filter");
        for (const char *f : {"(Namen LIKE 'ä*')", "(Namen LIKE 'ÄR*')", "(Namen LIKE 'straß*')", "(Namen LIKE 'S*')",
                              "(Namen LIKE 'x')", "(Namen LIKE '𝔄*')", "(Namen LIKE '*a')", "(Nr LIKE '1*')",
                              "(Nr LIKE '12')", "(Kategorie LIKE 'k*') AND (Namen LIKE 'a*')",
                              "(Kategorie LIKE 'k*') OR (Namen LIKE 'z*')", "(Herkunft LIKE 'a*')"})
            QTest::newRow(f) << QString::fromUtf8(f);
    }
    void prefixShortcutKeepsTheResult()
    {
        QFETCH(QString, filter);
        Table &p = t->Tab_Pflanzen_test;
        for (const char *name : {"Ärger", "ärmel", "Straße", "STRASSE", "𝔄lpha", "", "x", "X", "A", "Zwerg", "sa"})
            addPlant(100 + p.recordCount(), QString::fromUtf8(name), QStringLiteral("Kübel"));
        auto expected = [&] {
            const auto compiled = RowFilter::compile(filter, p.columns());
            QStringList names;
            p.setFiltered(false);
            for (p.first(); !p.eof(); p.next()) {
                std::vector<QVariant> row;
                for (const ColumnDef &c : p.columns())
                    row.push_back(p.value(c.name));
                if (compiled->matches(row))
                    names << p.text("Namen");
            }
            return names;
        };
        p.setSort("Namen");
        QStringList want = expected();
        p.setFilter(filter);
        p.setFiltered(true);
        QCOMPARE(namesInOrder(p), want);
        // An edit and an append reach the letters kept for the filter.
        p.setFiltered(false);
        p.locate("Namen", "Zwerg");
        p.edit();
        p.setValue("Namen", QStringLiteral("Ärmchen"));
        p.post();
        addPlant(999, QStringLiteral("sb"), QStringLiteral("kakteen"));
        want = expected();
        p.setFiltered(true);
        QStringList got = namesInOrder(p);
        got.sort();
        want.sort();
        QCOMPARE(got, want);
    }

    // The diary is read in the background: what is set while it loads applies once it is there,
    // and a plant's count is right whether the database or the loaded rows answer it.
    void backgroundOpenKeepsWhatWasSetMeanwhile()
    {
        {
            Transaction tx(t->db);
            for (int i = 0; i < 3000; ++i)
                t->db.exec("INSERT INTO Historie (PflanzenID, Datum, SortDatum, Aktion) VALUES (?, ?, ?, ?)",
                           {QString::number(i % 30), QStringLiteral("%1.01.2020").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                            QStringLiteral("2020-01-%1 00:00:00").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                            i % 2 ? QStringLiteral("Gießen") : QStringLiteral("GIESSEN")});
            tx.commit();
        }
        Table &h = t->Tab_Historie;
        h.close();
        h.open();
        h.setSort("SortDatum DESC");
        h.setFilter("(PflanzenID = '7')");
        h.setFiltered(true);
        QCOMPARE(h.countEqual("PflanzenID", "7"), 100);
        QCOMPARE(h.countEqual("Aktion", "gießen"), 1500);
        QCOMPARE(h.recordCount(), 100);
        QVERIFY(!h.loading());
        const QStringList dates = namesInOrder(h, "Datum");
        // Plant 7 has entries on the even days of January only, newest first.
        QCOMPARE(dates.first(), QStringLiteral("28.01.2020"));
        QCOMPARE(dates.last(), QStringLiteral("02.01.2020"));
        // The count leaves the view and its position alone.
        h.first();
        h.next();
        const int before = h.recNo();
        QCOMPARE(h.countEqual("PflanzenID", "8"), 100);
        QCOMPARE(h.recNo(), before);
        QCOMPARE(h.recordCount(), 100);

        // Filters that ask the plant and more take the plant's rows from the index and test the
        // rest: the same rows as testing every row.
        int early = 0;
        for (int i = 0; i < 3000; ++i)
            early += i % 30 == 7 && i % 28 + 1 < 10 ? 1 : 0;
        h.setFilter("(PflanzenID = '7') AND (Datum LIKE '0*')");
        QCOMPARE(h.recordCount(), early);
        h.setFilter(" ( (PflanzenID LIKE 7)  AND  (Aktion <> '') ) ");
        QCOMPARE(h.recordCount(), 100);
        h.setFilter("(PflanzenID LIKE 1) AND (Aktion <> '')"); // not 10 ... 19
        QCOMPARE(h.recordCount(), 100);
        h.setFilter("(Aktion <> '') AND (PflanzenID LIKE '2')");
        QCOMPARE(h.recordCount(), 100);
    }

    // A diary narrowed to one plant holds only its rows, yet every change and every other filter
    // sees the table as a whole: rows appended for another plant, counts, the unfiltered table.
    void narrowedTableBehavesAsTheWhole()
    {
        {
            Transaction tx(t->db);
            for (int i = 0; i < 40; ++i)
                t->db.exec("INSERT INTO Historie (PflanzenID, Datum, Aktion) VALUES (?, ?, ?)",
                           {QString::number(i % 4), QStringLiteral("%1.02.2021").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                            QStringLiteral("Eintrag %1").arg(i)});
            tx.commit();
        }
        Table &h = t->Tab_Historie;
        h.close();
        h.setFilter("PflanzenID = '1'");
        h.setFiltered(true);
        h.open();
        // Counted by the database while only plant 1's rows are held.
        QCOMPARE(h.countEqual("PflanzenID", "2"), 10);
        QCOMPARE(h.recordCount(), 10);

        // Written under the narrow filter: one row for this plant, one for another.
        h.append();
        h.setValue("PflanzenID", "1");
        h.setValue("Aktion", "neu für 1");
        h.post();
        h.append();
        h.setValue("PflanzenID", "3");
        h.setValue("Aktion", "neu für 3");
        h.post();
        QCOMPARE(h.countEqual("PflanzenID", "3"), 11);
        h.locate("Aktion", "Eintrag 5"); // plant 1
        h.edit();
        h.setValue("Aktion", "geändert");
        h.post();

        h.setFilter("PflanzenID = '3'");
        QCOMPARE(h.recordCount(), 11);
        QVERIFY(h.locate("Aktion", "neu für 3"));
        h.remove();
        QCOMPARE(h.recordCount(), 10);

        // A filter that cannot narrow reads the whole table once; the changes are all there.
        h.setFilter("Aktion LIKE 'neu*'");
        QCOMPARE(namesInOrder(h, "Aktion"), QStringList{QStringLiteral("neu für 1")});
        h.setFiltered(false);
        QCOMPARE(h.recordCount(), 41);
        QCOMPARE(h.countEqual("PflanzenID", "1"), 11);
        QVERIFY(h.locate("Aktion", "geändert"));
        QCOMPARE(h.text("PflanzenID"), QStringLiteral("1"));
        QCOMPARE(scalar("SELECT COUNT(*) FROM Historie").toInt(), 41);

        // Back to one plant after the whole table was read: the same rows as before.
        h.setFilter("PflanzenID = '1'");
        h.setFiltered(true);
        QCOMPARE(h.recordCount(), 11);
    }

    // Long texts, photo names and links of the plant list are read for the plant on show; every
    // way of reaching them gives what the database holds.
    void onDemandColumnsReadAsStored()
    {
        Table &p = t->Tab_Pflanzen_test;
        p.setIndexFieldNames("Nr");
        p.locate("Nr", 7);
        p.edit();
        p.setValue("Beschreibung", "Heckenrose, duftend");
        p.setValue("Bild3", "rosa.jpg");
        p.post();
        p.locate("Nr", 10);
        p.edit();
        p.setValue("Beschreibung", "Baumaloe");
        p.post();
        QCOMPARE(scalar("SELECT Beschreibung FROM Pflanzen WHERE Nr = 7").toString(),
                 QStringLiteral("Heckenrose, duftend"));

        p.locate("Nr", 7);
        QCOMPARE(p.text("Bild3"), QStringLiteral("rosa.jpg"));
        QCOMPARE(p.text("Beschreibung"), QStringLiteral("Heckenrose, duftend"));
        p.next(); // Nr 10
        QCOMPARE(p.text("Beschreibung"), QStringLiteral("Baumaloe"));
        QVERIFY(p.text("Bild3").isEmpty());
        // Another row than the current one (a grid cell).
        const int column = p.columnIndex("Beschreibung");
        QCOMPARE(p.valueAt(0, column).toString(), QString()); // Nr 1
        QCOMPARE(p.valueAt(2, column).toString(), QStringLiteral("Heckenrose, duftend"));

        // Changed behind the object's back: a refresh shows it.
        t->db.exec("UPDATE Pflanzen SET Beschreibung = 'Aloe' WHERE Nr = 10");
        p.refresh();
        QCOMPARE(p.text("Nr"), QStringLiteral("10"));
        QCOMPARE(p.text("Beschreibung"), QStringLiteral("Aloe"));

        // Filter and order by such a column.
        p.setFilter("Beschreibung LIKE '*ose*'");
        p.setFiltered(true);
        QCOMPARE(namesInOrder(p), QStringList{QStringLiteral("Rosa canina")});
        p.setFiltered(false);
        p.setSort("Beschreibung DESC, Nr");
        QCOMPARE(namesInOrder(p).mid(0, 3),
                 (QStringList{QStringLiteral("Rosa canina"), QStringLiteral("Aloe arborescens"),
                              QStringLiteral("Zinnia")}));
        // After every row holds the column, editing it still reaches the database.
        p.first();
        p.edit();
        p.setValue("Beschreibung", "Wildrose");
        p.post();
        QCOMPARE(scalar("SELECT Beschreibung FROM Pflanzen WHERE Nr = 7").toString(),
                 QStringLiteral("Wildrose"));
        QCOMPARE(p.text("Beschreibung"), QStringLiteral("Wildrose"));
    }

    // Many appends while notifications are held: views hear once, at the end, and then see every row.
    void heldNotificationsResetViewsOnce()
    {
        Table &h = t->Tab_Historie;
        h.open();
        const int before = h.recordCount();
        QSignalSpy resets(&h, &Dataset::rowsReset);
        QSignalSpy moves(&h, &Dataset::currentChanged);
        {
            const HeldNotifications held(h);
            for (int i = 0; i < 5; ++i) {
                h.append();
                h.setValue("PflanzenID", QString::number(i));
                h.post();
            }
            QCOMPARE(resets.count(), 0);
            QCOMPARE(moves.count(), 0);
        }
        QCOMPARE(resets.count(), 1);
        QCOMPARE(moves.count(), 1);
        QCOMPARE(moves.last().at(0).toInt(), before + 4);
        QCOMPARE(h.recordCount(), before + 5);
        // Nothing changed while held: nothing is said.
        { const HeldNotifications held(h); }
        QCOMPARE(resets.count(), 1);
    }

    void refreshKeepsRowAndShowsForeignChanges()
    {
        Table &p = t->Tab_Pflanzen_test;
        p.locate("Nr", 12);
        t->db.exec("UPDATE Pflanzen SET Namen = 'Minze' WHERE Nr = 12");
        QCOMPARE(p.text("Namen"), QStringLiteral("Ätherische Minze"));
        p.refresh();
        QCOMPARE(p.text("Namen"), QStringLiteral("Minze"));
    }

    void transactionRollsBackDatabaseAndCursor()
    {
        Table &p = t->Tab_Pflanzen_test;
        try {
            Transaction tx(t->db);
            p.first();
            while (!p.eof()) {
                p.edit();
                p.setValue("Kategorie", "Gräser");
                p.next();
            }
            p.edit();
            p.setValue("Namen", QString(300, QLatin1Char('x'))); // fails in the middle
            p.post();
            tx.commit();
            QFAIL("the overlong name must be refused");
        } catch (const DatabaseError &) {
        }
        QCOMPARE(t->db.select("SELECT count(*) FROM Pflanzen WHERE Kategorie = 'Gräser'").at(0).at(0).toInt(), 0);
        // The cursor was re-read: it shows what the database holds.
        QStringList kategorien;
        for (p.first(); !p.eof(); p.next())
            kategorien << p.text("Kategorie");
        QVERIFY(!kategorien.contains("Gräser"));

        // Nested transactions: the inner one rolls back alone.
        {
            Transaction outer(t->db);
            p.first();
            p.edit();
            p.setValue("Herkunft", "außen");
            p.post();
            {
                Transaction inner(t->db);
                p.next();
                p.edit();
                p.setValue("Herkunft", "innen");
                p.post();
            }
            outer.commit();
        }
        QCOMPARE(t->db.select("SELECT count(*) FROM Pflanzen WHERE Herkunft = 'außen'").at(0).at(0).toInt(), 1);
        QCOMPARE(t->db.select("SELECT count(*) FROM Pflanzen WHERE Herkunft = 'innen'").at(0).at(0).toInt(), 0);
    }

    // A file that is no database, or a damaged one, is refused with a message that says so. What
    // can be refused before the connection writes anything is left exactly as it was.
    void damagedFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("says");
        QTest::addColumn<bool>("untouched");
        const QString refused = QStringLiteral("ist beschädigt oder keine Pflanzen-Datenbank dieses Programms");
        QByteArray random(20000, Qt::Uninitialized);
        for (int i = 0; i < random.size(); ++i)
            random[i] = char((i * 7919 + 13) % 251);
        QTest::newRow("random bytes") << random << refused << true;
        QTest::newRow("empty file") << QByteArray() << refused << true;

        const QString foreign = m_dir.filePath("fremd.sqlite");
        QFile::remove(foreign);
        {
            Database db;
            db.openOrCreate(foreign);
            db.exec("PRAGMA journal_mode=DELETE");
            db.exec("CREATE TABLE Rezepte (Name TEXT)");
        }
        QTest::newRow("database of another program") << readAll(foreign) << QStringLiteral("Es fehlen die Tabellen")
                                                     << true;

        const QString good = m_dir.filePath("gut.mdb");
        QFile::remove(good);
        createDatabase(good);
        QTest::newRow("damaged pages") << readAll(good).left(4096) + QByteArray(8192, '\xff') << "beschädigt"
                                       << false;
    }
    void damagedFilesAreRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, says);
        QFETCH(bool, untouched);
        const QString path = m_dir.filePath("kaputt.mdb");
        for (const QString &p : {path, path + "-wal", path + "-shm"})
            QFile::remove(p);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        Database db;
        try {
            db.open(path, Schema::requiredTableNames());
            DataTables tables;
            tables.db.open(path);
            tables.Tab_Pflanzen_test.open();
            QFAIL("a damaged file must be refused");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(says), qPrintable(e.message()));
        }
        QVERIFY(!db.isOpen());
        if (untouched) {
            QCOMPARE(readAll(path), content);
            QVERIFY(!QFile::exists(path + "-wal"));
            QVERIFY(!QFile::exists(path + "-shm"));
        }
    }

    // Dates keep the wall-clock value they were written with, whatever the machine's time zone:
    // in Germany the hour from 2:00 to 3:00 on 29 March 2026 does not exist on the clock.
    void datesIgnoreTheTimeZone()
    {
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "Europe/Berlin");
        ::tzset();
        Table &h = t->Tab_Historie;
        h.open();
        for (const char *date : {"29.03.2026 02:30", "15.06.2020"}) {
            h.append();
            h.setValue("Datum", QString::fromLatin1(date));
            h.setValue("SortDatum", QString::fromLatin1(date));
            h.post();
        }
        const auto stored = t->db.select("SELECT SortDatum FROM Historie ORDER BY ID");
        QCOMPARE(stored.at(0).at(0).toString(), QStringLiteral("2026-03-29 02:30:00"));
        h.locate("Datum", "29.03.2026 02:30");
        QCOMPARE(h.dateTime("SortDatum").time(), QTime(2, 30));
        h.setFilter("(SortDatum >= '29.03.2026 02:30')");
        h.setFiltered(true);
        QCOMPARE(namesInOrder(h, "Datum"), QStringList{"29.03.2026 02:30"});
        h.setFilter("(SortDatum < '29.03.2026 02:30')");
        QCOMPARE(namesInOrder(h, "Datum"), QStringList{"15.06.2020"});
        zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
        ::tzset();
    }

    void jetStatementsAreTranslated()
    {
        Database &db = t->db;
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.execute("select Top 1 Gibtsnicht from Aktionen"));
        db.execute("select Top 1 Kenner from Aktionen");
        db.execute("ALTER TABLE Aktionen ADD Neu String");
        db.execute("ALTER TABLE Stammdaten ADD Tage Integer");
        db.execute("ALTER TABLE Historie ADD Wann DATE");
        const auto kinds = [&](const QString &table, const QString &column) {
            for (const ColumnDef &c : db.columns(table))
                if (c.name == column)
                    return c;
            return ColumnDef{};
        };
        QCOMPARE(kinds("Aktionen", "Neu").kind, ColumnKind::Text);
        QCOMPARE(kinds("Aktionen", "Neu").width, 255);
        QCOMPARE(kinds("Stammdaten", "Tage").kind, ColumnKind::Integer);
        QCOMPARE(kinds("Historie", "Wann").kind, ColumnKind::DateTime);

        db.exec("DROP TABLE ListeallerFotos");
        db.execute("CREATE TABLE ListeallerFotos (ID Counter, Fotoname String, Fotodatum String, Nr integer, "
                   "PRIMARY KEY ( ID ))");
        QCOMPARE(kinds("ListeallerFotos", "ID").kind, ColumnKind::AutoNumber);
        Table &f = t->Tab_ListeallerFotos;
        f.open();
        f.append();
        f.setValue("Fotoname", "x.jpg");
        f.post();
        QCOMPARE(f.integer("ID"), 1);

        // Vorkommen <> "" with a Jet string literal.
        Table &p = t->Tab_Pflanzen_test;
        p.locate("Nr", 7);
        p.edit();
        p.setValue("Vorkommen", "Europa");
        p.post();
        Query &q = t->ADOQuery_Pflanzen;
        q.sql.clear();
        q.sql << "select * from Pflanzen where Vorkommen <> \"\"";
        q.open();
        q.setSort("Vorkommen");
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.text("Namen"), QStringLiteral("Rosa canina"));
    }

    void alterColumnToMemoKeepsRowsAndNumbering()
    {
        Database &db = t->db;
        t->Tab_Pflanzen_test.close();
        // An old plant table: Düngung as text; the highest ID was deleted.
        db.exec("ALTER TABLE Pflanzen RENAME COLUMN \"Düngung\" TO alt");
        db.exec("ALTER TABLE Pflanzen ADD COLUMN \"Düngung\" TEXT(50)");
        db.exec("UPDATE Pflanzen SET \"Düngung\" = 'alle 2 Wochen' WHERE Nr = 7");
        db.exec("DELETE FROM Pflanzen WHERE Nr = 10");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, t->Tab_Pflanzen_test.open());
        QVERIFY(!t->Tab_Pflanzen_test.active());

        db.execute("ALTER TABLE Pflanzen ALTER COLUMN Düngung memo");
        Table &p = t->Tab_Pflanzen_test;
        p.open();
        QCOMPARE(p.recordCount(), 4);
        QVERIFY(p.locate("Nr", 7));
        QCOMPARE(p.text("Düngung"), QStringLiteral("alle 2 Wochen"));
        p.append();
        p.setValue("Nr", 20);
        p.post();
        QCOMPARE(p.integer("ID"), 6); // numbering goes on after the deleted row 5
    }
};

QTEST_GUILESS_MAIN(TablesTest)
#include "test_tables.moc"
