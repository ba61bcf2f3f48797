// Speed of the open export and import:
//   build/tools/bench/bench_exchange [folder=/tmp/vindel-exchange] [runs=5]
// 1. vindel-export of 100,000 plants with 500,000 diary entries (no photos), against sqlite3
//    writing the same two tables as CSV ("sqlite3 -csv"), whole processes, runs in turn;
// 2. "Pflanzen importieren" of 10,000 plants from our own export into an empty catalogue, through
//    the window (file read, columns mapped, every row checked, all written).
// The catalogues are made (once) with bench_startup in the folder.
#include "BenchPrompter.h"
#include "BenchSupport.h"
#include "catalogue/PlantImportWindow.h"
#include "data/NewDatabase.h"
#include "frame/Program.h"
#include "frame/TPflanzendatenbank.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vindel;
using namespace vindel::bench;

namespace {

QString sibling(const char *name) { return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name); }

// Wall time of a process, its output into a file when one is named.
double runMs(const QString &program, const QStringList &arguments, const QString &outputFile = QString())
{
    QProcess p;
    if (!outputFile.isEmpty())
        p.setStandardOutputFile(outputFile);
    else
        p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(program, arguments);
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        return -1;
    return msSince(t);
}

void makeOnce(const QString &folder, int plants, int perPlant)
{
    if (QFileInfo::exists(folder + QStringLiteral("Pflanzen.mdb")))
        return;
    std::printf("making %s (%d plants, %d diary entries each) ...\n", qPrintable(folder), plants, perPlant);
    std::fflush(stdout);
    runMs(sibling("bench_startup"), {QStringLiteral("make"), folder, QString::number(plants), QString::number(perPlant)});
}

// Imports the file through the window into a new, empty catalogue; milliseconds, or -1.
double importThroughTheWindow(const QString &csvFile, int *imported)
{
    QTemporaryDir dir;
    createDatabase(dir.filePath(QStringLiteral("Pflanzen.mdb")));
    QuietPrompter prompter;
    prompter.confirmAnswer = true; // the new categories and genera are made
    Program program(prompter, dir.path() + QLatin1Char('/'));
    if (!program.start() || !QTest::qWaitForWindowActive(program.mainWindow()))
        return -1;
    auto *w = program.context().window<PlantImportWindow>();
    QElapsedTimer t;
    t.start();
    w->load(csvFile);
    w->ImportButton->click();
    const double ms = msSince(t);
    *imported = program.context().tables.db.select(QStringLiteral("SELECT COUNT(*) FROM Pflanzen")).front().front().toInt();
    w->close();
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path())); // no remembered mapping
    QApplication app(argc, argv);
    const QString folder = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/vindel-exchange")).absolutePath()
                           + QLatin1Char('/');
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const QString large = folder + QStringLiteral("gross/"), small = folder + QStringLiteral("klein/");
    makeOnce(large, 100000, 5);
    makeOnce(small, 10000, 0);

    QTemporaryDir out;
    const QString database = large + QStringLiteral("Pflanzen.mdb");
    Figures ours, sqlite;
    for (int i = 0; i < runs; ++i) {
        const QString target = out.filePath(QString::number(i));
        QDir().mkpath(target);
        ours.add(runMs(QStringLiteral(VINDEL_EXPORT_TOOL), {database, target}));
        sqlite.add(runMs(QStringLiteral("/usr/bin/sqlite3"), {QStringLiteral("-csv"), QStringLiteral("-header"), database,
                                                              QStringLiteral("SELECT * FROM Pflanzen")},
                         out.filePath(QStringLiteral("p.csv")))
                   + runMs(QStringLiteral("/usr/bin/sqlite3"), {QStringLiteral("-csv"), QStringLiteral("-header"), database,
                                                                QStringLiteral("SELECT * FROM Historie")},
                           out.filePath(QStringLiteral("h.csv"))));
    }
    std::printf("\n%d runs of each, in turn; medians.\n", runs);
    std::printf("export, 100,000 plants and 500,000 entries: %.0f ms against sqlite3 -csv %.0f ms: %.2fx (goal <= 2x)\n",
                ours.median(), sqlite.median(), ours.median() / sqlite.median());

    // The plants file of the small catalogue, as our export writes it.
    const QString smallOut = out.filePath(QStringLiteral("klein"));
    QDir().mkpath(smallOut);
    runMs(QStringLiteral(VINDEL_EXPORT_TOOL), {small + QStringLiteral("Pflanzen.mdb"), smallOut});
    const QStringList made = QDir(smallOut).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (made.isEmpty())
        return 1;
    const QString plantsFile = smallOut + QLatin1Char('/') + made.front() + QStringLiteral("/Pflanzen.csv");
    Figures import;
    int imported = 0;
    for (int i = 0; i < runs; ++i)
        import.add(importThroughTheWindow(plantsFile, &imported));
    std::printf("import of %d plants through the window: median %.0f ms (min %.0f, max %.0f; goal <= 2000)\n", imported,
                import.median(), import.min(), import.max());
    std::printf("\nagain: build/tools/bench/bench_exchange %s %d\n", qPrintable(folder), runs);
    return 0;
}
