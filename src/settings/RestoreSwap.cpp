/*
 * Finishes a restore by renaming a prepared database and photo folder into place, guided by a
 * small JSON journal beside the database that records the stage and the live photo folder. begin
 * writes "preparing". prepared writes "swapping" after the copies are complete. swap moves the
 * live data aside under the ".zurueckspielen-alt" suffix, renames the staged copies in and then
 * writes "swapped"; keep then deletes the set-aside data, while undo brings it back.
 * RestoreAtStart reads the journal at start-up and drives these calls, finishing, abandoning or
 * undoing a restore depending on its stage and on whether the start-up opened the catalogue. Every
 * method after begin reads the photo folder from the journal, not from a parameter.
 */
#include "settings/RestoreSwap.h"

#include "app/Prompter.h"
#include "app/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vindel {

namespace {

const QString kStaged = QStringLiteral(".zurueckspielen-neu");
const QString kPrevious = QStringLiteral(".zurueckspielen-alt");

// Trailing slashes go so that a suffix attaches to the folder's name: "/data/fotos/" becomes
// "/data/fotos". "/" stays "/" because the loop needs more than one character.
QString withoutSeparator(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// lstat does not follow a symbolic link, so a link whose target is gone still counts as present.
bool present(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// One step of the swap: nothing to do when the source is gone already.
QString move(const QString &from, const QString &to)
{
    // A missing source counts as done, so a swap or undo that is run again passes over the steps
    // that already happened.
    if (!present(from))
        return {};
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return {};
    return QStringLiteral("%1 kann nicht in %2 umbenannt werden (%3).")
        .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to), QString::fromLocal8Bit(std::strerror(errno)));
}

// These names are what the journal stores under "stage". None has no name and gives an empty
// string.
const char *stageName(RestoreSwap::Stage stage)
{
    switch (stage) {
    case RestoreSwap::Stage::Preparing:
        return "preparing";
    case RestoreSwap::Stage::Swapping:
        return "swapping";
    case RestoreSwap::Stage::Swapped:
        return "swapped";
    case RestoreSwap::Stage::None:
        break;
    }
    return "";
}

} // namespace

RestoreSwap::RestoreSwap(const QString &programDir) : m_programDir(programDir) {}

// m_programDir is joined without a separator, so it is expected to end with one.
QString RestoreSwap::journalPath() const { return m_programDir + QStringLiteral("Pflanzen.mdb.zurueckspielen"); }

QString RestoreSwap::stagedDatabase() const { return m_programDir + QStringLiteral("Pflanzen.mdb") + kStaged; }

// Example: "/data/fotos/" gives "/data/fotos.zurueckspielen-neu", a sibling in the same parent, so
// moving it in is a rename within one folder.
QString RestoreSwap::stagedPhotos(const QString &photoDir) { return withoutSeparator(photoDir) + kStaged; }

QString RestoreSwap::photoFolderProblem(const QString &photoDir) const
{
    // Both paths are made absolute and cleaned before comparing, so relative forms, "." or ".."
    // parts and trailing slashes do not hide a match.
    const QString folder = withoutSeparator(QDir::cleanPath(QFileInfo(photoDir).absoluteFilePath()));
    const QString program = QDir::cleanPath(QFileInfo(m_programDir).absoluteFilePath());
    const QString home = QDir::cleanPath(QDir::homePath());
    const QString refusal = QStringLiteral("Der Fotoordner %1 kann beim Zurückspielen nicht als Ganzes ersetzt werden, "
                                           "weil er %2. Bitte wählen Sie in den Stammdaten einen eigenen Fotoordner.");
    const QString shown = QDir::toNativeSeparators(folder);
    if (folder == QLatin1String("/") || folder == home)
        return refusal.arg(shown, QStringLiteral("ein Hauptordner des Systems ist"));
    // The appended '/' keeps a program in "/opt/application" from matching a photo folder
    // "/opt/app", while "/opt/app/bin" matches.
    if (program == folder || program.startsWith(folder + QLatin1Char('/')))
        return refusal.arg(shown, QStringLiteral("das Programm und seine Datenbank enthält"));
    // The staged folder and the set-aside folder are both made in this parent, so it has to be a
    // writable directory.
    const QString parent = QFileInfo(folder).absolutePath();
    const QFileInfo parentInfo(parent);
    if (!parentInfo.isDir() || !parentInfo.isWritable())
        return refusal.arg(shown, QStringLiteral("in einem Ordner ohne Schreibrecht liegt"));
    // If the folder's device differs from its parent's, it is a mount point of its own and is
    // refused. When either stat fails, this check is skipped.
    struct stat self {}, above {};
    if (::stat(QFile::encodeName(folder).constData(), &self) == 0
        && ::stat(QFile::encodeName(parent).constData(), &above) == 0 && self.st_dev != above.st_dev)
        return refusal.arg(shown, QStringLiteral("ein eigenes Laufwerk ist"));
    return {};
}

RestoreSwap::Stage RestoreSwap::stage() const
{
    QFile file(journalPath());
    if (!file.open(QIODevice::ReadOnly))
        return Stage::None;
    // Broken JSON, a missing key or an unknown name all leave a string that matches no stage, and
    // they fall through to Preparing.
    const QByteArray stage = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("stage")).toString().toUtf8();
    for (Stage s : {Stage::Preparing, Stage::Swapping, Stage::Swapped})
        if (stage == stageName(s))
            return s;
    // A journal that cannot be read was never finished being written: nothing was swapped yet.
    return Stage::Preparing;
}

QString RestoreSwap::livePhotos() const
{
    // Empty when there is no journal or it names no photo folder; every caller takes empty as "the
    // photos stay as they are".
    QFile file(journalPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("photos")).toString();
}

bool RestoreSwap::writeJournal(Stage stage, const QString &photoDir)
{
    QJsonObject journal;
    journal.insert(QStringLiteral("stage"), QString::fromLatin1(stageName(stage)));
    journal.insert(QStringLiteral("photos"), photoDir);
    // QSaveFile writes to a temporary file and replaces the journal only on commit, so a reader
    // finds either the old journal or the new one, never a partial one.
    QSaveFile file(journalPath());
    // The flush tells whether everything was written; commit() alone would not.
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(journal).toJson()) < 0 || !file.flush()
        || file.error() != QFileDevice::NoError || !file.commit())
        return false;
    fs::syncFileSystem(m_programDir);
    return true;
}

bool RestoreSwap::begin(const QString &photoDir)
{
    // abandon reads the photo folder of any earlier journal, so that preparation's staged copies
    // are removed before the new journal replaces it.
    abandon();
    return writeJournal(Stage::Preparing, photoDir.isEmpty() ? QString() : withoutSeparator(photoDir));
}

bool RestoreSwap::prepared()
{
    // prepared takes the photo folder from the journal, so it only works after begin. The copies
    // are synced before the stage moves on.
    const QString photos = livePhotos();
    fs::syncFileSystem(m_programDir);
    if (!photos.isEmpty())
        fs::syncFileSystem(QFileInfo(photos).absolutePath());
    return writeJournal(Stage::Swapping, photos);
}

void RestoreSwap::abandon()
{
    const QString photos = livePhotos();
    fs::removeTree(stagedDatabase());
    fs::removeTree(stagedDatabase() + QStringLiteral("-wal"));
    if (!photos.isEmpty())
        fs::removeTree(stagedPhotos(photos));
    // The journal goes last: if removing a copy is cut short, the next start still finds
    // "preparing" and abandons again.
    QFile::remove(journalPath());
}

QString RestoreSwap::swap()
{
    const QString live = m_programDir + QStringLiteral("Pflanzen.mdb");
    const QString previous = live + kPrevious;
    const QString photos = livePhotos();
    QString problem;
    // Photos go before the database. When the staged folder is gone already because an earlier run
    // moved it in, this block is skipped.
    if (!photos.isEmpty() && present(stagedPhotos(photos))) {
        // The live folder is set aside only if nothing has been set aside yet; on a rerun, the
        // set-aside folder already holds the user's own photos, and the folder now live is the
        // restored one.
        if (!present(photos + kPrevious))
            problem = move(photos, photos + kPrevious);
        if (problem.isEmpty())
            problem = move(stagedPhotos(photos), photos);
    }
    if (problem.isEmpty() && present(stagedDatabase())) {
        if (!present(previous)) {
            // The live database's journal files belong to it and go with it.
            problem = move(live + QStringLiteral("-wal"), previous + QStringLiteral("-wal"));
            QFile::remove(live + QStringLiteral("-shm"));
            if (problem.isEmpty())
                problem = move(live, previous);
        }
        if (problem.isEmpty())
            problem = move(stagedDatabase(), live);
    }
    // "swapped" is written only after every rename succeeded. Any failure leaves "swapping", and
    // startUp then calls undo.
    if (problem.isEmpty() && !writeJournal(Stage::Swapped, photos))
        problem = QStringLiteral("Das Protokoll %1 kann nicht geschrieben werden.").arg(QDir::toNativeSeparators(journalPath()));
    return problem;
}

void RestoreSwap::keep()
{
    const QString live = m_programDir + QStringLiteral("Pflanzen.mdb");
    const QString photos = livePhotos();
    // The set-aside database, its -wal file and the set-aside photos are removed before the
    // journal, so an interrupted keep is still recorded.
    fs::removeTree(live + kPrevious);
    fs::removeTree(live + kPrevious + QStringLiteral("-wal"));
    if (!photos.isEmpty())
        fs::removeTree(photos + kPrevious);
    QFile::remove(journalPath());
}

QString RestoreSwap::undo()
{
    const QString live = m_programDir + QStringLiteral("Pflanzen.mdb");
    const QString previous = live + kPrevious;
    const QString photos = livePhotos();
    QString problem;
    // Without a set-aside database, the swap never reached the database, and the live one is still
    // the user's own.
    if (present(previous)) {
        fs::removeTree(live);
        QFile::remove(live + QStringLiteral("-wal"));
        QFile::remove(live + QStringLiteral("-shm"));
        problem = move(previous, live);
        if (problem.isEmpty())
            problem = move(previous + QStringLiteral("-wal"), live + QStringLiteral("-wal"));
    }
    if (problem.isEmpty() && !photos.isEmpty()) {
        // Restored photos that are live go (the backup still holds them); the previous come back.
        if (!present(stagedPhotos(photos)))
            fs::removeTree(photos);
        problem = move(photos + kPrevious, photos);
    }
    // The journal is removed through abandon only after everything came back; after a failure it
    // stays for the next start.
    if (problem.isEmpty())
        abandon();
    return problem;
}

bool RestoreAtStart::startUp(const QString &programDir, Prompter &prompter, const std::function<bool()> &startUp)
{
    RestoreSwap restore(programDir);
    m_outcome = Outcome::NoRestore;
    // Each case ends by running the start-up. Only a swap that is finished goes on to keep, or to
    // undo when the catalogue does not open.
    switch (restore.stage()) {
    case RestoreSwap::Stage::None:
        return startUp();
    case RestoreSwap::Stage::Preparing:
        // A preparation that was cut short may have incomplete copies, so they are discarded and
        // the live data is used.
        restore.abandon();
        return startUp();
    case RestoreSwap::Stage::Swapping:
        // The copies were complete, so the swap is finished now. If it fails, the previous data is
        // put back and the start-up runs on it.
        if (const QString problem = restore.swap(); !problem.isEmpty()) {
            const QString undone = restore.undo();
            prompter.error(QStringLiteral("Das Zurückspielen der Datensicherung konnte nicht abgeschlossen werden:\n\n")
                           + problem
                           + (undone.isEmpty() ? QStringLiteral("\n\nDie vorherigen Daten wurden wiederhergestellt.")
                                               : QStringLiteral("\n\n") + undone));
            m_outcome = Outcome::Undone;
            return startUp();
        }
        break;
    case RestoreSwap::Stage::Swapped:
        break;
    }
    // A start-up that opens the restored catalogue settles the restore, and the set-aside data is
    // deleted.
    if (startUp()) {
        restore.keep();
        m_outcome = Outcome::Kept;
        return true;
    }
    // The restored catalogue did not open: the previous data goes back and the start-up runs once
    // more; its result is what the caller gets.
    const QString undone = restore.undo();
    m_outcome = Outcome::Undone;
    prompter.error(undone.isEmpty()
                       ? QStringLiteral("Die zurückgespielte Datensicherung konnte nicht geöffnet werden. Die vorherigen "
                                        "Daten wurden wiederhergestellt.")
                       : QStringLiteral("Die zurückgespielte Datensicherung konnte nicht geöffnet werden, und die "
                                        "vorherigen Daten konnten nicht wiederhergestellt werden:\n\n")
                             + undone);
    return startUp();
}

} // namespace vindel
