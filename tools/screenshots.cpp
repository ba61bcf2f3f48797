// Pictures of the program's windows on the demonstration catalogue, for the handbook and the
// software centre:
//   vindel-screenshots OUTDIR [--size WIDTHxHEIGHT] [--dark] [--prefix NAME]
// It makes the catalogue with vindel-demodb (beside this program) in a temporary folder, starts
// the program there with every question answered No, and writes one PNG per page of the main
// window (NAME-TabSheet1.png ...). --dark gives the desktop a dark palette first. Under Xvfb
// (xvfb-run) the pictures are those of a real X server; without a display it draws offscreen.
#include "BenchPrompter.h"
#include "app/AppWindow.h"
#include "frame/Program.h"
#include "frame/TPflanzendatenbank.h"
#include "app/Progress.h"
#include "catalogue/PlantImportWindow.h"
#include "data/CarePlans.h"
#include "diary/CarePlanWindow.h"
#include "diary/DueCareWindow.h"
#include "exchange/CatalogueExport.h"
#include "photos/PhotoTimelineWindow.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QProcess>
#include <QScreen>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace vindel;

namespace {

// Sets window, base, text, button, tooltip, highlight and link colours, and greys the disabled
// text roles so they stay readable on the dark ground.
QPalette darkPalette()
{
    QPalette p;
    const QColor window(45, 45, 48), base(30, 30, 32), text(230, 230, 230);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(100, 170, 255));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
    return p;
}

} // namespace

int main(int argc, char *argv[])
{
    // Falls back to offscreen only when no platform is set and neither an X11 nor a Wayland
    // display exists, so under xvfb-run the real X server is used.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Once the program name is removed, every argument that is not a known option becomes the
    // output folder, and the last such argument wins.
    QStringList args = app.arguments();
    args.removeFirst();
    QString outDir, prefix = QStringLiteral("hauptfenster");
    QSize size;
    bool dark = false;
    int width = 0; // pictures scaled down to this width (the handbook's)
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--dark")) {
            dark = true;
        } else if (args[i] == QLatin1String("--size") && i + 1 < args.size()) {
            // "--size 1280x800" gives 1280 by 800; any other shape leaves size invalid, and the
            // window keeps its own size.
            const QStringList wh = args[++i].split(QLatin1Char('x'));
            if (wh.size() == 2)
                size = QSize(wh[0].toInt(), wh[1].toInt());
        } else if (args[i] == QLatin1String("--width") && i + 1 < args.size()) {
            // A non-numeric width reads as 0, which turns scaling off.
            width = args[++i].toInt();
        } else if (args[i] == QLatin1String("--prefix") && i + 1 < args.size()) {
            prefix = args[++i];
        } else {
            outDir = args[i];
        }
    }
    // Without an output folder the usage text is printed, and the program exits with code 2.
    if (outDir.isEmpty()) {
        std::fprintf(stderr, "Aufruf: vindel-screenshots ORDNER [--size BREITExHÖHE] [--width BREITE] [--dark] [--prefix NAME]\n");
        return 2;
    }
    QDir().mkpath(outDir);
    if (dark) {
        // The Fusion style is set before the palette, so the dark palette applies under that
        // style.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(darkPalette());
    }

    // Only pictures wider than width are scaled: with --width 800, a 1280-wide grab becomes 800
    // wide with its height in proportion, and narrower grabs are saved unchanged. The result is
    // whether save succeeded.
    const auto store = [width](const QPixmap &picture, const QString &file) {
        return (width > 0 && picture.width() > width ? picture.scaledToWidth(width, Qt::SmoothTransformation) : picture)
            .save(file);
    };

    QTemporaryDir dir;
    const QString programDir = dir.path() + QStringLiteral("/");
    const QString demodb = QCoreApplication::applicationDirPath() + QStringLiteral("/vindel-demodb");
    // vindel-demodb must sit beside this executable and exit with 0; otherwise no pictures are
    // made.
    if (QProcess::execute(demodb, {programDir}) != 0) {
        std::fprintf(stderr, "vindel-demodb ist fehlgeschlagen\n");
        return 1;
    }
    // The cache goes into the temporary folder; it is set after the catalogue is made and before
    // the program starts.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(programDir + QStringLiteral("cache")));

    bench::QuietPrompter prompter;
    Program program(prompter, programDir);
    if (!program.start())
        return 1;
    TPflanzendatenbank *main = program.mainWindow();
    // The requested size is bounded by the screen's available area.
    if (size.isValid())
        main->resize(size.boundedTo(main->screen()->availableGeometry().size()));
    // A window that never shows only produces a warning; the grabs still run.
    if (!QTest::qWaitForWindowExposed(main))
        std::fprintf(stderr, "Das Hauptfenster wurde nicht gezeigt.\n");
    QTabWidget *pages = main->pageControl();
    // Writes one PNG per tab, named prefix-objectName of the page widget, and stops with 1 on the
    // first failed write.
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        // The wait lets photos and charts arrive before the grab.
        QTest::qWait(400); // photos and charts arrive
        const QString file = QDir(outDir).filePath(QStringLiteral("%1-%2.png").arg(prefix, pages->widget(i)->objectName()));
        if (!store(main->grab(), file)) {
            std::fprintf(stderr, "%s kann nicht geschrieben werden\n", qPrintable(file));
            return 1;
        }
        std::printf("%s\n", qPrintable(file));
    }
    // Returns to the first page, so the main window grabbed last shows that page.
    pages->setCurrentIndex(0);

    // Windows the handbook shows beside the pages.
    auto grabWindow = [&](QWidget *w, const QString &name) {
        // Each extra window gets 600 ms before it is grabbed; a failed save makes the caller exit
        // with 1.
        QTest::qWait(600);
        const QString file = QDir(outDir).filePath(name + QStringLiteral(".png"));
        if (!store(w->grab(), file))
            return false;
        std::printf("%s\n", qPrintable(file));
        return true;
    };
    showPlantTimeline(program.context(), main);
    // window<>() can return null, and then that picture is skipped.
    if (auto *timeline = program.context().window<PhotoTimelineWindow>()) {
        if (!grabWindow(timeline, QStringLiteral("zeitleiste")))
            return 1;
        timeline->close();
    }
    // The import, on a plants file as our own export writes it.
    {
        Database &db = program.context().tables.db;
        CatalogueExport exporter(db, program.context().state.PhotoDir);
        NoProgress none;
        QTemporaryDir exported;
        // Exports the catalogue to a temporary folder and loads its Pflanzen.csv, so the import
        // window shows a file in the program's own export format.
        const QString folder = exporter.writeInto(exported.path(), QDate::currentDate(), none).folder;
        if (auto *import = program.context().window<PlantImportWindow>()) {
            import->showOver(main);
            import->load(folder + QStringLiteral("/Pflanzen.csv"));
            if (!grabWindow(import, QStringLiteral("pflanzen-importieren")))
                return 1;
            import->close();
        }
    }
    // The care plan and what it makes due, with two plans for the first two actions.
    {
        AppContext &ctx = program.context();
        const std::vector<SqlRow> actions =
            ctx.tables.db.select(QStringLiteral("SELECT Kenner FROM Aktionen WHERE TRIM(Kenner) <> '0' ORDER BY Kenner LIMIT 2"));
        // Plans are added only when none are stored yet and there are two actions whose Kenner is
        // not '0'; weekly keeps its defaults except for the action.
        if (care::loadPlans(ctx.tables.db).empty() && actions.size() == 2) {
            care::Plan weekly;
            weekly.action = actions[0].at(0).toString().trimmed();
            care::Plan season{0, actions[1].at(0).toString().trimmed(), 2, care::Unit::Weeks, 4, 9, care::Scope::All, {}};
            care::store(ctx.tables.db, weekly);
            care::store(ctx.tables.db, season);
        }
        if (auto *due = ctx.window<DueCareWindow>()) {
            due->showOver(main);
            if (!grabWindow(due, QStringLiteral("faellige-pflege")))
                return 1;
            if (auto *plans = ctx.window<CarePlanWindow>()) {
                // The plan window opens over the due-care window, which stays open until both are
                // grabbed.
                plans->showOver(due);
                if (!grabWindow(plans, QStringLiteral("pflegeplan")))
                    return 1;
                plans->close();
            }
            due->close();
        }
        // After the care windows close, the main window is activated and grabbed once more.
        main->activateWindow();
        if (!grabWindow(main, QStringLiteral("hauptfenster-pflegehinweis")))
            return 1;
    }
    return 0;
}
