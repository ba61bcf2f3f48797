// The backup from the settings page and from the reminder on closing, its questions and its
// failures, the snapshot of the open database, and the restore of a backup folder.
#include "BackupTestSupport.h"
#include "settings/DataBackup.h"
#include "settings/StammdatenPage.h"
#include "support/AppFixture.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <sys/stat.h>

using namespace vindel;
using namespace vindel::test;
using namespace backuptest;


// Each slot builds its own AppFixture and Setup, so nothing carries over from one test to the
// next. Database changes made with exec between prepare and start are in place before the program
// first reads its settings.
class TestBackup : public QObject {
    Q_OBJECT
private slots:
    void backupWithPhotosTwiceOnOneDay();
    void unchangedPhotosAreNotCopiedAgain();
    void withoutPhotos();
    void missingTarget();
    void failedCopiesAreReported_data();
    void failedCopiesAreReported();
    void snapshotHoldsWhatTheProgramWrote();
    void onlyPlainFilesAreCopiedAndEveryNameIs();
    void unavailablePhotoFolderIsReported();
    void typedTargetIsTaken();
    void reminderRules_data();
    void reminderRules();
    void reminderOnClosing_data();
    void reminderOnClosing();
    void restore();
    void restoreRefusesADamagedBackup();
};

// On the first run the only question is the photo one, and the single queued yes answers it. The
// day folder then gets the database with both plants, a program copy of equal size and all 20
// photos. The date is stored and shown, and the progress bar is hidden again when the run ends.
void TestBackup::backupWithPhotosTwiceOnOneDay()
{
    AppFixture app;
    Setup s;
    prepare(app, s);
    QVERIFY(app.start());
    StammdatenPage *page = settingsPage(app);
    // Only the bare file name is kept, because the copy sits under that name directly in the day
    // folder.
    const QString program = QFileInfo(DataBackup::programFile()).fileName();
    app.prompter().answerYes();
    page->BitBtn37->click();
    QCOMPARE(app.prompter().messageTexts(),
             (QStringList{"Alle 20 Fotos auch kopieren?", "Datensicherung erfolgreich abgeschlossen!!"}));
    const QString folder = dayFolder(s);
    QCOMPARE(rowsIn(folder + "Pflanzen.mdb", "Pflanzen"), 2);
    QVERIFY(QFileInfo(folder + program).isFile());
    QCOMPARE(QFileInfo(folder + program).size(), QFileInfo(DataBackup::programFile()).size());
    QCOMPARE(QDir(folder + "Fotos").entryList(QDir::Files).size(), 20);
    // One photo is read back in full, so a copy with the right name but wrong content fails here
    // and not just in the count.
    QCOMPARE(readFile(folder + "Fotos/foto3.JPG"), QByteArray(203, 'j'));
    QCOMPARE(storedBackupDate(app), QStringLiteral("08.12.2026"));
    QCOMPARE(page->Label138->text(), QStringLiteral("08.12.2026"));
    QVERIFY(!page->ProgressBar1->isVisible());

    // The second backup of the day asks about each copy; No keeps them and still stamps the date.
    app.exec("UPDATE Stammdaten SET Letztesicherung = '01.12.2026'");
    // The open table is refreshed so that the program sees the change made by direct SQL and not
    // the value it loaded at start.
    app.tables().Tab_Stammdaten.refresh();
    app.prompter().clearRecords();
    // The three queued no answers go to the two overwrite questions and the photo question. The
    // notice about an existing backup takes no answer, and the success message ends the list.
    app.prompter().answerNo(3);
    page->BitBtn37->click();
    QCOMPARE(app.prompter().messageTexts(),
             (QStringList{"Für dieses Datum ist eine Datensicherung schon vorhanden!",
                          "Datei Pflanzen.mdb ist schon vorhanden, soll sie aktualisiert werden?",
                          "Datei " + program + " ist schon vorhanden, soll sie aktualisiert werden?",
                          "Alle 20 Fotos auch kopieren?", "Datensicherung erfolgreich abgeschlossen!!"}));
    // Declining every copy still counts as a backup of the day, so the date is stamped again.
    QCOMPARE(storedBackupDate(app), QStringLiteral("08.12.2026"));
    QCOMPARE(rowsIn(folder + "Pflanzen.mdb", "Pflanzen"), 2);
}

// A photo whose copy has its size and time is left alone; a changed one is copied again.
void TestBackup::unchangedPhotosAreNotCopiedAgain()
{
    AppFixture app;
    Setup s;
    prepare(app, s);
    QVERIFY(app.start());
    StammdatenPage *page = settingsPage(app);
    app.prompter().answerYes();
    page->BitBtn37->click();
    const QString copy = dayFolder(s) + "Fotos/bild1.bmp";
    // The time is read before the bytes are changed, so that it can be put back once the write has
    // moved it.
    const QDateTime stamp = QFileInfo(copy).lastModified();
    {
        // Same size and time, other bytes: only a copy made again would bring the original back.
        QFile f(copy);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // ReadWrite does not truncate, so these bytes overwrite the file in place and its length
        // stays the original's when that is at least 101.
        f.write(QByteArray(101, 'x'));
        f.flush();
        // The flush comes first, so that no buffered write lands after the time is set and moves
        // it again.
        f.setFileTime(stamp, QFileDevice::FileModificationTime);
    }
    // A size of 300 bytes makes foto1 differ from its copy, so it must be copied again.
    writeFile(s.photoDir + "foto1.JPG", QByteArray(300, 'n'));
    // The second run asks the same three questions as the second run in the test above: the two
    // overwrite questions and the photo question.
    app.prompter().answerYes(3);
    page->BitBtn37->click();
    QCOMPARE(app.prompter().unanswered(), QStringList{});
    // The altered bytes survive, which proves that bild1 was skipped because its size and time
    // matched.
    QCOMPARE(readFile(copy), QByteArray(101, 'x'));
    QCOMPARE(readFile(dayFolder(s) + "Fotos/foto1.JPG"), QByteArray(300, 'n'));
}

void TestBackup::withoutPhotos()
{
    AppFixture app;
    Setup s;
    // With "n" as the third argument of prepare, no photo question is asked, the success message
    // is the only one, and no Fotos folder is made.
    prepare(app, s, "n");
    QVERIFY(app.start());
    settingsPage(app)->BitBtn37->click();
    QCOMPARE(app.prompter().messageTexts(), QStringList{"Datensicherung erfolgreich abgeschlossen!!"});
    QVERIFY(QFileInfo(dayFolder(s) + "Pflanzen.mdb").isFile());
    QVERIFY(!QFileInfo::exists(dayFolder(s) + "Fotos"));
}

void TestBackup::missingTarget()
{
    AppFixture app;
    Setup s;
    prepare(app, s);
    // The target points to a folder that was never created inside the temporary target, so the
    // drive or folder counts as unavailable.
    app.exec("UPDATE Stammdaten SET Sicherungspfad = ?", {s.target.path() + "/abgezogener Stick/"});
    QVERIFY(app.start());
    settingsPage(app)->BitBtn37->click();
    const QStringList errors = app.prompter().messageTexts(MessageKind::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors[0].startsWith("Das ausgewählte Laufwerk oder Verzeichnis ist nicht verfügbar!"));
    QVERIFY(errors[0].endsWith("Datensicherung kann nicht durchgeführt werden!!!"));
    QCOMPARE(storedBackupDate(app), QString());
    // The target stays completely empty, so not even the day folder is made before the check
    // fails.
    QCOMPARE(QDir(s.target.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
}

// What stands in the way of a copy: the error says what failed, and the date is not stamped.
void TestBackup::failedCopiesAreReported_data()
{
    QTest::addColumn<QString>("inTheWay");
    QTest::addColumn<QString>("reported");
    QTest::newRow("database") << "Pflanzen.mdb" << "Die Datenbank konnte nicht gesichert werden";
    // All 20 photos fail because a plain file stands where the Fotos folder has to be made.
    QTest::newRow("photos") << "Fotos" << "20 von 20 Fotos konnten nicht kopiert werden";
}

void TestBackup::failedCopiesAreReported()
{
    QFETCH(QString, inTheWay);
    QFETCH(QString, reported);
    AppFixture app;
    Setup s;
    prepare(app, s);
    QVERIFY(app.start());
    // A folder where the database copy goes, or a file where the photo folder goes.
    QDir().mkpath(dayFolder(s));
    // For the database row, a folder with an entry in it takes the database file's name, so the
    // copy cannot be written there.
    if (inTheWay == "Pflanzen.mdb")
        QDir().mkpath(dayFolder(s) + inTheWay + "/belegt");
    else
        writeFile(dayFolder(s) + inTheWay, "kein Ordner");
    // Queued yes answers let any question the run asks go on to the copy, so the failure comes
    // from the obstacle and not from a declined question.
    app.prompter().answerYes(3);
    settingsPage(app)->BitBtn37->click();
    const QStringList errors = app.prompter().messageTexts(MessageKind::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].startsWith("Die Datensicherung ist nicht vollständig!"), qPrintable(errors[0]));
    QVERIFY2(errors[0].contains(reported), qPrintable(errors[0]));
    QVERIFY(errors[0].endsWith("Das Datum der letzten Datensicherung wurde nicht geändert."));
    QVERIFY(!app.prompter().messageTexts().contains("Datensicherung erfolgreich abgeschlossen!!"));
    QCOMPARE(storedBackupDate(app), QString());
    // No half-written file is left beside the copies.
    QCOMPARE(QDir(dayFolder(s)).entryList(QDir::Hidden | QDir::Files).filter(".teil"), QStringList{});
}

// The program's last writes sit in its journal; the copy has them, is sound and stands alone.
void TestBackup::snapshotHoldsWhatTheProgramWrote()
{
    AppFixture app;
    Setup s;
    prepare(app, s, "n");
    QVERIFY(app.start());
    // The insert goes through the program's own connection, so it stays in the write-ahead log.
    // The next line checks that the log is not empty.
    app.tables().db.exec("INSERT INTO Pflanzen (ID, Nr, Namen) VALUES (3, 3, 'Iris')");
    QVERIFY(QFileInfo(app.databasePath() + "-wal").size() > 0);
    settingsPage(app)->BitBtn37->click();
    const QString copy = dayFolder(s) + "Pflanzen.mdb";
    // Three rows are the two plants from prepare plus the one inserted above, so the copy includes
    // what had only reached the log.
    QCOMPARE(rowsIn(copy, "Pflanzen"), 3);
    // No log file sits beside the copy, so the copy opens on its own without one.
    QVERIFY(!QFileInfo::exists(copy + "-wal"));
    QVERIFY(!QFileInfo::exists(dayFolder(s) + ".Pflanzen.mdb.teil"));
}

// The photo folder holds links (to a system file, a pipe, an endless device), a folder, a name of
// an old Windows copy and a hidden name: every plain file is copied by its very name, the rest is
// named and left alone, and nothing waits for ever or fills the disk.
void TestBackup::onlyPlainFilesAreCopiedAndEveryNameIs()
{
    AppFixture app;
    Setup s;
    prepare(app, s);
    QTemporaryDir outside;
    // The pipe lives in a separate temporary folder, so the photo folder holds only a link to it.
    // Reading the pipe would block.
    QVERIFY(::mkfifo(QFile::encodeName(outside.filePath("rohr")).constData(), 0600) == 0);
    QFile::link("/etc/passwd", s.photoDir + "passwd.jpg");
    QFile::link(outside.filePath("rohr"), s.photoDir + "pipe.jpg");
    QFile::link("/dev/zero", s.photoDir + "zero.jpg");
    QDir().mkpath(s.photoDir + "Unterordner");
    // writeRawFile sets the name as raw bytes, so the check can see whether the copy keeps those
    // exact bytes.
    writeRawFile(s.photoDir, "Bl\xfcte.jpg", "latin1");
    writeRawFile(s.photoDir, ".versteckt.jpg", "hidden");
    QVERIFY(app.start());
    app.prompter().answerYes();
    settingsPage(app)->BitBtn37->click();

    QCOMPARE(app.prompter().messageTexts(MessageKind::Error), QStringList{});
    const QString result = app.prompter().messageTexts().last();
    // An error message would mean a skipped link stopped the backup. Instead the success text is
    // followed by the list of entries that were not copied.
    QVERIFY2(result.startsWith("Datensicherung erfolgreich abgeschlossen!!\n\nNicht kopiert"), qPrintable(result));
    for (const char *name : {"passwd.jpg", "pipe.jpg", "zero.jpg", "Unterordner"})
        QVERIFY2(result.contains(QLatin1String(name)), name);
    const QString copies = dayFolder(s) + "Fotos";
    const QList<QByteArray> names = rawNamesIn(copies);
    // 22 entries are the 20 photos plus the raw-named and hidden files. The three links and the
    // subfolder are not among them.
    QCOMPARE(names.size(), 22);
    QVERIFY(names.contains("Bl\xfcte.jpg") && names.contains(".versteckt.jpg"));
    QCOMPARE(readRawFile(copies, "Bl\xfcte.jpg"), QByteArray("latin1"));
    QCOMPARE(readRawFile(copies, ".versteckt.jpg"), QByteArray("hidden"));
    // The skipped entries are only listed, so the date is stamped as for a complete backup.
    QCOMPARE(storedBackupDate(app), QStringLiteral("08.12.2026"));
}

// Photos are to be backed up, but their folder is gone (a stick not plugged in): said, not stamped.
void TestBackup::unavailablePhotoFolderIsReported()
{
    AppFixture app;
    Setup s;
    prepare(app, s);
    // The photo path points under the program folder to a place that was never created.
    app.exec("UPDATE Stammdaten SET Speicherpfad = ?", {app.programDir() + "Stick/Fotos/"});
    QVERIFY(app.start());
    settingsPage(app)->BitBtn37->click();
    const QStringList errors = app.prompter().messageTexts(MessageKind::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains("Stick/Fotos/ ist nicht verfügbar; die Fotos wurden nicht gesichert."), qPrintable(errors[0]));
    QVERIFY(!app.prompter().messageTexts().contains("Datensicherung erfolgreich abgeschlossen!!"));
    QCOMPARE(storedBackupDate(app), QString());
}

// A target typed into the field (not chosen with "Pfad suchen") is taken like a chosen one when it
// exists; a folder that does not exist is said so, and the stored target stays.
void TestBackup::typedTargetIsTaken()
{
    AppFixture app;
    Setup s;
    prepare(app, s, "n");
    QTemporaryDir typed;
    QVERIFY(app.start());
    StammdatenPage *page = settingsPage(app);
    // A typed path that does not exist is refused before any copying.
    page->Edit50->setText(typed.path() + "/gibt-es-nicht");
    page->BitBtn37->click();
    QCOMPARE(app.prompter().messageTexts().first(),
             "Den Ordner „" + typed.path() + "/gibt-es-nicht“ gibt es nicht. Bitte wählen Sie einen vorhandenen "
             "Ordner, zum Beispiel mit „Pfad suchen“.");
    // After the refusal the field shows the stored target again, with its trailing slash.
    QCOMPARE(page->Edit50->text(), s.target.path() + "/");

    app.prompter().clearRecords();
    page->Edit50->setText(typed.path());
    app.prompter().answerYes(); // "Den Pfad ... wirklich speichern?"
    page->BitBtn37->click();
    QCOMPARE(app.prompter().messageTexts().mid(0, 2),
             (QStringList{"Den Pfad für die Datensicherung wirklich speichern?", "Sicherungspfad wurden geändert"}));
    // The typed path is stored with a slash added, in the same form as a path chosen with the
    // button.
    QCOMPARE(app.select("SELECT Sicherungspfad FROM Stammdaten")[0][0].toString(), typed.path() + "/");
    QCOMPARE(page->Edit50->text(), typed.path() + "/");
    // The backup goes into the day folder under the newly typed path, not the previous target.
    QVERIFY(QFileInfo(typed.path() + "/Datensicherung Tessaro 08.12.2026/Pflanzen.mdb").isFile());
    QCOMPARE(app.prompter().messageTexts().last(), QStringLiteral("Datensicherung erfolgreich abgeschlossen!!"));
}

void TestBackup::reminderRules_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<bool>("due");
    // The first two rows differ only by one day of the last backup. That pins the boundary: the
    // older date is due and the interval day itself is not.
    QTest::newRow("older than the interval") << true << 21 << "16.11.2026" << true << true;
    QTest::newRow("exactly the interval") << true << 21 << "17.11.2026" << true << false;
    QTest::newRow("recent") << true << 21 << "01.12.2026" << true << false;
    // An empty date counts as never backed up, so a reminder is due.
    QTest::newRow("never") << true << 21 << "" << true << true;
    // A date that cannot be read is treated like no date at all.
    QTest::newRow("unreadable date") << true << 21 << "irgendwann" << true << true;
    // When the reminder is switched off, nothing is due, not even with no backup ever made.
    QTest::newRow("switched off") << false << 21 << "" << true << false;
    // A missing target suppresses the reminder even though no backup was ever made.
    QTest::newRow("target missing") << true << 21 << "" << false << false;
    // With an interval of one day, a backup older than that is due.
    QTest::newRow("one day") << true << 1 << "06.12.2026" << true << true;
}

void TestBackup::reminderRules()
{
    QFETCH(bool, on);
    QFETCH(int, days);
    QFETCH(QString, last);
    QFETCH(bool, targetExists);
    QFETCH(bool, due);
    DataBackup::Reminder r;
    r.on = on;
    r.days = days;
    r.lastBackup = last;
    // due is checked directly with the fixed test day and the target flag, without starting the
    // program.
    QCOMPARE(r.due(kToday, targetExists), due);
}

// On closing, the stored settings decide; the settings page need not have been opened.
void TestBackup::reminderOnClosing_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No: nothing copied") << false;
    QTest::newRow("Yes: the backup runs") << true;
}

void TestBackup::reminderOnClosing()
{
    QFETCH(bool, yes);
    AppFixture app;
    Setup s;
    prepare(app, s, "n");
    // An old date is set before start, so the stored settings alone decide on closing.
    app.exec("UPDATE Stammdaten SET Letztesicherung = '01.11.2026'");
    QVERIFY(app.start());
    if (yes)
        app.prompter().answerYes();
    else
        app.prompter().answerNo();
    // Closing the main window asks the reminder question. The queued answer decides whether the
    // backup runs before the program ends.
    app.mainWindow()->close();
    QVERIFY(app.ended());
    QCOMPARE(app.prompter().messageTexts(MessageKind::WarningQuestion),
             QStringList{"Letzet Datensicherung ist vom 01.11.2026\n\nDamit älter als 21 Tage!\n\nSoll eine "
                         "Datensicherung automatisch durchgeführt werden!"});
    QCOMPARE(QFileInfo(dayFolder(s) + "Pflanzen.mdb").isFile(), yes);
    // Only a yes stamps the new date. A no leaves the old date in the database.
    QCOMPARE(storedBackupDate(app), yes ? QStringLiteral("08.12.2026") : QStringLiteral("01.11.2026"));
}

// The present data is kept first, then the backup's database and photos come back and the
// catalogue shows them.
void TestBackup::restore()
{
    AppFixture app;
    Setup s;
    prepare(app, s);
    QVERIFY(app.start());
    StammdatenPage *page = settingsPage(app);
    app.prompter().answerYes();
    // A backup made first gives the restore a complete day folder to read from.
    page->BitBtn37->click();
    // Later: a plant deleted, a photo overwritten, the day moves on.
    app.tables().db.exec("DELETE FROM Pflanzen WHERE ID = 2");
    writeFile(s.photoDir + "foto2.JPG", "später");
    app.tables().Tab_Pflanzen_test.refresh();
    // setNow fixes the clock that names the safety folder, so its name can be predicted below.
    app.prompter().setNow(QDateTime(QDate(2026, 12, 9), QTime(10, 30, 5)));
    app.prompter().clearRecords();

    // queueFolder answers the folder picker, and the queued yes answers the confirmation question.
    app.prompter().queueFolder(dayFolder(s));
    app.prompter().answerYes();
    page->RestoreButton->click();
    const QStringList shown = app.prompter().messageTexts();
    QVERIFY2(shown.size() >= 2, qPrintable(shown.join('|')));
    // The counts in the question come from the backup folder, not from the present data: 2 plants
    // and 20 photos.
    QCOMPARE(shown[0], QStringLiteral("Datensicherung vom 08.12.2026 zurückspielen?\n\nSie enthält 2 Pflanzen, 0 "
                                      "Tagebucheinträge und 20 Fotos.\n\nDie jetzigen Daten werden vorher in einem "
                                      "eigenen Ordner gesichert und dann ersetzt."));
    QVERIFY2(shown.last().startsWith("Die Datensicherung vom 08.12.2026 wurde zurückgespielt."), qPrintable(shown.last()));
    QCOMPARE(app.select("SELECT COUNT(*) FROM Pflanzen")[0][0].toInt(), 2);
    // The open plant table shows the restored rows without a restart.
    QCOMPARE(app.tables().Tab_Pflanzen_test.recordCount(), 2);
    QCOMPARE(readFile(s.photoDir + "foto2.JPG"), QByteArray(202, 'j'));
    // The safety folder's name carries the date and time from setNow, with dots between hours,
    // minutes and seconds.
    const QString kept = s.target.path() + "/Datensicherung Tessaro vor dem Zurückspielen 09.12.2026 10.30.05/";
    // One plant is the state after the deletion, so the present data was saved before it was
    // replaced.
    QCOMPARE(rowsIn(kept + "Pflanzen.mdb", "Pflanzen"), 1);
    QCOMPARE(readFile(kept + "Fotos/foto2.JPG"), QByteArray("später"));
}

void TestBackup::restoreRefusesADamagedBackup()
{
    AppFixture app;
    Setup s;
    prepare(app, s);
    QVERIFY(app.start());
    const QString folder = s.target.path() + "/Datensicherung Tessaro 01.12.2026/";
    QByteArray damaged = readFile(app.databasePath());
    QVERIFY(!damaged.isEmpty());
    // The first 16 bytes are the header that SQLite checks, so the copy is no longer recognised as
    // a database.
    damaged.replace(0, 16, QByteArray(16, 'X'));
    QDir().mkpath(folder);
    writeFile(folder + "Pflanzen.mdb", damaged);
    app.prompter().queueFolder(folder);
    settingsPage(app)->RestoreButton->click();
    const QStringList errors = app.prompter().messageTexts(MessageKind::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors[0].startsWith("Diese Datensicherung kann nicht zurückgespielt werden."));
    QVERIFY(errors[0].endsWith("Es wurde nichts verändert."));
    // No confirmation is asked: the backup is checked before the user is asked to confirm.
    QCOMPARE(app.prompter().messageTexts(MessageKind::Confirmation), QStringList{});
    QCOMPARE(app.select("SELECT COUNT(*) FROM Pflanzen")[0][0].toInt(), 2);
    // The damaged folder is the only one under the target, so no safety folder was made.
    QCOMPARE(QDir(s.target.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}

VINDEL_TEST_MAIN(TestBackup)
#include "test_backup.moc"
