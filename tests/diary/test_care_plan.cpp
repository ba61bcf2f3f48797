// The care plan: when care falls due (intervals, seasons, never done, done late, leap years,
// year ends), plans typed and refused, the list of due care with its filters, "Erledigt" into the
// diary in one transaction, the notice on the main window and planned days in the year calendar.
#include "DiaryTestSupport.h"
#include "app/Colours.h"
#include "catalogue/HauptansichtPage.h"
#include "data/CarePlans.h"
#include "diary/CalendarGrid.h"
#include "diary/CareNotice.h"
#include "diary/CarePlanWindow.h"
#include "diary/DueCareWindow.h"
#include "diary/TAktionen.h"
#include "diary/TKalender.h"
#include "settings/StammdatenPage.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>

using namespace diarytest;

namespace {

// Colours are stored as Windows 0x00BBGGRR values, so 255 is pure red and 0xFF0000 pure blue.
const QColor kRed = fromWinColour(255);
const QColor kBlue = fromWinColour(0xFF0000);

// Three plants, two in "Stauden"; Gießen (red) and Düngen (blue); list 1 "Balkon" holds the
// mint. Gießen weekly for all, Düngen every two weeks from April to September for "Stauden",
// and a plan for a category that is gone. Today is Monday, 10 June 2024.
void addGarden(AppFixture &app)
{
    // The second number is the plant's Nr (10, 11 and 12), which diary entries and the due list
    // use as the plant's ID.
    addPlant(app, 1, 10, "Rosa canina", "Rosa");
    addPlant(app, 2, 11, "Iris", "Iris");
    addPlant(app, 3, 12, "Minze", "Mentha");
    // Only Minze (Nr 12) is in "Kräuter", so the category filter and the Stauden plan both split
    // on it.
    app.exec("UPDATE Pflanzen SET Kategorie = CASE Nr WHEN 12 THEN 'Kräuter' ELSE 'Stauden' END");
    app.exec("INSERT INTO Kategorien (Namen) VALUES ('Stauden'), ('Kräuter')");
    addAction(app, "1", "Gießen", "gründlich", "255");
    addAction(app, "2", "Düngen", "Kompost", QString::number(0xFF0000));
    app.exec("INSERT INTO Liste (Nr, Liste) VALUES ('1', 'Balkon')");
    app.exec("INSERT INTO Listeninhalt (ListenNr, Liste, PflanzenID, Pflanze) VALUES ('1', 'Balkon', 12, 'Minze')");
    // Bereich 'Alle' covers every plant, and 'Kategorie' restricts a plan to the plants named in
    // Auswahl. 'Weg' has no row in Kategorien, so its daily Gießen plan matches no plant.
    app.exec("INSERT INTO Pflegeplan (Kenner, Abstand, Einheit, VonMonat, BisMonat, Bereich, Auswahl) VALUES "
             "('1', 1, 'Wochen', 0, 0, 'Alle', ''), ('2', 2, 'Wochen', 4, 9, 'Kategorie', 'Stauden'), "
             "('1', 1, 'Tage', 0, 0, 'Kategorie', 'Weg')");
    addEntry(app, 10, {"05.06.2024", "Gießen", "1"});  // next on 12.06.: not due
    addEntry(app, 11, {"20.05.2024", "Gießen", "1"});  // due 27.05.
    addEntry(app, 10, {"02.05.2024", "Düngen", "2"});  // due 16.05.
    addEntry(app, 10, {"01.04.2024", "Düngen", "2"});  // an older one counts for nothing
    // Every due day and every "days overdue" figure in the tests below is counted from this date.
    app.prompter().setToday(QDate(2024, 6, 10));
}

QStringList rowsOf(const DueCareWindow *w)
{
    QStringList rows;
    // Rows are read through the view's model, so they come out sorted and filtered exactly as
    // displayed. Each row is its kColumns cells joined by '|'.
    const QAbstractItemModel *m = w->DueTable->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < DueCareWindow::kColumns; ++c)
            cells << m->index(r, c).data().toString();
        rows << cells.join('|');
    }
    return rows;
}

DueCareWindow *openDueCare(AppFixture &app)
{
    // A null result means the window was not shown, which tests check with QVERIFY(w).
    openDiary(app)->DueCareButton->click();
    auto *w = app.find<DueCareWindow>("DueCareWindow");
    return w && w->isVisible() ? w : nullptr;
}

void chooseData(QComboBox *box, const QString &data)
{
    // Entries are matched on item data, such as an action's Kenner or a category name, not on the
    // text shown. A missing entry fails the check.
    const int i = box->findData(data);
    QVERIFY2(i >= 0, qPrintable(data));
    box->setCurrentIndex(i);
}

void selectRows(DueCareWindow *w, std::initializer_list<int> rows)
{
    // The earlier selection is cleared, then whole rows are selected through the selection model;
    // no mouse events are involved.
    w->DueTable->clearSelection();
    for (const int r : rows)
        w->DueTable->selectionModel()->select(w->DueTable->model()->index(r, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QStringList diaryOf(AppFixture &app, const QString &since)
{
    QStringList got;
    // Only entries with an ID above `since` are returned, so the four entries seeded by addGarden
    // are left out.
    for (const auto &r : app.select("SELECT PflanzenID, Datum, Aktion, Aktionkenner, Inhalt1 FROM Historie WHERE ID > ? ORDER BY ID",
                                    {since}))
        got << QStringList{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString()}.join('|');
    return got;
}

QString lastDiaryId(AppFixture &app) { return app.select("SELECT MAX(ID) FROM Historie")[0][0].toString(); }

// The day cells of the shown year outlined for planned care, with their colours.
QMap<QString, QColor> plannedCells(const TKalender *w)
{
    QMap<QString, QColor> planned;
    // Row 0 and column 0 are skipped. The first ten characters of each outlined cell's text serve
    // as its dd.MM.yyyy key.
    for (int row = 1; row < CalendarGeometry::kRows; ++row)
        for (int column = 1; column < CalendarGeometry::kColumns; ++column)
            if (const std::optional<QColor> c = w->StringGrid1->plannedColour(row, column))
                planned.insert(w->StringGrid1->calendar().cellText(row, column).left(10), *c);
    return planned;
}

} // namespace

class TestCarePlan : public QObject {
    Q_OBJECT
private slots:
    void dueDay_data();
    void dueDay();
    void recurrenceRules_data();
    void recurrenceRules();
    void plansTypedAndRefused_data();
    void plansTypedAndRefused();
    void dueListSortedAndFiltered();
    void doneWritesTheDiary();
    void doneIsOneTransaction();
    void noticeOnTheMainWindow();
    void emptyCatalogue();
    void calendarOutlinesPlannedCare();
};

void TestCarePlan::dueDay_data()
{
    // "every" and "unit" give the interval. "from" and "to" give the season's months, where 0 and
    // 0 mean all year. "due" is the day nextDue must return.
    QTest::addColumn<int>("every");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QDate>("last"); // invalid: never done
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("due");
    const int days = int(care::Unit::Days), weeks = int(care::Unit::Weeks), months = int(care::Unit::Months),
              years = int(care::Unit::Years);
    // 1 June plus 2 weeks is 15 June, still after today's 10 June, so the future day is returned.
    QTest::newRow("weekly, not yet") << 2 << weeks << 0 << 0 << QDate(2024, 6, 1) << QDate(2024, 6, 10) << QDate(2024, 6, 15);
    // 1 June plus 3 days is 4 June. The overdue day is returned as it is, not moved forward to
    // today.
    QTest::newRow("daily, done late") << 3 << days << 0 << 0 << QDate(2024, 6, 1) << QDate(2024, 6, 10) << QDate(2024, 6, 4);
    QTest::newRow("never done: today") << 1 << weeks << 0 << 0 << QDate() << QDate(2024, 6, 10) << QDate(2024, 6, 10);
    // With no last date and today in February, before the April to September season, the due day
    // is the season's first day.
    QTest::newRow("never done, before the season") << 2 << weeks << 4 << 9 << QDate() << QDate(2024, 2, 10) << QDate(2024, 4, 1);
    QTest::newRow("never done, in the season") << 2 << weeks << 4 << 9 << QDate() << QDate(2024, 5, 5) << QDate(2024, 5, 5);
    // 31 January plus one month is clamped to the last day of February: the 29th in a leap year,
    // the 28th otherwise.
    QTest::newRow("month end into a leap February") << 1 << months << 0 << 0 << QDate(2024, 1, 31) << QDate(2024, 3, 15)
                                                    << QDate(2024, 2, 29);
    QTest::newRow("month end into a common February") << 1 << months << 0 << 0 << QDate(2023, 1, 31) << QDate(2023, 3, 1)
                                                      << QDate(2023, 2, 28);
    QTest::newRow("a year after a leap day") << 1 << years << 0 << 0 << QDate(2024, 2, 29) << QDate(2025, 3, 1)
                                             << QDate(2025, 2, 28);
    QTest::newRow("over the year end") << 2 << weeks << 0 << 0 << QDate(2024, 12, 25) << QDate(2025, 1, 2) << QDate(2025, 1, 8);
    // A season from 11 to 2 spans the year end. 20 December plus 4 weeks is 17 January, which lies
    // inside it.
    QTest::newRow("winter season over the year end") << 4 << weeks << 11 << 2 << QDate(2024, 12, 20) << QDate(2025, 1, 20)
                                                     << QDate(2025, 1, 17);
    // 20 February plus 4 weeks is 20 March, after the winter season, so the due day moves to 1
    // November.
    QTest::newRow("winter season, due in spring: next winter") << 4 << weeks << 11 << 2 << QDate(2025, 2, 20)
                                                               << QDate(2025, 3, 10) << QDate(2025, 11, 1);
    // 20 September plus 2 weeks is 4 October, outside April to September, so the due day is 1
    // April of the next year.
    QTest::newRow("due after the season: next season") << 2 << weeks << 4 << 9 << QDate(2024, 9, 20) << QDate(2024, 10, 15)
                                                       << QDate(2025, 4, 1);
    // The computed day of 15 May 2024 lies in an earlier season. The due day becomes 1 April of
    // the current season, not that old date.
    QTest::newRow("overdue from last season: this season's start") << 2 << weeks << 4 << 9 << QDate(2024, 5, 1)
                                                                    << QDate(2025, 5, 10) << QDate(2025, 4, 1);
    QTest::newRow("done before the season: its start") << 2 << weeks << 4 << 9 << QDate(2024, 3, 15) << QDate(2024, 4, 20)
                                                       << QDate(2024, 4, 1);
    QTest::newRow("every two years in March, not yet") << 2 << years << 3 << 3 << QDate(2023, 3, 10) << QDate(2025, 3, 5)
                                                       << QDate(2025, 3, 10);
    // 10 March 2022 plus 2 years is 10 March 2024, which has passed. With today in the March 2025
    // season, the due day is that season's first day, 1 March.
    QTest::newRow("every two years in March, done late") << 2 << years << 3 << 3 << QDate(2022, 3, 10) << QDate(2025, 3, 20)
                                                         << QDate(2025, 3, 1);
}

void TestCarePlan::dueDay()
{
    QFETCH(int, every);
    QFETCH(int, unit);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QDate, last);
    QFETCH(QDate, today);
    QFETCH(QDate, due);
    care::Plan plan;
    plan.every = every;
    plan.unit = care::Unit(unit);
    plan.fromMonth = from;
    plan.toMonth = to;
    // An invalid QDate in the data row stands for "never done" and is passed as std::nullopt.
    QCOMPARE(care::nextDue(plan, last.isValid() ? std::optional<QDate>(last) : std::nullopt, today), due);
}

void TestCarePlan::recurrenceRules_data()
{
    QTest::addColumn<QString>("typedEvery");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("from"); // empty: all year
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("described");
    // The unit is given as an index 0 to 3 for days, weeks, months and years, matching FREQ in
    // each row. Month names are accepted in several spellings.
    QTest::newRow("daily") << "3" << 0 << "" << "" << "FREQ=DAILY;INTERVAL=3" << "alle 3 Tage";
    QTest::newRow("fortnightly in summer") << "2" << 1 << "April" << "sep" << "FREQ=WEEKLY;INTERVAL=2;BYMONTH=4,5,6,7,8,9"
                                           << "alle 2 Wochen, April bis September";
    // A season from November to February wraps over the year end, so BYMONTH lists 11, 12, 1 and 2
    // in that order.
    QTest::newRow("monthly in winter") << "1" << 2 << "11" << "Feb." << "FREQ=MONTHLY;INTERVAL=1;BYMONTH=11,12,1,2"
                                       << "jeden Monat, November bis Februar";
    // The spaces around " 2 " are accepted. Equal from and to months give a single BYMONTH value
    // and "im März".
    QTest::newRow("every two years in March") << " 2 " << 3 << "März" << "märz" << "FREQ=YEARLY;INTERVAL=2;BYMONTH=3"
                                              << "alle 2 Jahre, im März";
}

void TestCarePlan::recurrenceRules()
{
    QFETCH(QString, typedEvery);
    QFETCH(int, unit);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, rule);
    QFETCH(QString, described);
    // The season is switched on exactly when a from month is given. Scope is All with no choice.
    const care::Checked c = care::check({"1", typedEvery, unit, !from.isEmpty(), from, to, care::Scope::All, {}});
    // A refused plan carries no value, and problem holds the reason, which is then printed.
    QVERIFY2(c.plan, qPrintable(c.problem));
    QCOMPARE(care::recurrenceRule(*c.plan), rule);
    QCOMPARE(care::describeInterval(*c.plan), described);
}

void TestCarePlan::plansTypedAndRefused_data()
{
    QTest::addColumn<QString>("every");
    QTest::addColumn<bool>("seasonal");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("scope");
    QTest::addColumn<QString>("message"); // empty: stored
    // The interval must be a whole number from 1 to 999. The typed text, even an empty one, is
    // quoted in the message.
    const QString noInterval = QStringLiteral("„%1“ ist kein gültiger Abstand.\n\nBitte geben Sie eine ganze Zahl von 1 bis 999 ein.");
    QTest::newRow("zero") << "0" << false << "" << 0 << noInterval.arg("0");
    QTest::newRow("negative") << "-3" << false << "" << 0 << noInterval.arg("-3");
    QTest::newRow("not a number") << "zwei" << false << "" << 0 << noInterval.arg("zwei");
    QTest::newRow("empty") << "" << false << "" << 0 << noInterval.arg("");
    QTest::newRow("too large") << "1000" << false << "" << 0 << noInterval.arg("1000");
    QTest::newRow("unknown month") << "2" << true << "Juno" << 0
                                   << "„Juno“ ist kein Monat.\n\nBitte geben Sie einen Monat wie „April“ oder „4“ ein.";
    QTest::newRow("month 13") << "2" << true << "13" << 0
                              << "„13“ ist kein Monat.\n\nBitte geben Sie einen Monat wie „April“ oder „4“ ein.";
    // Scope 1 is "Kategorie", for which the test picks "Stauden".
    QTest::newRow("good, for a category") << "2" << true << "apr" << 1 << "";
}

// Typed into the window: a bad plan is refused with the reason and nothing is stored.
void TestCarePlan::plansTypedAndRefused()
{
    QFETCH(QString, every);
    QFETCH(bool, seasonal);
    QFETCH(QString, from);
    QFETCH(int, scope);
    QFETCH(QString, message);
    AppFixture app;
    addGarden(app);
    // The seeded plans are removed so the window's table starts empty and the count checks below
    // start from 0.
    app.exec("DELETE FROM Pflegeplan");
    QVERIFY(app.start());
    openDiary(app)->CarePlanButton->click();
    auto *w = app.find<CarePlanWindow>("CarePlanWindow");
    QVERIFY(w->isVisible());
    QCOMPARE(w->PlanTable->rowCount(), 0);
    QVERIFY(!w->DeletePlanButton->isEnabled());
    // The action box is chosen by Kenner: "2" is Düngen.
    chooseData(w->ActionBox, "2");
    w->IntervalField->setText(every);
    w->UnitBox->setCurrentIndex(int(care::Unit::Weeks));
    w->SeasonCheckBox->setChecked(seasonal);
    w->FromMonthBox->setCurrentText(from);
    w->ToMonthBox->setCurrentText("September");
    w->ScopeBox->setCurrentIndex(scope);
    if (scope == 1)
        chooseData(w->ChoiceBox, "Stauden");
    w->SavePlanButton->click();
    if (!message.isEmpty()) {
        QCOMPARE(app.prompter().messageTexts(), QStringList{message});
        QCOMPARE(count(app, "SELECT COUNT(*) FROM Pflegeplan"), 0);
        // Closing asks about what was typed; "Nein" throws it away.
        app.prompter().answerSave(SaveAnswer::Discard);
        w->CloseButton->click();
        QVERIFY(!w->isVisible());
        return;
    }
    QVERIFY(app.prompter().messageTexts().isEmpty());
    const auto rows = app.select("SELECT Kenner, Abstand, Einheit, VonMonat, BisMonat, Bereich, Auswahl FROM Pflegeplan");
    QCOMPARE(int(rows.size()), 1);
    QStringList stored;
    for (const QVariant &v : rows[0])
        stored << v.toString();
    // "apr" is stored as month 4 and the unit as the word "Wochen". The scope is stored as
    // "Kategorie" with the chosen category.
    QCOMPARE(stored.join('|'), QStringLiteral("2|2|Wochen|4|9|Kategorie|Stauden"));
    QCOMPARE(w->PlanTable->rowCount(), 1);
    QCOMPARE(w->PlanTable->item(0, 0)->text(), QStringLiteral("2 – Düngen"));
    // The action cell takes the action's stored colour, blue for Düngen.
    QCOMPARE(w->PlanTable->item(0, 0)->background().color(), kBlue);
    QCOMPARE(w->PlanTable->item(0, 1)->text(), QStringLiteral("alle 2 Wochen, April bis September"));
    QCOMPARE(w->PlanTable->item(0, 2)->text(), QStringLiteral("Kategorie Stauden"));
    QVERIFY(w->DeletePlanButton->isEnabled());
    // Nothing unsaved: closing asks nothing. Deleting asks first.
    app.prompter().answerYes();
    w->DeletePlanButton->click();
    QCOMPARE(count(app, "SELECT COUNT(*) FROM Pflegeplan"), 0);
    w->CloseButton->click();
    QVERIFY(!w->isVisible());
    QVERIFY(app.prompter().unanswered().isEmpty());
}

// Sorted by due day, then plant; the plan of a category that is gone adds nothing; each filter
// narrows the rows; the action is shown in its colour.
void TestCarePlan::dueListSortedAndFiltered()
{
    AppFixture app;
    addGarden(app);
    QVERIFY(app.start());
    DueCareWindow *w = openDueCare(app);
    QVERIFY(w);
    // Worked from 10 June: Rosa's Düngen of 02.05 plus 2 weeks is 16.05, 25 days ago; Iris's
    // Gießen of 20.05 plus 1 week is 27.05, 14 days ago. The never-done rows fall due today and
    // sort by plant, 11 before 12. Rosa's Gießen (12.06) is not yet due, and Minze has no Stauden
    // plan.
    const QStringList all{"10|Rosa canina|2 – Düngen|16.05.2024|25", "11|Iris|1 – Gießen|27.05.2024|14",
                          "11|Iris|2 – Düngen|10.06.2024|noch nie", "12|Minze|1 – Gießen|10.06.2024|noch nie"};
    QCOMPARE(rowsOf(w), all);
    QCOMPARE(w->DueTable->model()->index(0, 2).data(Qt::BackgroundRole).value<QColor>(), kBlue);
    QCOMPARE(w->DueTable->model()->index(1, 2).data(Qt::BackgroundRole).value<QColor>(), kRed);
    // On the coloured action cell the text is drawn in white.
    QCOMPARE(w->DueTable->model()->index(0, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
    QCOMPARE(w->DueCount->text(), QStringLiteral("4 Pflegearbeiten sind fällig."));
    QVERIFY(!w->NothingDueLabel->isVisible());

    // The action filter keeps only the two Düngen rows.
    chooseData(w->ActionFilterBox, "2");
    QCOMPARE(rowsOf(w), (QStringList{all[0], all[2]}));
    chooseData(w->ActionFilterBox, "");
    chooseData(w->CategoryFilterBox, "Kräuter");
    QCOMPARE(rowsOf(w), QStringList{all[3]});
    chooseData(w->CategoryFilterBox, "");
    // List 1 "Balkon" contains only Minze.
    chooseData(w->ListFilterBox, "1");
    QCOMPARE(rowsOf(w), QStringList{all[3]});
    // Filters combine. The Balkon list together with Düngen leaves no row, which shows the
    // "nothing due" label and disables "Erledigt".
    chooseData(w->ActionFilterBox, "2");
    QCOMPARE(rowsOf(w), QStringList{});
    QVERIFY(w->NothingDueLabel->isVisible());
    QVERIFY(!w->DoneButton->isEnabled());

    // A plan of an action that is gone drops out as well.
    app.exec("DELETE FROM Aktionen WHERE Kenner = '2'");
    chooseData(w->ListFilterBox, "");
    w->CloseButton->click();
    QVERIFY(!w->isVisible());
    w = openDueCare(app);
    QCOMPARE(rowsOf(w), (QStringList{all[1], all[3]}));
}

// One entry per chosen row with the action's name and remark on the day typed; what was done is
// no longer due. A day that is no date writes nothing.
void TestCarePlan::doneWritesTheDiary()
{
    AppFixture app;
    addGarden(app);
    QVERIFY(app.start());
    DueCareWindow *w = openDueCare(app);
    const QString before = lastDiaryId(app);
    // The done day is preset to today.
    QCOMPARE(w->DoneDateField->text(), QStringLiteral("10.06.2024"));

    // Without a selected row nothing is written; the user is asked to choose rows first.
    w->DoneButton->click();
    QCOMPARE(app.prompter().messageTexts(), QStringList{"Bitte wählen Sie in der Liste die erledigten Pflegearbeiten aus."});
    selectRows(w, {0, 3});
    // 31 February is no valid date, so the selected rows are not written.
    w->DoneDateField->setText("31.02.2024");
    app.prompter().clearRecords();
    w->DoneButton->click();
    QCOMPARE(app.prompter().messageTexts(),
             QStringList{"Kein richtiges Datum eingetragen!\n\nBitte kontrollieren Sie die Schreibweise! "});
    QVERIFY(diaryOf(app, before).isEmpty());

    w->DoneDateField->setText("09.06.2024");
    w->DoneButton->click();
    // Rows 0 and 3 are Rosa's Düngen and Minze's Gießen. Each entry takes the action's name,
    // Kenner and remark on the typed day.
    QCOMPARE(diaryOf(app, before), (QStringList{"10|09.06.2024|Düngen|2|Kompost", "12|09.06.2024|Gießen|1|gründlich"}));
    QCOMPARE(app.select("SELECT SortDatum FROM Historie WHERE ID > ?", {before})[0][0].toString(),
             QStringLiteral("2024-06-09 00:00:00"));
    // Done on 9 June, Rosa's Düngen next falls on 23 June and Minze's Gießen on 16 June. Both lie
    // after today, so they leave the list.
    QCOMPARE(rowsOf(w), (QStringList{"11|Iris|1 – Gießen|27.05.2024|14", "11|Iris|2 – Düngen|10.06.2024|noch nie"}));
    // After "Erledigt" the count line also reports how many entries were written.
    QCOMPARE(w->DueCount->text(), QStringLiteral("2 Pflegearbeiten sind fällig. 2 Einträge ins Tagebuch geschrieben."));
    // The diary page shows the new entry of the plant on show.
    w->CloseButton->click();
    QVERIFY(app.mainWindow()->isEnabled());
}

// A failure part-way leaves no entry at all, and the list as it was.
void TestCarePlan::doneIsOneTransaction()
{
    AppFixture app;
    addGarden(app);
    // Only inserts for plant 12 abort. With every row selected, Minze's entry fails, and the
    // entries written before it in the same run must vanish as well.
    app.exec("CREATE TRIGGER voll AFTER INSERT ON Historie WHEN NEW.PflanzenID = '12' "
             "BEGIN SELECT RAISE(ABORT, 'Datenträger voll'); END");
    QVERIFY(app.start());
    DueCareWindow *w = openDueCare(app);
    const QString before = lastDiaryId(app);
    const QStringList shown = rowsOf(w);
    w->DueTable->selectAll();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Datenbankfehler: .*Datenträger voll",
                                                          QRegularExpression::DotMatchesEverythingOption));
    w->DoneButton->click();
    QCOMPARE(app.prompter().messageTexts(MessageKind::Error),
             QStringList{QStringLiteral("Die Datenbank hat den Vorgang abgelehnt; er wurde abgebrochen.")});
    QVERIFY(diaryOf(app, before).isEmpty());
    Table &diary = app.tables().Tab_Historie;
    diary.setFiltered(false);
    // The diary table still holds exactly the four seeded entries once its filter is removed.
    QCOMPARE(diary.recordCount(), 4);
    QVERIFY(app.select("SELECT Letzte FROM Stammdaten")[0][0].isNull());
    // The list keeps the rows it showed before the click, because nothing counts as done.
    QCOMPARE(rowsOf(w), shown);
}

// After the start the main window names the count without a dialog; its button opens the list;
// the switch on "Stammdaten" hides it; what is ticked off lowers the count.
void TestCarePlan::noticeOnTheMainWindow()
{
    AppFixture app;
    addGarden(app);
    QVERIFY(app.start());
    auto *notice = app.find<CareNotice>("CareNoticeButton");
    QVERIFY(notice);
    // The notice may appear only after the event loop has run following the start, so the check is
    // retried until it holds.
    QTRY_VERIFY(notice->isVisible());
    QCOMPARE(notice->text(), QStringLiteral("4 Pflegearbeiten sind fällig"));
    QVERIFY(app.prompter().messages().isEmpty());

    notice->click();
    auto *w = app.find<DueCareWindow>("DueCareWindow");
    QVERIFY(w->isVisible());
    // Three of the four rows are ticked off, leaving 1. The text switches to the singular
    // "Pflegearbeit ist".
    selectRows(w, {0, 1, 2});
    w->DoneButton->click();
    QCOMPARE(notice->text(), QStringLiteral("1 Pflegearbeit ist fällig"));
    w->CloseButton->click();

    app.mainWindow()->activatePage(QStringLiteral("TabSheet5"));
    auto *settings = app.find<StammdatenPage>("TabSheet5");
    QVERIFY(settings->CareNoticeCheckBox->isChecked());
    // The checkbox hides and shows the notice at once and stores 'n' or 'j' in
    // Stammdaten.Pflegehinweis.
    settings->CareNoticeCheckBox->click();
    QVERIFY(!notice->isVisible());
    QCOMPARE(app.select("SELECT Pflegehinweis FROM Stammdaten")[0][0].toString(), QStringLiteral("n"));
    settings->CareNoticeCheckBox->click();
    QVERIFY(notice->isVisible());
    QCOMPARE(app.select("SELECT Pflegehinweis FROM Stammdaten")[0][0].toString(), QStringLiteral("j"));
}

void TestCarePlan::emptyCatalogue()
{
    AppFixture app;
    QVERIFY(app.start());
    auto *notice = app.find<CareNotice>("CareNoticeButton");
    // Pending events are processed so that work scheduled after the start runs before the notice
    // is checked to stay hidden.
    QCoreApplication::processEvents();
    QVERIFY(!notice->isVisible());
    DueCareWindow *w = openDueCare(app);
    QVERIFY(w);
    QCOMPARE(w->DueTable->model()->rowCount(), 0);
    QVERIFY(w->NothingDueLabel->isVisible());
    QCOMPARE(w->NothingDueLabel->text(), QStringLiteral("Keine Pflege fällig"));
    QVERIFY(!w->DoneButton->isEnabled());
}

// Planned days are outlined in their action's colour; days done keep their fill; the next year
// shows the next season.
void TestCarePlan::calendarOutlinesPlannedCare()
{
    AppFixture app;
    addGarden(app);
    QVERIFY(app.start());
    app.find<HauptansichtPage>("TabSheet1")->Edit33->setText("Rosa");
    TagebuchPage *page = openDiary(app);
    QCOMPARE(app.state().CurrentPlantNr, 10);
    page->BitBtn31->click();
    auto *w = app.find<TKalender>("TKalender");
    QVERIFY(w->isVisible());
    const QMap<QString, QColor> planned = plannedCells(w);
    // Gießen weekly from 12 June (Wednesdays) to the year's end, Düngen fortnightly from the
    // overdue 16 May (Thursdays) to September.
    QStringList red, blue;
    // Rosa's Gießen of 5 June plus a week gives 12 June; from there every seventh day is outlined
    // red until the year ends.
    for (QDate d(2024, 6, 12); d.year() == 2024; d = d.addDays(7))
        red << ShortDate::format(d);
    // Düngen starts from the overdue 16 May and repeats every 14 days while the month is at most
    // 9: 16.05, 30.05 and so on up to 19.09, ten days in all.
    for (QDate d(2024, 5, 16); d.month() <= 9; d = d.addDays(14))
        blue << ShortDate::format(d);
    // Every outlined cell is either red or blue; the plan for "Weg" adds no cells.
    QCOMPARE(planned.keys(QColor(kRed)).size() + planned.keys(QColor(kBlue)).size(), planned.size());
    QStringList gotRed = planned.keys(kRed), gotBlue = planned.keys(kBlue);
    // The map's keys sort as dd.MM.yyyy strings, so they are re-sorted by parsed date before
    // comparison.
    const auto byDay = [](const QString &a, const QString &b) { return ShortDate::parse(a) < ShortDate::parse(b); };
    std::sort(gotRed.begin(), gotRed.end(), byDay);
    std::sort(gotBlue.begin(), gotBlue.end(), byDay);
    QCOMPARE(gotRed, red);
    QCOMPARE(gotBlue, blue);
    QCOMPARE(blue.size(), 10);
    // The day Gießen was done is filled, not outlined.
    const CalendarGeometry &g = w->StringGrid1->calendar().geometry();
    // 5 June carries plant 10's Gießen entry, so its cell is filled red and has no planned
    // outline.
    QCOMPARE(w->StringGrid1->cellColour(6, g.columnOf(6, 5)), kRed);
    QVERIFY(!w->StringGrid1->plannedColour(6, g.columnOf(6, 5)));

    // In 2025 the Gießen rhythm goes on: 1 January is a Wednesday like 12 June 2024. Düngen starts
    // at the season's first day, 1 April, and nothing is planned on 16 March.
    w->SpinEdit1->setValue(2025);
    const QMap<QString, QColor> next = plannedCells(w);
    QCOMPARE(next.value("01.04.2025"), kBlue);
    QVERIFY(!next.contains("16.03.2025"));
    QCOMPARE(next.value("01.01.2025"), kRed);
}

VINDEL_TEST_MAIN(TestCarePlan)
#include "test_care_plan.moc"
