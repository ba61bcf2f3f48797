/*
 * Converts a legacy Access "Pflanzen.mdb" in the program folder into a SQLite database at start-up
 * by running a separate helper process and reading its output. run checks that the file is a Jet
 * database, clears leftover staged files, starts the helper on the original and a staged name, and
 * follows its progress lines, stopping the helper on cancel or stall. It then checks the exit
 * code, the final "OK" line and the SQLite header. After that it rewrites any Windows photo folder
 * in the staged copy, keeps the original under a free name and moves the staged file into place.
 * Each failure goes through refused, which deletes staged files and reports the original where it
 * was.
 */
#include "import/LegacyImport.h"

#include "data/DatabaseError.h"
#include "import/JetFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <unistd.h>

namespace vindel {

namespace {

// The helper writes here first; the name never collides with anything the program uses.
QString stagedName() { return QStringLiteral("Pflanzen.mdb.neu"); }

bool isSqliteFile(const QString &path)
{
    QFile f(path);
    // Returns false when the file cannot be opened or is shorter than 16 bytes; otherwise the
    // first 16 bytes must equal the SQLite header string, including its closing zero byte.
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// Converts file names to the local 8-bit encoding for the POSIX link, rename and unlink calls
// below.
QByteArray native(const QString &path) { return QFile::encodeName(path); }

// For messages, gives the path as the user's platform writes it.
QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

} // namespace

LegacyImport::LegacyImport(QString programDir, QString helperPath)
    : m_programDir(std::move(programDir)), m_helperPath(std::move(helperPath))
{
    // Every path below is built by plain concatenation, so the folder must end in a slash.
    if (!m_programDir.endsWith(QLatin1Char('/')))
        m_programDir += QLatin1Char('/');
    if (m_helperPath.isEmpty())
        m_helperPath = findHelper(m_programDir);
}

QString LegacyImport::findHelper(const QString &programDir)
{
    const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    // The folders are tried in this order. The third one contains "../", which cleanPath resolves
    // in the returned path.
    for (const QString &folder :
         {programDir, beside, beside + QStringLiteral("../") + QStringLiteral(VINDEL_LIBEXEC_SUBDIR) + QLatin1Char('/')})
        if (QFileInfo(folder + helperName()).isExecutable())
            return QDir::cleanPath(folder + helperName());
    // This path is returned even though it is not executable, so run later reports the helper as
    // missing under this path.
    return programDir + helperName();
}

bool LegacyImport::isWindowsPath(const QString &path)
{
    // Leading blanks are allowed before the drive letter: "C:\Fotos" and " d:Bilder" match, while
    // "/home/user/Fotos" does not. A backslash anywhere, as in "Fotos\Rosen", is enough on its
    // own.
    static const QRegularExpression drive(QStringLiteral("^\\s*[A-Za-z]:"));
    return path.contains(QLatin1Char('\\')) || drive.match(path).hasMatch();
}

LegacyImport::PhotoFolderChange LegacyImport::replaceWindowsPhotoFolder(Database &db, const QString &programDir)
{
    PhotoFolderChange change;
    // Without the table or the column nothing is changed, and the result reports replaced as
    // false.
    if (!db.hasTable(QStringLiteral("Stammdaten")))
        return change;
    QString column;
    // The column is found case-insensitively and its stored spelling is kept, so the quoted name
    // in the statements matches it exactly.
    for (const ColumnDef &c : db.columns(QStringLiteral("Stammdaten")))
        if (c.name.compare(QLatin1String("Speicherpfad"), Qt::CaseInsensitive) == 0)
            column = c.name;
    if (column.isEmpty())
        return change;

    const QString folder = programDir + QStringLiteral("Fotos/");
    const QString col = Schema::quoteIdentifier(column);
    // rowid identifies each row for the update, whatever keys the table has.
    for (const SqlRow &r : db.select(QStringLiteral("SELECT rowid, %1 FROM Stammdaten").arg(col))) {
        const QString value = r[1].toString();
        // NULL values and paths that do not look like Windows paths are left as they are.
        if (r[1].isNull() || !isWindowsPath(value))
            continue;
        db.exec(QStringLiteral("UPDATE Stammdaten SET %1 = ? WHERE rowid = ?").arg(col), {folder, r[0]});
        // Every Windows path is replaced, but oldFolder reports only the first one found;
        // newFolder is the same for all of them.
        if (!change.replaced)
            change.oldFolder = value;
        change.replaced = true;
        change.newFolder = folder;
    }
    return change;
}

QString LegacyImport::freeOriginalPath() const
{
    QString path = m_programDir + originalBaseName() + QStringLiteral(".mdb");
    // A symbolic link whose target is gone makes exists() false while its name is still occupied,
    // so such a link also counts as taken. Example: with "Pflanzen (Access-Original).mdb" and
    // "Pflanzen (Access-Original) 2.mdb" both present, the result ends in " 3.mdb".
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = m_programDir + originalBaseName() + QStringLiteral(" %1.mdb").arg(n);
    return path;
}

void LegacyImport::removeStaged() const
{
    QDir dir(m_programDir);
    // Removes the staged file and any file whose name begins with it, hidden ones included, so
    // nothing from an earlier or a failed run stays behind.
    for (const QString &name : dir.entryList({stagedName() + QLatin1Char('*')}, QDir::Files | QDir::Hidden))
        dir.remove(name);
}

// The original stays as it was: nothing staged is left, and the message says where it is.
LegacyImport::Outcome LegacyImport::refused(const QString &message, const QString &reason) const
{
    removeStaged();
    Outcome o;
    o.result = Result::Failed;
    // The original has not been moved, so its path is still the database name in the program
    // folder.
    o.originalPath = m_programDir + databaseName();
    // reason fills %1 and the shown path fills %2. The reason is trimmed so that trailing line
    // breaks from the helper's stderr do not reach the text.
    o.message = message.arg(reason.trimmed(), shown(o.originalPath));
    return o;
}

LegacyImport::Outcome LegacyImport::failed(const QString &reason) const
{
    return refused(QStringLiteral("Die Datenbank \"Pflanzen.mdb\" liegt noch im Access-Format einer älteren "
                                  "Programmversion vor und konnte nicht in das neue Format übernommen werden:\n\n%1\n\n"
                                  "Die Datei wurde nicht verändert; sie liegt weiter unter:\n%2\n\n"
                                  "Das Programm wird beendet."),
                   reason);
}

LegacyImport::Outcome LegacyImport::notACatalogue(const QString &reason) const
{
    // This message is used for the helper's exit code for a readable Access file that is no plant
    // database; reason is the helper's own message.
    return refused(QStringLiteral("Die Datei \"Pflanzen.mdb\" ist eine Access-Datenbank, aber keine Pflanzen-Datenbank "
                                  "dieses Programms. %1\n\nBitte legen Sie Ihre eigene \"Pflanzen.mdb\" ins "
                                  "Programmverzeichnis. Die Datei wurde nicht verändert; sie liegt weiter unter:\n%2\n\n"
                                  "Das Programm wird beendet."),
                   reason);
}

LegacyImport::Outcome LegacyImport::run()
{
    // Runs with a progress object that shows nothing.
    NoProgress none;
    return run(none);
}

LegacyImport::Outcome LegacyImport::run(Progress &progress)
{
    const QString database = m_programDir + databaseName();
    // A default Outcome is NotJet with an empty message, so the caller goes on with start-up as
    // usual when there is no file or it is not an Access file.
    if (!QFileInfo(database).isFile() || !JetFile::isJetDatabase(database))
        return {};

    if (!QFileInfo(m_helperPath).isExecutable())
        return failed(QStringLiteral("Das Umwandlungsprogramm \"%1\" fehlt.").arg(shown(m_helperPath)));

    // Clearing first means that a staged file found after the helper ends can only be the one this
    // run wrote.
    removeStaged();
    const QString staged = m_programDir + stagedName();
    progress.setText(QStringLiteral("Die Datenbank wird in das neue Format übernommen …"));
    QProcess helper;
    helper.setProgram(m_helperPath);
    helper.setArguments({database, staged});
    helper.setWorkingDirectory(m_programDir);
    helper.start();
    // The helper gets thirty seconds to start; one that does not start ends the import as failed,
    // with Qt's error text as the reason.
    if (!helper.waitForStarted(30000))
        return failed(QStringLiteral("Das Umwandlungsprogramm \"%1\" lässt sich nicht starten: %2")
                          .arg(shown(m_helperPath), helper.errorString()));

    // The helper reports its rows as it goes; while it does, it may take as long as it needs.
    QStringList lines;
    QByteArray pending;
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    // Reads what the helper has written so far and handles whole lines only; a partial line stays
    // in pending until its newline arrives. Example: pending "FORTSCHRITT 120 5000\nOK 1" sets the
    // progress to 120 of 5000, restarts the stall timer and leaves "OK 1" waiting.
    auto takeLines = [&] {
        pending += helper.readAllStandardOutput();
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (parts.size() == 3 && parts[0] == QLatin1String("FORTSCHRITT")) {
                progress.setMaximum(parts[2].toLongLong());
                progress.setValue(parts[1].toLongLong());
                sinceProgress.restart();
            } else if (!line.isEmpty()) {
                lines << line;
            }
        }
    };
    while (helper.state() != QProcess::NotRunning) {
        // Each pass waits at most 100 ms for output, so cancel is checked at least about every 100
        // ms. Only a progress line restarts the stall timer. Once m_stallMs passes without one
        // while the helper still runs, the helper is killed and the import fails.
        if (!helper.waitForReadyRead(100) && helper.state() != QProcess::NotRunning
            && sinceProgress.elapsed() > m_stallMs) {
            helper.kill();
            helper.waitForFinished(5000);
            return failed(QStringLiteral("Die Umwandlung kam nicht mehr voran und wurde abgebrochen; die Access-Datei "
                                         "ist vermutlich beschädigt."));
        }
        takeLines();
        if (progress.cancelled()) {
            helper.kill();
            helper.waitForFinished(5000);
            return failed(QStringLiteral("Die Umwandlung wurde abgebrochen."));
        }
    }
    // Collects what the helper wrote between the last read and its exit.
    helper.waitForFinished(5000);
    takeLines();
    // A last line without a newline still counts, so a final "OK" written without one is not lost.
    if (!pending.trimmed().isEmpty())
        lines << QString::fromUtf8(pending).trimmed();

    const QString errors = QString::fromUtf8(helper.readAllStandardError()).trimmed();
    // The checks run in this order: a crash, then the not-a-catalogue code, then any other
    // non-zero code. The helper's stderr text is used as the reason when it has one.
    if (helper.exitStatus() == QProcess::CrashExit)
        return failed(QStringLiteral("Das Umwandlungsprogramm ist beim Lesen der Datei abgestürzt; die Datei ist "
                                     "vermutlich beschädigt."));
    if (helper.exitCode() == kExitNotACatalogue)
        return notACatalogue(errors);
    if (helper.exitCode() != 0)
        return failed(errors.isEmpty()
                          ? QStringLiteral("Das Umwandlungsprogramm endete mit dem Fehlercode %1.").arg(helper.exitCode())
                          : errors);
    // Example: a last line "OK 12 3456" gives three parts, for 12 tables and 3456 rows. Any other
    // last line, or a staged file without the SQLite header, counts as an incomplete result even
    // with exit code 0.
    const QStringList report = lines.isEmpty() ? QStringList() : lines.last().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (report.size() != 3 || report[0] != QLatin1String("OK") || !isSqliteFile(staged))
        return failed(QStringLiteral("Das Umwandlungsprogramm hat keine vollständige Datenbank geliefert."));

    // The new database is as accessible as the file it replaces.
    QFile::setPermissions(staged, QFile::permissions(database));

    PhotoFolderChange photos;
    try {
        // The photo folder is rewritten in the staged copy before the swap, so a database error
        // here leaves the original untouched, and failed removes the staged file.
        Database db;
        db.open(staged);
        photos = replaceWindowsPhotoFolder(db, m_programDir);
        db.close();
    } catch (const DatabaseError &e) {
        return failed(e.message());
    }

    // Keep the original under its new name first (a second link to the same bytes), then put the
    // new database in its place in one step, so there is never a moment without "Pflanzen.mdb".
    const QString original = freeOriginalPath();
    if (::link(native(database).constData(), native(original).constData()) == 0) {
        // If the new file cannot be renamed into place, the second link is removed again, so the
        // original stays only under its own name.
        if (::rename(native(staged).constData(), native(database).constData()) != 0) {
            const QString why = QString::fromLocal8Bit(std::strerror(errno));
            ::unlink(native(original).constData());
            return failed(QStringLiteral("Die neue Datenbank kann nicht an ihren Platz gelegt werden: %1").arg(why));
        }
    } else {
        // A file system without hard links: rename the original away, then move the new one in.
        if (::rename(native(database).constData(), native(original).constData()) != 0)
            return failed(QStringLiteral("Die Access-Datei kann nicht umbenannt werden: %1")
                              .arg(QString::fromLocal8Bit(std::strerror(errno))));
        // If this rename fails, the original is renamed back to its old name before the failure is
        // reported.
        if (::rename(native(staged).constData(), native(database).constData()) != 0) {
            const QString why = QString::fromLocal8Bit(std::strerror(errno));
            ::rename(native(original).constData(), native(database).constData());
            return failed(QStringLiteral("Die neue Datenbank kann nicht an ihren Platz gelegt werden: %1").arg(why));
        }
    }
    // Clears any files still beginning with the staged name; the staged file itself is already
    // gone after the rename.
    removeStaged();

    // Creates the folder now recorded in the database, so it exists when the user copies photos
    // into it.
    if (photos.replaced)
        QDir().mkpath(photos.newFolder);

    // Uses German number grouping in the message, so 3456 rows appear as "3.456".
    const QLocale german(QLocale::German);
    Outcome o;
    o.result = Result::Imported;
    // In this outcome originalPath is the free name found above, not "Pflanzen.mdb".
    o.originalPath = original;
    o.message = QStringLiteral("Die Datenbank \"Pflanzen.mdb\" lag noch im Access-Format einer älteren "
                               "Programmversion vor. Sie wurde in das neue Datenbankformat übernommen "
                               "(%1 Tabellen, %2 Datensätze).\n\n"
                               "Die ursprüngliche Access-Datei ist unverändert erhalten unter:\n%3")
                    .arg(german.toString(report[1].toLongLong()), german.toString(report[2].toLongLong()),
                         shown(original));
    if (photos.replaced)
        o.message += QStringLiteral("\n\nDer gespeicherte Fotoordner \"%1\" ist ein Windows-Pfad und kann hier nicht "
                                    "verwendet werden. Als Fotoordner ist jetzt \"%2\" eingetragen; bitte kopieren "
                                    "Sie Ihre Fotos dorthin.")
                         .arg(photos.oldFolder, shown(photos.newFolder));
    return o;
}

LegacyImport::Outcome importLegacyDatabase(const QString &programDir, Progress &progress)
{
    // The helper path is left empty, so the constructor looks it up with findHelper.
    return LegacyImport(programDir).run(progress);
}

} // namespace vindel
