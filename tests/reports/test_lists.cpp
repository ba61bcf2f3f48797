// The list reports and the diary report: their header lines, details, photos, page furniture
// and counts, the list-print window for both its openers, and the catalogue after the preview.
#include "ReportTestSupport.h"
#include "app/RadioGroup.h"
#include "diary/TagebuchPage.h"
#include "lists/TListe.h"
#include "reports/TSortieren.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>

using namespace reporttest;

namespace {

// The window is looked up by object name, so the tests can take it before the opener's button has
// shown it, as userListShortForm and cancelReturnsToTheOpener do.
TSortieren *listChoice(AppFixture &app) { return app.find<TSortieren>("TSortieren"); }

void choose(RadioGroup *group, int item)
{
    // The button is found by the group's object name, "_" and the item index, so
    // choose(w->RadioGroup2, 4) clicks "RadioGroup2_4".
    group->findChild<QAbstractButton *>(group->objectName() + "_" + QString::number(item))->click();
}

// Roses and a tulip; Rosa gallica's list photo is its Bild2, a JPEG.
void addGarden(AppFixture &app)
{
    // Rosa canina has no FotoListe, so its list photo is the own-photo placeholder.
    addPlant(app, 1, {{"Nr", 10}, {"Namen", "Rosa canina"}, {"Herkunft", "Wald"}, {"Kategorie", "Sträucher"}});
    // FotoListe names the column Bild2, whose file name is the one written below.
    addPlant(app, 2, {{"Nr", 11}, {"Namen", "Rosa gallica"}, {"Herkunft", "Baumschule"}, {"FotoListe", "Bild2"},
                      {"Bild2", "2 Nr 11 Bild2 Rosa gallica.JPG"}});
    // With the origins Wald, Baumschule and Markt, sorting by Herkunft gives Baumschule, Markt,
    // Wald, which is not the name order.
    addPlant(app, 3, {{"Nr", 12}, {"Namen", "Tulipa"}, {"Herkunft", "Markt"}});
    // The file must exist for the report to place its path rather than a placeholder.
    writeFile(photoFolder(app) + "2 Nr 11 Bild2 Rosa gallica.JPG", jpegBytes(Qt::red));
    setOwner(app, "Nein");
}

// Gathers the text of every placed item with that name, in the order find returns them; the result
// is empty if there is none.
QStringList column(const report::Document &d, const QString &name)
{
    QStringList out;
    for (const report::Placed *p : d.find(name))
        out << p->text;
    return out;
}

} // namespace

// Each slot builds its own AppFixture, so no test depends on another's data or window state.
class TestLists : public QObject {
    Q_OBJECT
private slots:
    void longList_data();
    void longList();
    void shortListInAnotherOrder();
    void numbersSortAsNumbers();
    void userListShortForm();
    void userListLongForm();
    void cancelReturnsToTheOpener();
    void diaryReport();
};

// The search text from Edit33 appears in the header with a trailing "*". An empty search gives
// "Namen = *" and all three plants.
void TestLists::longList_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("searched") << "Ros" << "Gefilter nach: Namen = Ros*    Sortierung: A - Z"
                              << QStringList{"Rosa canina", "Rosa gallica"};
    QTest::newRow("no search") << "" << "Gefilter nach: Namen = *    Sortierung: A - Z"
                               << QStringList{"Rosa canina", "Rosa gallica", "Tulipa"};
}

void TestLists::longList()
{
    QFETCH(QString, search);
    QFETCH(QString, line2);
    QFETCH(QStringList, names);
    AppFixture app;
    addGarden(app);
    QVERIFY(app.start());
    mainPage(app)->Edit33->setText(search);
    // Taken before the report so the later comparisons show that printing left the catalogue as it
    // was.
    const QString before = catalogueState(app);
    mainPage(app)->BitBtn15->click();
    TSortieren *w = listChoice(app);
    QVERIFY(w->isVisible());
    // While the list-choice window is open the main window stays disabled; BitBtn1 closes the
    // choice window and enables the main window again.
    QVERIFY(!app.mainWindow()->isEnabled());
    w->BitBtn1->click();
    QVERIFY(!w->isVisible());
    QVERIFY(app.mainWindow()->isEnabled());

    const report::Document &d = lastPreview(app);
    QCOMPARE(column(d, "QRLabel23"), QStringList{line2});
    QVERIFY(column(d, "QRLabel15").first().startsWith("Kategorie: "));
    QCOMPARE(column(d, "PlantName"), names);
    QCOMPARE(column(d, "SummaryCount"), QStringList{"Anzahl Pflanzen: " + QString::number(names.size())});
    // The list photo: the column FotoListe names, else the own-photo placeholder.
    const std::vector<const report::Placed *> photos = d.find("QRImage1");
    // A - Z puts Rosa canina first, with no FotoListe, and Rosa gallica second, with its Bild2.
    // Both rows hold these two plants at these positions.
    QVERIFY(isPlaceholder(photos[0], Placeholder::OwnPhoto));
    QCOMPARE(photos[1]->picture.path, photoFolder(app) + "2 Nr 11 Bild2 Rosa gallica.JPG");
    // The PDF holds the same.
    const QString pdf = test::pdfText(app.prompter().previewFiles().last());
    QVERIFY(pdf.contains("Pflanzenliste"));
    QVERIFY(pdf.contains("Rosa gallica"));
    QCOMPARE(catalogueState(app), before);
    QCOMPARE(app.find<AppWindow>("TRep_Liste")->tag, 1);
    QVERIFY(app.returnToMainWindow());
    // Returning goes back to TabSheet1, the page the list was opened from.
    QCOMPARE(app.mainWindow()->activePageName(), QStringLiteral("TabSheet1"));
    QCOMPARE(catalogueState(app), before);
}

void TestLists::shortListInAnotherOrder()
{
    AppFixture app;
    addGarden(app);
    QVERIFY(app.start());
    const QString before = catalogueState(app);
    mainPage(app)->BitBtn15->click();
    TSortieren *w = listChoice(app);
    // No sort item is preselected, so the sort must be chosen explicitly.
    QCOMPARE(w->RadioGroup2->itemIndex(), -1);
    // Item 1 of RadioGroup1 gives the short form, which places no QRImage1 photos.
    choose(w->RadioGroup1, 1);
    choose(w->RadioGroup2, 4); // "Herkunft"
    w->BitBtn1->click();
    const report::Document &d = lastPreview(app);
    QVERIFY(d.find("QRImage1").empty());
    QCOMPARE(column(d, "PlantName"), (QStringList{"Rosa gallica", "Tulipa", "Rosa canina"})); // Baumschule, Markt, Wald
    // In the short form the filter line is QRLabel2, not QRLabel23 as in the long form.
    QCOMPARE(column(d, "QRLabel2"), QStringList{"Gefilter nach: Namen = *    Sortierung: Herkunft"});
    QCOMPARE(catalogueState(app), before); // the catalogue keeps its own order
}

// "Sortiert nach: Nr." orders 1, 2, 3, 11, not as texts 1, 11, 2, 3.
void TestLists::numbersSortAsNumbers()
{
    AppFixture app;
    addPlant(app, 1, {{"Nr", 11}, {"Namen", "Aster"}});
    addPlant(app, 2, {{"Nr", 2}, {"Namen", "Begonie"}});
    addPlant(app, 3, {{"Nr", 1}, {"Namen", "Clematis"}});
    addPlant(app, 4, {{"Nr", 3}, {"Namen", "Dahlie"}});
    setOwner(app, "Nein");
    QVERIFY(app.start());
    mainPage(app)->BitBtn15->click();
    TSortieren *w = listChoice(app);
    choose(w->RadioGroup1, 1);
    choose(w->RadioGroup2, 0); // "Nr."
    w->BitBtn1->click();
    // The numbers 1, 2, 3, 11 give Clematis, Begonie, Dahlie, Aster. A text sort would put Aster
    // (11) second.
    QCOMPARE(column(lastPreview(app), "PlantName"), (QStringList{"Clematis", "Begonie", "Dahlie", "Aster"}));
}

// A user list of 45 entries, short form: the furniture on the first page only, the column header
// on every page, "Anzahl Pflanzen:" 45.
void TestLists::userListShortForm()
{
    AppFixture app;
    addGarden(app);
    app.exec("INSERT INTO Liste (Nr, Liste, Erstellt) VALUES ('3', 'Balkon', '01.05.2024')");
    // Adds 45 entries with PflanzenID 101 to 145, named "Pflanze 1" to "Pflanze 45", all in list
    // 3.
    for (int i = 1; i <= 45; ++i)
        app.exec("INSERT INTO Listeninhalt (PflanzenID, Pflanze, Erstellt, Liste, ListenNr) VALUES (?, ?, ?, 'Balkon', '3')",
                 {QString::number(100 + i), QStringLiteral("Pflanze %1").arg(i), QStringLiteral("02.05.2024")});
    QVERIFY(app.start());
    Table &entries = app.tables().Tab_Listeninhalt;
    entries.open();
    // The entries table is opened and filtered to ListenNr 3 before printing; all 45 rows match.
    entries.setFilter("(ListenNr = '3')");
    entries.setFiltered(true);
    auto *lists = app.find<TListe>("TListe");
    QVERIFY(app.activate(lists));
    TSortieren *w = listChoice(app);
    lists->BitBtn4->click(); // "Liste drucken"
    // The list window is disabled while the choice window is open, and enabled again after
    // BitBtn1.
    QVERIFY(!lists->isEnabled());
    choose(w->RadioGroup1, 1);
    w->BitBtn1->click();
    QVERIFY(lists->isEnabled());

    const report::Document &d = lastPreview(app);
    // 45 entries do not fit on one page, so the per-page checks below cover at least two pages.
    QVERIFY(d.pageCount() >= 2);
    QCOMPARE(column(d, "ListTitle").size(), 1);
    QCOMPARE(column(d, "QRLabel15"), QStringList{"Liste: Balkon"});
    QCOMPARE(column(d, "QRLabel2"), QStringList{"Listen Nr.: 3"});
    // HeadNr appears exactly once per page, while ListTitle appears only once in the whole
    // document.
    QCOMPARE(int(d.find("HeadNr").size()), d.pageCount());
    for (int p = 0; p < d.pageCount(); ++p)
        QCOMPARE(d.bandNames(p).contains("QRBand4"), true);
    QCOMPARE(column(d, "EntryPlant").size(), 45);
    QCOMPARE(column(d, "SummaryCount"), QStringList{"Anzahl Pflanzen: 45"});
    // The PDF written for the preview has as many pages as the document.
    QCOMPARE(test::pdfPageCount(app.prompter().previewFiles().last()), d.pageCount());
}

// The long form prints each entry's plant in full, also one the catalogue does not show now.
void TestLists::userListLongForm()
{
    AppFixture app;
    addGarden(app);
    // PflanzenID 99 has no plant in the catalogue, so its entry prints with an empty plant name.
    app.exec("INSERT INTO Listeninhalt (PflanzenID, Pflanze, Erstellt, Liste, ListenNr) VALUES "
             "('12', 'Tulipa', '02.05.2024', 'Beet', '4'), ('11', 'Rosa gallica', '02.05.2024', 'Beet', '4'), "
             "('99', 'gelöscht', '02.05.2024', 'Beet', '4')");
    app.exec("INSERT INTO Liste (Nr, Liste) VALUES ('4', 'Beet')");
    QVERIFY(app.start());
    // The search narrows the catalogue to Rosa canina, yet the list prints the plants of its own
    // entries.
    mainPage(app)->Edit33->setText("Rosa c");
    const QString before = catalogueState(app);
    auto *lists = app.find<TListe>("TListe");
    QVERIFY(app.activate(lists));
    lists->BitBtn4->click(); // "Liste drucken"
    // No radio item is clicked, so the window's default choice gives the long form.
    listChoice(app)->BitBtn1->click();
    const report::Document &d = lastPreview(app);
    // The list window sorts A - Z by the name stored on the entry: the deleted plant comes first.
    QCOMPARE(column(d, "PlantName"), (QStringList{"", "Rosa gallica", "Tulipa"}));
    // There is one origin caption per entry, including the one without a plant.
    QCOMPARE(column(d, "PlantOriginCaption").size(), 3);
    QCOMPARE(column(d, "QRLabel15").first(), QStringLiteral("Liste: Beet"));
    // Position 1 is Rosa gallica, after the deleted entry, and it shows its Bild2 photo.
    QCOMPARE(d.find("QRImage1")[1]->picture.path, photoFolder(app) + "2 Nr 11 Bild2 Rosa gallica.JPG");
    QCOMPARE(catalogueState(app), before);
}

void TestLists::cancelReturnsToTheOpener()
{
    AppFixture app;
    addGarden(app);
    QVERIFY(app.start());
    auto *lists = app.find<TListe>("TListe");
    QVERIFY(app.activate(lists));
    TSortieren *w = listChoice(app);
    lists->BitBtn4->click();
    // BitBtn2 cancels and enables the list window again.
    w->BitBtn2->click();
    QVERIFY(lists->isEnabled());
    lists->BitBtn4->click();
    w->close(); // the title bar's close acts as "Abbruch"
    QVERIFY(!w->isVisible());
    QVERIFY(lists->isEnabled());
    mainPage(app)->BitBtn15->click();
    w->close();
    QVERIFY(app.mainWindow()->isEnabled());
    // None of the three cancels produced a preview.
    QVERIFY(app.prompter().previews().empty());
}

void TestLists::diaryReport()
{
    AppFixture app;
    addGarden(app);
    writeFile(photoFolder(app) + "1 Nr 10 Historie Rosa canina.JPG", jpegBytes(Qt::green));
    // The entry photo written above belongs to the first entry, dated 01.05.
    addEntry(app, 10, "01.05.2024", "Gießen", "1", "gegossen", "1 Nr 10 Historie Rosa canina.JPG");
    // This entry has flag "0"; with "actions only" it drops out of the report.
    addEntry(app, 10, "02.05.2024", "Beobachtung", "0", "Knospen");
    addEntry(app, 10, "03.05.2024", "Gießen", "1", "wieder gegossen");
    // This entry belongs to plant 11, so the report for plant 10 leaves it out.
    addEntry(app, 11, "03.05.2024", "Gießen", "1", "andere Pflanze");
    app.exec("INSERT INTO Aktionen (Kenner, Bezeichnung) VALUES ('1', 'Gießen')");
    QVERIFY(app.start());
    mainPage(app)->Edit33->setText("Ros");
    // Makes Rosa canina (Nr 10) the current plant the diary reports on.
    app.tables().Tab_Pflanzen_test.locate("Nr", 10);
    app.mainWindow()->activatePage("TabSheet3");
    auto *page = app.find<TagebuchPage>("TabSheet3");
    choose(page->RadioGroup1, 1); // actions only
    const QString before = catalogueState(app);
    page->BitBtn19->click();

    const report::Document &d = lastPreview(app);
    QCOMPARE(app.prompter().dialogs().last().detail, QStringLiteral("Tagebuch"));
    QCOMPARE(column(d, "DiaryPlant"), QStringList{"Rosa canina"});
    // 02.05 is missing because of the filter, and the remaining entries run newest first.
    QCOMPARE(column(d, "EntryDate"), (QStringList{"03.05.2024", "01.05.2024"})); // the page's filter and order
    QVERIFY(isPlaceholder(d.find("QRImage1").front(), Placeholder::ForeignPhoto));
    // Entry 03.05 has no photo, so it gets the placeholder; entry 01.05 shows its file.
    QVERIFY(isPlaceholder(d.find("QRImage2")[0], Placeholder::OwnPhoto));
    QCOMPARE(d.find("QRImage2")[1]->picture.path, photoFolder(app) + "1 Nr 10 Historie Rosa canina.JPG");
    QCOMPARE(column(d, "PlantGenusCaption"), QStringList{"Gattung:"});
    QCOMPARE(catalogueState(app), before);
    QVERIFY(app.returnToMainWindow());
    QCOMPARE(app.mainWindow()->activePageName(), QStringLiteral("TabSheet3"));
    // The search "Ros" still leaves the two roses in the plant table after the report.
    QCOMPARE(app.tables().Tab_Pflanzen_test.recordCount(), 2);
}

VINDEL_TEST_MAIN(TestLists)
#include "test_lists.moc"
