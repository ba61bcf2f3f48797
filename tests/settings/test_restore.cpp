// The restore of a backup folder under hostile and broken input, and a restore cut short: the
// catalogue is only ever the present one or the backup's, its photo folder the present one or
// exactly the backup's, and nothing outside the program's own folders is read or written.
#include "BackupTestSupport.h"
#include "data/Database.h"
#include "data/NewDatabase.h"
#include "settings/DataBackup.h"
#include "settings/RestoreSwap.h"
#include "support/TestMain.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPushButton>

#include <sys/stat.h>

using namespace backuptest;

namespace {

// kRefused is the start of the error text for every row that must be refused.
const QString kRefused = QStringLiteral("Diese Datensicherung kann nicht zurückgespielt werden.");

// The backup's own photos: 12 BMP and 8 JPEG files.
QList<QByteArray> backupPhotos()
{
    QList<QByteArray> names;
    for (int i = 0; i < 12; ++i)
        names << QStringLiteral("bild%1.bmp").arg(i).toUtf8();
    for (int i = 0; i < 8; ++i)
        names << QStringLiteral("foto%1.JPG").arg(i).toUtf8();
    // The list is sorted so that it can be compared directly with what rawNamesIn returns.
    std::sort(names.begin(), names.end());
    return names;
}

// The catalogue backed up on 08.12.2026, then changed: a plant deleted, a photo added.
struct Restorable {
    // After construction the live data has one plant and an extra photo, neu.jpg, while the backup
    // holds two plants and 20 photos.
    AppFixture app;
    Setup s;
    Restorable()
    {
        prepare(app, s);
        // qFatal stops the run, since a failing check inside a constructor would only leave the
        // object half built.
        if (!app.start())
            qFatal("no start");
        app.prompter().answerYes(); // the photo question
        settingsPage(app)->BitBtn37->click();
        app.tables().db.exec("DELETE FROM Pflanzen WHERE ID = 2");
        app.tables().Tab_Pflanzen_test.refresh();
        writeFile(s.photoDir + "neu.jpg", "neu");
        // setNow fixes the clock so that safetyFolder can name the exact folder the restore will
        // create.
        app.prompter().setNow(QDateTime(QDate(2026, 12, 9), QTime(10, 30, 5)));
        app.prompter().clearRecords();
    }
    QString folder() const { return dayFolder(s); }
    QString photoFolder() const { return s.photoDir; }
    QString safetyFolder() const { return s.target.path() + "/Datensicherung Tessaro vor dem Zurückspielen 09.12.2026 10.30.05/"; }
    void restore()
    {
        app.prompter().queueFolder(folder());
        app.prompter().answerYes();
        settingsPage(app)->RestoreButton->click();
    }
    // Nothing of a preparation is left beside the live data.
    QStringList leftovers() const
    {
        QStringList found;
        // QFileInfo on a path inside the photo folder gives the folder itself without its slash.
        // Adding "/.." then scans the folder's parent, where staged photo copies sit beside it.
        for (const QString &dir : {app.programDir(), QFileInfo(s.photoDir + "x").absolutePath() + "/.."})
            for (const QByteArray &name : rawNamesIn(dir))
                if (name.contains("zurueckspielen"))
                    found << QString::fromUtf8(name);
        return found;
    }
};

// A database of another program that has a plant table and a settings table, and nothing else.
void writeForeignDatabase(const QString &file)
{
    // The file is removed first so that the database starts empty and holds only the two tables
    // made below.
    QFile::remove(file);
    Database db;
    db.openOrCreate(file);
    db.exec("CREATE TABLE Pflanzen (ID INTEGER PRIMARY KEY, Nr INTEGER, Namen TEXT)");
    db.exec("CREATE TABLE Stammdaten (ID INTEGER PRIMARY KEY, Speicherpfad TEXT)");
    db.exec("INSERT INTO Pflanzen (Nr, Namen) VALUES (1, 'Fremd')");
}

// The backup's database with one plant more that still sits in its journal file beside it, as a
// copy of a database in use would leave it.
void addPlantInJournalFile(const QString &folder)
{
    QTemporaryDir work;
    const QString file = work.filePath("Pflanzen.mdb");
    QFile::copy(folder + "Pflanzen.mdb", file);
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    // Turning off automatic checkpoints keeps the insert in the log file instead of moving it into
    // the database file.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "INSERT INTO Pflanzen (ID, Nr, Namen) VALUES (3, 3, 'Zinnia')", nullptr, nullptr, nullptr);
    QFile::remove(folder + "Pflanzen.mdb");
    QFile::copy(file, folder + "Pflanzen.mdb");
    // The files are copied while the connection is still open. When SQLite closes the last
    // connection, it checkpoints the log and removes it.
    QFile::copy(file + "-wal", folder + "Pflanzen.mdb-wal");
    sqlite3_close(db);
}

} // namespace

class TestRestore : public QObject {
    Q_OBJECT
private slots:
    void restoreShowsNoFalseErrorAndKeepsTheBackupDate();
    void hostileBackupFolders_data();
    void hostileBackupFolders();
    void interruptedPreparationIsRemovedAtStart();
    void interruptedSwapIsFinishedAtStart_data();
    void interruptedSwapIsFinishedAtStart();
    void restoredCatalogueThatDoesNotOpenIsUndone();
};

// A restore says only what happened, and the data is as old as the backup: the reminder on
// closing names the backup's date.
void TestRestore::restoreShowsNoFalseErrorAndKeepsTheBackupDate()
{
    Restorable r;
    r.restore();
    QCOMPARE(r.app.prompter().messageTexts(MessageKind::Error), QStringList{});
    QCOMPARE(r.app.prompter().messageTexts().size(), 2); // the question and the result
    QCOMPARE(storedBackupDate(r.app), QStringLiteral("08.12.2026"));
    QCOMPARE(r.app.tables().Tab_Pflanzen_test.recordCount(), 2);
    QCOMPARE(rawNamesIn(r.photoFolder()), backupPhotos()); // "neu.jpg" is in the safety copy only
    QCOMPARE(readFile(r.safetyFolder() + "Fotos/neu.jpg"), QByteArray("neu"));
    QCOMPARE(r.leftovers(), QStringList{});

    r.app.prompter().setToday(QDate(2027, 1, 15));
    r.app.prompter().answerNo();
    r.app.mainWindow()->close();
    QCOMPARE(r.app.prompter().messageTexts().last(),
             QStringLiteral("Letzet Datensicherung ist vom 08.12.2026\n\nDamit älter als 21 Tage!\n\nSoll eine "
                            "Datensicherung automatisch durchgeführt werden!"));
}

void TestRestore::hostileBackupFolders_data()
{
    QTest::addColumn<QString>("tamper");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("noted"); // in the final message
    QTest::newRow("a database with two of the catalogue's tables") << "foreign" << true << "";
    QTest::newRow("the database is a link") << "database link" << true << "";
    QTest::newRow("a photo links to /etc/passwd") << "passwd" << false << "passwd.jpg";
    QTest::newRow("a photo links to a pipe") << "pipe" << false << "pipe.jpg";
    QTest::newRow("a photo links to /dev/zero") << "zero" << false << "zero.jpg";
    QTest::newRow("the photo folder is a link") << "folder link" << false << "„Fotos“";
    QTest::newRow("names of an old Windows copy, hidden names") << "names" << false << "";
    QTest::newRow("the backup names another photo folder") << "elsewhere" << false << "";
    QTest::newRow("a journal file beside the database") << "journal" << false << "";
}

void TestRestore::hostileBackupFolders()
{
    QFETCH(QString, tamper);
    QFETCH(bool, refused);
    QFETCH(QString, noted);
    Restorable r;
    const QString photos = r.folder() + "Fotos/";
    QTemporaryDir outside;
    QList<QByteArray> expectedPhotos = backupPhotos();
    const QString elsewhere = outside.filePath("anderswo") + "/";
    // By default the restored catalogue holds the backup's two plants. The journal row raises this
    // to three.
    int plants = 2;

    if (tamper == "foreign") {
        // A foreign database with the same two table names must still be refused.
        writeForeignDatabase(r.folder() + "Pflanzen.mdb");
    } else if (tamper == "database link") {
        // The real file is moved outside, and a link to it takes its place in the backup folder.
        QFile::rename(r.folder() + "Pflanzen.mdb", outside.filePath("echt.mdb"));
        QFile::link(outside.filePath("echt.mdb"), r.folder() + "Pflanzen.mdb");
    } else if (tamper == "passwd") {
        QFile::link("/etc/passwd", photos + "passwd.jpg");
    } else if (tamper == "pipe") {
        QVERIFY(::mkfifo(QFile::encodeName(outside.filePath("rohr")).constData(), 0600) == 0);
        QFile::link(outside.filePath("rohr"), photos + "pipe.jpg");
    } else if (tamper == "zero") {
        QFile::link("/dev/zero", photos + "zero.jpg");
    } else if (tamper == "folder link") {
        QDir(photos).removeRecursively();
        QDir().mkpath(outside.filePath("fremd"));
        writeFile(outside.filePath("fremd/fremd.jpg"), "fremd");
        QFile::link(outside.filePath("fremd"), r.folder() + "Fotos");
        // When the Fotos folder is only a link, the present photos stay, so they become the
        // expected result.
        expectedPhotos = rawNamesIn(r.photoFolder()); // the present photos stay
    } else if (tamper == "names") {
        writeRawFile(photos, "Bl\xfcte.jpg", "latin1");
        writeRawFile(photos, ".versteckt.jpg", "hidden");
        // The raw-named and hidden files must come back under their exact names, so they join the
        // expected list, which is sorted again.
        expectedPhotos << "Bl\xfcte.jpg" << ".versteckt.jpg";
        std::sort(expectedPhotos.begin(), expectedPhotos.end());
    } else if (tamper == "elsewhere") {
        Database db;
        db.open(r.folder() + "Pflanzen.mdb");
        // The backup's own settings name a photo folder outside. The checks expect the present
        // photo path to be kept and that folder never to be created.
        db.exec("UPDATE Stammdaten SET Speicherpfad = ?", {elsewhere});
    } else if (tamper == "journal") {
        addPlantInJournalFile(r.folder());
        plants = 3;
    }
    const QList<QByteArray> before = rawNamesIn(r.photoFolder());
    r.restore();

    const QStringList errors = r.app.prompter().messageTexts(MessageKind::Error);
    if (refused) {
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].startsWith(kRefused) && errors[0].endsWith("Es wurde nichts verändert."), qPrintable(errors[0]));
        QCOMPARE(r.app.prompter().messageTexts(MessageKind::Confirmation), QStringList{});
        // A refusal leaves the present catalogue with its one plant, both in the database and in
        // the open table.
        QCOMPARE(r.app.select("SELECT COUNT(*) FROM Pflanzen")[0][0].toInt(), 1);
        QCOMPARE(r.app.tables().Tab_Pflanzen_test.recordCount(), 1);
        QCOMPARE(rawNamesIn(r.photoFolder()), before);
        // No safety folder appears, so nothing is saved aside before the backup has passed its
        // checks.
        QVERIFY(!QFileInfo::exists(r.safetyFolder()));
    } else {
        QCOMPARE(errors, QStringList{});
        const QString question = r.app.prompter().messageTexts(MessageKind::Confirmation).value(0);
        QVERIFY2(question.contains(QStringLiteral("Sie enthält %1 Pflanzen").arg(plants)), qPrintable(question));
        QCOMPARE(r.app.select("SELECT COUNT(*) FROM Pflanzen")[0][0].toInt(), plants);
        QCOMPARE(rawNamesIn(r.photoFolder()), expectedPhotos);
        const QString result = r.app.prompter().messageTexts().last();
        QVERIFY2(result.startsWith("Die Datensicherung vom 08.12.2026 wurde zurückgespielt."), qPrintable(result));
        if (!noted.isEmpty())
            QVERIFY2(result.contains(noted), qPrintable(result));
        // In every accepted row the stored photo path stays the present one, whatever the backup's
        // settings say.
        QCOMPARE(r.app.select("SELECT Speicherpfad FROM Stammdaten")[0][0].toString(), r.photoFolder());
    }
    if (tamper == "names") {
        QCOMPARE(readRawFile(r.photoFolder(), "Bl\xfcte.jpg"), QByteArray("latin1"));
        QCOMPARE(readRawFile(r.photoFolder(), ".versteckt.jpg"), QByteArray("hidden"));
    }
    QVERIFY(!QFileInfo::exists(elsewhere));
    QCOMPARE(readFile("/etc/passwd").isEmpty(), false); // untouched, of course
    QCOMPARE(r.leftovers(), QStringList{});
}

// A restore killed while it prepared its copies: the next start removes them; the present data
// stays as it was.
void TestRestore::interruptedPreparationIsRemovedAtStart()
{
    AppFixture app;
    const QString photoDir = app.programDir() + "Fotos/";
    QDir().mkpath(photoDir);
    writeFile(photoDir + "jetzt.jpg", "jetzt");
    app.exec("UPDATE Stammdaten SET Speicherpfad = ?", {photoDir});
    app.exec("INSERT INTO Pflanzen (Nr, Namen) VALUES (1, 'Rosa')");
    // The swap is set up by hand as a restore would, to leave its staged files in place as if the
    // program had been killed.
    RestoreSwap swap(app.programDir());
    QVERIFY(swap.begin(photoDir));
    writeFile(swap.stagedDatabase(), "halb");
    QDir().mkpath(RestoreSwap::stagedPhotos(photoDir));
    // A half-written file in the staged photo folder, beside a half-written staged database.
    writeFile(RestoreSwap::stagedPhotos(photoDir) + "/.teil.jpg.teil", "halb");

    QVERIFY(app.start());
    // Cleaning up an interrupted preparation shows no message.
    QCOMPARE(app.prompter().messages().size(), 0);
    QCOMPARE(app.tables().Tab_Pflanzen_test.recordCount(), 1);
    QCOMPARE(filesIn(photoDir), QStringList{"jetzt.jpg"});
    QVERIFY(!QFileInfo::exists(swap.stagedDatabase()));
    QVERIFY(!QFileInfo::exists(RestoreSwap::stagedPhotos(photoDir)));
    // After cleanup no restore is pending any more.
    QCOMPARE(swap.stage(), RestoreSwap::Stage::None);
}

void TestRestore::interruptedSwapIsFinishedAtStart_data()
{
    QTest::addColumn<bool>("photosSwappedAlready");
    QTest::newRow("killed before the first rename") << false;
    QTest::newRow("killed between photos and database") << true;
}

// A restore killed once its copies were complete: the next start finishes it, and the catalogue
// and its photo folder are the backup's, side by side with nothing of the previous data.
void TestRestore::interruptedSwapIsFinishedAtStart()
{
    QFETCH(bool, photosSwappedAlready);
    AppFixture app;
    const QString photoDir = app.programDir() + "Fotos/";
    QDir().mkpath(photoDir);
    writeFile(photoDir + "jetzt.jpg", "jetzt");
    app.exec("UPDATE Stammdaten SET Speicherpfad = ?", {photoDir});
    app.exec("INSERT INTO Pflanzen (Nr, Namen) VALUES (1, 'Rosa')");
    RestoreSwap swap(app.programDir());
    QVERIFY(swap.begin(photoDir));
    // The staged database is a copy of the present one plus the row added below, so two plants
    // show that it was swapped in.
    QVERIFY(QFile::copy(app.databasePath(), swap.stagedDatabase()));
    {
        Database staged;
        staged.open(swap.stagedDatabase());
        staged.exec("INSERT INTO Pflanzen (Nr, Namen) VALUES (2, 'Tulipa')");
    }
    const QString staged = RestoreSwap::stagedPhotos(photoDir);
    QDir().mkpath(staged);
    writeFile(staged + "/damals.jpg", "damals");
    // prepared is called once both staged copies are complete, which is the point from which a
    // start finishes the swap instead of removing it.
    QVERIFY(swap.prepared());
    if (photosSwappedAlready) {
        // The photos step is done by hand: the present folder is moved aside under its "-alt" name
        // and the staged folder takes its place.
        QVERIFY(QDir().rename(app.programDir() + "Fotos", app.programDir() + "Fotos.zurueckspielen-alt"));
        QVERIFY(QDir().rename(staged, app.programDir() + "Fotos"));
    }

    QVERIFY(app.start());
    QCOMPARE(app.prompter().messages().size(), 0);
    QCOMPARE(app.tables().Tab_Pflanzen_test.recordCount(), 2);
    // Only the staged photo is left, with no old photo alongside it.
    QCOMPARE(filesIn(photoDir), QStringList{"damals.jpg"});
    QCOMPARE(swap.stage(), RestoreSwap::Stage::None);
    QStringList left;
    // No name with the staging suffix remains in the program folder, whichever step the swap was
    // cut off at.
    for (const QByteArray &name : rawNamesIn(app.programDir()))
        if (name.contains("zurueckspielen"))
            left << QString::fromUtf8(name);
    QCOMPARE(left, QStringList{});
}

// The restored catalogue does not open after the swap: the previous database and photos come
// back, the user is told, and the program starts on them.
void TestRestore::restoredCatalogueThatDoesNotOpenIsUndone()
{
    AppFixture app;
    const QString photoDir = app.programDir() + "Fotos/";
    QDir().mkpath(photoDir);
    writeFile(photoDir + "jetzt.jpg", "jetzt");
    app.exec("UPDATE Stammdaten SET Speicherpfad = ?", {photoDir});
    app.exec("INSERT INTO Pflanzen (Nr, Namen) VALUES (1, 'Rosa')");
    RestoreSwap swap(app.programDir());
    QVERIFY(swap.begin(photoDir));
    // The staged database is a foreign one, so the catalogue fails to open once it has been
    // swapped in.
    writeForeignDatabase(swap.stagedDatabase());
    QDir().mkpath(RestoreSwap::stagedPhotos(photoDir));
    writeFile(RestoreSwap::stagedPhotos(photoDir) + "/damals.jpg", "damals");
    QVERIFY(swap.prepared());

    QVERIFY(app.start());
    QVERIFY2(app.prompter().messageTexts(MessageKind::Error).contains(
                 "Die zurückgespielte Datensicherung konnte nicht geöffnet werden. Die vorherigen Daten wurden "
                 "wiederhergestellt."),
             qPrintable(app.prompter().messageTexts().join('|')));
    // The plant count, its name and the photo list all match the data from before the swap.
    QCOMPARE(app.tables().Tab_Pflanzen_test.recordCount(), 1);
    QCOMPARE(app.tables().Tab_Pflanzen_test.text("Namen"), QStringLiteral("Rosa"));
    QCOMPARE(filesIn(photoDir), QStringList{"jetzt.jpg"});
    QCOMPARE(swap.stage(), RestoreSwap::Stage::None);
}

VINDEL_TEST_MAIN(TestRestore)
#include "test_restore.moc"
