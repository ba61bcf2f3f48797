// The action window: one action entered for every plant of the catalogue's selection, in one
// transaction, and the list of actions kept with its messages.
#include "DiaryTestSupport.h"
#include "app/DataGrid.h"
#include "catalogue/HauptansichtPage.h"
#include "diary/DiaryAction.h"
#include "diary/TAktionen.h"
#include "support/RecordingProgress.h"
#include "support/TestMain.h"

#include <QRegularExpression>

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

using namespace diarytest;

namespace {

// Looks the action window up by its object name; openFor calls it only after the catalogue's
// button has been clicked.
TAktionen *actionWindow(AppFixture &app) { return app.find<TAktionen>("TAktionen"); }

// Four plants, two of them roses; the actions Gießen (1) and Düngen (2).
void addGarden(AppFixture &app)
{
    // The second number is the plant's Nr, which diary entries store as PflanzenID. The roses get
    // 11 and 13, and the expected entries below use exactly those two numbers.
    addPlant(app, 1, 11, "Rose Alba");
    addPlant(app, 2, 12, "Iris");
    addPlant(app, 3, 13, "Rose Gallica");
    addPlant(app, 4, 14, "Tulpe");
    // The arguments are the action's number (Kenner), its name and its remark. The window copies
    // the name and remark into Edit3 and Edit4 when the action becomes current.
    addAction(app, "1", "Gießen", "gut gießen");
    addAction(app, "2", "Düngen", "mit Kompost");
    // The clock is fixed at 8 o'clock. The date fields are preset to its day, and
    // Stammdaten.Letzte takes the full time. The diary's SortDatum keeps midnight of the entered
    // day.
    app.prompter().setNow(QDateTime(QDate(2024, 6, 1), QTime(8, 0)));
}

// The catalogue narrowed to the plants whose names begin with the text, then "Aktion eintragen".
TAktionen *openFor(AppFixture &app, const QString &search)
{
    // Edit33 is the catalogue's name search. The window reports the resulting filter as "Namen =
    // Rose*" and counts the plants it matched.
    auto *main = app.find<HauptansichtPage>("TabSheet1");
    main->Edit33->setText(search);
    main->BitBtn28->click();
    return actionWindow(app);
}

// A click on the action grid's row that shows the action.
void chooseAction(TAktionen *w, const QString &name)
{
    // Rows are matched on column 1, the action's name. The loop stops at the first match, so a
    // duplicate name would choose the upper row.
    DataGrid *grid = w->DBGrid1;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        if (grid->model()->index(row, 1).data().toString() == name) {
            const QModelIndex index = grid->model()->index(row, 1);
            // The click lands on the cell's centre in the viewport, so it goes through the grid's
            // own mouse handling, just as a user's click would.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
            return;
        }
    QFAIL(qPrintable("no action " + name));
}

QStringList entries(AppFixture &app)
{
    QStringList got;
    // Rows are ordered by ID, which keeps insertion order. That lets tests compare the entries as
    // one list in the order the plants were processed.
    for (const auto &r : app.select("SELECT PflanzenID, Datum, SortDatum, Aktion, Aktionkenner, Jahr, Inhalt1 "
                                    "FROM Historie ORDER BY ID"))
        got << QStringList{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString(),
                           r[5].toString(), r[6].toString()}
                   .join('|');
    return got;
}

} // namespace

// Each slot builds its own AppFixture and garden, so no test depends on data left behind by
// another.
class TestActions : public QObject {
    Q_OBJECT
private slots:
    void startEntersTheActionForTheSelection();
    void selectionWithoutPlants();
    void startIsOneTransaction();
    void observationQuestion();
    void progressOfTheWork();
    void dateLeavingTheField();
    void newAction_data();
    void newAction();
    void tooManyActions();
    void changeAndDeleteActions();
};

void TestActions::startEntersTheActionForTheSelection()
{
    AppFixture app;
    addGarden(app);
    QVERIFY(app.start());
    TAktionen *w = openFor(app, "Rose");
    QVERIFY(w->isVisible());
    // The main window stays disabled while the action window is open. Clicking "Schliessen"
    // further down enables it again.
    QVERIFY(!app.mainWindow()->isEnabled());
    QCOMPARE(w->SelectionCount->text(), QStringLiteral("2"));
    QCOMPARE(w->SelectionFilter->text(), QStringLiteral("Namen = Rose*"));
    // The observation is not offered; the first action is preset.
    QCOMPARE(w->DBGrid1->model()->rowCount(), 2);
    // Both date fields start at the fixed clock's day. Edit3 and Edit4 hold the preset first
    // action, Gießen, together with its remark.
    QCOMPARE(w->Edit1->text(), QStringLiteral("01.06.2024"));
    QCOMPARE(w->Edit2->text(), QStringLiteral("01.06.2024"));
    QCOMPARE(w->Edit3->text(), QStringLiteral("Gießen"));
    QCOMPARE(w->Edit4->text(), QStringLiteral("gut gießen"));

    chooseAction(w, "Düngen");
    QCOMPARE(w->Edit3->text(), QStringLiteral("Düngen"));
    QCOMPARE(w->Edit4->text(), QStringLiteral("mit Kompost"));
    // The remark written into the diary is whatever Edit4 holds when Start is clicked, so both
    // entries below carry "Hornspäne" rather than "mit Kompost".
    w->Edit4->setText("Hornspäne");
    // BitBtn2 is "Start". It writes one diary entry for each plant counted in SelectionCount.
    w->BitBtn2->click();

    QCOMPARE(app.prompter().messageTexts(), QStringList{"Für 2 Pflanzen wurde die Aktion \"Düngen\" eingetragen"});
    // The two entries appear in catalogue order, 11 then 13. The typed date is stored as text,
    // SortDatum is its midnight in ISO form, and Jahr comes from the typed date.
    QCOMPARE(entries(app), (QStringList{"11|01.06.2024|2024-06-01 00:00:00|Düngen|2|2024|Hornspäne",
                                        "13|01.06.2024|2024-06-01 00:00:00|Düngen|2|2024|Hornspäne"}));
    // Letzte records the clock time (08:00) of the run, not the date typed for the action.
    QCOMPARE(app.select("SELECT Letzte FROM Stammdaten")[0][0].toString(), QStringLiteral("2024-06-01 08:00:00"));
    QVERIFY(w->isVisible()); // the window stays open for the next action
    QVERIFY(!w->ProgressBar1->isVisible());
    // The catalogue shows the last plant of the selection.
    QCOMPARE(app.tables().Tab_Pflanzen_test.text("Namen"), QStringLiteral("Rose Gallica"));
    QCOMPARE(app.state().CurrentPlantNr, 13);
    QCOMPARE(app.tables().Tab_Pflanzen_test.tag, 0);

    // BitBtn3 is "Schliessen".
    w->BitBtn3->click();
    QVERIFY(!w->isVisible());
    QVERIFY(app.mainWindow()->isEnabled());
    // The action table is filtered while the window is open. Closing the window lifts that filter.
    QVERIFY(!app.tables().Tab_Aktion.filtered());
}

void TestActions::selectionWithoutPlants()
{
    AppFixture app;
    addGarden(app);
    QVERIFY(app.start());
    // No plant name begins with "Zypresse", so the count is 0. Start still reports the preset
    // action for 0 plants and writes nothing.
    TAktionen *w = openFor(app, "Zypresse");
    QCOMPARE(w->SelectionCount->text(), QStringLiteral("0"));
    w->BitBtn2->click();
    QCOMPARE(app.prompter().messageTexts(), QStringList{"Für 0 Pflanzen wurde die Aktion \"Gießen\" eingetragen"});
    QVERIFY(entries(app).isEmpty());
}

// A failure part-way leaves no plant with the entry, in the database or in the table object.
void TestActions::startIsOneTransaction()
{
    AppFixture app;
    addGarden(app);
    // The diary starts with one entry. The trigger aborts any insert that brings the count above
    // 3: 1 existing plus new entries counts 2, 3 and then 4, so the third of the four plants
    // fails.
    addEntry(app, 12, {"01.01.2024", "Beobachtung", "0", "alt"});
    app.exec("CREATE TRIGGER voll AFTER INSERT ON Historie WHEN (SELECT count(*) FROM Historie) > 3 "
             "BEGIN SELECT RAISE(ABORT, 'Datenträger voll'); END");
    QVERIFY(app.start());
    TAktionen *w = openFor(app, "");
    QCOMPARE(w->SelectionCount->text(), QStringLiteral("4"));
    // The user reads a German sentence; what the database said goes to the log.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Datenbankfehler: .*SQLite: Datenträger voll", QRegularExpression::DotMatchesEverythingOption));
    w->BitBtn2->click();
    QCOMPARE(app.prompter().messageTexts(MessageKind::Error),
             QStringList{QStringLiteral("Die Datenbank hat den Vorgang abgelehnt; er wurde abgebrochen.")});
    // Both the database and the in-memory diary table hold only the earlier entry. The table's
    // filter is removed first so recordCount counts every row.
    QCOMPARE(entries(app).size(), 1);
    Table &diary = app.tables().Tab_Historie;
    diary.setFiltered(false);
    QCOMPARE(diary.recordCount(), 1);
    // Letzte was never set before this run, and the failed run leaves it null.
    QVERIFY(app.select("SELECT Letzte FROM Stammdaten")[0][0].isNull());
    // The progress bar is hidden again after the failure, as it is after the successful run in
    // startEntersTheActionForTheSelection.
    QVERIFY(!w->ProgressBar1->isVisible());
    QCOMPARE(app.tables().Tab_Pflanzen_test.tag, 0);
}

// The observation is never in the list; should it be the current action all the same, the user
// is asked first.
void TestActions::observationQuestion()
{
    AppFixture app;
    addGarden(app);
    QVERIFY(app.start());
    TAktionen *w = openFor(app, "Rose");
    Table &actions = app.tables().Tab_Aktion;
    // Unfiltering the action table and locating Kenner 0 makes the observation current, even
    // though the grid never lists it.
    actions.setFiltered(false);
    QVERIFY(actions.locate("Kenner", "0"));
    // The queued "No" answers the confirmation, so nothing is written. The question names the 2
    // selected plants.
    app.prompter().answerNo();
    w->BitBtn2->click();
    const QString question = "Sie wollen eine \"Beobachtung\" in das Tagebuch für 2 Pflanzen eintragen!\n\nIst das richtig?";
    QCOMPARE(app.prompter().messageTexts(), QStringList{question});
    QVERIFY(entries(app).isEmpty());
    // With "Yes" queued the entries are written under the name in Edit3 and Kenner 0, as the
    // "|Beobachtung|0|" check shows.
    app.prompter().answerYes();
    w->Edit3->setText("Beobachtung");
    w->BitBtn2->click();
    QCOMPARE(entries(app).size(), 2);
    QVERIFY(entries(app)[0].contains("|Beobachtung|0|"));
}

void TestActions::progressOfTheWork()
{
    AppFixture app;
    addGarden(app);
    QVERIFY(app.start());
    RecordingProgress progress;
    // The call bypasses the window entirely. With no search in place, all four plants receive an
    // entry.
    const int written =
        enterActionForPlants(app.context(), {"02.06.2024", "Gießen", "1", "abends"}, progress);
    QCOMPARE(written, 4);
    // The maximum is 6 for four plants, and the values run 1 to 6 in order. So there are two
    // reported steps beyond one per plant, and each value is reported exactly once.
    QCOMPARE(progress.maximum(), qint64(6));
    QCOMPARE(progress.values, (QList<qint64>{1, 2, 3, 4, 5, 6}));
    // A date that is no date writes nothing.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, enterActionForPlants(app.context(), {"Juni", "Gießen", "1", ""}, progress));
    QCOMPARE(entries(app).size(), 4);
}

void TestActions::dateLeavingTheField()
{
    AppFixture app;
    addGarden(app);
    QVERIFY(app.start());
    TAktionen *w = openFor(app, "Rose");
    const QString notADate = "Kein richtiges Datum eingetragen!\n\nBitte kontrollieren Sie die Schreibweise! ";
    // Edit1Exit receives the widget that focus moves to. Moving to Edit4 validates the date and
    // copies it unchanged into Edit2; "3.4.2024" is not reformatted.
    w->Edit1->setText("3.4.2024");
    w->Edit1Exit(w->Edit4);
    QCOMPARE(w->Edit2->text(), QStringLiteral("3.4.2024"));
    // An invalid date is reported and Edit2 keeps its last good value.
    w->Edit1->setText("Ostern");
    w->Edit1Exit(w->Edit4);
    QCOMPARE(app.prompter().messageTexts(), QStringList{notADate});
    QCOMPARE(w->Edit2->text(), QStringLiteral("3.4.2024"));
    // Towards "Schliessen" nothing is checked.
    w->Edit1Exit(w->BitBtn3);
    QCOMPARE(app.prompter().messageTexts().size(), 1);
    QCOMPARE(w->Edit2->text(), QStringLiteral("Ostern"));
    // "Start" writes nothing with such a date.
    w->BitBtn2->click();
    QCOMPARE(app.prompter().messageTexts(), (QStringList{notADate, notADate}));
    QVERIFY(entries(app).isEmpty());
}

void TestActions::newAction_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("saved");

    // Columns: the typed number, the name, the messages expected in order, and whether a row with
    // that name ends up in Aktionen.
    QTest::newRow("free number") << "5" << "Schneiden" << QStringList{} << true;
    // Number 1 already belongs to Gießen. The warning appears, yet the new action is still stored.
    QTest::newRow("number taken: warned, saved")
        << "1" << "Umtopfen"
        << QStringList{"Diese Nr. ist schon vorhanden!\n\nEs sind max. 8 Aktionen möglich! Nr. 0 - 7 \n\n Wählen Sie eine andere Nr."}
        << true;
    // Only the first digit is kept, so "36" is stored as Kenner "3", which the final check
    // compares through number.left(1).
    QTest::newRow("two digits cut to one") << "36" << "Ernten" << QStringList{"Nr. nur einstellig möglich!"} << true;
    QTest::newRow("number 9: not saved, nothing said") << "9" << "Neun" << QStringList{} << false;
    QTest::newRow("no number: not saved") << "" << "Ohne" << QStringList{} << false;
    QTest::newRow("no name") << "6" << "" << QStringList{"Eine Bezeichnung für die neue Aktion fehlt!"} << false;
}

void TestActions::newAction()
{
    QFETCH(QString, number);
    QFETCH(QString, name);
    QFETCH(QStringList, messages);
    QFETCH(bool, saved);
    AppFixture app;
    addGarden(app);
    QVERIFY(app.start());
    TAktionen *w = openFor(app, "Rose");
    // BitBtn4 switches between "Neue Aktion anlegen" and "Speichern". While creating, the number
    // field Edit7 is shown and Start is disabled.
    w->BitBtn4->click();
    QCOMPARE(w->editState(), TAktionen::Creating);
    QCOMPARE(w->BitBtn4->text(), QStringLiteral("Speichern"));
    QVERIFY(w->Edit7->isVisible());
    QVERIFY(!w->BitBtn2->isEnabled());
    w->Edit7->setText(number);
    w->Edit5->setText(name);
    w->Edit6->setText("Beschreibung");
    w->BitBtn4->click();
    QCOMPARE(app.prompter().messageTexts(), messages);
    const int stored = count(app, "SELECT count(*) FROM Aktionen WHERE Bezeichnung = ?", {name});
    QCOMPARE(stored, saved ? 1 : 0);
    // A refused entry leaves the window in Creating so the user can correct it. Only a stored
    // action returns the window to Idle.
    QCOMPARE(w->editState(), saved ? TAktionen::Idle : TAktionen::Creating);
    if (!saved)
        return;
    // The stored action becomes the current one. Its name and remark are copied into Edit3 and
    // Edit4, and the button and fields return to their idle form.
    QCOMPARE(w->Edit3->text(), name);
    QCOMPARE(w->Edit4->text(), QStringLiteral("Beschreibung"));
    QCOMPARE(w->BitBtn4->text(), QStringLiteral("Neue Aktion anlegen"));
    QVERIFY(!w->Edit7->isVisible());
    QVERIFY(w->BitBtn2->isEnabled());
    QCOMPARE(app.select("SELECT Kenner FROM Aktionen WHERE Bezeichnung = ?", {name})[0][0].toString(), number.left(1));
}

void TestActions::tooManyActions()
{
    AppFixture app;
    addGarden(app);
    // i runs from 3 to 8 and std::min clamps 8 to 7. That adds six actions, two of them with
    // Kenner 7, and together with Gießen and Düngen the grid shows 8 rows.
    for (int i = 3; i < 9; ++i)
        addAction(app, QString::number(std::min(i, 7)), "Aktion " + QString::number(i));
    QVERIFY(app.start());
    TAktionen *w = openFor(app, "Rose");
    QCOMPARE(w->DBGrid1->model()->rowCount(), 8);
    w->BitBtn4->click();
    // With 8 actions listed, "new action" is refused at once and the window never enters Creating.
    QCOMPARE(app.prompter().messageTexts(), QStringList{"Es sind max. 8 Aktionen möglich"});
    QCOMPARE(w->editState(), TAktionen::Idle);
}

void TestActions::changeAndDeleteActions()
{
    AppFixture app;
    addGarden(app);
    // An old Gießen entry for plant 11 shows later that deleting an action leaves its diary
    // entries in place.
    addEntry(app, 11, {"01.05.2024", "Gießen", "1", "früher"});
    // One care plan each for Kenner 1 and 2, so the deletion can be checked to remove only the
    // deleted action's plan.
    app.exec("INSERT INTO Pflegeplan (Kenner, Abstand, Einheit, Bereich) VALUES ('1', 1, 'Wochen', 'Alle'), "
             "('2', 2, 'Wochen', 'Alle')");
    QVERIFY(app.start());
    TAktionen *w = openFor(app, "Rose");

    // Changing: the number stays; "Schliessen" waits; "Abbrechen" writes nothing.
    w->BitBtn5->click();
    QCOMPARE(w->editState(), TAktionen::Changing);
    QCOMPARE(w->Edit7->text(), QStringLiteral("1"));
    QVERIFY(w->Edit7->isReadOnly());
    QVERIFY(!w->BitBtn3->isEnabled());
    QCOMPARE(w->BitBtn4->text(), QStringLiteral("Änderung speichern"));
    // Clicking the read-only number explains why it cannot be changed, and changes nothing.
    w->Edit7Click();
    QCOMPARE(app.prompter().messageTexts(),
             QStringList{"Die Nr. kann nicht geändert werden!\n\nDies würde alle in der Vergangenheit  \ngespeicherten "
                         "Aktionen falsch zuordnen!"});
    w->Edit6->setText("verworfen");
    // BitBtn6 is "Abbrechen". The typed remark "verworfen" is dropped, so the stored remark is
    // still "gut gießen".
    w->BitBtn6->click();
    QCOMPARE(w->editState(), TAktionen::Idle);
    QVERIFY(w->BitBtn3->isEnabled());
    QCOMPARE(app.select("SELECT Bemerkung FROM Aktionen WHERE Kenner = '1'")[0][0].toString(), QStringLiteral("gut gießen"));

    w->BitBtn5->click();
    w->Edit5->setText("Wässern");
    w->Edit6->setText("morgens");
    // In Changing state BitBtn4 saves the change. The new name and remark become current in Edit3
    // and Edit4.
    w->BitBtn4->click();
    QCOMPARE(w->editState(), TAktionen::Idle);
    QCOMPARE(app.select("SELECT Bezeichnung, Bemerkung FROM Aktionen WHERE Kenner = '1'")[0][1].toString(),
             QStringLiteral("morgens"));
    QCOMPARE(w->Edit3->text(), QStringLiteral("Wässern"));
    QCOMPARE(w->Edit4->text(), QStringLiteral("morgens"));

    // Deleting an action keeps the diary's entries of it.
    app.prompter().clearRecords();
    app.prompter().answerYes();
    // BitBtn1 deletes the current action after the queued "Yes" answers its question.
    w->BitBtn1->click();
    QCOMPARE(app.prompter().messageTexts(),
             QStringList{"Diese Aktion wirklich löschen?\n\nBisherige Eintragungen dieser Aktion im Tagebuch werden nicht gelöscht!"});
    QCOMPARE(count(app, "SELECT count(*) FROM Aktionen WHERE Kenner = '1'"), 0);
    // The old entry still reads "Gießen": the rename to "Wässern" did not rewrite existing diary
    // entries either.
    QCOMPARE(entries(app), QStringList{"11|01.05.2024|2024-05-01 00:00:00|Gießen|1|2024|früher"});
    // Its care plans go with it; the other action's stay.
    QCOMPARE(count(app, "SELECT count(*) FROM Pflegeplan WHERE Kenner = '1'"), 0);
    QCOMPARE(count(app, "SELECT count(*) FROM Pflegeplan WHERE Kenner = '2'"), 1);

    // The observation cannot be deleted.
    app.prompter().clearRecords();
    Table &actions = app.tables().Tab_Aktion;
    actions.setFiltered(false);
    QVERIFY(actions.locate("Kenner", "0"));
    // Only the refusal is shown and no question is asked. The observation's row remains in
    // Aktionen.
    w->BitBtn1->click();
    QCOMPARE(app.prompter().messageTexts(),
             QStringList{"Die Aktion \"Beobachtung\" kann nicht gelöscht werden!\n\nDie Aktion \"Beobachtung\" dient zur "
                         "Anzeige \nder allgemeinen Tagebucheinträge!"});
    QCOMPARE(count(app, "SELECT count(*) FROM Aktionen WHERE Kenner = '0'"), 1);
}

VINDEL_TEST_MAIN(TestActions)
#include "test_actions.moc"
