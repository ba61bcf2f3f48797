// The report engine on its own: bands placed in order on pages, page breaks with the headers
// repeated, memos that grow, clip or run over pages, and one painting for preview, printer and PDF.
#include "engine/ReportLayout.h"
#include "engine/ReportPreview.h"
#include "support/PdfFiles.h"
#include "support/TestMain.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

using namespace vindel;
using namespace vindel::report;

namespace {

// Rows of named values.
class Rows : public RecordSource {
public:
    explicit Rows(std::vector<QHash<QString, QString>> rows) : m_rows(std::move(rows)) {}
    int count() const override { return int(m_rows.size()); }
    // Both `reset` and the initial value put the cursor before the first row, so the first
    // `next()` lands on row 0. `next()` pre-increments and returns false once it passes the last
    // row, so with zero rows even the first call returns false.
    void reset() override { m_pos = -1; }
    bool next() override { return ++m_pos < count(); }
    QString value(const QString &field) const override
    {
        // Before the first `next()` or after the end there is no current row, so any field reads
        // as an empty string instead of indexing out of range.
        return m_pos >= 0 && m_pos < count() ? m_rows[size_t(m_pos)].value(field) : QString();
    }

private:
    std::vector<QHash<QString, QString>> m_rows;
    int m_pos = -1;
};

// Makes records 1..n, each with `Nr` set to i and `Name` set to "Pflanze i". With n = 0 the source
// is empty, which the empty-list test relies on.
Rows numbered(int n)
{
    std::vector<QHash<QString, QString>> rows;
    for (int i = 1; i <= n; ++i)
        rows.push_back({{"Nr", QString::number(i)}, {"Name", QStringLiteral("Pflanze %1").arg(i)}});
    return Rows(rows);
}

Element caption(const QString &name, const QString &text, QRect rect)
{
    Element e;
    e.kind = ElementKind::Caption;
    e.name = name;
    e.text = text;
    e.rect = rect;
    return e;
}

Element field(const QString &name, const QString &column, QRect rect)
{
    Element e;
    e.kind = ElementKind::Field;
    e.name = name;
    e.field = column;
    e.rect = rect;
    return e;
}

// A memo reads its column like a field. `grows` true lets the engine enlarge the rect to fit the
// text; false keeps the rect and cuts lines, as `memosGrowClipAndRunOver` checks.
Element memo(const QString &name, const QString &column, QRect rect, bool grows)
{
    Element e = field(name, column, rect);
    e.kind = ElementKind::Memo;
    e.grows = grows;
    return e;
}

// A list: a title on page 1, a page header with the page number and a column header on every
// page, a 40-pixel detail per record, a summary with the count.
Report list(RecordSource *records)
{
    Report r;
    r.name = "Liste";
    r.source = records;
    // The band heights drive the page arithmetic in `bandsOnPages`: 30 for the header, 100 for the
    // title, 25 for the columns and 40 per detail.
    Band header{"Kopf", BandKind::PageHeader, 30};
    Element page;
    page.kind = ElementKind::PageNumber;
    page.name = "Seite";
    page.text = "Seite: ";
    page.rect = {500, 0, 100, 20};
    header.add(page);
    r.addBand(header);
    Band title{"Titel", BandKind::Title, 100};
    title.add(caption("Ueberschrift", "Pflanzenliste", {0, 0, 300, 30}));
    r.addBand(title);
    Band columns{"Spalten", BandKind::ColumnHeader, 25};
    columns.add(caption("SpalteNr", "Nr.", {0, 0, 60, 20}));
    r.addBand(columns);
    Band detail{"Zeile", BandKind::Detail, 40};
    detail.add(field("Nr", "Nr", {0, 0, 60, 20}));
    detail.add(field("Name", "Name", {70, 0, 300, 20}));
    r.addBand(detail);
    Band summary{"Schluss", BandKind::Summary, 30};
    Element count;
    // A `DetailCount` element prints its text followed by the number of detail bands actually
    // printed, so a switched-off detail lowers it.
    count.kind = ElementKind::DetailCount;
    count.name = "Anzahl";
    count.text = "Anzahl Pflanzen: ";
    count.rect = {0, 0, 300, 20};
    summary.add(count);
    r.addBand(summary);
    return r;
}

// Records the sizes pictures were asked for.
class CountingLoader : public PictureLoader {
public:
    QList<QSize> asked;
    QImage load(const QString &, QSize pixels) override
    {
        asked << pixels;
        // The image is made at exactly the requested size and filled blue, so pixel checks can
        // tell a loaded picture from the red placeholder.
        QImage image(pixels, QImage::Format_RGB32);
        image.fill(Qt::blue);
        return image;
    }
};

} // namespace

class TestEngine : public QObject {
    Q_OBJECT
private slots:
    void pageSetup();
    void bandsOnPages();
    void emptyListStillPrintsItsFurniture();
    void memosGrowClipAndRunOver();
    void switchedOffBandsAndElements();
    void pdfHasThePagesAndTexts();
    void picturesAreReadAtThePrintedSize();
    void previewPrintsAndSaves();
    void wrappingInPiecesMatchesTheWholeParagraph_data();
    void wrappingInPiecesMatchesTheWholeParagraph();
    void megabyteMemosWrap_data();
    void megabyteMemosWrap();
};

void TestEngine::pageSetup()
{
    const PageSetup setup;
    // The default setup is A4 at 96 dpi: 210 mm gives 794 px and 297 mm gives 1123 px.
    QCOMPARE(setup.pagePixels().toSize(), QSize(794, 1123));
    const QRectF area = setup.printableRect();
    // 20 mm is 75.6 px, which rounds to 76. 10 mm is 37.8, which rounds to 38. The right edge is
    // 794 − 18.9 = 775.1, so 775. The bottom is 1123 − 37.8 = 1085.2, so 1085.
    QCOMPARE(qRound(area.left()), 76);  // 20 mm
    QCOMPARE(qRound(area.top()), 38);   // 10 mm
    QCOMPARE(qRound(area.right()), 775); // 5 mm from the right
    QCOMPARE(qRound(area.bottom()), 1085);
    // 10 pt at 96 dpi is 10 × 96 / 72 = 13.3 px, so the pixel size is 13.
    QCOMPARE(font("Arial", 10).pixelSize(), 13);
}

// The bands of a long list: page header and column header on every page, the title on the
// first only, as many details as fit, the summary with the count at the end.
void TestEngine::bandsOnPages()
{
    Rows rows = numbered(50);
    Report r = list(&rows);
    const Document d = layOut(r, QDate(2024, 6, 1));
    // Page 1: 38 + 30 header + 100 title + 25 columns = 193; (1085 - 193) / 40 = 22 details.
    // Page 2: 38 + 30 + 25 = 93; (1085 - 93) / 40 = 24 details; page 3 the last 4.
    QCOMPARE(d.pageCount(), 3);
    QStringList first = d.bandNames(0);
    QCOMPARE(first.mid(0, 4), (QStringList{"Kopf", "Titel", "Spalten", "Zeile"}));
    QCOMPARE(first.count("Zeile"), 22);
    QCOMPARE(d.bandNames(1).mid(0, 3), (QStringList{"Kopf", "Spalten", "Zeile"}));
    QCOMPARE(d.bandNames(1).count("Zeile"), 24);
    QCOMPARE(d.bandNames(2), (QStringList{"Kopf", "Spalten", "Zeile", "Zeile", "Zeile", "Zeile", "Schluss"}));
    QCOMPARE(d.detailCount, 50);
    QCOMPARE(d.find("Anzahl").front()->text, QStringLiteral("Anzahl Pflanzen: 50"));
    QCOMPARE(d.find("Seite")[2]->text, QStringLiteral("Seite: 3"));
    // The dump writes each band as "top+height". The title starts at 68 because 38 of top margin
    // plus the 30-pixel page header come before it. The caption's x of 76 is the left margin plus
    // the element's own x of 0.
    QVERIFY(d.dump().contains("  Band Titel 68+100\n    Caption Ueberschrift [76,68 300x30] Pflanzenliste\n"));
    QVERIFY(d.dump().contains("Seite 2\n  Band Kopf 38+30\n"));
    // Nothing runs past the bottom margin.
    for (const Page &page : d.pages)
        for (const PlacedBand &b : page.bands)
            QVERIFY(b.top + b.height <= 1085);
    QCOMPARE(d.texts(2).last(), QStringLiteral("Anzahl Pflanzen: 50"));
}

void TestEngine::emptyListStillPrintsItsFurniture()
{
    Rows none = numbered(0);
    Report r = list(&none);
    const Document d = layOut(r, QDate(2024, 6, 1));
    QCOMPARE(d.pageCount(), 1);
    // With no records there are no detail bands, but the header, title, column header and summary
    // are all still placed, on one page.
    QCOMPARE(d.bandNames(0), (QStringList{"Kopf", "Titel", "Spalten", "Schluss"}));
    QCOMPARE(d.find("Anzahl").front()->text, QStringLiteral("Anzahl Pflanzen: 0"));
}

void TestEngine::memosGrowClipAndRunOver()
{
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("Zeile %1").arg(i);
    // One record with two memo columns: `Kurz` holds four lines and `Lang` holds 200.
    Rows one({{{"Kurz", "eins\nzwei\ndrei\nvier"}, {"Lang", lines.join('\n')}}});
    Report r;
    r.source = &one;
    Band detail{"Blatt", BandKind::Detail, 100};
    detail.add(memo("Fest", "Kurz", {0, 0, 300, 30}, false)); // two lines of 15 fit
    detail.add(memo("Waechst", "Kurz", {0, 40, 300, 20}, true));
    detail.add(caption("Darunter", "unter dem Text", {0, 70, 300, 20}));
    r.addBand(detail);
    Band section{"Abschnitt", BandKind::SubDetail, 56};
    section.add(caption("Kopf", "Beschreibung:", {0, 0, 300, 20}));
    section.add(memo("Text", "Lang", {0, 20, 600, 20}, true));
    r.addBand(section);
    const Document d = layOut(r, QDate(2024, 6, 1));

    const int line = QFontMetrics(r.setup.baseFont).lineSpacing();
    // The fixed 30-pixel memo keeps only whole lines. With a line spacing of 15 that is 30 / 15 =
    // 2 of the four lines.
    QCOMPARE(d.find("Fest").front()->text.split('\n').size(), 30 / line);
    const Placed *grown = d.find("Waechst").front();
    QCOMPARE(grown->text, QStringLiteral("eins\nzwei\ndrei\nvier"));
    QCOMPARE(grown->rect.height(), 4 * line);
    // What stood under the memo moves down by what it grew.
    QCOMPARE(d.find("Darunter").front()->rect.top(), 38 + 70 + (4 * line - 20));
    // The band grows by the same amount as its memo: 100 + 40 = 140 for a line spacing of 15.
    QCOMPARE(d.pages[0].bands[0].height, 100 + 4 * line - 20);

    // The long text runs over pages, every line once and in order, none past a page's end.
    QVERIFY(d.pageCount() >= 2);
    QStringList printed;
    for (const Placed *part : d.find("Text")) {
        // Each piece of the running memo ends above the bottom margin at 1085, and joining the
        // pieces must give back all 200 lines in order.
        QVERIFY(part->rect.bottom() < 1085);
        printed += part->text.split('\n');
    }
    QCOMPARE(printed, lines);
    QCOMPARE(d.find("Kopf").size(), size_t(1)); // the heading is not repeated
    // This report has no page header, so the continued section band is the first band on page 2.
    QCOMPARE(d.bandNames(1).first(), QStringLiteral("Abschnitt"));
}

void TestEngine::switchedOffBandsAndElements()
{
    Rows rows = numbered(3);
    Report r = list(&rows);
    int titleRuns = 0;
    // The title prints once, so its handler runs once. Switching its caption off there removes the
    // caption from the built document.
    r.band("Titel").beforePrint = [&](Band &b) {
        ++titleRuns;
        b.element("Ueberschrift").enabled = false;
    };
    // The handler reads the record being printed through the captured source. Switching off record
    // 2 leaves 2 details and a count of 2, because the count includes only printed details.
    r.band("Zeile").beforePrint = [&rows](Band &b) { b.enabled = rows.value("Nr") != "2"; };
    int reportRuns = 0;
    r.beforePrint = [&] { ++reportRuns; };
    const Document d = layOut(r, QDate(2024, 6, 1));
    QCOMPARE(reportRuns, 1);
    QCOMPARE(titleRuns, 1);
    QVERIFY(d.find("Ueberschrift").empty());
    QCOMPARE(d.bandNames(0).count("Zeile"), 2);
    QCOMPARE(d.detailCount, 2);
    QCOMPARE(d.find("Anzahl").front()->text, QStringLiteral("Anzahl Pflanzen: 2"));
    // A second build runs the report handler again, so handlers are not remembered between builds.
    layOut(r, QDate(2024, 6, 1));
    QCOMPARE(reportRuns, 2); // the handlers run for every build
}

void TestEngine::pdfHasThePagesAndTexts()
{
    Rows rows = numbered(50);
    Report r = list(&rows);
    const Document d = layOut(r, QDate(2024, 6, 1));
    QTemporaryDir dir;
    const QString file = dir.filePath("liste.pdf");
    QString error;
    QVERIFY2(Renderer().writePdf(d, file, &error), qPrintable(error));
    QCOMPARE(test::pdfPageCount(file), 3);
    // `pdfText` separates pages with a form feed, so the split gives one string per page.
    const QStringList pages = test::pdfText(file).split('\f');
    QVERIFY(pages[0].contains("Pflanzenliste"));
    // Page 1 holds 22 details by the arithmetic in `bandsOnPages`, so "Pflanze 22" is its last
    // record and 23 starts page 2.
    QVERIFY(pages[0].contains("Pflanze 22"));
    QVERIFY(!pages[0].contains("Pflanze 23"));
    QVERIFY(pages[1].contains("Seite: 2"));
    QVERIFY(pages[2].contains("Anzahl Pflanzen: 50"));
    // A folder that does not exist: no file, a reason.
    QVERIFY(!Renderer().writePdf(d, dir.filePath("fehlt/liste.pdf"), &error));
    QVERIFY(!error.isEmpty());
}

void TestEngine::picturesAreReadAtThePrintedSize()
{
    QTemporaryDir dir;
    const QString photo = dir.filePath("foto.jpg");
    QImage(10, 10, QImage::Format_RGB32).save(photo);
    QImage placeholder(20, 20, QImage::Format_RGB32);
    placeholder.fill(Qt::red);
    Page page;
    Placed there;
    there.kind = ElementKind::Picture;
    there.rect = {0, 0, 132, 89};
    there.picture = {photo, placeholder};
    // The second picture copies the first and changes only its rect and file, so the two differ
    // only in whether the file exists.
    Placed gone = there;
    gone.rect = {200, 0, 132, 89};
    gone.picture = {dir.filePath("fehlt.jpg"), placeholder};
    page.elements = {there, gone};

    auto loader = std::make_shared<CountingLoader>();
    Renderer renderer(loader);
    QImage screen(800, 200, QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        QPainter p(&screen);
        renderer.paintPage(p, page, 1.0);
    }
    // Only one request is recorded. The missing file is never handed to the loader and gets the
    // placeholder instead.
    QCOMPARE(loader->asked, QList<QSize>{QSize(132, 89)});
    // (60, 40) lies inside the first rect, which spans x 0..132. (260, 40) lies inside the second,
    // which spans x 200..332.
    QCOMPARE(screen.pixelColor(60, 40), QColor(Qt::blue));
    QCOMPARE(screen.pixelColor(260, 40), QColor(Qt::red)); // the missing file's placeholder
    // A printer of 1200 dpi gets pictures of 300 dpi, not more.
    QImage fine(3200, 800, QImage::Format_RGB32);
    {
        QPainter p(&fine);
        renderer.paintPage(p, page, 4.0);
    }
    // At scale 4 the full size would be 528 × 356. The cap of 300 per 96 pixels gives 132 × 300 /
    // 96 = 412.5, rounded to 413, and 89 × 300 / 96 = 278.1, rounded to 278.
    QCOMPARE(loader->asked.last(), QSize(qRound(132 * 300 / 96.0), qRound(89 * 300 / 96.0)));
}

void TestEngine::previewPrintsAndSaves()
{
    Rows rows = numbered(50);
    Report r = list(&rows);
    int builds = 0, printed = 0;
    PreviewJob job;
    job.title = "Pflanzenliste";
    job.build = [&] {
        ++builds;
        return layOut(r, QDate(2024, 6, 1));
    };
    job.afterPrint = [&] { ++printed; };
    // The preview starts from one build of the job, so `builds` is 1 before anything is printed.
    ReportPreview preview(job, job.build());
    preview.resize(800, 900);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QCOMPARE(preview.document().pageCount(), 3);
    // `showPage` takes a zero-based index, while the spin box shows the one-based page 3.
    preview.pages()->showPage(2);
    QCOMPARE(preview.pages()->currentPage(), 2);
    QCOMPARE(preview.findChild<QSpinBox *>("pageNumber")->value(), 3);
    const double before = preview.pages()->zoom();
    preview.findChild<QAction *>("zoomIn")->trigger();
    QVERIFY(preview.pages()->zoom() > before);
    QCOMPARE(preview.pages()->currentPage(), 2);

    // "Drucken": pages 2 to 3 of a new build, then the after-print handler.
    QTemporaryDir dir;
    // `setupPrinter` stands in for the printer dialog. Returning true goes ahead with the printer
    // as configured here.
    preview.setupPrinter = [&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("druck.pdf"));
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
        return true;
    };
    preview.printAction->trigger();
    // Printing builds the document afresh, which raises `builds` to 2, and then runs `afterPrint`
    // once.
    QCOMPARE(builds, 2);
    QCOMPARE(printed, 1);
    QCOMPARE(test::pdfPageCount(dir.filePath("druck.pdf")), 2);
    QVERIFY(test::pdfText(dir.filePath("druck.pdf")).contains("Seite: 2"));
    // A cancelled printer dialog prints nothing.
    preview.setupPrinter = [](QPrinter &) { return false; };
    preview.printAction->trigger();
    QCOMPARE(printed, 1);

    // "Als PDF speichern": the whole report, ".pdf" added to the name.
    preview.choosePdfFile = [&] { return std::optional<QString>(dir.filePath("liste")); };
    preview.pdfAction->trigger();
    QCOMPARE(test::pdfPageCount(dir.filePath("liste.pdf")), 3);
    QCOMPARE(printed, 2);
    QStringList errors;
    preview.showError = [&](const QString &e) { errors << e; };
    // A folder that does not exist reports through `showError` and leaves `printed` at 2.
    preview.choosePdfFile = [&] { return std::optional<QString>(dir.filePath("fehlt/liste.pdf")); };
    preview.pdfAction->trigger();
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors[0].startsWith("Die PDF-Datei"));

    // A disk that fills up while the PDF is written, by "Drucken" into a file or by "Als PDF
    // speichern": said, and no cut-off file left under the name.
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // With SIGXFSZ ignored, writing past the file-size limit fails with an error instead of ending
    // the process.
    const auto previousSignal = ::signal(SIGXFSZ, SIG_IGN);
    // The soft limit of 1024 bytes is too small for the PDF. The hard limit is kept as it was so
    // the old limit can be restored afterwards.
    const struct rlimit full {1024, limit.rlim_max};
    preview.setupPrinter = [&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("voll.pdf"));
        return true;
    };
    preview.choosePdfFile = [&] { return std::optional<QString>(dir.filePath("auch voll.pdf")); };
    ::setrlimit(RLIMIT_FSIZE, &full);
    preview.printAction->trigger();
    preview.pdfAction->trigger();
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, previousSignal);
    // Both failed writes are reported, each naming its own file.
    QCOMPARE(errors.size(), 3);
    QVERIFY2(errors[1].startsWith("Die PDF-Datei „" + dir.filePath("voll.pdf") + "“ kann nicht geschrieben werden."),
             qPrintable(errors[1]));
    QVERIFY(errors[2].startsWith("Die PDF-Datei „" + dir.filePath("auch voll.pdf")));
    QVERIFY(!QFileInfo::exists(dir.filePath("voll.pdf")));
    QVERIFY(!QFileInfo::exists(dir.filePath("auch voll.pdf")));
    // A failed write does not run `afterPrint`.
    QCOMPARE(printed, 2);
    preview.closeAction->trigger();
    QVERIFY(!preview.isVisible());
}

namespace {

// Lines of one paragraph as one layout of the whole paragraph gives them.
QStringList wholeParagraphLines(const QString &paragraph, const QFont &font, int width)
{
    QTextOption option;
    // Lines break at word boundaries and inside a word only when the word alone is wider than the
    // line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(paragraph, font);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        QString piece = paragraph.mid(line.textStart(), line.textLength());
        // Trailing blanks are dropped, so the comparison ignores blanks that hang at the end of a
        // line.
        while (piece.endsWith(QLatin1Char(' ')))
            piece.chop(1);
        lines << piece;
    }
    layout.endLayout();
    return lines;
}

QString words(int count)
{
    static const QStringList pool{"Rosa", "canina", "Hagebutte", "Blüte", "Dornen", "x", "Kletterrose-Sorte"};
    QString text;
    for (int i = 0; i < count; ++i)
        text += pool[(i * 7 + i / 3) % pool.size()] + (i % 11 == 0 ? QStringLiteral("   ") : QStringLiteral(" "));
    return text;
}

} // namespace

void TestEngine::wrappingInPiecesMatchesTheWholeParagraph_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::newRow("words") << words(3000) << 300;
    QTest::newRow("words, narrow") << words(3000) << 40;
    // A text without blanks can only be broken inside the word.
    QTest::newRow("no blanks") << QString(20000, QLatin1Char('m')) << 300;
    QTest::newRow("long words among short ones") << words(500) + QString(9000, QLatin1Char('w')) + words(500) << 250;
    // Puts a run of 20 blanks right after 4090 letters, for the case the row's name describes.
    QTest::newRow("blanks at a piece's edge") << QString(4090, QLatin1Char('a')) + QString(20, QLatin1Char(' ')) + words(900)
                                             << 200;
}

// Long paragraphs are laid out in pieces; the lines are those of the whole paragraph.
void TestEngine::wrappingInPiecesMatchesTheWholeParagraph()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    const QFont font(QStringLiteral("DejaVu Sans"), 10);
    // Laying out in pieces must give exactly the list of lines of one layout of the whole
    // paragraph.
    QCOMPARE(report::wrapLines(text, font, width), wholeParagraphLines(text, font, width));
}

void TestEngine::megabyteMemosWrap_data()
{
    QTest::addColumn<QString>("text");
    // 4 << 20 is 4,194,304 characters with no blank at all.
    QTest::newRow("four megabytes without a blank") << QString(4 << 20, QLatin1Char('x'));
    // `words(150000)` is cut to 1 << 20 = 1,048,576 characters.
    QTest::newRow("one megabyte of words") << words(150000).left(1 << 20);
}

// Memos of megabytes, with or without blanks, wrap into lines that fit and keep every letter.
void TestEngine::megabyteMemosWrap()
{
    QFETCH(QString, text);
    const QFont font(QStringLiteral("DejaVu Sans"), 9);
    const int width = 400;
    const QStringList lines = report::wrapLines(text, font, width);
    QVERIFY(lines.size() > 100);
    const QFontMetricsF metrics(font);
    QString letters;
    for (const QString &line : lines) {
        // One pixel of slack allows for fractional advances.
        QVERIFY(metrics.horizontalAdvance(line) <= width + 1);
        letters += line;
    }
    // Blanks are removed from both sides, since blanks at breaks may be dropped. Every other
    // character must survive, in order.
    letters.remove(QLatin1Char(' '));
    QString expected = text;
    expected.remove(QLatin1Char(' '));
    QCOMPARE(letters, expected);
}

VINDEL_TEST_MAIN(TestEngine)
#include "test_engine.moc"
