// One copy of the program per catalogue: a second start says so and brings the running copy to
// the front; a lock left by a copy that crashed is taken over without a question.
#include "frame/CatalogueLock.h"
#include "support/AppFixture.h"
#include "support/TestMain.h"

#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

using namespace vindel;
using namespace vindel::test;

class TestSingleCopy : public QObject {
    Q_OBJECT
private slots:
    void secondCopyOnTheSameCatalogueStops();
    void lockOfACrashedCopyIsTakenOver();
    void copiesOnOtherCataloguesRunSideBySide();
};

void TestSingleCopy::secondCopyOnTheSameCatalogueStops()
{
    AppFixture app;
    QVERIFY(app.start());
    QSignalSpy shown(&app.program().catalogueLock(), &CatalogueLock::showRequested);

    ScriptedPrompter secondPrompter;
    Program second(secondPrompter, app.programDir());
    QVERIFY(!second.start());
    QVERIFY(second.stopped());
    QVERIFY(second.windows().empty());
    QCOMPARE(secondPrompter.messageTexts(), QStringList{QStringLiteral("Die Pflanzen-Datenbank ist bereits geöffnet.")});
    QVERIFY(!second.context().tables.db.isOpen());
    // The running copy hears of it and comes to the front.
    QTRY_COMPARE(shown.count(), 1);
    QVERIFY(app.mainWindow()->isVisible());
    QVERIFY(app.prompter().messages().isEmpty());
}

// A copy killed while it held the catalogue: the lock file is still there, its program is not.
void TestSingleCopy::lockOfACrashedCopyIsTakenOver()
{
    AppFixture app;
    const QString lockPath = app.programDir() + "Pflanzen.mdb.lock";
    const pid_t child = ::fork();
    if (child == 0) {
        QLockFile lock(lockPath);
        lock.tryLock(0);
        ::_exit(0); // no unlock: the file stays behind
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    QVERIFY(QFileInfo::exists(lockPath));
    QVERIFY(app.start());
    QCOMPARE(app.prompter().messageTexts(), QStringList{});
}

// The lock belongs to one catalogue folder: copies on other folders run side by side.
void TestSingleCopy::copiesOnOtherCataloguesRunSideBySide()
{
    QTemporaryDir one, two;
    CatalogueLock first(one.path() + "/");
    CatalogueLock second(two.path() + "/");
    CatalogueLock again(one.path() + "/");
    QVERIFY(first.acquire());
    QVERIFY(second.acquire());
    QVERIFY(!again.acquire());
}

VINDEL_TEST_MAIN(TestSingleCopy)
#include "test_single_copy.moc"
