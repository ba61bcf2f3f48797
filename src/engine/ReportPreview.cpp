/*
 * Shows a built document in a scrolling dialog, its pages one under the other, and sends it to a
 * printer or a PDF file. PagesView places each page on a vertical strip of page height plus a gap
 * and paints only the pages in sight. It keeps their rendered images in a cache that each zoom
 * change clears, and it reports the top page on every scroll. ReportPreview owns the document and
 * renderer the view refers to and wires the toolbar actions to the view. Printing and saving
 * rebuild the pages through the job when it has a builder, and run the job's after-print handler
 * only when they succeed.
 */
#include "engine/ReportPreview.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace vindel::report {

// The view holds references to the document and renderer, not copies; every paint reads them.
PagesView::PagesView(const Document &document, Renderer &renderer, QWidget *parent)
    : QAbstractScrollArea(parent), m_document(document), m_renderer(renderer)
{
    setObjectName(QStringLiteral("PreviewPages"));
    viewport()->setAutoFillBackground(true);
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    viewport()->setPalette(p);
    // One arrow step scrolls 20 screen pixels in either direction.
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

QSize PagesView::pageSizeOnScreen() const
{
    // The document's page size times the zoom, rounded to whole pixels: a width of 794 at zoom 1.5
    // gives 1191.
    return {int(std::lround(m_document.pageSize.width() * m_zoom)), int(std::lround(m_document.pageSize.height() * m_zoom))};
}

void PagesView::setZoom(double zoom)
{
    // The top page is read before the scale changes, so the same page is scrolled back to the top
    // afterwards.
    const int page = currentPage();
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    // Every cached image was painted at the old zoom, so all are dropped.
    m_images.clear();
    updateRange();
    showPage(page);
    viewport()->update();
}

double PagesView::fitPageZoom() const
{
    const QSizeF page = m_document.pageSize;
    // The smaller ratio fits both dimensions inside a gap on each side. A 600 by 800 viewport with
    // a page of about 794 by 1123 gives min(576/794, 776/1123), which is about min(0.725, 0.691) =
    // 0.691.
    return std::min((viewport()->width() - 2 * kGap) / page.width(), (viewport()->height() - 2 * kGap) / page.height());
}

double PagesView::fitWidthZoom() const { return (viewport()->width() - 2 * kGap) / m_document.pageSize.width(); }

int PagesView::currentPage() const
{
    const int step = pageSizeOnScreen().height() + kGap;
    // Adding a third of a step makes a page current once it has scrolled to within a third of a
    // step of the top. With a step of 300 and a scroll value of 200, (200 + 100) / 300 gives page
    // 1. The max(1, …) guards a zero step, and an empty document gives 0.
    return std::clamp((verticalScrollBar()->value() + step / 3) / std::max(1, step), 0, std::max(0, m_document.pageCount() - 1));
}

void PagesView::showPage(int page)
{
    // Out-of-range requests, such as previous on the first page, stay at the ends. The scroll bar
    // also clamps to its range, so the last pages may stop short of the top.
    page = std::clamp(page, 0, std::max(0, m_document.pageCount() - 1));
    verticalScrollBar()->setValue(page * (pageSizeOnScreen().height() + kGap));
}

void PagesView::updateRange()
{
    const QSize page = pageSizeOnScreen();
    // The strip holds each page plus a gap, plus the leading gap: 3 pages 1123 high give 3 * 1135
    // + 12 = 3417. The scroll range is what lies beyond the viewport, never below zero.
    const int height = m_document.pageCount() * (page.height() + kGap) + kGap;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, std::max(0, page.width() + 2 * kGap - viewport()->width()));
}

QImage PagesView::pageImage(int page)
{
    if (const auto it = m_images.constFind(page); it != m_images.cend())
        return *it;
    // The image is made at the screen's device pixel ratio so it stays sharp on dense screens,
    // while its logical size stays pageSizeOnScreen.
    const qreal ratio = devicePixelRatioF();
    QImage image(pageSizeOnScreen() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    // The page's pictures are read ahead at the same scale the painting uses, so paintPage finds
    // them in the renderer's cache.
    m_renderer.prefetch({&m_document.pages[size_t(page)]}, m_zoom);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    m_renderer.paintPage(painter, m_document.pages[size_t(page)], m_zoom);
    painter.end();
    m_images.insert(page, image);
    return image;
}

void PagesView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const QSize page = pageSizeOnScreen();
    const int step = page.height() + kGap;
    const int top = verticalScrollBar()->value();
    // The page is centred when the viewport is wide enough; otherwise it starts one gap in and
    // moves with the horizontal scroll bar.
    const int left = std::max(kGap, (viewport()->width() - page.width()) / 2) - horizontalScrollBar()->value();
    // These are the first and last pages that reach into the viewport, from the scroll value and
    // the step.
    const int first = std::max(0, (top - kGap) / std::max(1, step));
    const int last = std::min(m_document.pageCount() - 1, (top + viewport()->height()) / std::max(1, step));
    for (int p = first; p <= last; ++p) {
        const QPoint at(left, kGap + p * step - top);
        // A dark rectangle offset by 3 pixels is drawn first, so the page image drawn over it
        // leaves a shadow at the right and bottom.
        painter.fillRect(QRect(at + QPoint(3, 3), page), QColor(0x40, 0x40, 0x40));
        painter.drawImage(at, pageImage(p));
    }
    // Pages far out of sight are let go.
    for (auto it = m_images.begin(); it != m_images.end();)
        it = it.key() < first - 2 || it.key() > last + 2 ? m_images.erase(it) : std::next(it);
}

void PagesView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateRange();
}

// The painting is computed from the scroll values, so the whole viewport is repainted. The page
// number is sent on every scroll, even when it has not changed.
void PagesView::scrollContentsBy(int, int)
{
    viewport()->update();
    emit currentPageChanged(currentPage());
}

ReportPreview::ReportPreview(const PreviewJob &job, Document document, QWidget *parent)
    : QDialog(parent), m_job(job), m_document(std::move(document)), m_renderer(job.pictures)
{
    setObjectName(QStringLiteral("QRStandardPreview"));
    // The job's title, or the German default when the job has none.
    setWindowTitle(job.title.isEmpty() ? QStringLiteral("Druckvorschau") : job.title);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // As tall as a page wants, but never beyond the screen's free area (a laptop's 768 lines).
    QSize size(900, 1000);
    // The size is bounded by the free area of the parent's screen, or of the primary screen
    // without a parent, less 40 by 72 pixels.
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(40, 72));
    resize(size);

    // The default printer setup allows a page range within the document's pages and goes on only
    // when the dialog is accepted.
    setupPrinter = [this](QPrinter &printer) {
        QPrintDialog dialog(&printer, this);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
        dialog.setMinMax(1, m_document.pageCount());
        return dialog.exec() == QDialog::Accepted;
    };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QToolBar;
    layout->addWidget(bar);
    m_view = new PagesView(m_document, m_renderer);
    layout->addWidget(m_view, 1);

    // Creates a toolbar action, gives it an object name, connects its trigger to the slot and
    // returns it.
    auto action = [this, bar](const char *name, const QString &text, auto slot) {
        QAction *a = bar->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    action("zoomPage", QStringLiteral("Ganze Seite"), [this] { m_view->setZoom(m_view->fitPageZoom()); });
    action("zoomWidth", QStringLiteral("Seitenbreite"), [this] { m_view->setZoom(m_view->fitWidthZoom()); });
    // Each zoom step is a factor of 1.25; setZoom holds the result between 0.1 and 8.
    action("zoomIn", QStringLiteral("Vergrößern"), [this] { m_view->setZoom(m_view->zoom() * 1.25); });
    action("zoomOut", QStringLiteral("Verkleinern"), [this] { m_view->setZoom(m_view->zoom() / 1.25); });
    bar->addSeparator();
    action("firstPage", QStringLiteral("|<"), [this] { m_view->showPage(0); });
    action("previousPage", QStringLiteral("<"), [this] { m_view->showPage(m_view->currentPage() - 1); });
    m_pageField = new QSpinBox;
    m_pageField->setObjectName(QStringLiteral("pageNumber"));
    // The range is at least 1 so the spin box stays valid for an empty document.
    m_pageField->setRange(1, std::max(1, m_document.pageCount()));
    bar->addWidget(m_pageField);
    m_pageCount = new QLabel(QStringLiteral(" von %1 ").arg(m_document.pageCount()));
    bar->addWidget(m_pageCount);
    action("nextPage", QStringLiteral(">"), [this] { m_view->showPage(m_view->currentPage() + 1); });
    action("lastPage", QStringLiteral(">|"), [this] { m_view->showPage(m_document.pageCount() - 1); });
    bar->addSeparator();
    printAction = action("print", QStringLiteral("Drucken"), [this] { print(); });
    pdfAction = action("savePdf", QStringLiteral("Als PDF speichern"), [this] { savePdf(); });
    bar->addSeparator();
    closeAction = action("close", QStringLiteral("Schließen"), [this] { accept(); });

    // The field is 1-based and moves the view only once editing finishes.
    connect(m_pageField, &QSpinBox::editingFinished, this, [this] { m_view->showPage(m_pageField->value() - 1); });
    connect(m_view, &PagesView::currentPageChanged, this, &ReportPreview::showPageNumber);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::showPageNumber(int page)
{
    // The field's signals are blocked while it follows the view, so setting it does not echo back.
    const QSignalBlocker quiet(m_pageField);
    m_pageField->setValue(page + 1);
}

namespace {

QString pdfFileError(const QString &path, const QString &why)
{
    return QStringLiteral("Die PDF-Datei „%1“ kann nicht geschrieben werden.\n\n%2").arg(path, why);
}

} // namespace

void ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFromTo(1, m_document.pageCount());
    printer.setPrintRange(QPrinter::AllPages);
    // A missing setup function, or a cancelled dialog, prints nothing.
    if (!setupPrinter || !setupPrinter(printer))
        return;
    // The pages are built anew for the print, as for the preview.
    const Document pages = m_job.build ? m_job.build() : m_document;
    // Without a chosen range, 0 to 0 makes Renderer::print take every page, whatever count the
    // rebuilt document has.
    if (printer.printRange() != QPrinter::PageRange)
        printer.setFromTo(0, 0);
    QString error;
    if (!m_renderer.print(pages, printer, &error)) {
        // A printer error is shown as it is; output into a file is wrapped with that file's path.
        if (showError)
            showError(printer.outputFileName().isEmpty() ? error : pdfFileError(printer.outputFileName(), error));
        return;
    }
    if (m_job.afterPrint)
        m_job.afterPrint();
}

void ReportPreview::savePdf()
{
    const std::optional<QString> chosen = choosePdfFile ? choosePdfFile() : std::nullopt;
    if (!chosen)
        return;
    QString path = *chosen;
    // The suffix check ignores case: "Bericht" becomes "Bericht.pdf", while "A.PDF" stays as it
    // is.
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    const Document pages = m_job.build ? m_job.build() : m_document;
    QString error;
    if (!m_renderer.writePdf(pages, path, &error)) {
        if (showError)
            showError(pdfFileError(path, error));
        return;
    }
    if (m_job.afterPrint)
        m_job.afterPrint();
}

} // namespace vindel::report
