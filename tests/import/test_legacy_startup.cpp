// The start-up side of the Access import, through the real helper process: the swap on success,
// and on any failure (damaged file, helper crashing, hanging or missing) the original untouched,
// nothing half-written left beside it, and the calling process alive.
#include "data/Database.h"
#include "import/LegacyImport.h"
#include "../support/RecordingProgress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

using namespace vindel;

namespace {

QString fixture(const QString &name) { return QStringLiteral(VINDEL_TEST_DATA "/access/") + name; }

QByteArray bytesOf(const QString &path)
{
    // A file that cannot be opened reads as an empty array, so comparing a vanished file against
    // real content fails instead of crashing.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes, bool executable = false)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFile::ExeOwner);
}

// A name as Jet 4 keeps it in its catalogue.
QByteArray utf16(const QString &text)
{
    // Takes the raw UTF-16 code units in host byte order, two bytes each, with no terminator. The
    // result can be searched for and replaced inside the file's bytes.
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

QStringList filesIn(const QString &dir)
{
    // Hidden files and directories are listed too, so a stray temporary file or folder fails the
    // comparison. Sorting by name keeps the expected lists in a fixed order.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class LegacyStartupTest : public QObject {
    Q_OBJECT
    QString m_helper;

private slots:
    void initTestCase()
    {
        // The helper is built beside the program executable.
        m_helper = QStringLiteral(VINDEL_IMPORT_HELPER);
        // Stops the whole test case at once if the helper is missing, instead of letting every
        // import test fail with a confusing message.
        QVERIFY2(QFileInfo(m_helper).isExecutable(), qPrintable("helper not built: " + m_helper));
    }

    void importsAndKeepsTheOriginal()
    {
        QTemporaryDir dir;
        const QString programDir = dir.path() + "/";
        const QByteArray original = bytesOf(fixture("pflanzen-v2.mdb"));
        writeFile(programDir + "Pflanzen.mdb", original);

        test::RecordingProgress progress;
        const LegacyImport::Outcome o = LegacyImport(programDir, m_helper).run(progress);
        // The RecordingProgress passed here receives the maximum and every value the import
        // reports.
        QCOMPARE(o.result, LegacyImport::Result::Imported);
        // The bar ran from nothing to all 82 rows.
        QCOMPARE(progress.maximum(), qint64(82));
        QCOMPARE(progress.values.first(), qint64(0));
        QCOMPARE(progress.values.last(), qint64(82));
        const QString kept = programDir + "Pflanzen (Access-Original).mdb";
        QCOMPARE(o.originalPath, kept);
        QCOMPARE(bytesOf(kept), original);
        // The first 16 bytes are the fixed SQLite file header, including its trailing NUL byte.
        // They prove the file under the old name is now an SQLite database, not a copy of the Jet
        // file.
        QCOMPARE(bytesOf(programDir + "Pflanzen.mdb").left(16), QByteArray("SQLite format 3\0", 16));
        // A successful import leaves exactly three entries: a new "Fotos" directory, the kept
        // original and the converted database.
        QCOMPARE(filesIn(programDir), (QStringList{"Fotos", "Pflanzen (Access-Original).mdb", "Pflanzen.mdb"}));

        QVERIFY2(o.message.contains(kept), qPrintable(o.message));
        QVERIFY(o.message.contains("in das neue Datenbankformat übernommen (11 Tabellen, 82 Datensätze)"));
        // The stored photo folder was a Windows path. The message must name it and, on the next
        // line, the folder entered in its place inside the program folder.
        QVERIFY(o.message.contains("\"C:\\Programme\\Pflanzen\\Fotos\\\" ist ein Windows-Pfad"));
        QVERIFY(o.message.contains("\"" + programDir + "Fotos/\" eingetragen"));

        Database db;
        db.open(programDir + "Pflanzen.mdb");
        QCOMPARE(db.select("SELECT count(*) FROM Pflanzen")[0][0].toLongLong(), qint64(12));
        // The replacement photo folder is written into the new database itself, not only reported.
        QCOMPARE(db.select("SELECT Speicherpfad FROM Stammdaten")[0][0].toString(), programDir + "Fotos/");
        db.close();

        // The next start finds a database of ours and leaves everything as it is.
        const LegacyImport::Outcome again = LegacyImport(programDir, m_helper).run();
        // The file is SQLite now, so a second run sees no Jet file. It returns NotJet with no
        // message and does not touch the kept original.
        QCOMPARE(again.result, LegacyImport::Result::NotJet);
        QVERIFY(again.message.isEmpty());
        QCOMPARE(bytesOf(kept), original);
    }

    void anOlderKeptOriginalIsNotOverwritten()
    {
        QTemporaryDir dir;
        const QString programDir = dir.path() + "/";
        // A kept original already exists, so the new one must take the next free name, with " 2"
        // before the extension. The older file must keep its own contents.
        writeFile(programDir + "Pflanzen (Access-Original).mdb", "eine frühere Datei");
        const QByteArray original = bytesOf(fixture("pflanzen-v4.mdb"));
        writeFile(programDir + "Pflanzen.mdb", original);

        const LegacyImport::Outcome o = LegacyImport(programDir, m_helper).run();
        QCOMPARE(o.result, LegacyImport::Result::Imported);
        QCOMPARE(o.originalPath, programDir + "Pflanzen (Access-Original) 2.mdb");
        QCOMPARE(bytesOf(o.originalPath), original);
        QCOMPARE(bytesOf(programDir + "Pflanzen (Access-Original).mdb"), QByteArray("eine frühere Datei"));
    }

    void damagedFileIsLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // Each case pairs broken bytes with the word the failure message must contain. The second
        // case cuts the file at 200000 bytes, which is expected to fall inside a page.
        QTest::newRow("truncated at a page end") << bytesOf(fixture("damaged-truncated.mdb")) << "beschädigt";
        QTest::newRow("truncated inside a page")
            << bytesOf(fixture("pflanzen-v3.mdb")).left(200000) << "unvollständig";
        QTest::newRow("Jet header, random rest") << bytesOf(fixture("damaged-random.mdb")) << "unlesbar";
    }
    void damagedFileIsLeftAlone()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString programDir = dir.path() + "/";
        writeFile(programDir + "Pflanzen.mdb", bytes);

        const LegacyImport::Outcome o = LegacyImport(programDir, m_helper).run();
        // A failure reports the untouched file as originalPath, and the folder still holds only
        // that one file.
        QCOMPARE(o.result, LegacyImport::Result::Failed);
        QVERIFY2(o.message.contains(reason), qPrintable(o.message));
        QVERIFY(o.message.contains("nicht verändert"));
        QVERIFY(o.message.contains(programDir + "Pflanzen.mdb"));
        QCOMPARE(o.originalPath, programDir + "Pflanzen.mdb");
        QCOMPARE(bytesOf(programDir + "Pflanzen.mdb"), bytes);
        QCOMPARE(filesIn(programDir), QStringList{"Pflanzen.mdb"});
    }

    // Another application's Access file put in as "Pflanzen.mdb" is not converted: the user hears
    // that it is no plant database, and the folder stays exactly as it was.
    void accessFileOfAnotherApplicationIsRefused()
    {
        QTemporaryDir dir;
        const QString programDir = dir.path() + "/";
        QByteArray foreign = bytesOf(fixture("pflanzen-v2.mdb"));
        // "Kategorien" and "Rezeptbuch" both have 10 characters, 20 bytes in UTF-16, so the
        // replacement keeps every offset in the file. The catalogue then lacks the table named in
        // the expected message.
        foreign.replace(utf16("Kategorien"), utf16("Rezeptbuch"));
        writeFile(programDir + "Pflanzen.mdb", foreign);

        const LegacyImport::Outcome o = LegacyImport(programDir, m_helper).run();
        QCOMPARE(o.result, LegacyImport::Result::Failed);
        // The message must start with exactly this text, naming the missing table.
        QVERIFY2(o.message.startsWith("Die Datei \"Pflanzen.mdb\" ist eine Access-Datenbank, aber keine "
                                      "Pflanzen-Datenbank dieses Programms. Es fehlen die Tabellen Kategorien."),
                 qPrintable(o.message));
        QVERIFY(o.message.contains("nicht verändert"));
        QCOMPARE(bytesOf(programDir + "Pflanzen.mdb"), foreign);
        QCOMPARE(filesIn(programDir), QStringList{"Pflanzen.mdb"});
    }

    void helperTroubleIsReported_data()
    {
        // Each script stands in for the helper. The reason is a piece of text the failure message
        // must contain.
        QTest::addColumn<QByteArray>("script"); // empty: no helper at all
        QTest::addColumn<QString>("reason");
        // The shell sends SIGSEGV to itself, so the import sees a process ended by a signal rather
        // than an exit code.
        QTest::newRow("crashes") << QByteArray("#!/bin/sh\nkill -SEGV $$\n") << "abgestürzt";
        QTest::newRow("hangs") << QByteArray("#!/bin/sh\nexec sleep 30\n") << "kam nicht mehr voran";
        // Progress lines before the hang still end in the same stall message. Reporting some
        // progress does not save a helper that then stops.
        QTest::newRow("hangs after some progress")
            << QByteArray("#!/bin/sh\necho FORTSCHRITT 0 90\necho FORTSCHRITT 40 90\nexec sleep 30\n")
            << "kam nicht mehr voran";
        // Exit code 3 with nothing on stderr: the message has to carry the code itself.
        QTest::newRow("fails without a word") << QByteArray("#!/bin/sh\nexit 3\n") << "Fehlercode 3";
        // Reports success but creates no file, so the import must check the output instead of
        // trusting the "OK" line.
        QTest::newRow("claims success, writes nothing") << QByteArray("#!/bin/sh\necho OK 12 92\n")
                                                        << "keine vollständige Datenbank";
        // Writes a file named from its second argument plus a suffix, prints a line on stderr and
        // exits with 1. The stderr text must reach the message, and the folder check below expects
        // no leftover file.
        QTest::newRow("leaves a half-written file")
            << QByteArray("#!/bin/sh\necho halb > \"$2.Ab12Cd\"\necho 'Kaputt.' >&2\nexit 1\n") << "Kaputt.";
        QTest::newRow("missing") << QByteArray() << "fehlt";
    }
    void helperTroubleIsReported()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, reason);
        QTemporaryDir dir, tools;
        const QString programDir = dir.path() + "/";
        const QByteArray original = bytesOf(fixture("pflanzen-v3.mdb"));
        writeFile(programDir + "Pflanzen.mdb", original);
        const QString helper = tools.filePath("helper.sh");
        // With an empty script nothing is written, so the helper path points at no file. This is
        // the "missing" case.
        if (!script.isEmpty())
            writeFile(helper, script, true);

        // The short stall timeout ends the hanging scripts long before their 30-second sleep runs
        // out.
        LegacyImport import(programDir, helper);
        import.setStallTimeout(500);
        const LegacyImport::Outcome o = import.run();
        QCOMPARE(o.result, LegacyImport::Result::Failed);
        QVERIFY2(o.message.contains(reason), qPrintable(o.message));
        QCOMPARE(bytesOf(programDir + "Pflanzen.mdb"), original);
        QCOMPARE(filesIn(programDir), QStringList{"Pflanzen.mdb"});
    }

    void notAnAccessFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("random bytes") << [] {
            QByteArray b(8192, '\0');
            // The fixed seed gives the same 8192 bytes on every run, so a failure can be
            // reproduced.
            QRandomGenerator gen(42);
            for (char &c : b)
                c = char(gen.bounded(256));
            return b;
        }();
        QTest::newRow("empty file") << QByteArray();
    }
    void notAnAccessFile()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString programDir = dir.path() + "/";
        writeFile(programDir + "Pflanzen.mdb", bytes);
        const LegacyImport::Outcome o = LegacyImport(programDir, m_helper).run();
        // Neither random bytes nor an empty file is taken for Jet. Both give NotJet and stay as
        // they are.
        QCOMPARE(o.result, LegacyImport::Result::NotJet);
        QCOMPARE(bytesOf(programDir + "Pflanzen.mdb"), bytes);
        QCOMPARE(filesIn(programDir), QStringList{"Pflanzen.mdb"});
    }

    void noDatabaseAtAll()
    {
        QTemporaryDir dir;
        // With no Pflanzen.mdb at all the import reports NotJet and creates nothing in the folder.
        QCOMPARE(LegacyImport(dir.path() + "/", m_helper).run().result, LegacyImport::Result::NotJet);
        QCOMPARE(filesIn(dir.path()), QStringList());
    }

    // The helper bounds its own address space to 1 GB before it reads anything: a damaged file
    // that makes the reading library allocate without end stops there. Seen while the helper
    // waits to report: its output goes into a pipe that is full already.
    void helperIsBoundToOneGigabyte()
    {
#ifdef VINDEL_SANITIZED
        QSKIP("the sanitizer build runs the helper without the bound");
#endif
        QTemporaryDir dir;
        int fds[2];
        // The pipe is shrunk to one page and filled through a non-blocking write end until a write
        // fails. Blocking mode is then restored, so the helper's first write to stdout blocks, and
        // it stays alive while its limits are read.
        QVERIFY(::pipe(fds) == 0);
        ::fcntl(fds[1], F_SETPIPE_SZ, 4096);
        ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
        // One write of this size fills the shrunk pipe.
        const QByteArray filler(4096, 'x');
        while (::write(fds[1], filler.constData(), size_t(filler.size())) > 0) {
        }
        ::fcntl(fds[1], F_SETFL, 0);
        // The paths are encoded before the fork, so the child only has to call execl.
        const QByteArray helper = QFile::encodeName(m_helper);
        const QByteArray source = QFile::encodeName(fixture("pflanzen-v3.mdb"));
        const QByteArray target = QFile::encodeName(dir.filePath("neu.sqlite"));
        const pid_t child = ::fork();
        // The child makes the full pipe its stdout and drops both original ends. It runs the
        // helper with source and target as arguments and exits with 127 if execl returns.
        if (child == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execl(helper.constData(), helper.constData(), source.constData(), target.constData(), nullptr);
            ::_exit(127);
        }
        ::close(fds[1]);
        // -1 means not seen yet. It also stays -1 while the limit reads "unlimited", which covers
        // the moment before the helper has set its bound.
        qint64 bound = -1;
        // Up to 200 tries with 25 ms waits, about 5 seconds, for the helper to lower its limit.
        for (int i = 0; i < 200 && bound < 0; ++i) {
            QFile limits(QStringLiteral("/proc/%1/limits").arg(child));
            if (limits.open(QIODevice::ReadOnly))
                for (const QByteArray &line : limits.readAll().split('\n'))
                    if (line.startsWith("Max address space")) {
                        // In /proc limits the value column starts after the 25-character name
                        // column. The first field after that is the soft limit in bytes.
                        const QList<QByteArray> fields = line.mid(25).simplified().split(' ');
                        if (!fields.isEmpty() && fields[0] != "unlimited")
                            bound = fields[0].toLongLong();
                    }
            // The child is killed and reaped after the loop, so no helper is left behind or turns
            // into a zombie whatever bound was found.
            if (bound < 0)
                QTest::qWait(25);
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(fds[0]);
        // 1 << 30 is 1073741824 bytes, the 1 GB bound.
        QCOMPARE(bound, qint64(1) << 30);
    }
};

QTEST_GUILESS_MAIN(LegacyStartupTest)
#include "test_legacy_startup.moc"
