/*
 * Makes the files of a backup and checks the files of a restore, with no window involved. A
 * database snapshot uses SQLite's online backup on a private read-only connection and writes under
 * a hidden temporary name beside the target. The copy is checked with the same integrity test a
 * restore applies, and only then renamed over the target. Photo folders are copied file by file
 * through fs::copyPlainFile. All long work runs through offTheUserInterface, which keeps the
 * caller's event loop painting and, for folder copies, moves a Progress forward on the caller's
 * thread.
 */
#include "settings/BackupFiles.h"

#include "app/FileSystem.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

#include <QStringDecoder>

#include <sqlite3.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include <atomic>
#include <functional>
#include <cstdio>
#include <thread>

namespace vindel::backup {

namespace {

const QString kFolderPrefix = QStringLiteral("Datensicherung Tessaro ");

// SQLITE_FULL gets its own German text because a full disk is the likely cause. Otherwise, with a
// handle, it uses the handle's last message; without one, it uses the generic text for the code.
QString sqliteMessage(sqlite3 *db, int rc)
{
    if (rc == SQLITE_FULL)
        return QStringLiteral("Der Datenträger ist voll.");
    return QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

// Renames over an existing file in one step, as POSIX rename does.
bool replaceFile(const QString &from, const QString &to)
{
    // std::rename returns 0 on success; any other value counts as failure.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A temporary name beside the file, hidden, that no other copy of the same run uses.
QString partName(const QString &file)
{
    const QFileInfo info(file);
    // For a target such as "/b/Pflanzen.mdb" this gives "/b/.Pflanzen.mdb.teil", in the same
    // folder, so the final rename stays on one file system.
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".teil");
}

// Returns SQLITE_OK only when every page was copied and finishing also succeeded; otherwise
// returns the first failing code.
int copyPages(sqlite3 *to, const char *toName, sqlite3 *from)
{
    sqlite3_backup *b = sqlite3_backup_init(to, toName, from, "main");
    if (!b)
        return sqlite3_errcode(to);
    int rc;
    // All pages in one step: the copy is one consistent state of the source.
    while ((rc = sqlite3_backup_step(b, -1)) == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        sqlite3_sleep(5);
    const int finished = sqlite3_backup_finish(b);
    // After a failed step, the step's code wins over the finish code, because finish may report OK
    // even though the copy stopped early.
    return rc == SQLITE_DONE ? finished : rc;
}

// Runs the work on a thread of its own; the caller's thread keeps painting and running its timers
// (not the user's input) until it is done.
void offTheUserInterface(const std::function<void()> &work, const std::function<void()> &poll = {})
{
    // All locals are captured by reference; they stay valid because worker.join() runs before the
    // function returns.
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        work();
        finished = true;
    });
    QEventLoop loop;
    QTimer timer;
    timer.setInterval(40);
    // Every 40 ms the poll callback runs on the caller's thread, so it may touch widgets that the
    // worker must not touch.
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        if (poll)
            poll();
        if (finished)
            loop.quit();
    });
    timer.start();
    // If the work has already finished, the loop is never entered. If the work finishes just after
    // this check, the next tick quits the loop.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
}

} // namespace

QString dayFolder(const QString &target, const QDate &day)
{
    QString base = target;
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    // The day is always written dd.MM.yyyy after the fixed prefix, and the result ends in '/'. An
    // empty target gives a folder name relative to the working directory.
    return base + kFolderPrefix + day.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('/');
}

QDate dayOf(const QString &folder)
{
    // cleanPath drops a trailing '/', so both "x/<prefix>…/" and "x/<prefix>…" yield the last
    // name.
    QString name = QDir::cleanPath(folder).section(QLatin1Char('/'), -1);
    if (!name.startsWith(kFolderPrefix))
        return {};
    return QDate::fromString(name.mid(kFolderPrefix.size()), QStringLiteral("dd.MM.yyyy"));
}

QString checkDatabase(const QString &file)
{
    // A zero-length file is refused here, because SQLite would open it as an empty, valid
    // database.
    if (!QFileInfo(file).isFile() || QFileInfo(file).size() == 0)
        return QStringLiteral("Die Datei %1 fehlt oder ist leer.").arg(QDir::toNativeSeparators(file));
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QString problem;
    if (rc != SQLITE_OK) {
        problem = sqliteMessage(db, rc);
    } else {
        sqlite3_stmt *stmt = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
        if (rc != SQLITE_OK) {
            problem = sqliteMessage(db, rc);
        } else {
            QStringList lines;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
                lines << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
            if (rc != SQLITE_DONE)
                problem = sqliteMessage(db, rc);
            else if (lines != QStringList{QStringLiteral("ok")})
                problem = lines.mid(0, 3).join(QLatin1Char(' '));
            sqlite3_finalize(stmt);
        }
        if (problem.isEmpty()) {
            // A sound file of another program is no backup of ours.
            sqlite3_stmt *tables = nullptr;
            sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN ('Pflanzen', 'Stammdaten')",
                               -1, &tables, nullptr);
            // Both tables must be present, so the count must be exactly 2. A failed prepare leaves
            // tables null and is reported the same way.
            if (!tables || sqlite3_step(tables) != SQLITE_ROW || sqlite3_column_int(tables, 0) != 2)
                problem = QStringLiteral("Die Datei enthält keine Pflanzendaten.");
            sqlite3_finalize(tables);
        }
    }
    // The handle is closed on every path, including after a failed open.
    sqlite3_close(db);
    if (problem.isEmpty())
        return {};
    return QStringLiteral("Die Datenbank %1 ist beschädigt: %2").arg(QDir::toNativeSeparators(file), problem);
}

QString snapshotDatabase(const QString &source, const QString &file)
{
    QString problem;
    // A connection of its own, on a thread of its own: it reads the last committed state, also
    // what still sits in the journal, while the program's connection stays free.
    offTheUserInterface([&] {
        // A leftover part file from an interrupted run is removed, so the new copy starts empty.
        const QString part = partName(file);
        QFile::remove(part);
        sqlite3 *from = nullptr;
        sqlite3 *copy = nullptr;
        int rc = sqlite3_open_v2(QFile::encodeName(source).constData(), &from, SQLITE_OPEN_READONLY, nullptr);
        if (rc != SQLITE_OK) {
            problem = sqliteMessage(from, rc);
        } else {
            rc = sqlite3_open_v2(QFile::encodeName(part).constData(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
            // Opening the part with CREATE makes a fresh file, which the backup then fills page by
            // page.
            if (rc == SQLITE_OK)
                rc = copyPages(copy, "main", from);
            if (rc != SQLITE_OK)
                problem = sqliteMessage(copy, rc);
            else if (sqlite3_exec(copy, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
                problem = sqliteMessage(copy, sqlite3_errcode(copy));
        }
        sqlite3_close(copy);
        sqlite3_close(from);
        if (problem.isEmpty())
            problem = checkDatabase(part);
        if (problem.isEmpty() && !replaceFile(part, file))
            problem = QStringLiteral("Die Datei kann nicht unter ihrem Namen gespeichert werden.");
        if (!problem.isEmpty())
            QFile::remove(part);
    });
    if (problem.isEmpty())
        return {};
    return QStringLiteral("Die Datenbank konnte nicht gesichert werden (%1): %2").arg(QDir::toNativeSeparators(file), problem);
}

namespace {

QByteArray encoded(const QString &path) { return QFile::encodeName(path); }

QByteArray joined(const QByteArray &folder, const QByteArray &name)
{
    // Avoids a double slash when the folder already ends in '/'.
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

} // namespace

CopyResult copyFile(const QString &from, const QString &to) { return fs::copyPlainFile(encoded(from), encoded(to)); }

FolderCopy copyFolder(const QString &from, const QString &to, Progress &progress)
{
    FolderCopy result;
    const std::optional<std::vector<fs::Entry>> entries = fs::listFolder(from);
    if (!entries) {
        result.unreadable = true;
        return result;
    }
    std::vector<QByteArray> names;
    // Only regular files are copied; links, subfolders and devices are named in skippedNames
    // instead.
    for (const fs::Entry &e : *entries) {
        if (e.isFile())
            names.push_back(e.name);
        else
            result.skippedNames << fs::displayName(e.name);
    }
    result.total = int(names.size());
    // The maximum grows by this folder's file count on top of what the bar has already reached.
    // For example, at value 31 with 200 files the maximum becomes 231.
    progress.setMaximum(progress.value() + qint64(names.size()));
    const qint64 start = progress.value();
    // If the target cannot be created, every file counts as failed and nothing is copied.
    if (!QDir().mkpath(to)) {
        result.failed = result.total;
        for (const QByteArray &name : names)
            result.failedNames << fs::displayName(name);
        return result;
    }
    const QByteArray source = encoded(from);
    const QByteArray target = encoded(to);
    // What an interrupted copy left behind in the target goes first.
    if (const auto inTarget = fs::listFolder(to))
        for (const fs::Entry &e : *inTarget)
            if (e.isFile() && fs::isPartName(e.name))
                ::unlink(joined(target, e.name).constData());

    // Only the worker touches the result until it has finished.
    std::atomic<int> done{0};
    offTheUserInterface(
        [&] {
            for (const QByteArray &name : names) {
                switch (fs::copyPlainFile(joined(source, name), joined(target, name))) {
                case CopyResult::Copied: ++result.copied; break;
                case CopyResult::Unchanged: ++result.unchanged; break;
                case CopyResult::NotAFile:
                    // Replaced by a link or a pipe since it was listed.
                    --result.total;
                    result.skippedNames << fs::displayName(name);
                    break;
                // A full disk sets the flag and is then counted as an ordinary failure.
                case CopyResult::DiskFull: result.diskFull = true; [[fallthrough]];
                case CopyResult::Failed:
                    ++result.failed;
                    result.failedNames << fs::displayName(name);
                    break;
                }
                // done is the only value the poll reads while the worker runs; result itself is
                // read only after the join.
                ++done;
            }
        },
        // The count is shown as the copies come in.
        [&] { progress.setValue(start + done.load()); });
    // This final update after the join catches copies that finished after the last timer tick.
    progress.setValue(start + done.load());
    return result;
}

CopyResult copyFileAside(const QString &from, const QString &to)
{
    // Failed stays the answer only if the worker never assigns a result.
    CopyResult result = CopyResult::Failed;
    offTheUserInterface([&] { result = copyFile(from, to); });
    return result;
}

QString describeFailure(const FolderCopy &copy)
{
    if (copy.unreadable)
        return QStringLiteral("Der Fotoordner kann nicht gelesen werden.");
    // For example, 3 failures out of 20 read "3 von 20 Fotos …". A full disk is given as the
    // reason; otherwise the first failed name is quoted.
    QString text = QStringLiteral("%1 von %2 Fotos konnten nicht kopiert werden").arg(copy.failed).arg(copy.total);
    if (copy.diskFull)
        text += QStringLiteral(": Der Datenträger ist voll");
    else if (!copy.failedNames.isEmpty())
        text += QStringLiteral(", zum Beispiel \"%1\"").arg(copy.failedNames.first());
    return text + QLatin1Char('.');
}

QString describeSkipped(const FolderCopy &copy)
{
    if (copy.skippedNames.isEmpty())
        return {};
    constexpr int kNamed = 10;
    QStringList named = copy.skippedNames.mid(0, kNamed);
    // With 13 skipped entries, the first 10 are named, followed by "und 3 weitere".
    if (copy.skippedNames.size() > kNamed)
        named << QStringLiteral("und %1 weitere").arg(copy.skippedNames.size() - kNamed);
    return QStringLiteral("Nicht kopiert, weil es keine gewöhnlichen Dateien sind (Verweise, Ordner oder "
                          "Gerätedateien): %1.")
        .arg(named.join(QStringLiteral(", ")));
}

} // namespace vindel::backup
