/*
 * Paints laid-out pages at any scale and sends them to a printer or a PDF file, reading pictures
 * through a loader and caching them. Pictures are cached under their path and target size, costed
 * in bytes up to 64 MiB. prefetch reads a set of pages' pictures on several threads and fills the
 * cache afterwards, so paintPage mostly finds them there. paintPages walks a page range,
 * prefetching four pages at a time and calling the caller's new-page step between pages. A PDF
 * goes through a QSaveFile, so the target is replaced only when the whole file was written.
 */
#include "engine/ReportRenderer.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QSet>

#include <atomic>
#include <cmath>
#include <thread>

namespace vindel::report {

QImage QtPictureLoader::load(const QString &path, QSize pixels)
{
    QImageReader reader(path);
    // The orientation stored in the image's metadata is applied when reading.
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    // Only a picture more than twice the target in both dimensions is decoded scaled down, to
    // cover the target at its own aspect. A 4000 by 3000 photo for 300 by 300 is read at 400 by
    // 300.
    if (full.isValid() && pixels.isValid() && full.width() > pixels.width() * 2 && full.height() > pixels.height() * 2)
        reader.setScaledSize(full.scaled(pixels, Qt::KeepAspectRatioByExpanding));
    return reader.read();
}

namespace {

// A small black-and-white picture as filled squares, one per dark pixel (runs joined): it stays
// crisp on every device and at every zoom, where a scaled bitmap would blur its edges.
void paintSharp(QPainter &painter, const QRectF &frame, const QImage &picture)
{
    if (picture.isNull())
        return;
    // Grey levels below 128 count as dark; everything else is left white.
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    // Each source pixel covers w by h of the frame: a 25-pixel code in a 100-pixel frame gives 4
    // by 4.
    const double w = frame.width() / grey.width(), h = frame.height() / grey.height();
    QPainterPath dark;
    dark.setFillRule(Qt::WindingFill);
    for (int y = 0; y < grey.height(); ++y) {
        const uchar *line = grey.constScanLine(y);
        for (int x = 0; x < grey.width();) {
            if (line[x] >= 128) {
                ++x;
                continue;
            }
            // Each run of dark pixels in a row becomes one rectangle, so the path holds far fewer
            // pieces than pixels.
            int end = x;
            while (end < grey.width() && line[end] < 128)
                ++end;
            dark.addRect(QRectF(frame.left() + x * w, frame.top() + y * h, (end - x) * w, h));
            x = end;
        }
    }
    // The frame is filled white first, so light pixels print white on any background.
    painter.fillRect(frame, Qt::white);
    painter.fillPath(dark, Qt::black);
}

} // namespace

// Without a loader the Qt one is used; cache costs are byte counts, so at most 64 MiB of images
// are kept.
Renderer::Renderer(std::shared_ptr<PictureLoader> pictures)
    : m_pictures(pictures ? std::move(pictures) : std::make_shared<QtPictureLoader>()), m_cache(64 * 1024 * 1024)
{
}

QString Renderer::cacheKey(const QString &path, QSize pixels)
{
    // The same file at two sizes gets two keys, e.g. "a.jpg|300x200" and "a.jpg|600x400".
    return path + QLatin1Char('|') + QString::number(pixels.width()) + QLatin1Char('x') + QString::number(pixels.height());
}

QSize Renderer::picturePixels(const Placed &picture, double scale)
{
    // The scale is capped at kMaxPictureDpi over 96, so no picture is decoded finer than that;
    // each side is at least 1 pixel.
    const double pictureScale = std::min(scale, kMaxPictureDpi / kLayoutDpi);
    return {std::max(1, int(std::lround(picture.rect.width() * pictureScale))),
            std::max(1, int(std::lround(picture.rect.height() * pictureScale)))};
}

void Renderer::prefetch(const std::vector<const Page *> &pages, double scale)
{
    struct Job {
        QString path;
        QSize pixels;
        QImage image;
    };
    std::vector<Job> jobs;
    QSet<QString> planned;
    for (const Page *page : pages)
        for (const Placed &x : page->elements) {
            // Only pictures with a path are read; fallbacks are already in memory.
            if (x.kind != ElementKind::Picture || x.picture.path.isEmpty())
                continue;
            const QSize pixels = picturePixels(x, scale);
            const QString key = cacheKey(x.picture.path, pixels);
            // A key that is neither cached nor already planned is queued, so a picture repeated
            // across pages is read once.
            if (!m_cache.contains(key) && !planned.contains(key)) {
                planned.insert(key);
                jobs.push_back({x.picture.path, pixels, QImage()});
            }
        }
    if (jobs.empty())
        return;
    // Reading a picture touches nothing shared; the cache is filled afterwards, on this thread.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++)
            if (QFileInfo(jobs[i].path).isFile())
                jobs[i].image = m_pictures->load(jobs[i].path, jobs[i].pixels);
    };
    // There are no more threads than jobs or hardware threads (at least 1 when that count is 0);
    // the calling thread works as one of them.
    const size_t threads = std::min<size_t>(jobs.size(), std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> helpers;
    for (size_t i = 1; i < threads; ++i)
        helpers.emplace_back(work);
    work();
    for (std::thread &h : helpers)
        h.join();
    // Null results are not cached, so pictureFor tries them again and then caches the fallback
    // under that key.
    for (const Job &job : jobs)
        if (!job.image.isNull())
            m_cache.insert(cacheKey(job.path, job.pixels), new QImage(job.image),
                           int(std::min<qint64>(job.image.sizeInBytes(), INT_MAX)));
}

QImage Renderer::pictureFor(const PictureRef &ref, QSize pixels)
{
    // An empty path gives the fallback without caching it.
    if (ref.path.isEmpty())
        return ref.fallback;
    const QString key = cacheKey(ref.path, pixels);
    if (const QImage *cached = m_cache.object(key))
        return *cached;
    // A photo that is gone or cannot be read prints its placeholder; the report goes on.
    QImage image = QFileInfo(ref.path).isFile() ? m_pictures->load(ref.path, pixels) : QImage();
    if (image.isNull())
        image = ref.fallback;
    // QCache does not keep an image whose cost exceeds its whole capacity; the returned copy is
    // still drawn.
    m_cache.insert(key, new QImage(image), int(std::min<qint64>(image.sizeInBytes(), INT_MAX)));
    return image;
}

void Renderer::paintPage(QPainter &painter, const Page &page, double scale)
{
    painter.save();
    // Layout pixels are scaled to device pixels, so the 1-pixel pen also grows with the scale.
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QPen pen(Qt::black);
    pen.setWidthF(1.0);
    for (const Placed &x : page.elements) {
        pen.setColor(x.colour);
        painter.setPen(pen);
        switch (x.kind) {
        case ElementKind::Rule:
            // A QRect's right() is one less than left plus width, so the +1 makes the line span
            // the full width.
            painter.drawLine(QPointF(x.rect.left(), x.rect.top()), QPointF(x.rect.right() + 1, x.rect.top()));
            break;
        case ElementKind::Frame:
            // Shrinking by 1 puts the right and bottom edges on the frame's last pixel, as QRect
            // counts them.
            painter.drawRect(QRectF(x.rect).adjusted(0, 0, -1, -1));
            break;
        case ElementKind::Picture: {
            // Only a sharp picture without a path is drawn as squares; one with a path is loaded
            // and stretched like any other.
            if (x.picture.sharp && x.picture.path.isEmpty()) {
                paintSharp(painter, QRectF(x.rect), x.picture.fallback);
                break;
            }
            const QImage image = pictureFor(x.picture, picturePixels(x, scale));
            if (!image.isNull())
                painter.drawImage(QRectF(x.rect), image);
            break;
        }
        case ElementKind::Memo:
            painter.setFont(x.font);
            // Without TextDontClip, the memo's text is clipped to its frame.
            painter.drawText(QRectF(x.rect), int(x.alignment), x.text);
            break;
        default:
            painter.setFont(x.font);
            // TextSingleLine prints line breaks as spaces, and TextDontClip lets a text slightly
            // wider than its frame still show.
            painter.drawText(QRectF(x.rect), int(x.alignment) | Qt::TextSingleLine | Qt::TextDontClip, x.text);
            break;
        }
    }
    painter.restore();
}

// Pages in order; the pictures of the next few pages are read together ahead of painting them.
void Renderer::paintPages(QPaintDevice &, QPainter &painter, const Document &document, int from, int to, double scale,
                          const std::function<void()> &newPage)
{
    constexpr int kAhead = 4;
    for (int p = from; p <= to; ++p) {
        // From and to are 0-based and inclusive. For pages 0 to 9, pictures are prefetched at 0
        // (pages 0–3), 4 (4–7) and 8 (8–9).
        if ((p - from) % kAhead == 0) {
            std::vector<const Page *> coming;
            for (int q = p; q <= std::min(to, p + kAhead - 1); ++q)
                coming.push_back(&document.pages[size_t(q)]);
            prefetch(coming, scale);
        }
        // The device opens its first page itself, so newPage is called only between pages.
        if (p > from)
            newPage();
        paintPage(painter, document.pages[size_t(p)], scale);
    }
}

bool Renderer::print(const Document &document, QPrinter &printer, QString *error)
{
    // A full page puts coordinates at the paper's corner, so the layout's own margins place every
    // band.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    int from = printer.fromPage(), to = printer.toPage();
    // The printer's numbers are 1-based, and 0 means no range was set, which selects the whole
    // document; the end is capped at the page count.
    if (from <= 0 || to <= 0) {
        from = 1;
        to = document.pageCount();
    }
    to = std::min(to, document.pageCount());
    // Printing into a file is writing a PDF: complete under its name, or not there at all.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return writePdfPages(document, printer.outputFileName(), from - 1, to - 1, error);
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("Der Drucker kann nicht angesprochen werden.");
        return false;
    }
    // The scale is the device resolution over 96: a 600 dpi printer gives 6.25.
    paintPages(printer, painter, document, from - 1, to - 1, printer.resolution() / kLayoutDpi,
               [&printer] { printer.newPage(); });
    // A failed end or the printer's error state makes the print count as failed.
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        if (error)
            *error = QStringLiteral("Der Druck konnte nicht abgeschlossen werden.");
        return false;
    }
    return true;
}

bool Renderer::writePdf(const Document &document, const QString &path, QString *error)
{
    // An empty document gives pages 0 to -1, so no page is painted.
    return writePdfPages(document, path, 0, document.pageCount() - 1, error);
}

bool Renderer::writePdfPages(const Document &document, const QString &path, int first, int last, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    {
        // The writer and painter are scoped, so the PDF is finished before the file is flushed and
        // committed.
        QPdfWriter writer(&file);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("VindelV40"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // The PDF's resolution is the same picture cap, giving a scale of kMaxPictureDpi over 96.
        writer.setResolution(int(kMaxPictureDpi));
        QPainter painter(&writer);
        paintPages(writer, painter, document, first, last, writer.resolution() / kLayoutDpi,
                   [&writer] { writer.newPage(); });
    }
    // A write that failed on the way (a full disk) leaves the file unfinished: it is not kept.
    // The flush tells; commit() alone renames a cut-off file into place.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("Die Datei konnte nicht vollständig geschrieben werden; vielleicht ist der "
                                    "Datenträger voll (%1).")
                         .arg(file.errorString());
        // Cancelling drops the temporary file and leaves any earlier file under that name
        // untouched.
        file.cancelWriting();
        return false;
    }
    // commit renames the finished temporary file over the target; when it fails the target stays
    // as it was.
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace vindel::report
