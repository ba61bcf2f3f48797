// Speed of the catalogue browser with camera photos, driving the real main view offscreen:
// click -> plant text shown, seven cached photos, seven uncached photos until all are shown, and
// the Down key held over 50 plants with photos (what is queued and decoded meanwhile).
//   build/tools/bench/bench_catalogue [distinct pictures=14] [plants=1000] [startup|search]
// With "startup" it ends once the main window is active; with "search" only the search box is
// measured.
#include "BenchSupport.h"
#include "app/DataGrid.h"
#include "BenchPrompter.h"
#include "frame/Program.h"
#include "frame/TPflanzendatenbank.h"
#include "catalogue/HauptansichtPage.h"
#include "photos/PhotoView.h"
#include "data/Database.h"
#include "data/NewDatabase.h"
#include "photos/PlantPhotoSlots.h"
#include "photos/ThumbnailLoader.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace vindel;
using namespace vindel::bench;

namespace {

// The first 120 plants, numbered 1 to 120, are named by plantName and get seven linked photo files
// each. The plant count given on the command line is never allowed below this.
constexpr int kPhotoPlants = 120; // plants with seven photos each
// The first press sets pressed to 1, and the repeat timer stops when pressed reaches kHeld. So one
// press and 49 repeats are sent, and the report gives kHeld - 1 as the repeated part.
constexpr int kHeld = 50;         // plants passed with the Down key held


// Runs the event loop, sleeping between events, until the condition holds.
QString plantName(int i) { return QStringLiteral("Foto-Pflanze %1").arg(i, 3, 10, QLatin1Char('0')); }

} // namespace

// The sections run in order, and they share the counter next. Sections 1 and 2 each use up ten
// never-shown photo plants, section 3 goes back to plants 0 and 1, and section 4 starts from where
// next stands.
int main(int argc, char *argv[])
{
    // The platform is set before QApplication exists, so every window is created offscreen unless
    // the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The number of distinct pictures is clamped to 7..350: an argument of 3 becomes 7, and
    // without an argument it is 14.
    const int distinct = argc > 1 ? qBound(7, atoi(argv[1]), 350) : 14;
    // The plant count is clamped to 120..100000, so all kPhotoPlants rows always exist: an
    // argument of 50 becomes 120.
    const int plants = argc > 2 ? qBound(kPhotoPlants, atoi(argv[2]), 100000) : 1000;

    // Bilder holds the source pictures and Fotos holds one link per photo slot. Both live under
    // the temporary folder, which is removed when main returns.
    QTemporaryDir dir;
    const QString programDir = dir.path() + QStringLiteral("/");
    const QString base = programDir + QStringLiteral("Bilder/");
    const QString photos = programDir + QStringLiteral("Fotos/");
    QDir().mkpath(base);
    QDir().mkpath(photos);

    // The links made below point at kamera<n>.JPG in base, with n from 0 to distinct - 1.
    writeCameraPictures(base, distinct);
    QElapsedTimer t;
    t.start();

    // The catalogue: plants with seven photos each (every slot a file of its own name, linked to
    // one of the pictures), the rest without photos, and a diary.
    createDatabase(programDir + QStringLiteral("Pflanzen.mdb"));
    {
        Database db;
        db.open(programDir + QStringLiteral("Pflanzen.mdb"));
        Transaction tx(db);
        db.exec(QStringLiteral("INSERT INTO Kategorien (Namen) VALUES ('Stauden')"));
        // Plants without photos are named with five zero-padded digits, so p = 130 gives "Pflanze
        // 00130". That is the form the later lookups by name expect.
        for (int p = 0; p < plants; ++p) {
            QVariantList values{p + 1, p < kPhotoPlants ? plantName(p) : QStringLiteral("Pflanze %1").arg(p, 5, 10, QLatin1Char('0'))};
            // Plants without photos keep name empty in all seven slots. This still adds the seven
            // values that the insert's twelve placeholders need.
            for (int s = 1; s <= 7; ++s) {
                QString name;
                if (p < kPhotoPlants) {
                    // The first arg fills both %1 markers. For p = 4 and s = 2 the result is "5 Nr
                    // 5 Bild2 Foto-Pflanze 004.JPG", so every slot file has its own name.
                    name = QStringLiteral("%1 Nr %1 Bild%2 %3.JPG").arg(p + 1).arg(s).arg(plantName(p));
                    // The slot index p*7 + s - 1 cycles through the pictures. With distinct = 14,
                    // plant 0 links kamera0..6, plant 1 links kamera7..13, and plant 2 starts
                    // again at kamera0.
                    QFile::link(base + QStringLiteral("kamera%1.JPG").arg((p * 7 + s - 1) % distinct), photos + name);
                }
                values << name;
            }
            db.exec(QStringLiteral("INSERT INTO Pflanzen (Nr, Namen, Kategorie, Familie, Mundart, Bild1, Bild2, Bild3, "
                                   "Bild4, Bild5, Bild6, Bild7) VALUES (?, ?, 'Stauden', ' Alle', 'mundartlich', "
                                   "?, ?, ?, ?, ?, ?, ?)"),
                    values);
        }
        // Five entries per plant, all on the same day: e % plants + 1 hands them out in turn, 1,
        // 2, …, plants, 1, 2, ….
        for (int e = 0; e < plants * 5; ++e)
            db.exec(QStringLiteral("INSERT INTO Historie (PflanzenID, Datum, Aktion, Inhalt1) VALUES (?, '01.05.2024', "
                                   "'Beobachtung', 'gegossen')"),
                    {QString::number(e % plants + 1)});
        // Everything is written in a single transaction and committed before Program opens the
        // file.
        tx.commit();
    }
    std::printf("catalogue: %d plants (%d with seven photos), %d diary entries\n", plants, kPhotoPlants, plants * 5);

    QuietPrompter prompter;
    Program program(prompter, programDir);
    // The timer restarts here, so the start-up figure covers program.start() and the wait for the
    // active window, not making the catalogue.
    t.restart();
    if (!program.start()) {
        std::printf("the program did not start\n");
        return 1;
    }
    TPflanzendatenbank *main = program.mainWindow();
    if (!QTest::qWaitForWindowActive(main)) {
        std::printf("the main window did not become active\n");
        return 1;
    }
    std::printf("start-up until the main window is active: %.0f ms\n", msSince(t));
    // With "startup" the run ends after the start-up time is printed.
    if (argc > 3 && QLatin1String(argv[3]) == QLatin1String("startup"))
        return 0;
    HauptansichtPage *page = main->hauptansicht();
    DataGrid *grid = page->DBGrid1;
    ThumbnailLoader &loader = page->thumbnailLoader();
    std::vector<PhotoView *> views;
    // The seven views are looked up by object name. A view that is not found stays null, which
    // keeps allShown false, and views[6] is the one printed as the literature photo frame.
    for (const char *name : {"Image1", "Image2", "Image4", "Image6", "Image7", "Image8", "Image9"})
        views.push_back(main->findChild<PhotoView *>(QLatin1String(name)));
    // This is true only when all seven views exist and each is in the Photo state.
    auto allShown = [&] {
        for (PhotoView *v : views)
            if (!v || v->state() != SlotState::Photo)
                return false;
        return true;
    };
    // Waits until the page has no photos waiting and the loader has nothing queued or running,
    // then pauses once more. Each measured click therefore starts from an idle page.
    auto settle = [&] {
        waitUntil([&] { return !page->photosWaiting() && loader.queuedCount() == 0 && loader.runningCount() == 0; });
        QTest::qWait(HauptansichtPage::kSettleMs + 30); // the user rests before the next click
    };
    // Scans column 1 of the grid for an exact name match and gives -1 when none is found.
    auto rowOf = [&](const QString &name) {
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->model()->index(r, 1).data().toString() == name)
                return r;
        return -1;
    };
    // Events are processed after scrollTo so that visualRect gives the row's place on screen. The
    // click then lands in the middle of that rectangle.
    auto click = [&](int row) {
        const QModelIndex index = grid->model()->index(row, 1);
        grid->scrollTo(index);
        QCoreApplication::processEvents();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    };
    std::printf("frames: thumbnails %dx%d, literature photo %dx%d; worker threads: %d\n\n",
                views[0]->frameInDevicePixels().width(), views[0]->frameInDevicePixels().height(),
                views[6]->frameInDevicePixels().width(), views[6]->frameInDevicePixels().height(),
                qBound(1, QThread::idealThreadCount(), 4));
    main->activatePage(QStringLiteral("TabSheet2")); // lay the details page out once
    main->activatePage(QStringLiteral("TabSheet1"));
    settle();

    // With "search" only section 5 runs.
    const bool searchOnly = argc > 3 && QLatin1String(argv[3]) == QLatin1String("search");
    // 1. Click -> plant text shown (and painted), plants without photos and with uncached photos.
    int next = 0; // next plant with photos never shown
    if (!searchOnly) {
        Figures plain, withPhotos;
        // Fifteen plants without photos, spaced seven apart: i = 0 gives "Pflanze 00130" and i =
        // 14 gives "Pflanze 00228". All of them lie past the photo plants.
        for (int i = 0; i < 15; ++i) {
            const QString name = QStringLiteral("Pflanze %1").arg(kPhotoPlants + 10 + i * 7, 5, 10, QLatin1Char('0'));
            const int row = rowOf(name);
            t.restart();
            click(row);
            // The text is compared before events are processed, so the plant only counts as shown
            // if the click itself sets it. The time then includes one paint.
            const bool shown = page->Edit15->text() == name;
            QCoreApplication::processEvents(); // paint
            plain.add(msSince(t));
            if (!shown) {
                std::printf("plant text not shown\n");
                return 1;
            }
            settle();
        }
        // These are plants 0 to 9, not yet shown, so their photos are measured uncached; next ends
        // at 10.
        for (int i = 0; i < 10; ++i) {
            const QString name = plantName(next++);
            const int row = rowOf(name);
            t.restart();
            click(row);
            const bool shown = page->Edit15->text() == name;
            QCoreApplication::processEvents();
            withPhotos.add(msSince(t));
            if (!shown) {
                std::printf("plant text not shown\n");
                return 1;
            }
            settle();
        }
        std::printf("click -> plant text shown and painted (goal < 16 ms):\n");
        std::printf("  plant without photos:        median %6.2f ms, max %6.2f ms\n", plain.median(), plain.max());
        std::printf("  plant with 7 uncached photos: median %6.2f ms, max %6.2f ms\n\n", withPhotos.median(),
                    withPhotos.max());
    }

    // 2. Seven uncached photos: from the click until all seven are shown.
    if (!searchOnly) {
        Figures uncached;
        // Uses plants 10 to 19, timing from the click until all seven views show a photo. If
        // waitUntil gives false, the run ends with code 1.
        for (int i = 0; i < 10; ++i) {
            const int row = rowOf(plantName(next++));
            t.restart();
            click(row);
            if (!waitUntil(allShown)) {
                std::printf("timeout waiting for seven photos\n");
                return 1;
            }
            QCoreApplication::processEvents();
            uncached.add(msSince(t));
            settle();
        }
        std::printf("seven photos, uncached, click until all seven shown: median %.1f ms (min %.1f, max %.1f; goal "
                    "250)\n",
                    uncached.median(), uncached.min(), uncached.max());
    }

    // 3. Seven cached photos: two plants already seen, clicked in turn.
    if (!searchOnly) {
        // Plants 0 and 1 were already shown in section 1. Forty alternating clicks measure the
        // return to photos seen before.
        const int a = rowOf(plantName(0)), b = rowOf(plantName(1));
        Figures cached;
        int notAtOnce = 0;
        for (int i = 0; i < 40; ++i) {
            t.restart();
            // i = 0 picks b and i = 1 picks a, so every click changes the plant.
            click(i % 2 ? a : b);
            // This is checked before any events run, so notAtOnce counts the clicks after which
            // some photo was not shown straight away.
            const bool atOnce = allShown();
            QCoreApplication::processEvents();
            cached.add(msSince(t));
            if (!atOnce)
                ++notAtOnce;
            settle();
        }
        std::printf("seven photos, cached, click until all seven shown and painted: median %.2f ms (max %.2f; goal < "
                    "5)%s\n\n",
                    cached.median(), cached.max(), notAtOnce ? " -- some were not shown at once!" : "");
    }

    // 4. The Down key held over 50 plants with uncached photos: the first press, the keyboard's
    // repeat delay, then a repeat every 33 ms.
    if (!searchOnly) {
        // The run starts from plantName(next), which is plant 20 when the earlier sections ran. It
        // waits for that plant's photos and settles, so the held key starts from idle.
        const int start = rowOf(plantName(next));
        click(start);
        waitUntil(allShown);
        settle();
        grid->setFocus();
        // The stats are cleared so that the snapshots below count only this run.
        loader.resetStats();
        int maxQueued = 0, maxRunning = 0, maxQueuedHeld = 0, maxRunningHeld = 0;
        bool holding = false;
        // Every 2 ms the sampler records the largest queued and running counts for the whole run,
        // and separately for the time the key repeats.
        QTimer sampler;
        sampler.setInterval(2);
        QObject::connect(&sampler, &QTimer::timeout, [&] {
            maxQueued = std::max(maxQueued, loader.queuedCount());
            maxRunning = std::max(maxRunning, loader.runningCount());
            if (holding) {
                maxQueuedHeld = std::max(maxQueuedHeld, loader.queuedCount());
                maxRunningHeld = std::max(maxRunningHeld, loader.runningCount());
            }
        });
        sampler.start();
        Figures pressCost;
        QElapsedTimer c;
        c.start();
        // The press is delivered synchronously with sendEvent, so pressCost measures its handling
        // alone.
        QKeyEvent first(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(grid, &first);
        pressCost.add(msSince(c));
        // afterFirst is taken right after the first press and beforeHold after the repeat delay.
        // The repeat phase is reported as held minus beforeHold.
        const ThumbnailStats afterFirst = loader.stats();
        QTest::qWait(500); // the keyboard's repeat delay
        const ThumbnailStats beforeHold = loader.stats();
        holding = true;
        int pressed = 1;
        QTimer key;
        key.setInterval(33);
        // This local loop runs the repeat timer and the sampler until the last repeat calls quit.
        QEventLoop loop;
        QObject::connect(&key, &QTimer::timeout, [&] {
            QElapsedTimer k;
            k.start();
            // The final true marks the event as an auto-repeat, as a held key produces.
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(grid, &repeat);
            pressCost.add(msSince(k));
            // Sampling again right after each repeat catches peaks that could fall between two 2
            // ms sampler ticks.
            maxQueuedHeld = std::max(maxQueuedHeld, loader.queuedCount());
            maxRunningHeld = std::max(maxRunningHeld, loader.runningCount());
            if (++pressed == kHeld) {
                key.stop();
                loop.quit();
            }
        });
        key.start();
        loop.exec();
        const ThumbnailStats held = loader.stats();
        holding = false;
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(grid, &release);
        // The timer starts after the release. It measures how long the plant shown when the key
        // was released takes to show all seven photos.
        t.restart();
        const QString last = page->Edit15->text();
        if (!waitUntil(allShown)) {
            std::printf("timeout waiting for the last plant\n");
            return 1;
        }
        const double settleMs = msSince(t);
        sampler.stop();
        const ThumbnailStats s = loader.stats();
        std::printf("Down key over %d plants with photos (first press, 500 ms, then a repeat every 33 ms), ended on "
                    "\"%s\":\n",
                    kHeld, qPrintable(last));
        std::printf("  first press: %lld requests, decodes started for it %lld (before the repeats began)\n",
                    afterFirst.requests, beforeHold.decodesStarted);
        std::printf("  while the key repeated (%d plants): requests %lld, decodes started %lld, most queued %d, most "
                    "decoding %d\n",
                    kHeld - 1, held.requests - beforeHold.requests, held.decodesStarted - beforeHold.decodesStarted,
                    maxQueuedHeld, maxRunningHeld);
        // Prints the peak sampled here next to the loader's own maxQueued, as a cross-check.
        std::printf("  whole run: most queued %d (loader's count %d), most decoding %d; decodes abandoned %lld, "
                    "finished too late %lld\n",
                    maxQueued, s.maxQueued, maxRunning, s.decodesAbandoned, s.decodesStale);
        std::printf("  key press handled (plant text shown): median %.2f ms, max %.2f ms\n", pressCost.median(),
                    pressCost.max());
        std::printf("  last plant's seven photos shown %.1f ms after the key was released\n", settleMs);
    }

    // 5. Typing into the search box (all categories): each key runs the search over the whole
    // catalogue, refills the plant list and shows its first plant.
    {
        settle();
        page->Edit33->setFocus();
        Figures typed;
        int found = 0;
        // Typing goes forward to "Pfla" and back to "P". The count left in found is therefore the
        // one for the final "P".
        for (const char *text : {"P", "Pf", "Pfl", "Pfla", "Pfl", "Pf", "P"}) {
            t.restart();
            page->Edit33->setText(QString::fromLatin1(text));
            QCoreApplication::processEvents(); // repaint of the list and the plant box
            typed.add(msSince(t));
            found = grid->model()->rowCount();
        }
        std::printf("\nsearch keystroke in Edit33 over %d plants (list refilled, first plant shown, painted): median "
                    "%.2f ms, max %.2f ms; %d found for \"P\"\n",
                    plants, typed.median(), typed.max(), found);
    }
    // The number of message boxes is printed only when at least one was shown.
    if (prompter.messages)
        std::printf("\n%d message boxes were shown\n", prompter.messages);
    return 0;
}
