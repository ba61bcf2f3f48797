// vindel-export DATABASE FOLDER [--ics]: every record of a catalogue out in open files, as
// "Daten exportieren" on the "Stammdaten" page writes them, without a window.
#include "app/Progress.h"
#include "data/Database.h"
#include "data/DatabaseError.h"
#include "exchange/CatalogueExport.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

using namespace vindel;

namespace {

// Printed to stdout with exit code 0 for --help or -h, and to stderr with exit code 2 for a wrong
// command line.
const char *const kUsage =
    "Aufruf: vindel-export DATENBANK ORDNER [--ics]\n"
    "\n"
    "Schreibt alle Daten der Pflanzen-Datenbank DATENBANK (Pflanzen.mdb) in einen neuen Ordner\n"
    "„Pflanzen-Export JJJJ-MM-TT“ im ORDNER: je Tabelle eine CSV-Datei (UTF-8, Semikolon, wie sie\n"
    "Tabellenkalkulationen mit einem Doppelklick öffnen) und die Fotos, die die Daten nennen, im\n"
    "Unterordner „Fotos“.\n"
    "\n"
    "  --ics     schreibt dazu das Tagebuch und die Pflegepläne als Kalenderdatei (Tagebuch.ics)\n"
    "  --help    zeigt diese Hilfe\n"
    "\n"
    "Die Datenbank wird nur gelesen; das Programm darf dabei geöffnet sein.\n";

// Writes the text as UTF-8 followed by a line break.
void say(FILE *to, const QString &text) { std::fprintf(to, "%s\n", text.toUtf8().constData()); }

// The photo folder the catalogue names, else "Fotos" beside it.
QString photoFolderOf(Database &db, const QString &databaseFile)
{
    QString folder;
    if (db.hasTable(QStringLiteral("Stammdaten"))) {
        // Only the Speicherpfad of the first Stammdaten row is used.
        const auto rows = db.select(QStringLiteral("SELECT Speicherpfad FROM Stammdaten LIMIT 1"));
        if (!rows.empty())
            folder = rows.front().front().toString().trimmed();
    }
    // Falls back to Fotos beside the database file when no path is stored or the stored path is
    // not an existing folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QFileInfo(databaseFile).absolutePath() + QStringLiteral("/Fotos/");
    // The folder ends with a slash in both cases.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Drops the program name, leaving only the user's arguments.
    QStringList args = app.arguments().mid(1);
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // Every --ics is removed so that only positional arguments remain; one or more of them turns
    // the calendar on.
    const bool calendar = args.removeAll(QStringLiteral("--ics")) > 0;
    // Exactly two positional arguments are required, and neither may look like an option, so an
    // unknown option is rejected here.
    if (args.size() != 2 || args[0].startsWith(QLatin1String("--")) || args[1].startsWith(QLatin1String("--"))) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        Database db;
        db.openForReading(args[0], {QStringLiteral("Pflanzen")});
        CatalogueExport exporter(db, photoFolderOf(db, args[0]));
        exporter.setCalendar(calendar);
        NoProgress progress;
        // The new folder's name takes today's local date.
        const CatalogueExport::Result r = exporter.writeInto(args[1], QDate::currentDate(), progress);
        say(stdout, QDir::toNativeSeparators(r.folder));
        say(stdout, QStringLiteral("%1 Datensätze und %2 Fotos exportiert.").arg(r.rows).arg(r.photos));
        // Missing photos are listed but do not change the exit code.
        if (!r.missingPhotos.isEmpty())
            say(stdout, QStringLiteral("Nicht gefunden: ") + r.missingPhotos.join(QStringLiteral(", ")));
        return 0;
    } catch (const ExportError &e) {
        say(stderr, e.message());
    } catch (const DatabaseError &e) {
        say(stderr, e.message());
        e.log();
    }
    // Reached only after an ExportError or a DatabaseError, both already reported on stderr; other
    // exceptions are not caught here.
    return 1;
}
