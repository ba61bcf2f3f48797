// The plant on show is the plant acted on: after every search, sort, filter and return to the main
// window, the plant box, the highlighted row of the plant list and the current plant agree, so
// that "Löschen" and "Speichern" act on the plant the user sees.
#include "BrowserTestSupport.h"
#include "catalogue/PlantEditing.h"
#include "reports/TSortieren.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace browsertest;

namespace {

// Empty when the plant box, the cursor, the highlighted row and the shared state agree, and the
// sort box and the count name the list's order and length; else what differs.
QString disagreement(AppFixture &app)
{
    HauptansichtPage *view = mainView(app);
    Table &plants = app.tables().Tab_Pflanzen_test;
    // On an empty table the expected name is empty and the expected id is 0. A search with no hits
    // therefore passes only if Edit15 is cleared and CurrentPlantId is reset to 0.
    const QString cursorName = plants.isEmpty() ? QString() : plants.text("Namen");
    const int cursorId = plants.isEmpty() ? 0 : int(plants.integer("ID"));
    if (view->Edit15->text() != cursorName)
        return "shown " + view->Edit15->text() + ", current " + cursorName;
    if (app.state().CurrentPlantId != cursorId)
        return QStringLiteral("CurrentPlantId %1, cursor %2").arg(app.state().CurrentPlantId).arg(cursorId);
    // The row comparison is skipped on an empty table, because there is no cursor row to match the
    // highlighted one against.
    if (!plants.isEmpty() && view->DBGrid1->currentIndex().row() != plants.currentRow())
        return QStringLiteral("highlighted row %1, cursor row %2")
            .arg(view->DBGrid1->currentIndex().row())
            .arg(plants.currentRow());
    const QString sort = plants.sort();
    const QString box = view->ComboBox8->currentText();
    // Each sort name must pair with its box text in both directions. For example, a sort by
    // "Namen" while the box shows "nach Nummern" fails the first half. Any other sort passes only
    // while the box shows neither text.
    if ((sort == "Namen") != (box == "A - Z") || (sort == "Nr") != (box == "nach Nummern"))
        return "sort box " + box + ", list by " + sort;
    // The label must begin with the count and a space. For 7 plants, "7 Pflanzen" passes and "70
    // Pflanzen" fails, so a count that merely starts with the same digits is not accepted.
    if (!view->Label16->text().startsWith(QString::number(plants.recordCount()) + " "))
        return QStringLiteral("count \"%1\" for %2 plants").arg(view->Label16->text()).arg(plants.recordCount());
    return QString();
}

// Sends one Backspace key per letter to the box, so each removal arrives as its own key event
// rather than as one text replacement. Zero or a negative count sends nothing.
void erase(QLineEdit *box, int letters)
{
    for (int i = 0; i < letters; ++i)
        QTest::keyClick(box, Qt::Key_Backspace);
}

} // namespace

class TestShownPlant : public QObject {
    Q_OBJECT
private slots:
    void everyPathKeepsTheShownPlantCurrent_data();
    void everyPathKeepsTheShownPlantCurrent();
    void deletingAfterAClearedSearchDeletesTheShownPlant();
    void savingAfterAnEmptySearchWritesNoEmptyForm();
};

// Each row pairs a path of steps with the plant name Edit15 must show after those steps. The test
// picks the steps by matching the path string exactly.
void TestShownPlant::everyPathKeepsTheShownPlantCurrent_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown"); // the plant on show afterwards
    QTest::newRow("search cleared, all categories") << "ros, cleared" << "Rosmarin";
    QTest::newRow("search cleared in a category") << "Stauden, ro, cleared" << "Rosmarin";
    QTest::newRow("search without hits cleared") << "xyz, cleared" << "Agave americana";
    QTest::newRow("star, all categories") << "Rotklee, *" << "Rotklee";
    QTest::newRow("sort box") << "Rotklee, nach Nummern" << "Aloe vera";
    QTest::newRow("yes/no filter") << "Nummeriert, Nein" << "Agave americana";
    QTest::newRow("yes/no filter left") << "Nummeriert, Namen" << "Aloe arborescens";
    QTest::newRow("category and genus") << "Kakteen, Agave" << "Agave americana";
    QTest::newRow("list printed from a search") << "ro, Liste drucken" << "Rosmarin";
    QTest::newRow("search narrowed away from the shown plant") << "Rotklee, ros" << "Rosmarin";
    QTest::newRow("by numbers, a category, then all") << "nach Nummern, Stauden, Alle" << "Aloe vera";
    QTest::newRow("by numbers, duplicated") << "nach Nummern, Duplizieren" << "Rotklee";
    QTest::newRow("by numbers, search cleared") << "nach Nummern, ro, cleared" << "Rotklee";
}

// Every path starts from a freshly started Catalogue, so no state carries over from earlier rows.
void TestShownPlant::everyPathKeepsTheShownPlantCurrent()
{
    QFETCH(QString, path);
    QFETCH(QString, shown);
    Catalogue app;
    HauptansichtPage *view = app.start();
    QVERIFY(view);
    // Agreement is checked before any step, so a mismatch reported at the end comes from the path
    // and not from start-up.
    QCOMPARE(disagreement(app), QString());

    if (path == "ros, cleared") {
        QTest::keyClicks(view->Edit33, "ros");
        QCOMPARE(view->Edit15->text(), QStringLiteral("Rosmarin"));
        erase(view->Edit33, 3);
    } else if (path == "Stauden, ro, cleared") {
        QVERIFY(clickRow(view->DBGrid2, "Stauden"));
        QTest::keyClicks(view->Edit33, "ros");
        erase(view->Edit33, 3);
    } else if (path == "xyz, cleared") {
        QTest::keyClicks(view->Edit33, "xyz");
        QCOMPARE(view->Edit15->text(), QString());
        erase(view->Edit33, 3);
    } else if (path == "Rotklee, *") {
        QVERIFY(clickRow(view->DBGrid1, "Rotklee", 1));
        QTest::keyClicks(view->Edit33, "*");
    } else if (path == "Rotklee, nach Nummern") {
        QVERIFY(clickRow(view->DBGrid1, "Rotklee", 1));
        QVERIFY(choose(view->ComboBox8, "nach Nummern"));
    } else if (path == "Nummeriert, Nein") {
        QVERIFY(clickRow(view->DBGrid1, "Rotklee", 1));
        QVERIFY(choose(view->ComboBox5, "Nummeriert"));
        QVERIFY(choose(view->ComboBox6, "Nein"));
    } else if (path == "Nummeriert, Namen") {
        QVERIFY(choose(view->ComboBox5, "Nummeriert"));
        QVERIFY(choose(view->ComboBox5, "Namen"));
    } else if (path == "Kakteen, Agave") {
        QVERIFY(clickRow(view->DBGrid2, "Kakteen"));
        QVERIFY(clickRow(view->DBGrid4, "Agave"));
    } else if (path == "ro, Liste drucken") {
        QTest::keyClicks(view->Edit33, "ros");
        view->BitBtn15->click();
        // Clicking BitBtn15 opens the TSortieren form, found here by object name. Clicking its
        // BitBtn1 and then returning to the main window checks that the shown plant survives that
        // detour.
        app.find<TSortieren>("TSortieren")->BitBtn1->click();
        QVERIFY(app.returnToMainWindow());
    } else if (path == "Rotklee, ros") {
        QVERIFY(clickRow(view->DBGrid1, "Rotklee", 1));
        QTest::keyClicks(view->Edit33, "ros");
    } else if (path == "nach Nummern, Stauden, Alle") {
        QVERIFY(choose(view->ComboBox8, "nach Nummern"));
        QVERIFY(clickRow(view->DBGrid2, "Stauden"));
        QVERIFY(clickRow(view->DBGrid2, " Alle"));
    } else if (path == "nach Nummern, ro, cleared") {
        QVERIFY(choose(view->ComboBox8, "nach Nummern"));
        QTest::keyClicks(view->Edit33, "ro");
        erase(view->Edit33, 2);
    } else if (path == "nach Nummern, Duplizieren") {
        QVERIFY(choose(view->ComboBox8, "nach Nummern"));
        QVERIFY(clickRow(view->DBGrid1, "Rotklee", 1));
        // Yes is queued before the click, so the prompt raised by BitBtn22 is answered without
        // blocking. The last message then confirms that a new plant was created.
        app.prompter().answerYes();
        app.find<QPushButton>("BitBtn22")->click();
        QCOMPARE(app.prompter().messageTexts().last(), QStringLiteral("Neue Pflanze wurde angelegt"));
    } else {
        // A data row whose path matches no branch fails at once, instead of passing silently with
        // no steps taken.
        QFAIL("unknown path");
    }
    QCOMPARE(disagreement(app), QString());
    QCOMPARE(view->Edit15->text(), shown);
    // Tag must be back at 0 after every path. A nonzero tag suppresses the table's afterScroll, so
    // a leftover value would silence notification of later cursor moves.
    QCOMPARE(app.tables().Tab_Pflanzen_test.tag, 0);
}

// The user's road: search "ros", delete the letters, "Löschen" → Ja. The plant on show goes, and
// no other.
void TestShownPlant::deletingAfterAClearedSearchDeletesTheShownPlant()
{
    Catalogue app;
    HauptansichtPage *view = app.start();
    QVERIFY(view);
    QTest::keyClicks(view->Edit33, "ros");
    erase(view->Edit33, 3);
    // Confirms Rosmarin is on show after the cleared search, so the deletion below targets a known
    // plant.
    QCOMPARE(view->Edit15->text(), QStringLiteral("Rosmarin"));
    app.prompter().answerYes();
    // With Yes already queued, BitBtn5 deletes the current plant. The table is then read straight
    // from the database, in name order.
    app.find<QPushButton>("BitBtn5")->click();
    const auto left = app.select("SELECT Namen FROM Pflanzen ORDER BY Namen");
    QStringList names;
    for (const auto &row : left)
        names << row[0].toString();
    // Exactly the six other stored names remain, which proves Rosmarin was removed and no other
    // plant was touched.
    QCOMPARE(names, (QStringList{"Agave americana", "Aloe arborescens", "Aloe vera", "Phlox paniculata", "Rainfarn",
                                 "Rotklee"}));
    QCOMPARE(disagreement(app), QString());
}

// A search without hits empties the plant box; cleared again, "Daten ändern" and "Speichern"
// write what the plant box shows, which is a stored plant and not the empty form.
void TestShownPlant::savingAfterAnEmptySearchWritesNoEmptyForm()
{
    Catalogue app;
    HauptansichtPage *view = app.start();
    QVERIFY(view);
    QTest::keyClicks(view->Edit33, "xyz");
    erase(view->Edit33, 3);
    // Captured after the search is cleared. It must not be empty, so the edit-and-save below acts
    // on a stored plant.
    const QString shown = view->Edit15->text();
    QVERIFY(!shown.isEmpty());
    auto *change = app.find<QPushButton>("BitBtn3");
    change->click(); // "Daten ändern"
    change->click(); // "Speichern"
    // The confirmation quotes the shown name, which ties the saved record to the plant on show.
    QCOMPARE(app.prompter().messageTexts().last(), "Daten von \n\"" + shown + "\"\nwurden geändert");
    // No row with an empty name was written, and exactly one row carries the shown name. Saving
    // therefore neither wrote an empty form nor duplicated the plant.
    QCOMPARE(app.select("SELECT COUNT(*) FROM Pflanzen WHERE Namen = ''")[0][0].toInt(), 0);
    QCOMPARE(app.select("SELECT COUNT(*) FROM Pflanzen WHERE Namen = ?", {shown})[0][0].toInt(), 1);
}

VINDEL_TEST_MAIN(TestShownPlant)
#include "test_shown_plant.moc"
