// Speed of the printed reports, driving the real report windows offscreen: laying out the long
// list of 1,000 plants with camera photos, the first page of its preview, and PDF files of the
// long list and of a 500-page short list.
//   build/tools/bench/bench_reports [plants=1000] [short-list plants=7500] [distinct pictures=7]
#include "BenchPrompter.h"
#include "BenchSupport.h"
#include "data/Database.h"
#include "data/NewDatabase.h"
#include "frame/Program.h"
#include "frame/TPflanzendatenbank.h"
#include "reports/TRep_Liste.h"
#include "reports/TRep_Listekurz.h"
#include "engine/ReportLayout.h"
#include "engine/ReportPreview.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace vindel;
using namespace vindel::bench;

namespace {

// Writes the camera pictures into Bilder/ and links each plant's photo name in Fotos/ to one of
// them; the database points Speicherpfad at Fotos/.
void makeCatalogue(const QString &programDir, int plants, int distinct)
{
    const QString base = programDir + QStringLiteral("Bilder/");
    const QString folder = programDir + QStringLiteral("Fotos/");
    QDir().mkpath(base);
    QDir().mkpath(folder);
    writeCameraPictures(base, distinct);
    createDatabase(programDir + QStringLiteral("Pflanzen.mdb"));
    Database db;
    db.open(programDir + QStringLiteral("Pflanzen.mdb"));
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE Stammdaten SET Speicherpfad = ?"), {folder});
    for (int i = 1; i <= plants; ++i) {
        // Every plant its own file (a link to one of the pictures), so nothing is read twice.
        const QString photo = QStringLiteral("%1 Nr %1 Bild1 Pflanze.JPG").arg(i);
        // %1 appears twice in the name, and both are replaced by i; with distinct = 7, plant 15
        // gets "15 Nr 15 Bild1 Pflanze.JPG", linked to kamera1.JPG.
        QFile::link(base + QStringLiteral("kamera%1.JPG").arg(i % distinct), folder + photo);
        db.exec(QStringLiteral("INSERT INTO Pflanzen (ID, Nr, Namen, Kategorie, Familie, Art, Herkunft, Sommer, Winter, "
                               "FotoListe, Bild1) VALUES (?, ?, ?, 'Stauden', 'Iris', 'germanica', 'Markt', 'Sonne', "
                               "'Keller', 'Bild1', ?)"),
                {i, i, QStringLiteral("Pflanze %1").arg(i, 5, 10, QLatin1Char('0')), photo});
    }
    tx.commit();
}

// The first page of the preview, as the preview window paints it when it opens.
double firstPreviewPage(const report::PreviewJob &job, report::Document pages)
{
    QElapsedTimer t;
    t.start();
    // The caller's document is taken by value and moved in here, so the same document can be
    // passed again on the next run.
    report::ReportPreview preview(job, std::move(pages));
    preview.resize(900, 1000);
    preview.show();
    QTest::qWaitForWindowExposed(&preview);
    preview.pages()->viewport()->repaint();
    // The measured time runs from creating the preview to repainting its page viewport.
    return msSince(t);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int plants = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    const int shortPlants = argc > 2 ? std::max(1, atoi(argv[2])) : 7500;
    // Raising distinct to at least 1 keeps the i % distinct at the link step from dividing by
    // zero.
    const int distinct = argc > 3 ? std::max(1, atoi(argv[3])) : 7;
    QTemporaryDir dir;
    const QString programDir = dir.path() + QStringLiteral("/");
    // The catalogue holds as many plants as the larger list needs; each list is then cut down by
    // its Nr filter.
    makeCatalogue(programDir, std::max(plants, shortPlants), distinct);

    QuietPrompter prompter;
    report::PreviewJob lastJob;
    prompter.onPreview = [&](const report::PreviewJob &job) { lastJob = job; };
    Program program(prompter, programDir);
    if (!program.start() || !QTest::qWaitForWindowActive(program.mainWindow()))
        return 1;
    DataTables &t = program.context().tables;
    // Restricts the long list to plants 1..plants; with the defaults that is 1,000 of 7,500 rows.
    t.Tab_Pflanzen_test.setFilter(QStringLiteral("(Nr <= %1)").arg(plants));
    t.Tab_Pflanzen_test.tag = 1;
    t.Tab_Pflanzen_test.setFiltered(true);
    t.Tab_Pflanzen_test.tag = 0;

    auto *list = program.context().window<TRep_Liste>();
    // preview() hands its job to onPreview, which fills lastJob; every build below reuses that
    // job.
    list->preview(); // hands the job over
    Figures layout;
    report::Document pages;
    // Five layouts are timed; pages keeps the last one for the preview and the page count.
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t0;
        t0.start();
        pages = lastJob.build();
        layout.add(msSince(t0));
    }
    std::printf("long list of %d plants with photos (%d pages): layout median %.0f ms (min %.0f, max %.0f; goal < 2000)\n",
                plants, pages.pageCount(), layout.median(), layout.min(), layout.max());

    Figures first;
    for (int i = 0; i < 5; ++i)
        first.add(firstPreviewPage(lastJob, pages));
    std::printf("first page of its preview, photos read at the size shown: median %.0f ms (min %.0f, max %.0f; goal < 300)\n",
                first.median(), first.min(), first.max());

    {
        QElapsedTimer t0;
        t0.start();
        // The document is built again, so the PDF time includes layout; the photo count printed is
        // simply plants.
        const report::Document fresh = lastJob.build();
        report::Renderer(lastJob.pictures).writePdf(fresh, dir.filePath(QStringLiteral("lang.pdf")));
        std::printf("its PDF (%d pages, %d camera photos read at 300 dpi): %.1f s\n", fresh.pageCount(), plants,
                    msSince(t0) / 1000);
    }

    t.Tab_Pflanzen_test.tag = 1;
    // The table is already filtered, so only the filter text changes, widening it to Nr <=
    // shortPlants.
    t.Tab_Pflanzen_test.setFilter(QStringLiteral("(Nr <= %1)").arg(shortPlants));
    t.Tab_Pflanzen_test.tag = 0;
    auto *shortList = program.context().window<TRep_Listekurz>();
    // Replaces lastJob with the short list's job.
    shortList->preview();
    Figures pdf;
    int pageCount = 0;
    // Each of the three runs lays out the list and writes the PDF, overwriting kurz.pdf.
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t0;
        t0.start();
        const report::Document fresh = lastJob.build();
        report::Renderer(lastJob.pictures).writePdf(fresh, dir.filePath(QStringLiteral("kurz.pdf")));
        pdf.add(msSince(t0));
        pageCount = fresh.pageCount();
    }
    std::printf("short list of %d plants as PDF (%d pages, laid out and written): median %.1f s (min %.1f, max %.1f; goal < 10)\n",
                shortPlants, pageCount, pdf.median() / 1000, pdf.min() / 1000, pdf.max() / 1000);

    // A data sheet's memo of a megabyte, with and without blanks, wrapped into its field.
    const QFont memoFont(QStringLiteral("DejaVu Sans"), 9);
    QString words;
    // 1 << 20 is 1,048,576 characters; the phrase is appended until the text reaches at least that
    // length, and left() then trims it to exactly that length.
    while (words.size() < (1 << 20))
        words += QStringLiteral("Hagebutte Rosa canina Blüte ");
    // One memo is a single unbroken run of 'x' with no blank to break at; the other is ordinary
    // words.
    for (const auto &[what, memo] : {std::pair{"without a blank", QString(1 << 20, QLatin1Char('x'))},
                                     std::pair{"of words", words.left(1 << 20)}}) {
        Figures wrap;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer t0;
            t0.start();
            // Only the time is kept; the wrapped lines at width 540 are discarded.
            report::wrapLines(memo, memoFont, 540);
            wrap.add(msSince(t0));
        }
        std::printf("a 1 MB memo %s wrapped: median %.0f ms (min %.0f, max %.0f; goal well under 1000)\n", what,
                    wrap.median(), wrap.min(), wrap.max());
    }
    return 0;
}
