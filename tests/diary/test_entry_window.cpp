// The diary entry window: a new entry with its photo, the date check, editing an entry and its
// photo, and a photo that cannot be written.
#include "DiaryTestSupport.h"
#include "diary/TTagebuchneu.h"
#include "photos/PhotoView.h"
#include "photos/Placeholders.h"
#include "support/TestMain.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace diarytest;

namespace {

// Looks the entry window up by its object name. The tests fetch it once and keep using the same
// pointer after the window is closed and opened again, so every opening shows this one instance.
TTagebuchneu *entryWindow(AppFixture &app) { return app.find<TTagebuchneu>("TTagebuchneu"); }

// Rosa canina, Nr 12, with the actions "Beobachtung" (0, from the new database) and "Gießen" (1).
void addRosa(AppFixture &app)
{
    addPlant(app, 3, 12, "Rosa canina");
    addAction(app, "1", "Gießen", "gut gießen");
    // Every Stammdaten row gets the camera folder as its Fotopfad, the same folder that camera()
    // writes its source files into.
    app.exec("UPDATE Stammdaten SET Fotopfad = ?", {cameraFolder(app)});
    app.prompter().setNow(QDateTime(QDate(2024, 6, 1), QTime(9, 30)));
}

// Creates the camera folder if needed, writes the bytes under the given name and returns the full
// path. loadPhoto can then hand that path to the file dialog.
QString camera(AppFixture &app, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(cameraFolder(app));
    writeFile(cameraFolder(app) + name, bytes);
    return cameraFolder(app) + name;
}

QByteArray bitmapBytes()
{
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// "Foto laden/ändern" with the file the user picks.
void loadPhoto(AppFixture &app, const QString &path)
{
    // The file is queued before the action fires, because the prompter answers the dialog that the
    // trigger opens. In the other order the dialog would find nothing queued.
    app.prompter().queueFile(path);
    entryWindow(app)->Fotoladen1->trigger();
}

// One Historie row read back as text, its fields in the order of the SELECT's first eight columns.
struct Stored {
    QString date, sortDate, action, number, year, text, photo, photoMark;
};

// ORDER BY ID gives the rows in the order they were stored, so rows[0] is the first entry added or
// saved.
std::vector<Stored> stored(AppFixture &app)
{
    std::vector<Stored> rows;
    for (const auto &r : app.select("SELECT Datum, SortDatum, Aktion, Aktionkenner, Jahr, Inhalt1, Bild, Bildda, "
                                    "PflanzenID FROM Historie ORDER BY ID"))
        rows.push_back({r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString(),
                        r[5].toString(), r[6].toString(), r[7].toString()});
    return rows;
}

} // namespace

// Each slot builds its own AppFixture, so no database or window state carries over from one test
// to the next.
class TestEntryWindow : public QObject {
    Q_OBJECT
private slots:
    void newEntriesWithAndWithoutPhoto();
    void dateCheck_data();
    void dateCheck();
    void withoutActionsAnEntryIsAnObservation();
    void editKeepsOrReplacesThePhoto();
    void deletePhoto();
    void photoThatCannotBeWrittenLeavesNoEntry();
    void cancelStoresNothing();
    void datePicker();
};

void TestEntryWindow::newEntriesWithAndWithoutPhoto()
{
    AppFixture app;
    addRosa(app);
    const QByteArray jpeg = jpegBytes(Qt::red);
    const QString source = camera(app, "rose.jpg", jpeg);
    QVERIFY(app.start());
    TagebuchPage *page = openDiary(app);
    TTagebuchneu *w = entryWindow(app);

    // BitBtn13 opens the window for a new entry and disables the main window while it is open.
    page->BitBtn13->click();
    QVERIFY(w->isVisible());
    QVERIFY(!app.mainWindow()->isEnabled());
    QCOMPARE(w->Heading->text(), QStringLiteral("Neuer Tagebucheintrag"));
    QCOMPARE(w->Edit1->text(), QStringLiteral("01.06.2024"));
    QCOMPARE(w->ComboBox1->count(), 2);
    QCOMPARE(w->ComboBox1->currentText(), QStringLiteral("Beobachtung")); // number 0 comes first
    QVERIFY(!w->ComboBox1->isEditable());
    QCOMPARE(app.tables().Tab_Pflanzen_test.tag, 1); // the catalogue holds still meanwhile

    w->Edit1->setText("15.03.2012");
    w->ComboBox1->setCurrentText("Gießen");
    w->Memo1->setPlainText("Erste Blüte");
    loadPhoto(app, source);
    QVERIFY(w->photoChosen());
    QCOMPARE(w->Image1->state(), SlotState::Photo);
    // BitBtn2 saves. It stores the row, copies the photo, confirms with one message and closes the
    // window.
    w->BitBtn2->click();

    QCOMPARE(app.prompter().messageTexts(), QStringList{"Für diese Pflanze wurde ins Tagebuch eingetragen "});
    QVERIFY(!w->isVisible());
    QVERIFY(app.mainWindow()->isEnabled());
    QCOMPARE(app.tables().Tab_Pflanzen_test.tag, 0);
    std::vector<Stored> rows = stored(app);
    QCOMPARE(rows.size(), size_t(1));
    const QString name = "1 Nr 12 Historie Rosa canina.JPG";
    QCOMPARE(rows[0].date, QStringLiteral("15.03.2012"));
    // SortDatum is the typed "15.03.2012" turned into "2012-03-15 00:00:00", so entries sort by
    // date even though Datum stays as typed.
    QCOMPARE(rows[0].sortDate, QStringLiteral("2012-03-15 00:00:00"));
    QCOMPARE(rows[0].action, QStringLiteral("Gießen"));
    QCOMPARE(rows[0].number, QStringLiteral("1"));
    QCOMPARE(rows[0].year, QStringLiteral("2012")); // the entry's year, not the year it was written
    QCOMPARE(rows[0].photo, name);
    QCOMPARE(rows[0].photoMark, QStringLiteral("Bild vorhanden"));
    QCOMPARE(readFile(photoFolder(app) + name), jpeg); // byte for byte
    QCOMPARE(app.select("SELECT Letzte FROM Stammdaten")[0][0].toString(), QStringLiteral("2024-06-01 09:30:00"));
    QCOMPARE(app.mainWindow()->activePageName(), QStringLiteral("TabSheet3"));
    QCOMPARE(column(page, DiaryGrid::TextColumn), QStringList{"Erste Blüte"});

    // The next new entry starts with that date and an empty text, and stores no photo.
    page->BitBtn13->click();
    // After a saved new entry, the next new entry opens with that entry's date, not with the
    // clock's date.
    QCOMPARE(w->Edit1->text(), QStringLiteral("15.03.2012"));
    QCOMPARE(w->Memo1->toPlainText(), QString());
    QCOMPARE(w->Image1->state(), SlotState::Empty);
    QVERIFY(!w->photoChosen());
    w->Memo1->setPlainText("Zweite");
    w->BitBtn2->click();
    rows = stored(app);
    QCOMPARE(rows.size(), size_t(2));
    QCOMPARE(rows[1].photo, QString());
    QCOMPARE(rows[1].action, QStringLiteral("Beobachtung"));
    QCOMPARE(rows[1].number, QStringLiteral("0"));
    // Only the first entry's photo is in the folder, so saving without a chosen photo copies
    // nothing.
    QCOMPARE(QDir(photoFolder(app)).entryList(QDir::Files), QStringList{name});
}

void TestEntryWindow::dateCheck_data()
{
    QTest::addColumn<QString>("date");
    // Hook for the question the save asks about a date it cannot read. The answer is queued before
    // the click, and -1 queues nothing.
    QTest::addColumn<int>("answer"); // -1: not asked, 0: No, 1: Yes
    QTest::addColumn<bool>("storedEntry");
    QTest::addColumn<QString>("sortDate");
    QTest::addColumn<QString>("year");

    QTest::newRow("short date") << "15.03.2012" << -1 << true << "2012-03-15 00:00:00" << "2012";
    QTest::newRow("without leading zeros") << "1.5.2012" << -1 << true << "2012-05-01 00:00:00" << "2012";
    // "Frühjahr 2012" is not a date. With Yes the entry is stored with an empty SortDatum, and its
    // year comes from the fixed clock (2024), not from the text.
    QTest::newRow("no date, stored anyway") << "Frühjahr 2012" << 1 << true << "" << "2024";
    QTest::newRow("no date, to be corrected") << "Frühjahr 2012" << 0 << false << "" << "";
    // An impossible day is treated like text: the question is asked and SortDatum stays empty.
    QTest::newRow("31st of February") << "31.02.2012" << 1 << true << "" << "2024";
}

void TestEntryWindow::dateCheck()
{
    QFETCH(QString, date);
    QFETCH(int, answer);
    QFETCH(bool, storedEntry);
    QFETCH(QString, sortDate);
    QFETCH(QString, year);
    AppFixture app;
    addRosa(app);
    QVERIFY(app.start());
    openDiary(app)->BitBtn13->click();
    TTagebuchneu *w = entryWindow(app);
    w->Edit1->setText(date);
    if (answer == 1)
        app.prompter().answerYes();
    else if (answer == 0)
        app.prompter().answerNo();
    w->BitBtn2->click();

    const QString question = "Es ist kein vollsständiges oder richtiges Datum eingetragen\n\nDie Sortierung im Tagebuch "
                             "ist dann nicht korrekt.\n\nWollen Sie trotzdem speichern?";
    // The confirmation appears exactly in the rows that queued an answer, so a readable date is
    // saved without a question.
    QCOMPARE(app.prompter().messageTexts(MessageKind::Confirmation).contains(question), answer != -1);
    const std::vector<Stored> rows = stored(app);
    QCOMPARE(rows.size(), size_t(storedEntry ? 1 : 0));
    // A No answer keeps the window open for correcting the date, and nothing is stored.
    QCOMPARE(w->isVisible(), !storedEntry);
    if (!storedEntry) {
        // Nothing pending either: a later save of a good date stores one entry.
        w->Edit1->setText("16.03.2012");
        w->BitBtn2->click();
        QCOMPARE(stored(app).size(), size_t(1));
        return;
    }
    QCOMPARE(rows[0].date, date); // kept as written
    QCOMPARE(rows[0].sortDate, sortDate);
    QCOMPARE(rows[0].year, year);
}

void TestEntryWindow::withoutActionsAnEntryIsAnObservation()
{
    AppFixture app;
    addRosa(app);
    QVERIFY(app.start());
    // Start-up puts the observation back when it is missing; it goes afterwards.
    app.exec("DELETE FROM Aktionen");
    app.tables().Tab_Aktion.refresh();
    openDiary(app)->BitBtn13->click();
    TTagebuchneu *w = entryWindow(app);
    QCOMPARE(w->ComboBox1->count(), 0);
    // Even with no actions to choose from, the save stores "Beobachtung" with number "0".
    w->BitBtn2->click();
    const std::vector<Stored> rows = stored(app);
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows[0].action, QStringLiteral("Beobachtung"));
    QCOMPARE(rows[0].number, QStringLiteral("0"));
}

void TestEntryWindow::editKeepsOrReplacesThePhoto()
{
    AppFixture app;
    addRosa(app);
    const QString old = "1 Nr 12 Historie Rosa canina.JPG";
    writeFile(photoFolder(app) + old, jpegBytes(Qt::red));
    addEntry(app, 12, {"01.05.2024", "Gießen", "1", "vorher", old});
    addEntry(app, 12, {"01.04.2024", "Beobachtung", "0", "anderer Eintrag"});
    const QString bitmap = camera(app, "neu.BMP", bitmapBytes());
    QVERIFY(app.start());
    TagebuchPage *page = openDiary(app);
    TTagebuchneu *w = entryWindow(app);

    // Selects the entry with text "vorher", as the checks after BitBtn27 show. BitBtn27 then opens
    // the edit mode of the same window.
    clickCell(page, 1, DiaryGrid::TextColumn);
    page->BitBtn27->click();
    QCOMPARE(w->Heading->text(), QStringLiteral("Tagebucheintrag bearbeiten"));
    QCOMPARE(w->Edit1->text(), QStringLiteral("01.05.2024"));
    QCOMPARE(w->Memo1->toPlainText(), QStringLiteral("vorher"));
    QCOMPARE(w->ComboBox1->currentText(), QStringLiteral("Gießen"));
    QVERIFY(w->ComboBox1->isEditable());
    QCOMPARE(w->Image1->state(), SlotState::Photo);
    QCOMPARE(app.state().CurrentPhotoPath, photoFolder(app) + old);

    // Without a new photo, the stored one stays.
    w->Memo1->setPlainText("nachher");
    w->ComboBox1->setEditText("Beobachtung");
    w->BitBtn2->click();
    std::vector<Stored> rows = stored(app);
    QCOMPARE(rows[0].text, QStringLiteral("nachher"));
    QCOMPARE(rows[0].number, QStringLiteral("0"));
    QCOMPARE(rows[0].photo, old);
    QVERIFY(QFile::exists(photoFolder(app) + old));
    QCOMPARE(w->Edit1->text(), QString()); // an edit leaves no date for the next entry
    QCOMPARE(rows[1].text, QStringLiteral("anderer Eintrag"));

    // A bitmap replaces it under the bitmap's name; the old file goes.
    clickCell(page, 1, DiaryGrid::TextColumn);
    page->BitBtn27->click();
    loadPhoto(app, bitmap);
    w->BitBtn2->click();
    rows = stored(app);
    // The name keeps its plant part but takes the new file's type. The old .JPG is deleted, so one
    // photo file per entry remains.
    QCOMPARE(rows[0].photo, QStringLiteral("1 Nr 12 Historie Rosa canina.bmp"));
    QVERIFY(QFile::exists(photoFolder(app) + rows[0].photo));
    QVERIFY(!QFile::exists(photoFolder(app) + old));
    QCOMPARE(QImage(photoFolder(app) + rows[0].photo).pixelColor(5, 5), QColor(Qt::green));
}

void TestEntryWindow::deletePhoto()
{
    AppFixture app;
    addRosa(app);
    const QString photo = "1 Nr 12 Historie Rosa canina.JPG";
    writeFile(photoFolder(app) + photo, jpegBytes(Qt::red));
    addEntry(app, 12, {"01.05.2024", "Gießen", "1", "mit Foto", photo});
    QVERIFY(app.start());
    TagebuchPage *page = openDiary(app);
    TTagebuchneu *w = entryWindow(app);
    // With no row clicked, BitBtn27 edits the only entry.
    page->BitBtn27->click();
    // A click on the photo opens the popup menu and updates which of its actions are enabled.
    // Hiding the menu keeps the test from waiting on it.
    w->Image1Click(QPoint(0, 0));
    w->PopupMenu1->hide();
    QVERIFY(w->Fotoanzeigen1->isEnabled());
    QVERIFY(w->Fotolschen1->isEnabled());

    app.prompter().answerNo();
    w->Fotolschen1->trigger();
    QVERIFY(QFile::exists(photoFolder(app) + photo));
    app.prompter().answerYes();
    w->Fotolschen1->trigger();
    QCOMPARE(app.prompter().messageTexts().last(), QStringLiteral("Wollen Sie das Bild wirklich Löschen?"));
    QVERIFY(!QFile::exists(photoFolder(app) + photo));
    QCOMPARE(stored(app)[0].photo, QString()); // stored at once
    QCOMPARE(w->Image1->state(), SlotState::Empty);
    w->Image1Click(QPoint(0, 0));
    w->PopupMenu1->hide();
    // With the slot empty, deleting is no longer offered.
    QVERIFY(!w->Fotolschen1->isEnabled());
    w->BitBtn3->click();
}

// The photo folder cannot be written: the entry is not stored either, the window stays open.
void TestEntryWindow::photoThatCannotBeWrittenLeavesNoEntry()
{
    AppFixture app;
    addRosa(app);
    // A file named "blockiert" sits where the photo folder would be, so "blockiert/" cannot be
    // created or written.
    writeFile(app.programDir() + "blockiert", "eine Datei, kein Ordner");
    app.exec("UPDATE Stammdaten SET Speicherpfad = ?", {app.programDir() + "blockiert/"});
    const QString source = camera(app, "rose.jpg", jpegBytes(Qt::red));
    QVERIFY(app.start());
    openDiary(app)->BitBtn13->click();
    TTagebuchneu *w = entryWindow(app);
    loadPhoto(app, source);
    w->BitBtn2->click();
    QCOMPARE(app.prompter().messageTexts(MessageKind::Error).size(), 1);
    QVERIFY(app.prompter().messageTexts(MessageKind::Error)[0].startsWith("Das Foto kann nicht im Fotoordner"));
    QCOMPARE(count(app, "SELECT count(*) FROM Historie"), 0);
    // The table the window works on has no row either, so a failed photo copy leaves nothing
    // behind in the database or in memory.
    QCOMPARE(app.tables().Tab_Historie.recordCount(), 0);
    QVERIFY(w->isVisible());
    // Letzte is only set by a successful save, so it stays NULL here.
    QVERIFY(app.select("SELECT Letzte FROM Stammdaten")[0][0].isNull());
    // Cancelling leaves the catalogue as it was.
    w->BitBtn3->click();
    QVERIFY(!w->isVisible());
    QCOMPARE(app.tables().Tab_Pflanzen_test.tag, 0);
    QCOMPARE(count(app, "SELECT count(*) FROM Historie"), 0);
}

void TestEntryWindow::cancelStoresNothing()
{
    AppFixture app;
    addRosa(app);
    const QString source = camera(app, "rose.jpg", jpegBytes(Qt::red));
    QVERIFY(app.start());
    openDiary(app)->BitBtn13->click();
    TTagebuchneu *w = entryWindow(app);
    w->Memo1->setPlainText("verworfen");
    loadPhoto(app, source);
    // The close box is "Abbrechen", once the typed text is given up.
    app.prompter().answerSave(SaveAnswer::Discard);
    w->close();
    QCOMPARE(app.prompter().messageTexts().last(), QStringLiteral("Änderungen speichern?"));
    QVERIFY(!w->isVisible());
    QVERIFY(app.mainWindow()->isEnabled());
    QCOMPARE(count(app, "SELECT count(*) FROM Historie"), 0);
    // The chosen photo is copied only on save, so cancelling leaves the photo folder empty.
    QVERIFY(QDir(photoFolder(app)).entryList(QDir::Files).isEmpty());
    QCOMPARE(app.tables().Tab_Pflanzen_test.tag, 0);
}

void TestEntryWindow::datePicker()
{
    AppFixture app;
    addRosa(app);
    QVERIFY(app.start());
    openDiary(app)->BitBtn13->click();
    TTagebuchneu *w = entryWindow(app);
    // Image11 opens the date picker. It starts on the clock's date with Monday as the first
    // weekday.
    w->Image11->click();
    QVERIFY(w->MonthCalendar2->isVisible());
    QCOMPARE(w->MonthCalendar2->selectedDate(), QDate(2024, 6, 1));
    QCOMPARE(w->MonthCalendar2->firstDayOfWeek(), Qt::Monday);
    w->MonthCalendar2->setSelectedDate(QDate(2024, 5, 7));
    // setSelectedDate does not emit activated, so the signal is emitted by hand to stand in for
    // the user picking the day.
    emit w->MonthCalendar2->activated(QDate(2024, 5, 7));
    // The picked day is written as dd.MM.yyyy and the picker closes.
    QCOMPARE(w->Edit1->text(), QStringLiteral("07.05.2024"));
    QVERIFY(!w->MonthCalendar2->isVisible());
    // Esc hides the picker, wherever the focus is.
    w->Image11->click();
    // The window must be active for the key press to arrive. Focus in Memo1 shows that Esc works
    // even when the picker does not have focus.
    QVERIFY(app.activate(w));
    w->Memo1->setFocus();
    QTest::keyClick(w->Memo1, Qt::Key_Escape);
    QVERIFY(!w->MonthCalendar2->isVisible());
    QCOMPARE(w->Edit1->text(), QStringLiteral("07.05.2024"));
    w->BitBtn3->click();
}

VINDEL_TEST_MAIN(TestEntryWindow)
#include "test_entry_window.moc"
