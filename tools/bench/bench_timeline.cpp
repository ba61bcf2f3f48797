// Speed of the photo timeline with a plant of many camera photos, driving the real window
// offscreen: opening before any thumbnail or camera date is known (the window must stand at once
// and fill in the background), and after a restart of the program once both are kept on disk
// (the first screen of pictures).
//   build/tools/bench/bench_timeline [photos=500] [distinct pictures=14]
#include "BenchPrompter.h"
#include "BenchSupport.h"
#include "data/Database.h"
#include "data/NewDatabase.h"
#include "frame/Program.h"
#include "frame/TPflanzendatenbank.h"
#include "photos/PhotoServices.h"
#include "photos/PhotoTimelineWindow.h"
#include "photos/TimelineStrip.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace vindel;
using namespace vindel::bench;

namespace {

// A camera's EXIF segment holding the time the picture was taken.
QByteArray exifTaken(const QDateTime &taken)
{
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    auto u16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        tiff.append(b, 2);
    };
    auto u32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        tiff.append(b, 4);
    };
    u16(1);
    u16(0x8769); u16(4); u32(1); u32(26);
    u32(0);
    u16(1);
    const QByteArray text = taken.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")).toLatin1() + QByteArray(1, '\0');
    u16(0x9003); u16(2); u32(quint32(text.size())); u32(44);
    u32(0);
    tiff.append(text);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    char len[2];
    qToBigEndian(quint16(payload.size() + 2), len);
    segment.append(len, 2);
    return segment + payload;
}

// Every picture in sight is shown.
bool firstScreenShown(TimelineStrip *strip)
{
    const QRect sight = strip->viewport()->rect();
    const std::vector<TimelinePhoto> &photos = strip->photos();
    if (photos.empty())
        return false;
    for (size_t row = 0; row < photos.size(); ++row)
        if (strip->visualRect(strip->model()->index(int(row), 0)).intersects(sight)
            && strip->shownPicture(photos[row].id).isNull())
            return false;
    return true;
}

struct Opening {
    double standing = -1; // until the window is shown and painted
    double ordered = -1;  // until every camera date is read and the strip is in order
    double pictures = -1; // until the first screen's pictures are painted
    int inSight = 0;
};

Opening openTimeline(const QString &programDir)
{
    Opening o;
    QuietPrompter prompter;
    Program program(prompter, programDir);
    if (!program.start() || !QTest::qWaitForWindowActive(program.mainWindow()))
        return o;
    auto *timeline = program.context().window<PhotoTimelineWindow>();
    QElapsedTimer t;
    t.start();
    showPlantTimeline(program.context(), program.mainWindow());
    timeline->repaint();
    o.standing = msSince(t);
    if (!waitUntil([&] { return firstScreenShown(timeline->Strip); }))
        return o;
    timeline->Strip->viewport()->repaint();
    o.pictures = msSince(t);
    if (!waitUntil([&] { return !timeline->readingDates(); }))
        return o;
    o.ordered = msSince(t);
    for (size_t row = 0; row < timeline->Strip->photos().size(); ++row)
        if (timeline->Strip->visualRect(timeline->Strip->model()->index(int(row), 0))
                .intersects(timeline->Strip->viewport()->rect()))
            ++o.inSight;
    // The thumbnails of the first screen are kept on disk before the program ends.
    photoServices(program.context()).loader().waitForIdle(600000);
    timeline->close();
    return o;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    // The thumbnails and dates the benchmark keeps stay in its own folder.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("cache"))));
    QApplication app(argc, argv);
    const int photos = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    const int distinct = argc > 2 ? std::max(1, atoi(argv[2])) : 14;

    const QString programDir = dir.path() + QStringLiteral("/");
    const QString base = programDir + QStringLiteral("Bilder/");
    const QString folder = programDir + QStringLiteral("Fotos/");
    QDir().mkpath(base);
    QDir().mkpath(folder);
    writeCameraPictures(base, distinct);
    // Each picture with a camera date of its own; the plant's diary shows them all.
    const QDateTime first(QDate(2015, 3, 1), QTime(9, 0), Qt::UTC);
    for (int i = 0; i < distinct; ++i) {
        QFile f(base + QStringLiteral("kamera%1.JPG").arg(i));
        f.open(QIODevice::ReadOnly);
        const QByteArray jpeg = f.readAll();
        f.close();
        f.open(QIODevice::WriteOnly);
        f.write(jpeg.left(2) + exifTaken(first.addDays(i * 37)) + jpeg.mid(2));
    }
    createDatabase(programDir + QStringLiteral("Pflanzen.mdb"));
    {
        Database db;
        db.open(programDir + QStringLiteral("Pflanzen.mdb"));
        Transaction tx(db);
        db.exec(QStringLiteral("INSERT INTO Pflanzen (ID, Nr, Namen) VALUES (1, 1, 'Rosa canina')"));
        for (int i = 0; i < photos; ++i) {
            const QString name = QStringLiteral("Tagebuch %1.JPG").arg(i + 1, 4, 10, QLatin1Char('0'));
            QFile::link(base + QStringLiteral("kamera%1.JPG").arg(i % distinct), folder + name);
            const QDate day = QDate(2015, 1, 1).addDays(i * 5);
            db.exec(QStringLiteral("INSERT INTO Historie (PflanzenID, Datum, SortDatum, Aktion, Inhalt1, Bild) VALUES "
                                   "('1', ?, ?, 'Beobachtung', 'wächst', ?)"),
                    {day.toString(QStringLiteral("dd.MM.yyyy")), day.toString(QStringLiteral("yyyy-MM-dd 00:00:00")), name});
        }
        db.exec(QStringLiteral("UPDATE Stammdaten SET Speicherpfad = ?"), {folder});
        tx.commit();
    }

    const Opening cold = openTimeline(programDir);
    std::printf("timeline of %d camera photos, nothing known yet:\n", photos);
    std::printf("  window shown and painted: %.1f ms (goal: at once, < 100)\n", cold.standing);
    std::printf("  first screen of pictures (%d): %.0f ms; every camera date read and in order: %.0f ms\n", cold.inSight,
                cold.pictures, cold.ordered);
    Figures standing, pictures;
    for (int i = 0; i < 5; ++i) {
        const Opening warm = openTimeline(programDir);
        standing.add(warm.standing);
        pictures.add(warm.pictures);
    }
    std::printf("after a restart, thumbnails and camera dates kept on disk:\n");
    std::printf("  first screen of pictures: median %.1f ms (min %.1f, max %.1f; goal < 100)\n", pictures.median(),
                pictures.min(), pictures.max());
    std::printf("  window shown and painted: median %.1f ms\n", standing.median());
    return 0;
}
