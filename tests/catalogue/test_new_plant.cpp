// The page "Neue Pflanze anlegen", driven the way a person uses it: the proposed number and its
// check, the composed name and the name check, the date pickers, saving, cancelling and leaving.
#include "app/Tag.h"
#include "catalogue/NameCheck.h"
#include "catalogue/NeuePflanzePage.h"
#include "support/AppFixture.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace vindel;
using namespace vindel::test;

namespace {

// Inserts through bound parameters, with Familie always 'Rosa' and Stauden as the default
// category; every caller adds plants before app.start(), so the page reads them at startup.
void addPlant(AppFixture &app, int nr, const QString &name, const QString &category = QStringLiteral("Stauden"))
{
    app.exec("INSERT INTO Pflanzen (Nr, Namen, Kategorie, Familie) VALUES (?, ?, ?, 'Rosa')", {nr, name, category});
}

// Activating the page runs its showing logic, such as the proposed number; the tests keep the
// first pointer across later calls, so they rely on the same page coming back each time.
NeuePflanzePage *openPage(AppFixture &app)
{
    app.mainWindow()->activatePage(QStringLiteral("TabSheet4"));
    return app.mainWindow()->neuePflanze();
}

// Types character by character, as the keyboard does (letters beyond ASCII too).
void typeInto(QWidget *field, const QString &text)
{
    // The key code is Key_unknown, so only the event's text decides what is inserted; umlauts and
    // other non-ASCII letters go through the same way as ASCII.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

void retype(QLineEdit *field, const QString &text)
{
    // clear() is itself a change, so the field passes through the empty text before the new text
    // is typed.
    field->clear();
    typeInto(field, text);
}

int count(AppFixture &app, const QString &sql, const QVariantList &params = {})
{
    // Takes the first column of the first row as an int; it needs a query that returns at least
    // one row, which COUNT(*) does.
    return app.select(sql, params).front().front().toInt();
}

} // namespace

class TestNewPlant : public QObject {
    Q_OBJECT
private slots:
    void proposedNumber_data();
    void proposedNumber();
    void numberCheck_data();
    void numberCheck();
    void numbersThatAreStored_data();
    void numbersThatAreStored();
    void composedName();
    void nameCheck_data();
    void nameCheck();
    void nameCheckInTheMiddleKeepsTheRest();
    void savingStoresEveryFieldAndKeepsCategoryAndHabitat();
    void emptyNumberOnSaving();
    void cancelEmptiesTheForm();
    void leavingThePage();
    void datePickers();
    void catalogueFilterSurvives();
    void plantBoxFollowsTheListAfterSaving();
};

// The proposal is the highest stored number plus one, or 1 without plants: {7, 1, 2} gives 8, and
// {-5} gives -4, not 1.
void TestNewPlant::proposedNumber_data()
{
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("no plants") << QList<int>{} << "1";
    QTest::newRow("1, 2, 7") << QList<int>{7, 1, 2} << "8";
    QTest::newRow("negative only") << QList<int>{-5} << "-4";
}

void TestNewPlant::proposedNumber()
{
    QFETCH(QList<int>, numbers);
    QFETCH(QString, proposed);
    AppFixture app;
    for (int nr : numbers)
        addPlant(app, nr, QStringLiteral("Pflanze %1").arg(nr));
    QVERIFY(app.start());
    NeuePflanzePage *page = openPage(app);
    QCOMPARE(page->Edit35->text(), proposed);
    // The trailing blank is part of the label's text.
    QCOMPARE(page->Label119->text(), QStringLiteral("Diese Nummer ist möglich "));
    QVERIFY(page->Label118->isHidden());
    QCOMPARE(app.state().NextPlantNr, proposed.toInt());
    // No name yet: nothing to save.
    QVERIFY(!page->BitBtn1->isEnabled());

    // Each showing proposes afresh, overwriting what was typed.
    retype(page->Edit35, QStringLiteral("99"));
    app.mainWindow()->activatePage(QStringLiteral("TabSheet1"));
    openPage(app);
    QCOMPARE(page->Edit35->text(), proposed);
}

// Rows give the typed number, the status text, the owner of a taken number (empty when Label118 is
// hidden) and whether saving is enabled. A taken 7 warns but still allows saving; letters forbid
// it; an empty number has its own message yet leaves saving enabled.
void TestNewPlant::numberCheck_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("owner"); // empty: the name label is hidden
    QTest::addColumn<bool>("saveEnabled");
    QTest::newRow("taken") << "7" << "Diese Nummer besteht bereits für: " << "Rosa alba" << true;
    QTest::newRow("free") << "8" << "Diese Nummer ist möglich " << "" << true;
    QTest::newRow("zero") << "0" << "Diese Nummer ist möglich " << "" << true;
    QTest::newRow("minus five") << "-5" << "Diese Nummer ist möglich " << "" << true;
    QTest::newRow("minus one") << "-1" << "Die Pflanzennummer muß aus Zahlen bestehen!" << "" << false;
    QTest::newRow("letters") << "12x" << "Die Pflanzennummer muß aus Zahlen bestehen!" << "" << false;
    QTest::newRow("empty") << "" << "Die Pflanzennummer muß eingetragen sein!" << "" << true;
}

void TestNewPlant::numberCheck()
{
    QFETCH(QString, typed);
    QFETCH(QString, status);
    QFETCH(QString, owner);
    QFETCH(bool, saveEnabled);
    AppFixture app;
    // The owner's category differs from the default Stauden, so the number check looks at plants
    // of other categories too.
    addPlant(app, 7, QStringLiteral("Rosa alba"), QStringLiteral("Bäume"));
    addPlant(app, 3, QStringLiteral("Iris"));
    QVERIFY(app.start());
    NeuePflanzePage *page = openPage(app);
    // A name is typed first so that only the number decides whether saving is enabled.
    typeInto(page->Edit1, QStringLiteral("Neue Pflanze"));
    retype(page->Edit35, typed);
    QCOMPARE(page->Label119->text(), status);
    QVERIFY(page->Label119->isVisible());
    QCOMPARE(page->Label118->isVisible(), !owner.isEmpty());
    if (!owner.isEmpty())
        QCOMPARE(page->Label118->text(), owner);
    QCOMPARE(page->BitBtn1->isEnabled(), saveEnabled);
    // Every status is shown through the labels, none through a message box.
    QVERIFY(app.prompter().messages().isEmpty());
}

void TestNewPlant::numbersThatAreStored_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("plantsWithIt");
    // Example: 7 is already stored, so after saving two plants carry Nr 7.
    QTest::newRow("taken number warns and still saves") << "7" << 2;
    QTest::newRow("zero") << "0" << 1;
    QTest::newRow("minus five") << "-5" << 1;
}

void TestNewPlant::numbersThatAreStored()
{
    QFETCH(QString, typed);
    QFETCH(int, plantsWithIt);
    AppFixture app;
    addPlant(app, 7, QStringLiteral("Rosa alba"));
    QVERIFY(app.start());
    NeuePflanzePage *page = openPage(app);
    typeInto(page->Edit1, QStringLiteral("Iris sibirica"));
    retype(page->Edit35, typed);
    QVERIFY(page->BitBtn1->isEnabled());
    page->BitBtn1->click();
    // Saving raises exactly one message, the confirmation of the save.
    QCOMPARE(app.prompter().messageTexts(), QStringList{QStringLiteral("Daten wurden gespeichert")});
    QCOMPARE(count(app, "SELECT COUNT(*) FROM Pflanzen WHERE Nr = ?", {typed.toInt()}), plantsWithIt);
    // The second query proves that the new row itself carries the typed number.
    QCOMPARE(count(app, "SELECT COUNT(*) FROM Pflanzen WHERE Namen = 'Iris sibirica' AND Nr = ?", {typed.toInt()}), 1);
}

void TestNewPlant::composedName()
{
    AppFixture app;
    QVERIFY(app.start());
    NeuePflanzePage *page = openPage(app);
    // The composed name puts a blank after each part, empty parts included: "Rosa " from the genus
    // alone and "Rosa canina " with the species; a non-empty name enables saving.
    typeInto(page->ComboBox16->lineEdit(), QStringLiteral("Rosa"));
    QCOMPARE(page->Edit1->text(), QStringLiteral("Rosa "));
    QVERIFY(page->BitBtn1->isEnabled());
    typeInto(page->Edit31, QStringLiteral("canina"));
    QCOMPARE(page->Edit1->text(), QStringLiteral("Rosa canina "));
    typeInto(page->Edit45, QStringLiteral("alba"));
    QCOMPARE(page->Edit1->text(), QStringLiteral("Rosa canina alba"));
    // The name stays editable until one of the parts changes again.
    typeInto(page->Edit1, QStringLiteral(" rot"));
    QCOMPARE(page->Edit1->text(), QStringLiteral("Rosa canina alba rot"));
    // The field number recomposes as the variant does, and is not part of the name.
    typeInto(page->Edit48, QStringLiteral("F-12"));
    QCOMPARE(page->Edit1->text(), QStringLiteral("Rosa canina alba"));
    QVERIFY(app.prompter().messages().isEmpty());
}

// Kept is the typed text minus the refused characters: umlauts, ß, comma, full stop and blank
// stay, while é, apostrophe, asterisk and slash go.
void TestNewPlant::nameCheck_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("rejected");
    QTest::newRow("accented letter") << QStringLiteral("Renée") << QStringLiteral("Rene") << true;
    QTest::newRow("apostrophe") << QStringLiteral("d'Or") << QStringLiteral("dOr") << true;
    QTest::newRow("asterisk at the end") << QStringLiteral("canina*") << QStringLiteral("canina") << true;
    QTest::newRow("umlaut") << QStringLiteral("Blütenmöhre") << QStringLiteral("Blütenmöhre") << false;
    QTest::newRow("sharp s") << QStringLiteral("Großblume") << QStringLiteral("Großblume") << false;
    QTest::newRow("comma and full stop") << QStringLiteral("var., ssp.") << QStringLiteral("var., ssp.") << false;
    QTest::newRow("slash") << QStringLiteral("a/b") << QStringLiteral("ab") << true;
}

void TestNewPlant::nameCheck()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(bool, rejected);
    // Each field gets a fresh app so that messages from one run do not mix with the other's.
    for (const char *fieldName : {"Edit31", "Edit45"}) {
        AppFixture app;
        QVERIFY(app.start());
        NeuePflanzePage *page = openPage(app);
        auto *field = page->findChild<QLineEdit *>(QLatin1String(fieldName));
        typeInto(page->ComboBox16->lineEdit(), QStringLiteral("Rosa"));
        typeInto(field, typed);
        QVERIFY2(field->text() == kept, fieldName);
        // One message for each refused character typed.
        const int refused = int(typed.size() - kept.size());
        QCOMPARE(app.prompter().messageTexts(), QStringList(refused, NameCheck::invalidNameMessage()));
        // NameValid reads "ja" after the check, whether characters were refused or not.
        QCOMPARE(app.state().NameValid, QStringLiteral("ja"));
        // The composed name carries only the kept text.
        QVERIFY(page->Edit1->text().contains(kept));
        QCOMPARE(rejected, refused > 0);
    }
}

void TestNewPlant::nameCheckInTheMiddleKeepsTheRest()
{
    AppFixture app;
    QVERIFY(app.start());
    NeuePflanzePage *page = openPage(app);
    typeInto(page->Edit31, QStringLiteral("canina"));
    // The refused "?" is typed at position 3; the text stays "canina" and the cursor stays at 3,
    // so the "x" typed next lands there and gives "canxina".
    page->Edit31->setCursorPosition(3);
    typeInto(page->Edit31, QStringLiteral("?"));
    QCOMPARE(page->Edit31->text(), QStringLiteral("canina"));
    QCOMPARE(page->Edit31->cursorPosition(), 3);
    QCOMPARE(app.prompter().messageTexts(), QStringList{NameCheck::invalidNameMessage()});
    typeInto(page->Edit31, QStringLiteral("x"));
    QCOMPARE(page->Edit31->text(), QStringLiteral("canxina"));

    // A pasted text loses every refused character at once, with one message.
    app.prompter().clearRecords();
    // Setting the whole text at once acts like a paste: "a<b>c|d" loses three characters but
    // raises only one message.
    page->Edit45->setText(QStringLiteral("a<b>c|d"));
    QCOMPARE(page->Edit45->text(), QStringLiteral("abcd"));
    QCOMPARE(app.prompter().messages().size(), 1);
    // The genus is empty, so the composed name starts with a blank: " canxina abcd".
    QCOMPARE(page->Edit1->text(), QStringLiteral(" canxina abcd"));
}

void TestNewPlant::savingStoresEveryFieldAndKeepsCategoryAndHabitat()
{
    AppFixture app;
    // The Stauden row makes it the default category; plant 4 makes 5 the proposed number, and the
    // fixed time is the one Letzte must hold.
    app.exec("INSERT INTO Kategorien (Namen) VALUES ('Stauden')");
    addPlant(app, 4, QStringLiteral("Iris"));
    app.prompter().setNow(QDateTime(QDate(2024, 6, 3), QTime(14, 25, 10)));
    QVERIFY(app.start());
    NeuePflanzePage *page = openPage(app);
    QCOMPARE(page->ComboBox1->currentText(), QStringLiteral("Stauden"));
    QCOMPARE(page->Edit35->text(), QStringLiteral("5"));

    typeInto(page->ComboBox16->lineEdit(), QStringLiteral("Rosa"));
    typeInto(page->Edit31, QStringLiteral("canina"));
    typeInto(page->Edit45, QStringLiteral("alba"));
    page->ComboBox19->setEditText(QStringLiteral("Waldrand"));
    page->Edit37->setText(QStringLiteral("Hundsrose"));
    page->Edit3->setText(QStringLiteral("am Zaun"));
    page->ComboBox13->setEditText(QStringLiteral("Gärtnerei"));
    page->Edit28->setText(QStringLiteral("lehmig"));
    page->Edit29->setText(QStringLiteral("wenig"));
    page->Memo2->setPlainText(QStringLiteral("Wildrose\nmit Hagebutten"));
    page->Edit5->setText(QStringLiteral("4,50 €"));
    page->Edit48->setText(QStringLiteral("F-12"));
    page->Edit2->setText(QStringLiteral("01.04.2024"));
    page->Edit6->setText(QStringLiteral("Juni"));
    page->Edit7->setText(QStringLiteral("3 l"));
    page->Edit32->setText(QStringLiteral("15.05.2024"));
    page->ComboBox14->setEditText(QStringLiteral("Beet"));
    page->ComboBox15->setEditText(QStringLiteral("Garage"));
    QCOMPARE(page->Edit1->text(), QStringLiteral("Rosa canina alba"));
    page->BitBtn1->click();

    QCOMPARE(app.prompter().messageTexts(), QStringList{QStringLiteral("Daten wurden gespeichert")});
    const auto rows = app.select(
        "SELECT Nr, Kategorie, Namen, Bezeichnung, Herkunft, Vorkommen, Beschreibung, Kaufpreis, Töpfe, Aussaat, "
        "Blüte, Boden, Düngung, Sommer, Winter, Bestand, Familie, Art, Variante, Mundart, Feldnummer, ID, "
        "Bild1, Bild7, FotoListe, Nummeriert, Webseite1 FROM Pflanzen WHERE Nr = 5");
    QCOMPARE(rows.size(), size_t(1));
    // In column order: Edit3 to Bezeichnung, ComboBox13 to Herkunft, ComboBox19 to Vorkommen,
    // Memo2 to Beschreibung, Edit5 to Kaufpreis, Edit7 to Töpfe, Edit2 to Aussaat, Edit6 to Blüte,
    // Edit28 to Boden, Edit29 to Düngung, ComboBox14 to Sommer, ComboBox15 to Winter, Edit32 to
    // Bestand, then genus, species and variant, Edit37 to Mundart and Edit48 to Feldnummer.
    const QStringList expected{"5",         "Stauden", "Rosa canina alba", "am Zaun", "Gärtnerei",
                               "Waldrand",  "Wildrose\nmit Hagebutten", "4,50 €", "3 l", "01.04.2024",
                               "Juni",      "lehmig",  "wenig",  "Beet",  "Garage", "15.05.2024",
                               "Rosa",      "canina",  "alba",   "Hundsrose", "F-12"};
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(rows[0][size_t(i)].toString(), expected[i]);
    // Index 21 is ID; the columns from Bild1 on have no field on the form and must stay empty.
    for (size_t i = 22; i < rows[0].size(); ++i)
        QVERIFY(rows[0][i].toString().isEmpty());
    // After saving, the state and the plant table's cursor both stand on the new row.
    QCOMPARE(app.state().CurrentPlantId, rows[0][21].toInt());
    QCOMPARE(app.state().CurrentPlantNr, 5);
    QCOMPARE(app.state().CurrentPlantNrText, QStringLiteral("5"));
    QCOMPARE(app.tables().Tab_Pflanzen_test.integer("ID"), rows[0][21].toLongLong());
    // Letzte stores the fixed time as yyyy-MM-dd HH:mm:ss text.
    QCOMPARE(app.select("SELECT Letzte FROM Stammdaten")[0][0].toString(), QStringLiteral("2024-06-03 14:25:10"));

    // Kept for the next plant: category and habitat; everything else is empty, the name too.
    QCOMPARE(page->ComboBox1->currentText(), QStringLiteral("Stauden"));
    QCOMPARE(page->ComboBox19->currentText(), QStringLiteral("Waldrand"));
    for (QLineEdit *e : {page->Edit1, page->Edit31, page->Edit45, page->Edit37, page->Edit3, page->Edit28,
                         page->Edit29, page->Edit5, page->Edit48, page->Edit2, page->Edit6, page->Edit7, page->Edit32})
        QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
    for (QComboBox *b : {page->ComboBox16, page->ComboBox13, page->ComboBox14, page->ComboBox15})
        QVERIFY2(b->currentText().isEmpty(), qPrintable(b->objectName()));
    QVERIFY(page->Memo2->toPlainText().isEmpty());
    QVERIFY(!page->BitBtn1->isEnabled());
    // With 5 now stored, the next proposal is 6.
    QCOMPARE(page->Edit35->text(), QStringLiteral("6"));
    QCOMPARE(page->Label119->text(), QStringLiteral("Diese Nummer ist möglich "));
}

void TestNewPlant::emptyNumberOnSaving()
{
    AppFixture app;
    QVERIFY(app.start());
    NeuePflanzePage *page = openPage(app);
    typeInto(page->Edit1, QStringLiteral("Iris"));
    page->Edit35->clear();
    QVERIFY(page->BitBtn1->isEnabled());
    page->BitBtn1->click();
    // Saving with an empty number raises only this message, stores no row and keeps the form as it
    // was.
    QCOMPARE(app.prompter().messageTexts(), QStringList{QStringLiteral("Pflanzen Nummer ist leer")});
    QCOMPARE(count(app, "SELECT COUNT(*) FROM Pflanzen"), 0);
    QCOMPARE(page->Edit1->text(), QStringLiteral("Iris"));
}

void TestNewPlant::cancelEmptiesTheForm()
{
    AppFixture app;
    addPlant(app, 2, QStringLiteral("Iris"));
    app.exec("INSERT INTO Kategorien (Namen) VALUES ('Stauden')");
    QVERIFY(app.start());
    NeuePflanzePage *page = openPage(app);
    typeInto(page->ComboBox16->lineEdit(), QStringLiteral("Rosa"));
    typeInto(page->Edit31, QStringLiteral("canina"));
    page->ComboBox19->setEditText(QStringLiteral("Waldrand"));
    page->Memo2->setPlainText(QStringLiteral("Text"));
    retype(page->Edit35, QStringLiteral("40"));
    // Cancelling empties the habitat as well, unlike saving, but keeps the category and proposes
    // the number again: 3, since Iris holds 2.
    page->BitBtn2->click();
    for (QLineEdit *e : {page->Edit1, page->Edit31})
        QVERIFY(e->text().isEmpty());
    QVERIFY(page->ComboBox16->currentText().isEmpty());
    QVERIFY(page->ComboBox19->currentText().isEmpty());
    QVERIFY(page->Memo2->toPlainText().isEmpty());
    QCOMPARE(page->ComboBox1->currentText(), QStringLiteral("Stauden"));
    QCOMPARE(page->Edit35->text(), QStringLiteral("3"));
    QVERIFY(!page->BitBtn1->isEnabled());
    QCOMPARE(count(app, "SELECT COUNT(*) FROM Pflanzen"), 1);
    QVERIFY(app.prompter().messages().isEmpty());
}

void TestNewPlant::leavingThePage()
{
    AppFixture app;
    QVERIFY(app.start());
    NeuePflanzePage *page = openPage(app);

    // An empty name asks nothing.
    app.mainWindow()->activatePage(QStringLiteral("TabSheet1"));
    QVERIFY(app.prompter().messages().isEmpty());

    // Yes keeps the input for the next visit.
    openPage(app);
    typeInto(page->Edit31, QStringLiteral("canina"));
    page->ComboBox13->setEditText(QStringLiteral("Markt"));
    // The queued answer is consumed by the confirmation that leaving the page raises.
    app.prompter().answerYes();
    app.mainWindow()->activatePage(QStringLiteral("TabSheet1"));
    QCOMPARE(app.prompter().messages().size(), 1);
    QCOMPARE(app.prompter().messages()[0].kind, MessageKind::Confirmation);
    QCOMPARE(app.prompter().messages()[0].text,
             QStringLiteral("Sie haben für eine neue Pflanze Daten eingegeben und noch nicht gespeichert. \n\n"
                            "Sollen diese erhalten bleiben?"));
    openPage(app);
    QCOMPARE(page->Edit31->text(), QStringLiteral("canina"));
    // Genus and variant are empty, hence the blanks on both sides of " canina ".
    QCOMPARE(page->Edit1->text(), QStringLiteral(" canina "));

    // No empties it.
    app.prompter().answerNo();
    app.mainWindow()->activatePage(QStringLiteral("TabSheet1"));
    QVERIFY(page->Edit31->text().isEmpty());
    QVERIFY(page->Edit1->text().isEmpty());
    QVERIFY(page->ComboBox13->currentText().isEmpty());
    // No question went unanswered and no queued answer is left, so each leave asked exactly once.
    QVERIFY(app.prompter().unanswered().isEmpty());
    QCOMPARE(app.prompter().pendingAnswers(), 0);
}

void TestNewPlant::datePickers()
{
    AppFixture app;
    app.prompter().setToday(QDate(2024, 5, 17));
    QVERIFY(app.start());
    NeuePflanzePage *page = openPage(app);
    // One calendar serves three fields; the tag picks the target: 1 writes Edit2, 2 writes Edit6
    // and 3 writes Edit32.
    QCalendarWidget *calendar = page->MonthCalendar1;

    page->Image3->click();
    QVERIFY(calendar->isVisible());
    QCOMPARE(Tag::of(calendar), 2);
    QCOMPARE(calendar->selectedDate(), QDate(2024, 5, 17));
    calendar->setSelectedDate(QDate(2024, 7, 1));
    emit calendar->activated(calendar->selectedDate());
    QCOMPARE(page->Edit6->text(), QStringLiteral("01.07.2024"));
    QVERIFY(page->Edit2->text().isEmpty());
    QVERIFY(page->Edit32->text().isEmpty());
    QVERIFY(calendar->isHidden());
    QCOMPARE(Tag::of(calendar), 0);

    page->Image16->click();
    QCOMPARE(Tag::of(calendar), 3);
    emit calendar->activated(calendar->selectedDate());
    QCOMPARE(page->Edit32->text(), QStringLiteral("17.05.2024"));

    // The heading opens the sowing-date picker as its icon does.
    QTest::mouseClick(page->Label29, Qt::LeftButton);
    QVERIFY(calendar->isVisible());
    QCOMPARE(Tag::of(calendar), 1);
    emit calendar->activated(calendar->selectedDate());
    QCOMPARE(page->Edit2->text(), QStringLiteral("17.05.2024"));
    QCOMPARE(page->Edit6->text(), QStringLiteral("01.07.2024"));

    // Each picker opens right under its own field, in line with it, leaving that field and the
    // fields beside it free.
    const std::pair<QToolButton *, QLineEdit *> pickers[] = {{page->Image5, page->Edit2}, {page->Image3, page->Edit6},
                                                             {page->Image16, page->Edit32}};
    for (const auto &[icon, field] : pickers) {
        icon->click();
        // Posted layout requests are delivered first, so the geometries are final before they are
        // measured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(calendar->isVisible());
        const QRect at = calendar->geometry();
        QCOMPARE(at.left(), field->geometry().left());
        // The picker lies fully above or fully below its field, with their left edges in line.
        QVERIFY2(at.top() > field->geometry().bottom() || at.bottom() < field->geometry().top(), qPrintable(field->objectName()));
        // No visible line edit in the same row as the field may overlap the picker.
        for (QLineEdit *other : page->findChildren<QLineEdit *>())
            if (other->isVisible() && other->geometry().top() == field->geometry().top())
                QVERIFY2(!at.intersects(other->geometry()), qPrintable(other->objectName()));
        // Each activation also closes the picker before the next icon opens it.
        emit calendar->activated(calendar->selectedDate());
    }
    // Left for another field, the picker closes and writes nowhere.
    page->Edit2->clear();
    page->Image5->click();
    QVERIFY(calendar->isVisible());
    // Moving the focus hides the picker and sets its tag back to 0, so the activation below has no
    // field to write.
    page->Edit7->setFocus();
    QVERIFY(calendar->isHidden());
    QCOMPARE(Tag::of(calendar), 0);
    emit calendar->activated(QDate(2030, 1, 1));
    QVERIFY(page->Edit2->text().isEmpty());
    QVERIFY(page->Edit7->text().isEmpty());
}

// The page switches the plant filter off to see all plants; what the catalogue had stays.
void TestNewPlant::catalogueFilterSurvives()
{
    AppFixture app;
    addPlant(app, 1, QStringLiteral("Iris"), QStringLiteral("Stauden"));
    addPlant(app, 2, QStringLiteral("Eiche"), QStringLiteral("Bäume"));
    QVERIFY(app.start());
    Table &plants = app.tables().Tab_Pflanzen_test;
    // Both passes leave the catalogue's filter string in place; the first keeps filtering off and
    // the second keeps it on.
    for (bool filtered : {false, true}) {
        plants.setFilter(QStringLiteral("(Kategorie LIKE 'Stauden')"));
        plants.setFiltered(filtered);
        const int visible = plants.recordCount();
        NeuePflanzePage *page = openPage(app);
        typeInto(page->Edit1, QStringLiteral("Neue"));
        retype(page->Edit35, QStringLiteral("2"));
        // Eiche, of another category, is reported as the owner of number 2, so the check looks
        // past the filter.
        QCOMPARE(page->Label118->text(), QStringLiteral("Eiche"));
        page->BitBtn1->click();
        QCOMPARE(plants.filtered(), filtered);
        // Unfiltered, the new plant adds one record; filtered, the count stays as it was.
        QCOMPARE(plants.recordCount(), visible + (filtered ? 0 : 1));
        // The form is empty after saving, so leaving the page raises no question before the next
        // pass.
        app.mainWindow()->activatePage(QStringLiteral("TabSheet1"));
    }
}

// A new plant that the catalogue's filter leaves out cannot be the list's current plant; the
// plant box then shows the plant the list stands on, never another one.
void TestNewPlant::plantBoxFollowsTheListAfterSaving()
{
    AppFixture app;
    app.exec("INSERT INTO Kategorien (Namen) VALUES ('Stauden')");
    addPlant(app, 1, QStringLiteral("Iris"), QStringLiteral("Stauden"));
    addPlant(app, 2, QStringLiteral("Eiche"), QStringLiteral("Bäume"));
    QVERIFY(app.start());
    Table &plants = app.tables().Tab_Pflanzen_test;
    plants.setFilter(QStringLiteral("(Kategorie LIKE 'Stauden')"));
    plants.setFiltered(true);
    NeuePflanzePage *page = openPage(app);
    // Bäume lies outside the Stauden filter, so the new plant cannot become the list's current
    // row.
    page->ComboBox1->setEditText(QStringLiteral("Bäume"));
    typeInto(page->Edit1, QStringLiteral("Buche"));
    page->BitBtn1->click();
    QCOMPARE(count(app, "SELECT COUNT(*) FROM Pflanzen WHERE Namen = 'Buche' AND Kategorie = 'Bäume'"), 1);
    // The name box belongs to the browser page, so it is found by object name from the main
    // window.
    auto *nameField = app.mainWindow()->findChild<QLineEdit *>(QStringLiteral("Edit15"));
    QCOMPARE(plants.text("Namen"), QStringLiteral("Iris"));
    QCOMPARE(nameField->text(), QStringLiteral("Iris"));
    // The current plant id follows the row the list stands on, Iris, not the new Buche.
    QCOMPARE(app.state().CurrentPlantId, int(plants.integer("ID")));

    // Within the filter the new plant is the current one.
    page->ComboBox1->setEditText(QStringLiteral("Stauden"));
    typeInto(page->Edit1, QStringLiteral("Aster"));
    page->BitBtn1->click();
    QCOMPARE(plants.text("Namen"), QStringLiteral("Aster"));
    QCOMPARE(nameField->text(), QStringLiteral("Aster"));
}

VINDEL_TEST_MAIN(TestNewPlant)
#include "test_new_plant.moc"
