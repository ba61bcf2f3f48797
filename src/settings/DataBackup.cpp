/*
 * Runs a backup into a dated folder and restores a chosen backup, talking to the user through
 * ctx.prompter. A backup snapshots the live database, copies the program file and, on request, the
 * photos; it stamps the date of the last backup only when nothing failed, so the closing reminder
 * keeps asking until a full backup exists. A restore first builds a staged database beside the
 * live one and checks it, writing this computer's folders into it. It then saves the present data
 * into a safety folder and stages the backup's photos. After that it closes every table and reruns
 * the start-up, which completes the swap through RestoreSwap or puts the previous data back. At
 * every step before the tables close, a failure abandons the swap so the live data stays
 * untouched.
 */
#include "settings/DataBackup.h"

#include "app/AppContext.h"
#include "app/AppWindow.h"
#include "app/TWarten.h"
#include "app/CountFiles.h"
#include "app/FileSystem.h"
#include "app/ProgressWindow.h"
#include "data/Database.h"
#include "data/ShortDate.h"
#include "data/StartupData.h"
#include "settings/BackupFiles.h"
#include "settings/RestoreSwap.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vindel {

namespace {

QString withSeparator(QString folder)
{
    // An empty folder stays empty rather than becoming "/".
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// The wait window while the photos are copied.
class WaitWindow {
public:
    // Shows the wait window for as long as this object lives, and hides it again when the scope
    // ends, including an early return. The window may be missing, in which case nothing is shown.
    explicit WaitWindow(AppContext &ctx) : m_window(ctx.window<TWarten>())
    {
        if (m_window)
            m_window->show();
    }
    ~WaitWindow()
    {
        if (m_window)
            m_window->hide();
    }

private:
    AppWindow *m_window;
};

} // namespace

DataBackup::DataBackup(AppContext &context) : ctx(context) {}

QString DataBackup::programFile() { return QCoreApplication::applicationFilePath(); }

// Returns true only when the database, the program file and any chosen photos were all copied and
// the date was stamped.
bool DataBackup::run(Progress &progress)
{
    Table &settings = ctx.tables.Tab_Stammdaten;
    settings.open();
    const QString target = settings.text(QStringLiteral("Sicherungspfad"));
    // A target that is blank after trimming or is not a folder stops the run before anything is
    // created.
    if (target.trimmed().isEmpty() || !QFileInfo(target).isDir()) {
        ctx.prompter.error(QStringLiteral(
            "Das ausgewählte Laufwerk oder Verzeichnis ist nicht verfügbar!\n\nBitte prüfen Sie ob, dass oben eingestellte "
            "Verzeichnis richtig ist und auch verfügbar!!!\n\nOder der externe Datenspeicher [Stick, Platte oder Server] "
            "angeschlossen bzw. verfügbar ist?\n\nDatensicherung kann nicht durchgeführt werden!!!"));
        return false;
    }
    const QString photoDir = withSeparator(settings.text(QStringLiteral("Speicherpfad")));
    const bool withPhotos = settings.text(QStringLiteral("Fotossichern")) == QLatin1String("j");
    ctx.state.PhotoFileCount = CountFiles(photoDir, QStringLiteral("*.*"));
    // The 30 covers the three steps of 10 below; with 200 photos the maximum is 230.
    progress.setMaximum(ctx.state.PhotoFileCount + 30);
    progress.setValue(1);

    QStringList failures;
    const QString folder = backup::dayFolder(target, ctx.prompter.today());
    // An existing folder for today is only reported. The run continues into it, and each file
    // already there is confirmed again one by one.
    if (QFileInfo(folder).isDir()) {
        ctx.prompter.information(QStringLiteral("Für dieses Datum ist eine Datensicherung schon vorhanden!"));
    } else if (!QDir().mkpath(folder)) {
        ctx.prompter.error(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.\n\nDatensicherung kann nicht "
                                          "durchgeführt werden!!!")
                               .arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    progress.advance(10);
    copyDatabase(folder, failures);
    progress.advance(10);
    copyProgramFile(folder, failures);
    progress.advance(10);

    QString skipped;
    // Photos that were wanted but whose folder is missing count as a failure, so the date is not
    // stamped.
    if (withPhotos && (photoDir.isEmpty() || !QFileInfo(photoDir).isDir())) {
        failures << QStringLiteral("Der Fotoordner %1 ist nicht verfügbar; die Fotos wurden nicht gesichert.")
                        .arg(QDir::toNativeSeparators(photoDir));
    } else if (withPhotos && ctx.prompter.confirm(QStringLiteral("Alle ") + QString::number(ctx.state.PhotoFileCount)
                                                  + QStringLiteral(" Fotos auch kopieren?"))) {
        WaitWindow wait(ctx);
        const backup::FolderCopy photos = backup::copyFolder(photoDir, folder + QStringLiteral("Fotos"), progress);
        if (!photos.complete())
            failures << backup::describeFailure(photos);
        skipped = backup::describeSkipped(photos);
    }

    if (!failures.isEmpty()) {
        // Without a complete copy the date stays as it was, so the reminder keeps reminding.
        ctx.prompter.error(QStringLiteral("Die Datensicherung ist nicht vollständig!\n\n") + failures.join(QStringLiteral("\n"))
                           + QStringLiteral("\n\nDas Datum der letzten Datensicherung wurde nicht geändert."));
        return false;
    }
    stampBackupDate();
    // Links, folders and devices in the photo folder are no photos: named, not copied.
    ctx.prompter.information(QStringLiteral("Datensicherung erfolgreich abgeschlossen!!")
                             + (skipped.isEmpty() ? QString() : QStringLiteral("\n\n") + skipped));
    return true;
}

bool DataBackup::copyDatabase(const QString &folder, QStringList &failures)
{
    const QString file = folder + QStringLiteral("Pflanzen.mdb");
    // Declining to overwrite keeps the existing file and counts as success, with nothing added to
    // failures.
    if (QFileInfo::exists(file)
        && !ctx.prompter.confirm(QStringLiteral("Datei Pflanzen.mdb ist schon vorhanden, soll sie aktualisiert werden?")))
        return true;
    const QString problem = backup::snapshotDatabase(ctx.tables.db.path(), file);
    if (!problem.isEmpty())
        failures << problem;
    return problem.isEmpty();
}

void DataBackup::copyProgramFile(const QString &folder, QStringList &failures)
{
    const QString program = programFile();
    // When the running program is not a regular file, it is left out with no message.
    if (!QFileInfo(program).isFile())
        return;
    const QString name = QFileInfo(program).fileName();
    const QString copy = folder + name;
    if (QFileInfo::exists(copy)
        && !ctx.prompter.confirm(QStringLiteral("Datei ") + name + QStringLiteral(" ist schon vorhanden, soll sie aktualisiert werden?")))
        return;
    switch (backup::copyFileAside(program, copy)) {
    case backup::CopyResult::Copied:
    case backup::CopyResult::Unchanged:
        break;
    case backup::CopyResult::DiskFull:
        failures << QStringLiteral("Die Programmdatei %1 konnte nicht kopiert werden: Der Datenträger ist voll.").arg(name);
        break;
    case backup::CopyResult::Failed:
    // A program file that has become a link or device since the check above is reported like any
    // other failed copy.
    case backup::CopyResult::NotAFile:
        failures << QStringLiteral("Die Programmdatei %1 konnte nicht kopiert werden.").arg(name);
        break;
    }
}

void DataBackup::stampBackupDate()
{
    Table &settings = ctx.tables.Tab_Stammdaten;
    settings.open();
    settings.edit();
    // Only run calls this, and only after every copy succeeded, so the stored date always names a
    // complete backup.
    settings.setValue(QStringLiteral("Letztesicherung"), ShortDate::format(ctx.prompter.today()));
    settings.post();
}

void DataBackup::remindOnClosing()
{
    // With no open database there are no settings to read, so there is nothing to remind about.
    if (!ctx.tables.db.isOpen())
        return;
    const Reminder reminder = storedReminder();
    const bool targetExists = !reminder.target.trimmed().isEmpty() && QFileInfo(reminder.target).isDir();
    // The backup runs only when it is due and the user answers yes; its result is not shown beyond
    // run's own messages.
    if (!reminder.due(ctx.prompter.today(), targetExists) || !ctx.prompter.warningYesNo(reminder.question()))
        return;
    ProgressWindow progress(QStringLiteral("Datensicherung"));
    run(progress);
}

DataBackup::Reminder DataBackup::storedReminder() const
{
    Table &settings = ctx.tables.Tab_Stammdaten;
    settings.open();
    Reminder r;
    r.on = settings.text(QStringLiteral("Datensicherung")) != QLatin1String("n");
    const int days = settings.text(QStringLiteral("DatensicherungTage")).toInt();
    // A missing, non-numeric or non-positive setting falls back to 21 days.
    r.days = days > 0 ? days : 21;
    r.lastBackup = settings.text(QStringLiteral("Letztesicherung")).trimmed();
    r.target = settings.text(QStringLiteral("Sicherungspfad"));
    return r;
}

bool DataBackup::Reminder::due(const QDate &today, bool targetExists) const
{
    if (!on || !targetExists)
        return false;
    if (lastBackup.isEmpty())
        return true;
    const std::optional<QDate> last = ShortDate::parse(lastBackup, today);
    // A date that cannot be read is no proof of a recent backup.
    return !last || today.addDays(-days) > *last;
}

QString DataBackup::Reminder::question() const
{
    return QStringLiteral("Letzet Datensicherung ist vom ") + lastBackup + QStringLiteral("\n\nDamit älter als ")
         + QString::number(days) + QStringLiteral(" Tage!\n\nSoll eine Datensicherung automatisch durchgeführt werden!");
}

// ---------------------------------------------------------------------------------------------
// Restore

namespace {

const QString kCannotRestore = QStringLiteral("Diese Datensicherung kann nicht zurückgespielt werden.\n\n");
const QString kNothingChanged = QStringLiteral("\n\nEs wurde nichts verändert.");

QString copyProblem(backup::CopyResult result, const QString &name)
{
    // Failed falls out of the switch and gets the generic unreadable text.
    switch (result) {
    case backup::CopyResult::Copied:
    case backup::CopyResult::Unchanged:
        return {};
    case backup::CopyResult::NotAFile:
        return QStringLiteral("%1 ist keine gewöhnliche Datei, sondern ein Verweis, ein Ordner oder eine Gerätedatei.")
            .arg(name);
    case backup::CopyResult::DiskFull:
        return QStringLiteral("%1 kann nicht kopiert werden: Der Datenträger ist voll.").arg(name);
    case backup::CopyResult::Failed:
        break;
    }
    return QStringLiteral("%1 kann nicht gelesen werden.").arg(name);
}

// Takes what a journal file beside the copy holds into the copy, which is then one file alone.
QString absorbJournal(const QString &file)
{
    // Opening and switching the mode go through Database, which reports failures as DatabaseError;
    // its message becomes the answer.
    try {
        Database db;
        db.open(file);
        db.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    } catch (const DatabaseError &e) {
        return e.message();
    }
    return {};
}

} // namespace

// The backup's database as a private copy beside the live one, with what its journal file holds;
// checked as the start-up checks a database and brought up to date on the way.
QString DataBackup::stageDatabase(const QString &folder, const QString &staged)
{
    // The copy is private, so the checks and changes below never touch the backup itself.
    const QString source = folder + QStringLiteral("Pflanzen.mdb");
    if (const QString problem = copyProblem(backup::copyFile(source, staged), QStringLiteral("Pflanzen.mdb"));
        !problem.isEmpty())
        return problem;
    const QString journal = source + QStringLiteral("-wal");
    // exists() follows links, so a dangling link would be missed; isSymLink lets it reach
    // copyFile, which refuses it as NotAFile.
    if (QFileInfo::exists(journal) || QFileInfo(journal).isSymLink()) {
        if (const QString problem = copyProblem(backup::copyFile(journal, staged + QStringLiteral("-wal")),
                                                QStringLiteral("Pflanzen.mdb-wal"));
            !problem.isEmpty())
            return problem;
    }
    // The order matters. The integrity check reads the copy together with its journal, the journal
    // is folded in only after that, and the catalogue check sees the final single file.
    if (const QString problem = backup::checkDatabase(staged); !problem.isEmpty())
        return problem;
    if (const QString problem = absorbJournal(staged); !problem.isEmpty())
        return problem;
    if (const QString problem = StartupData::catalogueProblem(staged); !problem.isEmpty())
        return QStringLiteral("Die Datei enthält keine vollständigen Pflanzendaten. ") + problem;
    return {};
}

bool DataBackup::restore(const QString &chosen, Progress &progress)
{
    const QString folder = withSeparator(chosen);
    const QString photoDir = withSeparator(ctx.state.PhotoDir);
    const QString backupPhotos = folder + QStringLiteral("Fotos");
    RestoreSwap swap(ctx.state.ProgramDir);
    QStringList notes;

    // The backup's photos come back only from a real folder of its own.
    bool withPhotos = QFileInfo::exists(backupPhotos) || QFileInfo(backupPhotos).isSymLink();
    if (withPhotos && !fs::isRealFolder(backupPhotos)) {
        withPhotos = false;
        notes << QStringLiteral("Der Eintrag „Fotos“ der Datensicherung ist kein Ordner, sondern ein Verweis oder eine "
                                "Datei; die Fotos wurden nicht zurückgespielt.");
    }
    std::optional<std::vector<fs::Entry>> photoEntries;
    if (withPhotos)
        photoEntries = fs::listFolder(backupPhotos);
    // Only regular files are counted. An unreadable listing leaves the count at 0.
    int photoCount = 0;
    if (photoEntries)
        for (const fs::Entry &e : *photoEntries)
            photoCount += e.isFile() ? 1 : 0;

    // Every early exit before the confirmation abandons the swap, so the live data and folders
    // stay as they were.
    auto refuse = [&](const QString &problem) {
        swap.abandon();
        ctx.prompter.error(kCannotRestore + problem + kNothingChanged);
        return false;
    };
    // Without photos an empty folder is passed, so the swap prepares only the database.
    if (!swap.begin(withPhotos ? photoDir : QString()))
        return refuse(QStringLiteral("Im Programmordner %1 kann nicht geschrieben werden.")
                          .arg(QDir::toNativeSeparators(ctx.state.ProgramDir)));
    if (withPhotos)
        if (const QString problem = swap.photoFolderProblem(photoDir); !problem.isEmpty())
            return refuse(problem);
    const QString staged = swap.stagedDatabase();
    if (const QString problem = stageDatabase(folder, staged); !problem.isEmpty())
        return refuse(problem);

    QDate day = backup::dayOf(folder);
    // A folder not named like a backup falls back to the day the backup's database file last
    // changed.
    if (!day.isValid())
        day = QFileInfo(folder + QStringLiteral("Pflanzen.mdb")).lastModified().date();
    qint64 plants = 0, entries = 0;
    try {
        Database restored;
        restored.open(staged);
        plants = restored.select(QStringLiteral("SELECT COUNT(*) FROM Pflanzen")).front().front().toLongLong();
        entries = restored.select(QStringLiteral("SELECT COUNT(*) FROM Historie")).front().front().toLongLong();
        // The data is as old as the backup; the folders are this computer's.
        const QVariantList settings{ShortDate::format(day), photoDir,
                                    ctx.tables.Tab_Stammdaten.text(QStringLiteral("Sicherungspfad"))};
        // The staged copy keeps the backup's data but takes this computer's photo and backup
        // folders; a copy without a settings row gets one inserted.
        if (restored.select(QStringLiteral("SELECT COUNT(*) FROM Stammdaten")).front().front().toLongLong() == 0)
            restored.exec(QStringLiteral("INSERT INTO Stammdaten (Letztesicherung, Speicherpfad, Sicherungspfad) "
                                         "VALUES (?, ?, ?)"),
                          settings);
        else
            restored.exec(QStringLiteral("UPDATE Stammdaten SET Letztesicherung = ?, Speicherpfad = ?, Sicherungspfad = ?"),
                          settings);
    } catch (const DatabaseError &e) {
        return refuse(e.message());
    }

    // The wait window reads this count while the photos are copied.
    ctx.state.PhotoFileCount = photoCount; // what the wait window names
    if (!ctx.prompter.confirm(QStringLiteral("Datensicherung vom %1 zurückspielen?\n\nSie enthält %2 Pflanzen, %3 "
                                             "Tagebucheinträge und %4 Fotos.\n\nDie jetzigen Daten werden vorher in "
                                             "einem eigenen Ordner gesichert und dann ersetzt.")
                                  .arg(ShortDate::format(day))
                                  .arg(plants)
                                  .arg(entries)
                                  .arg(photoCount))) {
        // A refusal by the user abandons the swap and ends without an error message.
        swap.abandon();
        return false;
    }

    // First the present data, into a folder of its own beside the backups.
    const QString stored = ctx.tables.Tab_Stammdaten.text(QStringLiteral("Sicherungspfad"));
    // The safety folder goes beside the backups when that folder exists, otherwise into the
    // program folder.
    const QString base = QFileInfo(stored).isDir() ? withSeparator(stored) : ctx.state.ProgramDir;
    // The time to the second keeps two restores on the same day from sharing a safety folder.
    const QString safety = base + QStringLiteral("Datensicherung Tessaro vor dem Zurückspielen ")
                         + ctx.prompter.now().toString(QStringLiteral("dd.MM.yyyy hh.mm.ss")) + QLatin1Char('/');
    QString problem;
    if (!QDir().mkpath(safety))
        problem = QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(QDir::toNativeSeparators(safety));
    if (problem.isEmpty())
        problem = backup::snapshotDatabase(ctx.tables.db.path(), safety + QStringLiteral("Pflanzen.mdb"));
    // The live photos are saved only when photos will be replaced and the live folder exists.
    if (problem.isEmpty() && withPhotos && QFileInfo(photoDir).isDir()) {
        WaitWindow wait(ctx);
        const backup::FolderCopy kept = backup::copyFolder(photoDir, safety + QStringLiteral("Fotos"), progress);
        if (!kept.complete())
            problem = backup::describeFailure(kept);
    }
    // Nothing has been replaced yet, so abandoning here leaves the live data in place.
    if (!problem.isEmpty()) {
        swap.abandon();
        ctx.prompter.error(QStringLiteral("Die jetzigen Daten konnten nicht gesichert werden; es wurde nichts "
                                          "zurückgespielt.\n\n")
                           + problem);
        return false;
    }

    // The restored photo folder is made beside the live one, complete before anything is replaced.
    if (withPhotos) {
        WaitWindow wait(ctx);
        // The photos are copied completely into the staged folder; a partial copy refuses the
        // restore before anything changes place.
        const backup::FolderCopy back = backup::copyFolder(backupPhotos, RestoreSwap::stagedPhotos(photoDir), progress);
        if (!back.complete())
            return refuse(backup::describeFailure(back));
        if (const QString skipped = backup::describeSkipped(back); !skipped.isEmpty())
            notes << skipped;
    }
    // Any final preparation the swap still needs is checked after the long copies and before the
    // tables close.
    if (!swap.prepared())
        return refuse(QStringLiteral("Im Programmordner %1 kann nicht geschrieben werden.")
                          .arg(QDir::toNativeSeparators(ctx.state.ProgramDir)));

    // Database and photos change places while no connection holds the database; the start-up
    // finishes the swap and opens the restored catalogue, or puts the previous data back.
    ctx.tables.closeAll();
    // Rerunning the frame's start-up is what performs the swap and reopens the tables.
    if (ctx.frame)
        ctx.frame->FormCreate();
    // Any outcome other than Kept means the previous data is in use again; the safety folder is
    // named so the user knows where the extra copy is.
    if (ctx.service<RestoreAtStart>().lastOutcome() != RestoreAtStart::Outcome::Kept) {
        ctx.prompter.error(QStringLiteral("Die Datensicherung wurde nicht zurückgespielt.\n\nDie vorherigen Daten sind "
                                          "außerdem gesichert in %1")
                               .arg(QDir::toNativeSeparators(safety)));
        return false;
    }
    QString text = QStringLiteral("Die Datensicherung vom %1 wurde zurückgespielt.\n\nDie vorherigen Daten sind "
                                  "gesichert in %2")
                       .arg(ShortDate::format(day), QDir::toNativeSeparators(safety));
    if (!notes.isEmpty())
        text += QStringLiteral("\n\n") + notes.join(QStringLiteral("\n\n"));
    ctx.prompter.information(text);
    return true;
}

} // namespace vindel
