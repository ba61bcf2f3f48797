// Nothing typed is lost: wherever typed text would be dropped (moving to another plant or contact,
// leaving a page, closing a window or the program) the program asks "Änderungen speichern?" and
// stores, throws away or stays as the user answers.
#include "catalogue/BrowserTestSupport.h"
#include "catalogue/DetailsPage.h"
#include "catalogue/NeuePflanzePage.h"
#include "contacts/KontaktePage.h"
#include "diary/TAktionen.h"
#include "diary/TTagebuchneu.h"
#include "diary/TagebuchPage.h"
#include "lists/TListe.h"
#include "support/TestMain.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace browsertest;

Q_DECLARE_METATYPE(vindel::SaveAnswer)

namespace {

const QString kQuestion = QStringLiteral("Änderungen speichern?");

QString stored(AppFixture &app, const QString &sql, const QVariantList &params = {})
{
    const auto rows = app.select(sql, params);
    return rows.empty() ? QStringLiteral("<none>") : rows.front().front().toString();
}

DetailsPage *openDetails(AppFixture &app)
{
    app.mainWindow()->activatePage(QStringLiteral("TabSheet2"));
    return app.find<DetailsPage>(QStringLiteral("TabSheet2"));
}

void addContacts(AppFixture &app)
{
    app.exec("INSERT INTO Kontakte (Nachname, Vorname) VALUES ('Amsel', 'Anna')");
    app.exec("INSERT INTO Kontakte (Nachname, Vorname) VALUES ('Birke', 'Bernd')");
}

KontaktePage *openContacts(AppFixture &app)
{
    app.mainWindow()->activatePage(QStringLiteral("TabSheet7"));
    return app.find<KontaktePage>(QStringLiteral("TabSheet7"));
}

} // namespace

class TestUnsavedInput : public QObject {
    Q_OBJECT
private slots:
    void detailsNavigatorAsks_data();
    void detailsNavigatorAsks();
    void detailsWithoutTypingMoveOnSilently();
    void leavingDetailsCanBeCancelled();
    void photoShownAgainKeepsTypedTexts();
    void contactGridAsksBeforeAnotherContact_data();
    void contactGridAsksBeforeAnotherContact();
    void closingTheProgramAsks();
    void closingTheProgramCanBeCancelled();
    void entryWindowCloseBox_data();
    void entryWindowCloseBox();
    void actionWindowAsksWhileCreating();
    void listWindowAsksWhileCreating();
};

void TestUnsavedInput::detailsNavigatorAsks_data()
{
    QTest::addColumn<SaveAnswer>("answer");
    QTest::addColumn<QString>("storedText");  // Beschreibung of the first plant afterwards
    QTest::addColumn<QString>("shownPlant");  // the plant on show afterwards
    QTest::addColumn<bool>("stillEditing");
    QTest::newRow("Ja stores, then moves") << SaveAnswer::Save << "getippt" << "Aloe arborescens" << false;
    QTest::newRow("Nein throws away, then moves") << SaveAnswer::Discard << "" << "Aloe arborescens" << false;
    QTest::newRow("Abbrechen stays") << SaveAnswer::Cancel << "" << "Agave americana" << true;
}

// ▶ on the details page while a long text is typed.
void TestUnsavedInput::detailsNavigatorAsks()
{
    QFETCH(SaveAnswer, answer);
    QFETCH(QString, storedText);
    QFETCH(QString, shownPlant);
    QFETCH(bool, stillEditing);
    Catalogue app;
    QVERIFY(app.start());
    DetailsPage *details = openDetails(app);
    QCOMPARE(details->Label52->text(), QStringLiteral("Agave americana"));
    details->BitBtn6->click(); // "Bearbeiten"
    details->Memo3->setPlainText("getippt");
    app.prompter().answerSave(answer);
    details->NavigatorNext->click();

    QCOMPARE(app.prompter().messageTexts(), QStringList{kQuestion});
    QCOMPARE(stored(app, "SELECT Beschreibung FROM Pflanzen WHERE Namen = 'Agave americana'"), storedText);
    QCOMPARE(details->Label52->text(), shownPlant);
    QCOMPARE(details->editing(), stillEditing);
    QCOMPARE(details->Memo3->toPlainText(), stillEditing ? QStringLiteral("getippt") : QString());
}

// Without typing, the navigator moves on in the editing mode and shows the next plant's texts.
void TestUnsavedInput::detailsWithoutTypingMoveOnSilently()
{
    Catalogue app;
    app.exec("UPDATE Pflanzen SET Beschreibung = 'dornig' WHERE Namen = 'Aloe arborescens'");
    QVERIFY(app.start());
    DetailsPage *details = openDetails(app);
    details->BitBtn6->click();
    details->NavigatorNext->click();
    QVERIFY(app.prompter().messages().isEmpty());
    QVERIFY(details->editing());
    QCOMPARE(details->Memo3->toPlainText(), QStringLiteral("dornig"));
    // Typing for this plant and moving on asks again.
    details->Memo3->setPlainText("sehr dornig");
    app.prompter().answerSave(SaveAnswer::Save);
    details->NavigatorPrior->click();
    QCOMPARE(stored(app, "SELECT Beschreibung FROM Pflanzen WHERE Namen = 'Aloe arborescens'"),
             QStringLiteral("sehr dornig"));
}

// Leaving the details page with typed links: "Abbrechen" keeps the page and the text; "Ja" on the
// next try stores it into the plant the text was typed for.
void TestUnsavedInput::leavingDetailsCanBeCancelled()
{
    Catalogue app;
    QVERIFY(app.start());
    DetailsPage *details = openDetails(app);
    details->BitBtn6->click();
    details->Edit54->setText("https://example.org/agave");
    app.prompter().answerSave(SaveAnswer::Cancel);
    app.mainWindow()->activatePage(QStringLiteral("TabSheet1"));
    QCOMPARE(app.mainWindow()->activePageName(), QStringLiteral("TabSheet2"));
    QCOMPARE(details->Edit54->text(), QStringLiteral("https://example.org/agave"));

    app.prompter().answerSave(SaveAnswer::Save);
    app.mainWindow()->activatePage(QStringLiteral("TabSheet1"));
    QCOMPARE(app.mainWindow()->activePageName(), QStringLiteral("TabSheet1"));
    QCOMPARE(stored(app, "SELECT Webseite1 FROM Pflanzen WHERE Namen = 'Agave americana'"),
             QStringLiteral("https://example.org/agave"));
    QVERIFY(!details->editing());
    // Clicking another plant now shows its texts; nothing typed is left to lose.
    QVERIFY(clickRow(mainView(app)->DBGrid1, "Rotklee", 1));
    QCOMPARE(details->Edit54->text(), QString());
    QCOMPARE(app.prompter().messageTexts(), (QStringList{kQuestion, kQuestion}));
}

// The plant shown again (after a photo was loaded, say) keeps what was typed for it.
void TestUnsavedInput::photoShownAgainKeepsTypedTexts()
{
    Catalogue app;
    QVERIFY(app.start());
    DetailsPage *details = openDetails(app);
    details->BitBtn6->click();
    details->Memo4->setPlainText("giessen");
    mainView(app)->Pflanzezeigen();
    QCOMPARE(details->Memo4->toPlainText(), QStringLiteral("giessen"));
    QVERIFY(details->editing());
}

void TestUnsavedInput::contactGridAsksBeforeAnotherContact_data()
{
    QTest::addColumn<SaveAnswer>("answer");
    QTest::addColumn<QString>("storedName"); // Nachname of the first contact afterwards
    QTest::addColumn<QString>("current");    // the contact current afterwards
    QTest::newRow("Ja") << SaveAnswer::Save << "Amselmann" << "Birke";
    QTest::newRow("Nein") << SaveAnswer::Discard << "Amsel" << "Birke";
    QTest::newRow("Abbrechen") << SaveAnswer::Cancel << "Amsel" << "Amselmann";
}

// "Daten ändern" on a contact, a name typed, then a click on another contact in the grid.
void TestUnsavedInput::contactGridAsksBeforeAnotherContact()
{
    QFETCH(SaveAnswer, answer);
    QFETCH(QString, storedName);
    QFETCH(QString, current);
    Catalogue app;
    addContacts(app);
    QVERIFY(app.start());
    KontaktePage *page = openContacts(app);
    QVERIFY(app.activate(app.mainWindow()));
    QCOMPARE(page->field("Nachname")->text(), QStringLiteral("Amsel"));
    page->BitBtn23->click(); // "Daten ändern"
    QVERIFY(!page->Edit26->isEnabled()); // no search under the fields being edited
    page->field("Nachname")->setText("Amselmann");
    app.prompter().answerSave(answer);
    QVERIFY(clickRow(page->DBGrid3, "Birke", 1));

    QCOMPARE(app.prompter().messageTexts(), QStringList{kQuestion});
    QCOMPARE(stored(app, "SELECT Nachname FROM Kontakte WHERE Vorname = 'Anna'"), storedName);
    QCOMPARE(page->field("Nachname")->text(), current);
    QCOMPARE(page->mode() == KontaktePage::Mode::View, answer != SaveAnswer::Cancel);
    // Nothing was written into the other contact.
    QCOMPARE(stored(app, "SELECT Nachname FROM Kontakte WHERE Vorname = 'Bernd'"), QStringLiteral("Birke"));
}

// Closing the program asks for every page with typed text: the plant being edited on the main
// view and the new plant typed on its page.
void TestUnsavedInput::closingTheProgramAsks()
{
    Catalogue app;
    QVERIFY(app.start());
    HauptansichtPage *view = mainView(app);
    app.find<QPushButton>("BitBtn3")->click(); // "Daten ändern"
    view->Edit8->setText("am Zaun");
    auto *newPlant = app.find<NeuePflanzePage>("TabSheet4");
    newPlant->Edit1->setText("Zinnia elegans");

    app.prompter().answerSave(SaveAnswer::Save);    // the main view, on show
    app.prompter().answerSave(SaveAnswer::Discard); // the new plant
    app.mainWindow()->close();
    QVERIFY(app.ended());
    QCOMPARE(app.prompter().messageTexts(MessageKind::SaveQuestion), (QStringList{kQuestion, kQuestion}));
    QCOMPARE(stored(app, "SELECT Bezeichnung FROM Pflanzen WHERE Namen = 'Agave americana'"), QStringLiteral("am Zaun"));
    QCOMPARE(stored(app, "SELECT count(*) FROM Pflanzen WHERE Namen = 'Zinnia elegans'"), QStringLiteral("0"));
}

void TestUnsavedInput::closingTheProgramCanBeCancelled()
{
    Catalogue app;
    QVERIFY(app.start());
    auto *newPlant = app.find<NeuePflanzePage>("TabSheet4");
    newPlant->Edit1->setText("Zinnia elegans");
    app.prompter().answerSave(SaveAnswer::Cancel);
    app.mainWindow()->close();
    QVERIFY(!app.ended());
    QCOMPARE(app.mainWindow()->activePageName(), QStringLiteral("TabSheet4"));
    QCOMPARE(newPlant->Edit1->text(), QStringLiteral("Zinnia elegans"));
}

void TestUnsavedInput::entryWindowCloseBox_data()
{
    QTest::addColumn<SaveAnswer>("answer");
    QTest::addColumn<int>("entries");
    QTest::addColumn<bool>("open");
    QTest::newRow("Ja") << SaveAnswer::Save << 1 << false;
    QTest::newRow("Nein") << SaveAnswer::Discard << 0 << false;
    QTest::newRow("Abbrechen") << SaveAnswer::Cancel << 0 << true;
}

// A diary entry typed, then the window's close box.
void TestUnsavedInput::entryWindowCloseBox()
{
    QFETCH(SaveAnswer, answer);
    QFETCH(int, entries);
    QFETCH(bool, open);
    Catalogue app;
    QVERIFY(app.start());
    app.mainWindow()->activatePage(QStringLiteral("TabSheet3"));
    app.find<TagebuchPage>("TabSheet3")->BitBtn13->click(); // "Neuer Eintrag"
    auto *w = app.find<TTagebuchneu>("TTagebuchneu");
    QVERIFY(w->isVisible());
    w->close(); // nothing typed: no question
    QVERIFY(!w->isVisible());
    QVERIFY(app.prompter().messages().isEmpty());

    app.find<TagebuchPage>("TabSheet3")->BitBtn13->click();
    w->Memo1->setPlainText("gegossen");
    app.prompter().answerSave(answer);
    w->close();
    QCOMPARE(app.prompter().messageTexts(MessageKind::SaveQuestion), QStringList{kQuestion});
    QCOMPARE(stored(app, "SELECT count(*) FROM Historie WHERE Inhalt1 = 'gegossen'").toInt(), entries);
    QCOMPARE(w->isVisible(), open);
    QCOMPARE(app.mainWindow()->isEnabled(), !open);
}

// "Schliessen" of the action window while a new action is typed.
void TestUnsavedInput::actionWindowAsksWhileCreating()
{
    Catalogue app;
    QVERIFY(app.start());
    mainView(app)->BitBtn28->click();
    auto *w = app.find<TAktionen>("TAktionen");
    w->BitBtn4->click(); // "Neue Aktion anlegen"
    w->Edit7->setText("3");
    w->Edit5->setText("Düngen");
    app.prompter().answerSave(SaveAnswer::Cancel);
    w->BitBtn3->click();
    QVERIFY(w->isVisible());
    QCOMPARE(w->Edit5->text(), QStringLiteral("Düngen"));
    app.prompter().answerSave(SaveAnswer::Save);
    w->BitBtn3->click();
    QVERIFY(!w->isVisible());
    QCOMPARE(stored(app, "SELECT Bezeichnung FROM Aktionen WHERE Kenner = '3'"), QStringLiteral("Düngen"));
    QCOMPARE(app.prompter().messageTexts(MessageKind::SaveQuestion), (QStringList{kQuestion, kQuestion}));
}

// "Schliessen" of the list window while a new list is typed.
void TestUnsavedInput::listWindowAsksWhileCreating()
{
    Catalogue app;
    QVERIFY(app.start());
    mainView(app)->findChild<QAction *>("zurLIste")->trigger();
    auto *w = app.find<TListe>("TListe");
    QVERIFY(w->isVisible());
    w->BitBtn2->click(); // "Neue Liste"
    w->Edit2->setText("Balkon");
    app.prompter().answerSave(SaveAnswer::Save);
    w->BitBtn6->click();
    QVERIFY(!w->isVisible());
    QCOMPARE(stored(app, "SELECT Liste FROM Liste WHERE Nr = '1'"), QStringLiteral("Balkon"));
    QCOMPARE(app.prompter().messageTexts(MessageKind::SaveQuestion), QStringList{kQuestion});
}

VINDEL_TEST_MAIN(TestUnsavedInput)
#include "test_unsaved_input.moc"
