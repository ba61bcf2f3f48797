// A large catalogue starts at once and stays small in memory: each figure against a baseline
// measured in the same run, whole processes side by side.
//   build/tools/bench/bench_scale [folder=/tmp/vindel-scale] [runs=5]
// It makes (once) a catalogue of 100,000 plants with 500,000 diary entries, one with 1,000,000
// entries and an empty one in the folder, then measures, runs in turn:
//   1. CPU seconds of the start-up until the main window is active (bench_startup), against
//      sqlite3 reading every plant ("SELECT * FROM Pflanzen") of the same file;
//   2. the peak resident memory of those start-ups, against the start-up on the empty catalogue;
//   3. seven uncached camera photos of one plant, click until all seven are shown
//      (bench_catalogue), against seven 1/8-scale decodes of such photos on two threads;
//   4. a search keystroke over 100,000 plants (bench_catalogue), against SQLite finding the
//      plants whose name begins with the letter.
#include "BenchSupport.h"
#include "photos/JpegDecoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

using namespace vindel;
using namespace vindel::bench;

namespace {

struct Usage {
    double cpuSeconds = 0;
    double peakMb = 0;
    QByteArray output;
};

// Runs a program to its end, its output kept (standard error thrown away), and what it used.
Usage run(const QString &program, const QStringList &arguments, const QString &outputFile = QString())
{
    Usage u;
    int out[2];
    if (::pipe(out) != 0)
        return u;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        const int devNull = ::open("/dev/null", O_WRONLY);
        if (!outputFile.isEmpty()) {
            const int file = ::open(QFile::encodeName(outputFile).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(file, STDOUT_FILENO);
        } else {
            ::dup2(out[1], STDOUT_FILENO);
        }
        ::dup2(devNull, STDERR_FILENO);
        std::vector<QByteArray> bytes{QFile::encodeName(program)};
        for (const QString &a : arguments)
            bytes.push_back(a.toLocal8Bit());
        std::vector<char *> argv;
        for (QByteArray &b : bytes)
            argv.push_back(b.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0)
        u.output.append(buffer, n);
    ::close(out[0]);
    int status = 0;
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    u.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
                   + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    u.peakMb = double(usage.ru_maxrss) / 1024.0;
    return u;
}

QString sibling(const char *name) { return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name); }

double number(const QByteArray &output, const QString &pattern)
{
    const QRegularExpressionMatch m = QRegularExpression(pattern).match(QString::fromUtf8(output));
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

void line(const char *what, double value, const char *unit, double base, const char *baseWhat, const char *goal)
{
    std::printf("%-58s %8.2f %-3s against %8.2f %-3s (%s): %5.2fx   goal %s\n", what, value, unit, base, unit, baseWhat,
                base > 0 ? value / base : 0.0, goal);
}

// SQLite alone finds the plants whose name begins with a letter, as a search keystroke does.
double sqliteSearchMs(const QString &file, int runs)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    Figures f;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "SELECT Nr, Namen, Mundart FROM Pflanzen WHERE Namen LIKE 'P%' ORDER BY Namen", -1, &st,
                           nullptr);
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            ++rows;
        sqlite3_finalize(st);
        f.add(msSince(t));
    }
    sqlite3_close(db);
    return f.median();
}

// Seven camera photos decoded at 1/8 scale, four and three on two threads.
double sevenDecodesMs(const QString &folder, int runs)
{
    QStringList files;
    for (int i = 0; i < 7; ++i)
        files << folder + QStringLiteral("kamera%1.JPG").arg(i);
    Figures f;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        auto decode = [&](int from, int to) {
            JpegDecodeOptions options;
            options.boundingBox = QSize(500, 375);
            for (int i = from; i < to; ++i)
                decodeJpegFile(files[i], options);
        };
        std::thread other(decode, 4, 7);
        decode(0, 4);
        other.join();
        f.add(msSince(t));
    }
    return f.median();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString folder = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/vindel-scale")).absolutePath()
                           + QLatin1Char('/');
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const QString startup = sibling("bench_startup");
    const QString catalogue = sibling("bench_catalogue");
    const QString large = folder + QStringLiteral("gross/"), million = folder + QStringLiteral("million/"),
                  empty = folder + QStringLiteral("leer/"), pictures = folder + QStringLiteral("bilder/");
    for (const auto &[dir, plants, perPlant] :
         {std::tuple{large, 100000, 5}, std::tuple{million, 100000, 10}, std::tuple{empty, 0, 0}}) {
        if (!QFileInfo::exists(dir + QStringLiteral("Pflanzen.mdb"))) {
            std::printf("making %s (%d plants, %d diary entries each) ...\n", qPrintable(dir), plants, perPlant);
            std::fflush(stdout);
            run(startup, {QStringLiteral("make"), dir, QString::number(plants), QString::number(perPlant)});
        }
        run(startup, {dir}); // the indexes the program keeps are made at its first start
    }
    if (!QFileInfo::exists(pictures + QStringLiteral("kamera6.JPG"))) {
        QDir().mkpath(pictures);
        writeCameraPictures(pictures, 7);
    }

    std::printf("\n%d runs of each, in turn; medians.\n", runs);
    Figures startCpu, startMb, sqliteCpu, emptyMb, millionCpu, millionMb;
    for (int i = 0; i < runs; ++i) {
        const Usage program = run(startup, {large});
        startCpu.add(program.cpuSeconds);
        startMb.add(program.peakMb);
        sqliteCpu.add(run(QStringLiteral("/usr/bin/sqlite3"), {large + QStringLiteral("Pflanzen.mdb"),
                                                               QStringLiteral("SELECT * FROM Pflanzen")},
                          QStringLiteral("/dev/null"))
                          .cpuSeconds);
        emptyMb.add(run(startup, {empty}).peakMb);
        const Usage m = run(startup, {million});
        millionCpu.add(m.cpuSeconds);
        millionMb.add(m.peakMb);
    }
    std::printf("\n");
    line("start-up CPU, 100,000 plants, 500,000 entries [s]", startCpu.median(), "s", sqliteCpu.median(),
         "sqlite3 SELECT * FROM Pflanzen", "<= 2x");
    line("start-up peak memory, 500,000 entries [MB]", startMb.median(), "MB", emptyMb.median(), "empty catalogue",
         "<= 150 MB");
    line("start-up peak memory, 1,000,000 entries [MB]", millionMb.median(), "MB", emptyMb.median(), "empty catalogue",
         "<= 150 MB");
    line("start-up CPU, 1,000,000 entries [s]", millionCpu.median(), "s", sqliteCpu.median(),
         "sqlite3 SELECT * FROM Pflanzen", "(as 500,000)");

    std::printf("\nbrowsing (%s 14 100000, %d runs; each run's figures are medians of its own repeats) ...\n",
                qPrintable(QFileInfo(catalogue).fileName()), runs);
    std::fflush(stdout);
    Figures photoRuns, searchRuns, searchMaxRuns;
    for (int i = 0; i < runs; ++i) {
        const Usage browse = run(catalogue, {QStringLiteral("14"), QStringLiteral("100000")});
        photoRuns.add(number(browse.output, QStringLiteral("seven photos, uncached, click until all seven shown: median ([0-9.]+)")));
        searchRuns.add(number(browse.output, QStringLiteral("search keystroke[^:]*: median ([0-9.]+) ms")));
        searchMaxRuns.add(number(browse.output, QStringLiteral("search keystroke[^:]*: median [0-9.]+ ms, max ([0-9.]+) ms")));
    }
    const double photos = photoRuns.median(), searchMedian = searchRuns.median(), searchMax = searchMaxRuns.median();
    line("seven uncached camera photos shown [ms]", photos, "ms", sevenDecodesMs(pictures, runs),
         "seven 1/8 decodes, 2 threads", "<= 250 ms");
    const double sqliteSearch = sqliteSearchMs(large + QStringLiteral("Pflanzen.mdb"), runs);
    line("search keystroke, median [ms]", searchMedian, "ms", sqliteSearch, "SQLite LIKE 'P%' query", "< 5 ms");
    line("search keystroke, max (median of the runs) [ms]", searchMax, "ms", sqliteSearch, "SQLite LIKE 'P%' query", "< 20 ms");
    std::printf("\nagain: build/tools/bench/bench_scale %s %d\n", qPrintable(folder), runs);
    return 0;
}
