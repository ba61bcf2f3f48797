// The list window and the "on which lists" window, opened from the plant menu: making and
// deleting lists, putting plants on them and taking them off, and the messages on the way.
#include "reports/ReportTestSupport.h"
#include "lists/TAufListe.h"
#include "lists/TListe.h"
#include "app/RadioGroup.h"
#include "reports/TSortieren.h"
#include "app/DataGrid.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QPushButton>

using namespace reporttest;

namespace {

// Drives the list window and the "on which lists" window through AppFixture: it seeds tables with
// SQL before app.start(), triggers the plant-menu actions on the "TabSheet1" page and clicks the
// windows' buttons. Results are read three ways: from widget texts, from the prompter's recorded
// messages and previews, and from SQL counts on Liste, Listeninhalt and Pflegeplan. The prompter
// also supplies the yes/no answers and the date written into "Erstellt". Several tests also check
// that the main window is disabled while these windows are open and enabled again once they close.
TListe *listWindow(AppFixture &app) { return app.find<TListe>("TListe"); }
TAufListe *listsOfPlant(AppFixture &app) { return app.find<TAufListe>("TAufListe"); }

void triggerMenu(AppFixture &app, const QString &action)
{
    // QVERIFY returns from this helper if the action is missing, so the calling test goes on to
    // fail on the window it expected.
    QAction *a = app.find<HauptansichtPage>("TabSheet1")->findChild<QAction *>(action);
    QVERIFY(a);
    a->trigger();
}

void addRoses(AppFixture &app)
{
    // Nr 10 comes first, so it is the current plant the list windows show when they open.
    addPlant(app, 1, {{"Nr", 10}, {"Namen", "Rosa canina"}});
    addPlant(app, 2, {{"Nr", 11}, {"Namen", "Rosa gallica"}});
}

int count(AppFixture &app, const QString &sql)
{
    const auto rows = app.select(sql);
    // -1 for no row at all keeps a failed query apart from a true count of zero.
    return rows.empty() ? -1 : rows.front().front().toInt();
}

} // namespace

class TestListWindows : public QObject {
    Q_OBJECT
private slots:
    void proposedNumber_data();
    void proposedNumber();
    void savingAList_data();
    void savingAList();
    void cancelWritesNothing();
    void addingPlants();
    void addingWithoutAList();
    void deletingAListTakesItsEntries();
    void removingAPlant();
    void onListsWindow();
    void onNoList();
    void printTheSelectedList();
};

void TestListWindows::proposedNumber_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("proposal");
    QTest::newRow("first list") << QStringList{} << "1";
    QTest::newRow("after 1 and 2") << QStringList{"1", "2"} << "3";
    // The proposal is the highest number plus one, compared as numbers. Here 10 is the highest,
    // giving 11; compared as text, "9" would win and give "10".
    QTest::newRow("10 after 9, counted as numbers") << QStringList{"9", "10", "2"} << "11";
}

void TestListWindows::proposedNumber()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, proposal);
    AppFixture app;
    addRoses(app);
    for (const QString &nr : existing)
        app.exec("INSERT INTO Liste (Nr, Liste) VALUES (?, ?)", {nr, "Liste " + nr});
    QVERIFY(app.start());
    triggerMenu(app, "zurLIste");
    TListe *w = listWindow(app);
    QVERIFY(w->isVisible());
    // The list window keeps the main window disabled while it is open.
    QVERIFY(!app.mainWindow()->isEnabled());
    QCOMPARE(w->ListCount->text(), QString::number(existing.size()) + " Listen vorhanden!");
    QCOMPARE(w->PlantName->text(), QStringLiteral("Rosa canina"));
    // "Neue Liste" switches the window into edit mode, with the proposed number filled in and the
    // button captions changed.
    w->BitBtn2->click();
    QCOMPARE(w->Edit1->text(), proposal);
    QVERIFY(w->Edit1->isVisible() && w->Edit2->isVisible());
    QCOMPARE(w->BitBtn2->text(), QStringLiteral("Speichern"));
    QCOMPARE(w->BitBtn3->text(), QStringLiteral("Abbrechen"));
}

void TestListWindows::savingAList_data()
{
    QTest::addColumn<QString>("nr");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message"); // empty: saved
    // Quotes, an apostrophe and an ampersand in the name check that saving handles them. The
    // expected messages are compared exactly, spaces included.
    QTest::newRow("new") << "2" << "Balkon \"Süd\" & O'Neil" << "";
    QTest::newRow("number taken") << "1" << "Beet"
                                  << "   Listen Nr. ist schon vorhanden! Bitte andere Nr. eintragen!  ";
    QTest::newRow("not a number") << "zwei" << "Beet" << "Bitte tragen Sie als Listen Nr. eine Zahl ein!";
    QTest::newRow("no name") << "2" << "  " << "Bitte geben Sie der Liste einen Namen!";
}

void TestListWindows::savingAList()
{
    QFETCH(QString, nr);
    QFETCH(QString, name);
    QFETCH(QString, message);
    AppFixture app;
    addRoses(app);
    app.exec("INSERT INTO Liste (Nr, Liste) VALUES ('1', 'Kübel')");
    // The fixed date comes back in dd.MM.yyyy form in the "Erstellt" column.
    app.prompter().setToday(QDate(2025, 4, 7));
    QVERIFY(app.start());
    triggerMenu(app, "zurLIste");
    TListe *w = listWindow(app);
    w->BitBtn2->click();
    w->Edit1->setText(nr);
    w->Edit2->setText(name);
    // The second click lands on the same button, which now reads "Speichern".
    w->BitBtn2->click();
    if (message.isEmpty()) {
        QCOMPARE(app.prompter().messageTexts(), QStringList{});
        QCOMPARE(count(app, "SELECT COUNT(*) FROM Liste WHERE Nr = '" + nr + "' AND Erstellt = '07.04.2025'"), 1);
        QVERIFY(!w->Edit1->isVisible());
        QCOMPARE(w->BitBtn2->text(), QStringLiteral("Neue Liste"));
        QCOMPARE(w->BitBtn3->text(), QStringLiteral("Liste löschen"));
        QCOMPARE(w->ListCount->text(), QStringLiteral("2 Listen vorhanden!"));
        // After saving, the new list is selected, so its name shows in the table and its entry
        // count is zero.
        QCOMPARE(app.tables().Tab_Liste.text("Liste"), name); // the new list is selected
        QCOMPARE(w->EntryCount->text(), QStringLiteral("0 Pflanzen auf der Liste!"));
    } else {
        QCOMPARE(app.prompter().messageTexts(), QStringList{message});
        QCOMPARE(count(app, "SELECT COUNT(*) FROM Liste"), 1);
        // After a rejected save the window stays in edit mode and no row is added.
        QVERIFY(w->Edit1->isVisible());
        QCOMPARE(w->BitBtn2->text(), QStringLiteral("Speichern"));
    }
}

void TestListWindows::cancelWritesNothing()
{
    AppFixture app;
    addRoses(app);
    QVERIFY(app.start());
    triggerMenu(app, "zurLIste");
    TListe *w = listWindow(app);
    w->BitBtn2->click();
    w->Edit2->setText("Beet");
    // In edit mode this button is "Abbrechen". It leaves edit mode without writing and turns back
    // into "Liste löschen".
    w->BitBtn3->click();
    QCOMPARE(count(app, "SELECT COUNT(*) FROM Liste"), 0);
    QVERIFY(!w->Edit2->isVisible());
    QCOMPARE(w->BitBtn3->text(), QStringLiteral("Liste löschen"));
    // Closing the list window enables the main window again.
    w->BitBtn6->click();
    QVERIFY(!w->isVisible());
    QVERIFY(app.mainWindow()->isEnabled());
}

// The same plant twice gives two rows, both counted; a renamed plant keeps its name on the list.
void TestListWindows::addingPlants()
{
    AppFixture app;
    addRoses(app);
    app.exec("INSERT INTO Liste (Nr, Liste) VALUES ('1', 'Beet'), ('2', 'Kübel')");
    app.prompter().setToday(QDate(2025, 4, 7));
    QVERIFY(app.start());
    triggerMenu(app, "zurLIste");
    TListe *w = listWindow(app);
    // The first list, "Beet", is selected when the window opens, so plants go there.
    QCOMPARE(app.tables().Tab_Liste.text("Liste"), QStringLiteral("Beet"));
    w->BitBtn1->click();
    w->BitBtn1->click();
    QCOMPARE(app.prompter().messageTexts(),
             QStringList(2, "   \"Rosa canina\" zur Liste \"Beet\" hinzu gefügt!  "));
    QCOMPARE(w->EntryCount->text(), QStringLiteral("2 Pflanzen auf der Liste!"));
    // Both clicks store a row carrying the plant's number and name, the list's name and the fixed
    // date.
    QCOMPARE(count(app, "SELECT COUNT(*) FROM Listeninhalt WHERE ListenNr = '1' AND PflanzenID = 10 "
                        "AND Pflanze = 'Rosa canina' AND Liste = 'Beet' AND Erstellt = '07.04.2025'"),
             2);
    // The other list shows none of them.
    app.tables().Tab_Liste.last();
    QCOMPARE(w->EntryCount->text(), QStringLiteral("0 Pflanzen auf der Liste!"));
    // The name is stored as a copy in the entry, so renaming the plant changes no entry.
    app.exec("UPDATE Pflanzen SET Namen = 'Hundsrose' WHERE Nr = 10");
    QCOMPARE(count(app, "SELECT COUNT(*) FROM Listeninhalt WHERE Pflanze = 'Rosa canina'"), 2);
}

void TestListWindows::addingWithoutAList()
{
    AppFixture app;
    addRoses(app);
    QVERIFY(app.start());
    triggerMenu(app, "zurLIste");
    // With no list at all, adding gives a message and writes nothing.
    listWindow(app)->BitBtn1->click();
    QCOMPARE(app.prompter().messageTexts(),
             QStringList{"  Keine Liste angelegt! Bitte legen Sie erst eine neue Liste an! "});
    QCOMPARE(count(app, "SELECT COUNT(*) FROM Listeninhalt"), 0);
}

// All entries of the list go, whichever entry is selected; other lists keep theirs. A quote in
// the list's name or number breaks nothing.
void TestListWindows::deletingAListTakesItsEntries()
{
    AppFixture app;
    addRoses(app);
    // In SQL, '2''' is the value 2'. The entries of list 1 carry 'x' as list name, so the deletion
    // has to go by number, not by name.
    app.exec("INSERT INTO Liste (Nr, Liste) VALUES ('1', 'Omas \"beste\" Rosen'), ('2''', 'Kübel')");
    app.exec("INSERT INTO Listeninhalt (ListenNr, Liste, PflanzenID, Pflanze) VALUES "
             "('1', 'x', 10, 'Rosa canina'), ('1', 'x', 11, 'Rosa gallica'), ('2''', 'Kübel', 10, 'Rosa canina')");
    app.exec("INSERT INTO Pflegeplan (Kenner, Abstand, Einheit, Bereich, Auswahl) VALUES "
             "('1', 1, 'Wochen', 'Liste', '1'), ('1', 1, 'Wochen', 'Liste', '2'''), ('1', 1, 'Wochen', 'Kategorie', '1')");
    QVERIFY(app.start());
    triggerMenu(app, "zurLIste");
    TListe *w = listWindow(app);
    QCOMPARE(w->EntryCount->text(), QStringLiteral("2 Pflanzen auf der Liste!"));
    app.tables().Tab_Listeninhalt.last();
    // The "No" answer must leave all three entries in place.
    app.prompter().answerNo();
    w->BitBtn3->click();
    QCOMPARE(count(app, "SELECT COUNT(*) FROM Listeninhalt"), 3);
    app.prompter().answerYes();
    w->BitBtn3->click();
    // The question quotes the list name as it is, inner quotes included.
    QCOMPARE(app.prompter().messageTexts().last(),
             QStringLiteral("      Die Liste \"Omas \"beste\" Rosen\" wirklich löschen? Es werden auch alle Einträge zu "
                            "dieser Liste gelöscht! "));
    QCOMPARE(count(app, "SELECT COUNT(*) FROM Liste"), 1);
    QCOMPARE(count(app, "SELECT COUNT(*) FROM Listeninhalt WHERE ListenNr = '1'"), 0);
    QCOMPARE(count(app, "SELECT COUNT(*) FROM Listeninhalt WHERE ListenNr = '2'''"), 1);
    // The care plan of the list goes with it; a category of the same name is another thing.
    QCOMPARE(count(app, "SELECT COUNT(*) FROM Pflegeplan"), 2);
    // Of the three care-plan rows, only the one for list 1 goes. List 2' keeps its row, and so
    // does the category row with the same value '1'.
    QCOMPARE(count(app, "SELECT COUNT(*) FROM Pflegeplan WHERE Bereich = 'Liste' AND Auswahl = '1'"), 0);
    QCOMPARE(w->ListCount->text(), QStringLiteral("1 Listen vorhanden!"));
    // The remaining list 2' is selected afterwards, and its one entry is counted.
    QCOMPARE(w->EntryCount->text(), QStringLiteral("1 Pflanzen auf der Liste!"));
}

void TestListWindows::removingAPlant()
{
    AppFixture app;
    addRoses(app);
    app.exec("INSERT INTO Liste (Nr, Liste) VALUES ('1', 'Beet')");
    app.exec("INSERT INTO Listeninhalt (ListenNr, Liste, PflanzenID, Pflanze) VALUES "
             "('1', 'Beet', 10, 'Rosa canina'), ('1', 'Beet', 11, 'Rosa gallica')");
    QVERIFY(app.start());
    triggerMenu(app, "zurLIste");
    TListe *w = listWindow(app);
    QCOMPARE(app.tables().Tab_Listeninhalt.text("Pflanze"), QStringLiteral("Rosa canina")); // A - Z
    // The entries are sorted by name, so the last row is "Rosa gallica".
    app.tables().Tab_Listeninhalt.last();
    app.prompter().answerYes();
    // The confirmation names the plant of the selected row, and "Yes" removes only that entry.
    w->BitBtn5->click();
    QCOMPARE(app.prompter().messageTexts().last(), QStringLiteral(" Pflanze \"Rosa gallica\" von der Liste löschen?  "));
    QCOMPARE(count(app, "SELECT COUNT(*) FROM Listeninhalt WHERE PflanzenID = 11"), 0);
    QCOMPARE(w->EntryCount->text(), QStringLiteral("1 Pflanzen auf der Liste!"));
    // "nach Nummern" orders by plant number.
    w->ComboBox8->setCurrentIndex(1);
    // The change handler is called directly after setting the index. The sort of the table is then
    // checked.
    w->ComboBox8Change();
    QCOMPARE(app.tables().Tab_Listeninhalt.sort(), QStringLiteral("PflanzenID"));
}

// The lists of the current plant; "Listen bearbeiten" opens the list window on the chosen one,
// and the main window stays disabled the whole way.
void TestListWindows::onListsWindow()
{
    AppFixture app;
    addRoses(app);
    app.exec("INSERT INTO Liste (Nr, Liste) VALUES ('1', 'Beet'), ('2', 'Kübel'), ('3', 'Balkon')");
    app.exec("INSERT INTO Listeninhalt (ListenNr, Liste, PflanzenID, Pflanze) VALUES "
             "('1', 'Beet', 10, 'Rosa canina'), ('2', 'Kübel', 10, 'Rosa canina'), ('3', 'Balkon', 11, 'Rosa gallica')");
    QVERIFY(app.start());
    triggerMenu(app, "PflanzegehrtzuListe1");
    TAufListe *on = listsOfPlant(app);
    QVERIFY(on->isVisible());
    QCOMPARE(on->PlantName->text(), QStringLiteral("Rosa canina"));
    QVERIFY(on->Label2->isVisible() && on->DBGrid1->isVisible() && !on->Label3->isVisible());
    // The entries shown are only those of the current plant, Nr 10: two of the three rows.
    QCOMPARE(app.tables().Tab_Listeninhalt.recordCount(), 2);
    QCOMPARE(app.tables().Tab_Listeninhalt.text("Liste"), QStringLiteral("Kübel")); // the last row
    // "Listen bearbeiten" hides this window and opens the list window on the list of the selected
    // row, Nr 2. The main window stays disabled throughout.
    on->BitBtn2->click();
    TListe *w = listWindow(app);
    QVERIFY(!on->isVisible());
    QVERIFY(w->isVisible());
    QVERIFY(!app.mainWindow()->isEnabled());
    QCOMPARE(app.tables().Tab_Liste.text("Nr"), QStringLiteral("2"));
    QCOMPARE(w->EntryCount->text(), QStringLiteral("1 Pflanzen auf der Liste!"));
    w->BitBtn6->click();
    QVERIFY(app.mainWindow()->isEnabled());
}

void TestListWindows::onNoList()
{
    AppFixture app;
    addRoses(app);
    app.exec("INSERT INTO Liste (Nr, Liste) VALUES ('1', 'Beet'), ('2', 'Kübel')");
    QVERIFY(app.start());
    triggerMenu(app, "PflanzegehrtzuListe1");
    TAufListe *on = listsOfPlant(app);
    // With no entry for the plant, only the notice label is shown, and the label and grid for
    // entries are hidden.
    QVERIFY(on->Label3->isVisible());
    QCOMPARE(on->Label3->text(), QStringLiteral("Pflanze steht auf keiner Liste!"));
    QVERIFY(!on->Label2->isVisible() && !on->DBGrid1->isVisible());
    // The list window still opens, on the list that was selected before, Nr 1.
    on->BitBtn2->click();
    QVERIFY(listWindow(app)->isVisible());
    QCOMPARE(app.tables().Tab_Liste.text("Nr"), QStringLiteral("1")); // the list selected before
    on->close();
    listWindow(app)->close(); // the close box is "Schliessen"
    QVERIFY(!listWindow(app)->isVisible());
    QVERIFY(app.mainWindow()->isEnabled());
}

// "Liste drucken" prints the list selected in the window, through the list-print window.
void TestListWindows::printTheSelectedList()
{
    AppFixture app;
    addRoses(app);
    app.exec("INSERT INTO Liste (Nr, Liste) VALUES ('1', 'Beet'), ('2', 'Kübel')");
    app.exec("INSERT INTO Listeninhalt (ListenNr, Liste, PflanzenID, Pflanze) VALUES "
             "('1', 'Beet', 10, 'Rosa canina'), ('2', 'Kübel', 11, 'Rosa gallica'), ('2', 'Kübel', 10, 'Rosa canina')");
    QVERIFY(app.start());
    triggerMenu(app, "zurLIste");
    TListe *w = listWindow(app);
    // The last list, "Kübel", is selected. The print must follow that selection, not the first
    // list.
    app.tables().Tab_Liste.last();
    w->BitBtn4->click();
    auto *choice = app.find<TSortieren>("TSortieren");
    QVERIFY(choice->isVisible());
    // The sort-choice window disables the list window until it is done.
    QVERIFY(!w->isEnabled());
    choice->RadioGroup1->findChild<QAbstractButton *>("RadioGroup1_1")->click(); // the short form
    choice->BitBtn1->click();
    QVERIFY(w->isEnabled());
    QCOMPARE(app.prompter().previews().size(), size_t(1));
    QStringList printed;
    // The report header label must show only the selected list's name.
    for (const report::Placed *p : app.prompter().previews().back().find("QRLabel15"))
        printed << p->text;
    QCOMPARE(printed, QStringList{"Liste: Kübel"});
    // Only Kübel's two entries are printed, not the one of "Beet".
    QCOMPARE(int(app.prompter().previews().back().find("EntryPlant").size()), 2);
}

VINDEL_TEST_MAIN(TestListWindows)
#include "test_list_windows.moc"
