// The catalogue browser end to end: the display chain with its filters and count labels, the
// search in all its cases, the yes/no filter, sorting, type-ahead, hover, the list menu, the date
// picker of the plant box, and leaving and showing the page.
#include "BrowserTestSupport.h"
#include "app/Colours.h"
#include "app/Tag.h"
#include "support/TestMain.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

using namespace browsertest;

class TestBrowser : public QObject {
    Q_OBJECT
private slots:
    void categoryAndGenusFilters_data();
    void categoryAndGenusFilters();
    void genusCountLabels_data();
    void genusCountLabels();
    void search_data();
    void search();
    void starWithAllKeepsThePlantBox();
    void numberSearchRewritesTheBox();
    void searchWithQuoteInName();
    void yesNoFilter();
    void sortChoice();
    void typeAheadInPlantGrid();
    void typeAheadInGenusGrid();
    void hoverHighlightsAndFocuses();
    void rightClickShowsPlantAndOpensListMenu();
    void datePickerFillsSowingAndFlowering();
    void pageLeftAndShown();
};

void TestBrowser::categoryAndGenusFilters_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("genus");
    QTest::addColumn<QString>("filterText");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<QStringList>("plants");
    QTest::addColumn<QString>("countLabel");

    QTest::newRow(" Alle /  Alle: all plants") << " Alle" << " Alle" << "(Kategorie LIKE ' Alle')" << false
                                               << QStringList{"Agave americana", "Aloe arborescens", "Aloe vera",
                                                              "Phlox paniculata", "Rainfarn", "Rosmarin", "Rotklee"}
                                               << "7 Einträge gefunden!";
    QTest::newRow("Stauden /  Alle") << "Stauden" << " Alle" << "(Kategorie LIKE 'Stauden')" << true
                                     << QStringList{"Aloe arborescens", "Phlox paniculata", "Rainfarn", "Rosmarin",
                                                    "Rotklee"}
                                     << "5 Einträge gefunden!";
    QTest::newRow(" Alle / Aloe: every category") << " Alle" << "Aloe" << "(Familie ='Aloe')" << true
                                                  << QStringList{"Aloe arborescens", "Aloe vera"}
                                                  << "2 Einträge gefunden!";
    QTest::newRow("Kakteen / Aloe") << "Kakteen" << "Aloe" << "(Kategorie LIKE 'Kakteen') AND (Familie LIKE 'Aloe')"
                                    << true << QStringList{"Aloe vera"} << "1 Eintrag gefunden!";
    QTest::newRow("Zwiebeln: no plants") << "Zwiebeln" << " Alle" << "(Kategorie LIKE 'Zwiebeln')" << true
                                         << QStringList{} << "0 Einträge gefunden!";
}

void TestBrowser::categoryAndGenusFilters()
{
    QFETCH(QString, category);
    QFETCH(QString, genus);
    QFETCH(QString, filterText);
    QFETCH(bool, filtered);
    QFETCH(QStringList, plants);
    QFETCH(QString, countLabel);

    Catalogue app;
    HauptansichtPage *view = app.start();
    QVERIFY(view);
    DataTables &t = app.tables();
    // The category click runs the first step of the display chain; the genus click that follows
    // runs the rest, so each check below sees the state after both steps.
    QVERIFY(clickRow(view->DBGrid2, category));
    QCOMPARE(t.Tab_Kate_test.text("Namen"), category);
    QVERIFY(clickRow(view->DBGrid4, genus));
    QCOMPARE(t.Tab_Gattung.text("Familie"), genus);

    // FilterText is filled in every row, including the " Alle / Alle" row, where filtering still
    // ends up switched off.
    QCOMPARE(app.state().FilterText.isEmpty(), false);
    QCOMPARE(t.Tab_Pflanzen_test.filter(), filterText);
    QCOMPARE(t.Tab_Pflanzen_test.filtered(), filtered);
    // gridPlants reads the plant names the grid lists, in the grid's order, so the expected lists
    // are in name order.
    QCOMPARE(gridPlants(app), plants);
    // The label uses the singular "Eintrag" only for exactly one plant; zero and seven both take
    // the plural, as the rows show.
    QCOMPARE(view->Label16->text(), countLabel);
    // The chain ends with the first plant of the list on show.
    QCOMPARE(view->Edit15->text(), plants.isEmpty() ? QString() : plants.first());
    // The state's current category and genus ids follow the ID columns under the two cursors;
    // comparing with integer("ID") ties them to the rows the clicks chose.
    QCOMPARE(app.state().CurrentCategoryId, int(t.Tab_Kate_test.integer("ID")));
    QCOMPARE(app.state().CurrentGenusId, int(t.Tab_Gattung.integer("ID")));
    // A tag left above zero on any of the three tables after the chain would make this sum
    // nonzero, so the check proves every table is released again.
    QCOMPARE(t.Tab_Kate_test.tag + t.Tab_Gattung.tag + t.Tab_Pflanzen_test.tag, 0);
    // No prompter message means the whole chain ran without raising a dialog.
    QVERIFY(app.prompter().messages().isEmpty());
}

// Each row gives a category and the genus grid it should produce: " Alle" always stays first, then
// the category's genera, while the label counts only the real genera.
void TestBrowser::genusCountLabels_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("genera");
    QTest::addColumn<QString>("label");
    QTest::newRow("one genus") << "Stauden" << QStringList{" Alle", "Phlox"} << "1 Gattung";
    // A category with no genus of its own still lists " Alle", and the label reads "0 Gattungen",
    // with the plural for zero.
    QTest::newRow("none besides  Alle") << "Zwiebeln" << QStringList{" Alle"} << "0 Gattungen";
    QTest::newRow("two genera") << "Kakteen" << QStringList{" Alle", "Agave", "Aloe"} << "2 Gattungen";
}

// The genus grid is read row by row from column 0 of its model right after the category click.
void TestBrowser::genusCountLabels()
{
    QFETCH(QString, category);
    QFETCH(QStringList, genera);
    QFETCH(QString, label);
    Catalogue app;
    HauptansichtPage *view = app.start();
    QVERIFY(view);
    QVERIFY(clickRow(view->DBGrid2, category));
    QStringList shown;
    for (int r = 0; r < view->DBGrid4->model()->rowCount(); ++r)
        shown << view->DBGrid4->model()->index(r, 0).data().toString();
    QCOMPARE(shown, genera);
    // The genus filter ORs the chosen category with the " Alle" row so that the catch-all entry is
    // always listed; the double blank before LIKE is part of the expected text.
    QCOMPARE(app.state().GenusFilter, "(Kategorie LIKE '" + category + "') OR (Familie  LIKE ' Alle')");
    QCOMPARE(view->Label75->text(), label);
    // After a category click the genus cursor rests on " Alle", so the plants are not narrowed to
    // any genus yet.
    QCOMPARE(app.tables().Tab_Gattung.text("Familie"), QStringLiteral(" Alle"));
}

// Each row picks a category, a genus, the search field in ComboBox5 and the typed text, then gives
// the plant filter the search must build and the plants it finds.
void TestBrowser::search_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("genus");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("plants");

    // Under a real category, a name search adds '*' to the category pattern and makes the typed
    // text a prefix: 'ro*' finds Rosmarin and Rotklee.
    QTest::newRow("name under a category") << "Stauden" << " Alle" << "Namen" << "ro"
                                           << "(Kategorie LIKE 'Stauden*') AND (Namen  LIKE 'ro*')"
                                           << QStringList{"Rosmarin", "Rotklee"};
    QTest::newRow("name under category and genus") << "Kakteen" << "Aloe" << "Namen" << "a"
                                                   << "(Kategorie LIKE 'Kakteen*') AND (Familie LIKE 'Aloe*') AND "
                                                      "(Namen  LIKE 'a*')"
                                                   << QStringList{"Aloe vera"};
    // With the category " Alle", the chosen genus Aloe plays no part: only the name term is left,
    // and 'r*' finds the three plants starting with R.
    QTest::newRow("under  Alle the genus is ignored") << " Alle" << "Aloe" << "Namen" << "r"
                                                      << "(Namen LIKE 'r*')"
                                                      << QStringList{"Rainfarn", "Rosmarin", "Rotklee"};
    // A typed leading '*' gives '*lo*', which matches inside the name: both Aloe plants and Phlox
    // paniculata.
    QTest::newRow("leading star finds inside") << " Alle" << " Alle" << "Namen" << "*lo"
                                               << "(Namen LIKE '*lo*')"
                                               << QStringList{"Aloe arborescens", "Aloe vera", "Phlox paniculata"};
    // A lone '*' yields an empty filter string, so even under Stauden all seven plants are listed.
    QTest::newRow("star alone: all plants") << "Stauden" << " Alle" << "Namen" << "*" << ""
                                            << QStringList{"Agave americana", "Aloe arborescens", "Aloe vera",
                                                           "Phlox paniculata", "Rainfarn", "Rosmarin", "Rotklee"};
    QTest::newRow("search field Gattung") << " Alle" << " Alle" << "Gattung" << "ph" << "(Familie LIKE 'ph*')"
                                          << QStringList{"Phlox paniculata", "Rainfarn"};
    // A single blank searched in the Gattung field matches plants whose Familie is a blank; of the
    // seven, only Rosmarin.
    QTest::newRow("blank genus: plants without genus") << "Stauden" << " Alle" << "Gattung" << " "
                                                       << "(Familie LIKE ' ')" << QStringList{"Rosmarin"};
    // The field "Nr." searches the Nr column exactly: neither the number nor the category pattern
    // gets a '*', so "12" finds only Rosmarin.
    QTest::newRow("number, exact, in a category") << "Stauden" << " Alle" << "Nr." << "12"
                                                  << "(Kategorie LIKE 'Stauden') AND (Nr  LIKE '12')"
                                                  << QStringList{"Rosmarin"};
    // Without a category only the number term remains, and "1" finds plant 1 alone, not plant 12.
    QTest::newRow("number under  Alle") << " Alle" << " Alle" << "Nr." << "1" << "(Nr  LIKE '1')"
                                        << QStringList{"Aloe vera"};
}

void TestBrowser::search()
{
    QFETCH(QString, category);
    QFETCH(QString, genus);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, filter);
    QFETCH(QStringList, plants);

    Catalogue app;
    HauptansichtPage *view = app.start();
    QVERIFY(view);
    DataTables &t = app.tables();
    QVERIFY(clickRow(view->DBGrid2, category));
    QVERIFY(clickRow(view->DBGrid4, genus));
    QVERIFY(choose(view->ComboBox5, field));
    const QString shownBefore = view->Edit15->text();
    // keyClicks sends one key at a time, so the box passes through every shorter text first; only
    // the state after the last key is checked.
    QTest::keyClicks(view->Edit33, text);

    QCOMPARE(view->Edit33->text(), text);
    QCOMPARE(t.Tab_Pflanzen_test.filter(), filter);
    // Filtering is on in every row, the lone '*' row included, even though that row's filter
    // string is empty.
    QVERIFY(t.Tab_Pflanzen_test.filtered());
    QCOMPARE(gridPlants(app), plants);
    QCOMPARE(view->Label16->text(), QString::number(plants.size()) + " Einträge gefunden!");
    // Label6 reads "4 Einträge gefunden!" in every row, so the search leaves it untouched.
    QCOMPARE(view->Label6->text(), QStringLiteral("4 Einträge gefunden!"));
    // The category stays; the plant on show stays when it is found, else the first one found is shown.
    QCOMPARE(t.Tab_Kate_test.text("Namen"), category);
    QCOMPARE(app.state().SavedCategoryId, int(t.Tab_Kate_test.integer("ID")));
    // Example: "ro" under Stauden finds Rosmarin and Rotklee; if the plant shown before was
    // neither, the box switches to Rosmarin, the first found.
    QCOMPARE(view->Edit15->text(), plants.contains(shownBefore) ? shownBefore : plants.first());
    QCOMPARE(t.Tab_Kate_test.tag + t.Tab_Gattung.tag + t.Tab_Pflanzen_test.tag, 0);

    // Emptying the box lists every plant of the category, whatever the genus.
    view->Edit33->clear();
    // Only a real category is checked here: its filter falls back to the category pattern with
    // '*', and the genus chosen earlier is dropped.
    if (category != QLatin1String(" Alle"))
        QCOMPARE(t.Tab_Pflanzen_test.filter(), "(Kategorie LIKE '" + category + "*')");
    QVERIFY(app.prompter().messages().isEmpty());
}

void TestBrowser::starWithAllKeepsThePlantBox()
{
    Catalogue app;
    HauptansichtPage *view = app.start();
    QVERIFY(view);
    DataTables &t = app.tables();
    // Stauden and Rotklee are chosen first so that the plant box already holds a plant from an
    // earlier category before " Alle" is chosen.
    QVERIFY(clickRow(view->DBGrid2, "Stauden"));
    QVERIFY(clickRow(view->DBGrid1, "Rotklee", 1));
    QCOMPARE(view->Edit15->text(), QStringLiteral("Rotklee"));
    QVERIFY(clickRow(view->DBGrid2, " Alle"));
    QVERIFY(clickRow(view->DBGrid1, "Rosmarin", 1));
    QCOMPARE(view->Edit15->text(), QStringLiteral("Rosmarin"));
    // The lone '*' under " Alle" switches filtering off and sorts by Namen, so all seven plants
    // are listed while the box stays on Rosmarin, not on the list's first plant.
    QTest::keyClicks(view->Edit33, "*");
    QVERIFY(!t.Tab_Pflanzen_test.filtered());
    QCOMPARE(gridPlants(app).size(), 7);
    QCOMPARE(t.Tab_Pflanzen_test.sort(), QStringLiteral("Namen"));
    QCOMPARE(view->Label16->text(), QStringLiteral("7 Einträge gefunden!"));
    QCOMPARE(view->Edit15->text(), QStringLiteral("Rosmarin")); // not refreshed
    QCOMPARE(t.Tab_Kate_test.tag + t.Tab_Gattung.tag + t.Tab_Pflanzen_test.tag, 0);
}

void TestBrowser::numberSearchRewritesTheBox()
{
    Catalogue app;
    HauptansichtPage *view = app.start();
    QVERIFY(view);
    QVERIFY(choose(view->ComboBox5, "Nr."));
    // "1", "12", then "12x", which is not a number: the box is rewritten to 1, plant 1 searched.
    QTest::keyClicks(view->Edit33, "12");
    QCOMPARE(gridPlants(app), QStringList{"Rosmarin"});
    QTest::keyClicks(view->Edit33, "x");
    // Example: "12x" is not a number, so the box is set back to "1" and plant 1, Aloe vera, is
    // searched, which Label125 echoes.
    QCOMPARE(view->Edit33->text(), QStringLiteral("1"));
    QCOMPARE(app.tables().Tab_Pflanzen_test.filter(), QStringLiteral("(Nr  LIKE '1')"));
    QCOMPARE(gridPlants(app), QStringList{"Aloe vera"});
    QCOMPARE(view->Label125->text(), QStringLiteral("1"));
    // Leading zeros and blanks make the same number.
    view->Edit33->setText(QStringLiteral(" 012"));
    QCOMPARE(view->Edit33->text(), QStringLiteral("12"));
    QCOMPARE(gridPlants(app), QStringList{"Rosmarin"});
}

// A quote in a category name or in the search text does not break the filters.
void TestBrowser::searchWithQuoteInName()
{
    Catalogue app;
    // Both rows go in before start so that the browser reads them at its first load; in SQL a
    // doubled quote stores a single one.
    app.exec("INSERT INTO Kategorien (Namen) VALUES ('Omas Garten''s')");
    app.exec("INSERT INTO Pflanzen (Nr, Namen, Kategorie) VALUES (20, 'Bauer''s Rose', 'Omas Garten''s')");
    HauptansichtPage *view = app.start();
    QVERIFY(view);
    QVERIFY(clickRow(view->DBGrid2, "Omas Garten's"));
    QCOMPARE(gridPlants(app), QStringList{"Bauer's Rose"});
    // The typed text ends on a quote; the filter still finds the plant and raises no message.
    QTest::keyClicks(view->Edit33, "Bauer'");
    QCOMPARE(gridPlants(app), QStringList{"Bauer's Rose"});
    QCOMPARE(view->Edit15->text(), QStringLiteral("Bauer's Rose"));
    QVERIFY(app.prompter().messages().isEmpty());
}

void TestBrowser::yesNoFilter()
{
    Catalogue app;
    HauptansichtPage *view = app.start();
    QVERIFY(view);
    DataTables &t = app.tables();
    // The yes/no list stays hidden until a yes/no field is chosen in ComboBox5.
    QVERIFY(view->ComboBox6->isHidden());

    QVERIFY(choose(view->ComboBox5, "Nummeriert"));
    QVERIFY(!view->ComboBox6->isHidden());
    // The list takes exactly the place of the search box Edit33, so it stands in for the box
    // rather than beside it.
    QCOMPARE(view->ComboBox6->geometry(), view->Edit33->geometry());
    QCOMPARE(view->ComboBox6->currentText(), QStringLiteral("Ja"));
    // With no category click yet the category pattern is a bare '*', and the list starts on "Ja".
    QCOMPARE(t.Tab_Pflanzen_test.filter(), QStringLiteral("(Kategorie LIKE '*') AND (Nummeriert LIKE 'Ja')"));
    QCOMPARE(gridPlants(app), (QStringList{"Aloe arborescens", "Aloe vera", "Phlox paniculata"}));

    // " Alle" and "Nein": every category.
    QVERIFY(choose(view->ComboBox6, "Nein"));
    // "Nein" lists the four plants that "Ja" left out, which together make all seven.
    QCOMPARE(gridPlants(app), (QStringList{"Agave americana", "Rainfarn", "Rosmarin", "Rotklee"}));
    QCOMPARE(view->Label16->text(), QStringLiteral("4 Einträge gefunden!"));
    QCOMPARE(view->Label6->text(), QStringLiteral("4 Einträge gefunden!"));
    // The plant box follows through the after-scroll notification.
    QCOMPARE(view->Edit15->text(), QStringLiteral("Agave americana"));

    // In a category; the field "Beschriftet".
    QVERIFY(clickRow(view->DBGrid2, "Stauden"));
    QVERIFY(choose(view->ComboBox5, "Beschriftet"));
    // After a category click the pattern becomes 'Stauden*', and the Beschriftet field builds the
    // same kind of yes/no term.
    QCOMPARE(t.Tab_Pflanzen_test.filter(), QStringLiteral("(Kategorie LIKE 'Stauden*') AND (Beschriftet LIKE 'Ja')"));
    QCOMPARE(gridPlants(app), (QStringList{"Phlox paniculata", "Rosmarin"}));

    // Another field hides the list again.
    QVERIFY(choose(view->ComboBox5, "Bestand"));
    QVERIFY(view->ComboBox6->isHidden());
}

void TestBrowser::sortChoice()
{
    Catalogue app;
    HauptansichtPage *view = app.start();
    QVERIFY(view);
    QVERIFY(clickRow(view->DBGrid1, "Rosmarin", 1));
    // Sorting is chosen after Rosmarin is clicked, so the check below shows whether the current
    // plant moves.
    QVERIFY(choose(view->ComboBox8, "nach Nummern"));
    QStringList numbers;
    for (int r = 0; r < view->DBGrid1->model()->rowCount(); ++r)
        numbers << view->DBGrid1->model()->index(r, 0).data().toString();
    // The numbers come out in numeric order, with 12 after 8; ordered as text, 12 would follow 1.
    QCOMPARE(numbers, (QStringList{"1", "2", "3", "5", "6", "8", "12"}));
    // The user's choice: the first plant of the new order is current and shown.
    QCOMPARE(view->Edit15->text(), QStringLiteral("Aloe vera"));
    QCOMPARE(app.state().CurrentPlantId, int(app.tables().Tab_Pflanzen_test.integer("ID")));
    QVERIFY(choose(view->ComboBox8, "A - Z"));
    QCOMPARE(gridPlants(app).first(), QStringLiteral("Agave americana"));

    // A caller holding the scroll guard keeps its plant.
    QVERIFY(clickRow(view->DBGrid1, "Rotklee", 1));
    // Setting the tag to 1 stands for a caller holding the scroll guard. The handler is called
    // directly so that it runs while the guard is held, and the tag goes back to 0 before the
    // check.
    app.tables().Tab_Pflanzen_test.tag = 1;
    view->ComboBox8->setCurrentIndex(1);
    view->ComboBox8Change();
    app.tables().Tab_Pflanzen_test.tag = 0;
    QCOMPARE(app.tables().Tab_Pflanzen_test.text("Namen"), QStringLiteral("Rotklee"));
}

void TestBrowser::typeAheadInPlantGrid()
{
    Catalogue app;
    HauptansichtPage *view = app.start();
    QVERIFY(view);
    DataGrid *grid = view->DBGrid1;
    grid->setFocus();
    // Example: "R" moves to Rainfarn, the first of Rainfarn, Rosmarin and Rotklee in name order.
    QTest::keyClick(grid, 'R');
    QCOMPARE(app.state().TypeAheadText, QStringLiteral("R"));
    QCOMPARE(view->Edit15->text(), QStringLiteral("Rainfarn"));
    QTest::keyClick(grid, Qt::Key_O);
    QCOMPARE(app.state().TypeAheadText, QStringLiteral("Ro"));
    QCOMPARE(view->Edit15->text(), QStringLiteral("Rosmarin"));
    QCOMPARE(grid->currentIndex().row(), rowOf(grid, "Rosmarin", 1));
    // A digit is no letter: the text starts again and the first plant is found.
    QTest::keyClick(grid, Qt::Key_5);
    QCOMPARE(app.state().TypeAheadText, QString());
    QCOMPARE(view->Edit15->text(), QStringLiteral("Agave americana"));
    // Letters in any case; a press of the mouse starts again.
    QTest::keyClicks(grid, "pH");
    QCOMPARE(view->Edit15->text(), QStringLiteral("Phlox paniculata"));
    // A press at the centre of the current cell empties the text; the release that follows keeps
    // the grid from being left in the middle of a press.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->currentIndex()).center());
    QCOMPARE(app.state().TypeAheadText, QString());
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->currentIndex()).center());
    // Umlauts count as letters.
    QTest::keyClick(grid, 'R');
    // The event is built by hand so that it carries the text "ä"; the text grows to "Rä" even
    // though none of the seven plants starts that way.
    QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_Adiaeresis, Qt::NoModifier, QString::fromUtf8("ä"));
    QApplication::sendEvent(grid, &umlaut);
    QCOMPARE(app.state().TypeAheadText, QString::fromUtf8("Rä"));
}

void TestBrowser::typeAheadInGenusGrid()
{
    Catalogue app;
    HauptansichtPage *view = app.start();
    QVERIFY(view);
    DataGrid *grid = view->DBGrid4;
    grid->setFocus();
    // "ag" finds Agave; the type-ahead text keeps the letters in the case they were typed.
    QTest::keyClicks(grid, "ag");
    QCOMPARE(app.tables().Tab_Gattung.text("Familie"), QStringLiteral("Agave"));
    // "agp" matches no genus: the cursor stays on Agave while the text still grows.
    QTest::keyClick(grid, Qt::Key_P);
    QCOMPARE(app.state().TypeAheadText, QStringLiteral("agp"));
    QCOMPARE(app.tables().Tab_Gattung.text("Familie"), QStringLiteral("Agave")); // no genus starts so
    // The genus chain ran: the plant list shows the genus's plants.
    QCOMPARE(gridPlants(app), QStringList{"Agave americana"});
    QCOMPARE(view->Label16->text(), QStringLiteral("1 Eintrag gefunden!"));
    // Leaving the grid starts the search again.
    view->Edit33->setFocus();
    QCOMPARE(app.state().TypeAheadText, QString());
}

void TestBrowser::hoverHighlightsAndFocuses()
{
    Catalogue app;
    HauptansichtPage *view = app.start();
    QVERIFY(view);
    // The expected colour is built with the same conversion the browser's colours pass through, so
    // the comparison matches exact values.
    const QColor lightBlue = fromWinColour(0xFFE7D9);
    // Presetting the text shows which hover keeps it and which empties it.
    app.state().TypeAheadText = QStringLiteral("Ro");
    // Hovering over a grid gives it the focus and the highlight, and takes the highlight off the
    // other grids.
    QTest::mouseMove(view->DBGrid4->viewport(), {20, 10});
    QVERIFY(view->DBGrid4->hasFocus());
    QCOMPARE(view->DBGrid4->palette().color(QPalette::Base), lightBlue);
    QVERIFY(view->DBGrid2->palette().color(QPalette::Base) != lightBlue);
    QCOMPARE(app.state().TypeAheadText, QStringLiteral("Ro")); // kept over the genus grid

    // Hovering over the plant grid empties the type-ahead text, unlike the genus grid above.
    QTest::mouseMove(view->DBGrid1->viewport(), {30, 10});
    QVERIFY(view->DBGrid1->hasFocus());
    QCOMPARE(view->DBGrid1->palette().color(QPalette::Base), lightBlue);
    QVERIFY(view->DBGrid4->palette().color(QPalette::Base) != lightBlue);
    QCOMPARE(app.state().TypeAheadText, QString());

    QTest::mouseMove(view->Edit33, {10, 5});
    QVERIFY(view->Edit33->hasFocus());
}

void TestBrowser::rightClickShowsPlantAndOpensListMenu()
{
    Catalogue app;
    HauptansichtPage *view = app.start();
    QVERIFY(view);
    QCOMPARE(view->Edit15->text(), QStringLiteral("Agave americana"));
    // The right click first makes Rainfarn current and shows it, and only then opens the list
    // menu.
    QVERIFY(clickRow(view->DBGrid1, "Rainfarn", 1, Qt::RightButton));
    QCOMPARE(view->Edit15->text(), QStringLiteral("Rainfarn"));
    QCOMPARE(app.tables().Tab_Pflanzen_test.text("Namen"), QStringLiteral("Rainfarn"));
    QMenu *menu = view->ListMenu;
    // QTRY_VERIFY retries until the condition holds or its timeout runs out, so a menu shown a
    // little later still passes.
    QTRY_VERIFY(menu->isVisible());
    QStringList items;
    for (QAction *a : menu->actions())
        items << a->text();
    QCOMPARE(items, (QStringList{"Zu einer Liste hinzufügen", "Pflanze ist auf Liste ...", "Abbrechen"}));

    // "Abbrechen" only closes the menu.
    menu->actions().at(2)->trigger();
    QTRY_VERIFY(!menu->isVisible());
    QVERIFY(app.mainWindow()->isEnabled());

    // The name field opens it too; its first item opens the list window over the disabled main window.
    QTest::mousePress(view->Edit15, Qt::RightButton, {}, {5, 5});
    QTRY_VERIFY(menu->isVisible());
    // The first item, "Zu einer Liste hinzufügen", opens the TListe window and disables the main
    // window until closeAndReturn.
    menu->actions().at(0)->trigger();
    menu->close();
    AppWindow *lists = app.find<AppWindow>("TListe");
    QVERIFY(lists->isVisible());
    QVERIFY(!app.mainWindow()->isEnabled());
    lists->closeAndReturn();
    QVERIFY(app.mainWindow()->isEnabled());
    // The handler of the second item is called directly; it opens TAufListe.
    view->PflanzegehrtzuListe1Click();
    AppWindow *onLists = app.find<AppWindow>("TAufListe");
    QVERIFY(onLists->isVisible());
    onLists->closeAndReturn();
    QVERIFY(app.prompter().messages().isEmpty());
}

void TestBrowser::datePickerFillsSowingAndFlowering()
{
    Catalogue app;
    // The fixed date makes the picker's first selection predictable.
    app.prompter().setToday(QDate(2024, 5, 17));
    HauptansichtPage *view = app.start();
    QVERIFY(view);
    QCalendarWidget *picker = view->MonthCalendar3;
    // This icon opens the picker with tag 1; on activation, tag 1 writes to Edit12.
    view->Image15->click();
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->selectedDate(), QDate(2024, 5, 17));
    QCOMPARE(Tag::of(picker), 1);
    // Activation writes the date as dd.MM.yyyy, sets the tag back to 0 and hides the picker.
    emit picker->activated(QDate(2024, 5, 17)); // a double click on the date
    QCOMPARE(view->Edit12->text(), QStringLiteral("17.05.2024"));
    QCOMPARE(Tag::of(picker), 0);
    QVERIFY(!picker->isVisible());

    // This icon sets tag 2, which writes to Edit13; the date in Edit12 stays.
    view->Image13->click();
    QCOMPARE(Tag::of(picker), 2);
    // The date is selected before it is emitted so that the selected and the activated dates
    // agree.
    picker->setSelectedDate(QDate(2024, 6, 3));
    emit picker->activated(QDate(2024, 6, 3));
    QCOMPARE(view->Edit13->text(), QStringLiteral("03.06.2024"));
    QCOMPARE(view->Edit12->text(), QStringLiteral("17.05.2024"));

    // The sowing field's hint names the plant under the mouse.
    QTest::mouseMove(view->Edit12, {5, 5});
    // Hovering over the sowing field sets its tooltip to the plant name shown in Edit15.
    QCOMPARE(view->Edit12->toolTip(), view->Edit15->text());
}

void TestBrowser::pageLeftAndShown()
{
    Catalogue app;
    HauptansichtPage *view = app.start();
    QVERIFY(view);
    DataTables &t = app.tables();
    QVERIFY(clickRow(view->DBGrid2, "Kakteen"));
    QVERIFY(clickRow(view->DBGrid4, "Aloe"));
    const int aloe = int(t.Tab_Gattung.integer("ID"));
    // Leaving the browser page stores the current genus and plant ids in the state.
    app.mainWindow()->activatePage("TabSheet5");
    QCOMPARE(app.state().CurrentGenusId, aloe);
    QCOMPARE(app.state().CurrentPlantId, int(t.Tab_Pflanzen_test.integer("ID")));
    const int plant = app.state().CurrentPlantId;
    {
        // Something else moved the cursors for its own purposes.
        t.Tab_Gattung.tag = t.Tab_Pflanzen_test.tag = 1;
        t.Tab_Gattung.first();
        t.Tab_Pflanzen_test.setFiltered(false);
        t.Tab_Pflanzen_test.last();
        t.Tab_Gattung.tag = t.Tab_Pflanzen_test.tag = 0;
    }
    // Showing the page again puts the genus cursor back on Aloe and the plant cursor back on the
    // stored plant id.
    app.mainWindow()->activatePage("TabSheet1");
    QCOMPARE(t.Tab_Gattung.text("Familie"), QStringLiteral("Aloe"));
    QCOMPARE(int(t.Tab_Pflanzen_test.integer("ID")), plant);
    // The count label is recomputed from the table as the block left it, unfiltered: 7, not the 1
    // that Kakteen / Aloe lists.
    QCOMPARE(view->Label16->text(), QStringLiteral("7 Einträge gefunden!"));
}

VINDEL_TEST_MAIN(TestBrowser)
#include "test_browser.moc"
