/*
 * Turns a photo file, or its bytes, into an image ready for display, with its full size and a
 * status. JPEG data goes to the JPEG decoder with the bounding box and the cancel check; other
 * formats go through Qt's image reader at full size, once their declared size passes two limits.
 * loadPhotoForFrame then scales the result to what displaySize gives for the frame.
 */
#include "photos/PhotoLoader.h"

#include "photos/JpegDecoder.h"
#include "photos/PictureFile.h"

#include <QBuffer>
#include <QImageReader>

#include <cstdlib>

namespace vindel {

namespace {

// As for JPEG: more pixels than any camera gives, or more than the file's bytes can describe
// (a run-length bitmap packs at most 255 pixels into two bytes), is no photo.
constexpr qint64 kMaxDeclaredPixels = 200ll * 1000 * 1000;
// Example: a 1000-byte bitmap that declares 1000 x 1000 = 1,000,000 pixels is above 1000 * 128 =
// 128,000 and is refused before anything is decoded.
constexpr qint64 kMaxPixelsPerByte = 128;

PhotoLoadResult damaged(const QString &why)
{
    PhotoLoadResult r;
    r.status = PhotoStatus::Damaged;
    r.error = why;
    return r;
}

// An image with alpha becomes premultiplied ARGB32 and any other becomes RGB32, so each non-JPEG
// result arrives in one of these two formats.
QImage displayFormat(QImage image)
{
    const QImage::Format f = image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (image.format() != f)
        image.convertTo(f);
    return image;
}

} // namespace

PhotoLoadResult loadPhotoData(const QByteArray &data, QSize boundingBox, const CancelCheck &cancelled)
{
    if (isJpegData(data)) {
        JpegDecodeOptions options;
        options.boundingBox = boundingBox;
        options.cancelled = cancelled;
        JpegDecodeResult j = decodeJpeg(data, options);
        PhotoLoadResult r;
        r.fullSize = j.fullSize;
        if (j.ok()) {
            r.status = PhotoStatus::Ok;
            r.image = std::move(j.image);
        } else {
            r.status = PhotoStatus::Damaged;
            r.error = j.error;
            r.cancelled = j.status == JpegDecodeResult::Status::Cancelled;
        }
        return r;
    }

    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // A bitmap stored top-down declares a negative height; its size counts all the same.
    const QSize declared(std::abs(reader.size().width()), std::abs(reader.size().height()));
    // When the reader cannot tell the size, the declared size is empty; the limits are skipped and
    // read() decides.
    if (!declared.isEmpty()) {
        const qint64 pixels = qint64(declared.width()) * declared.height();
        const bool bitmap = reader.format() == "bmp";
        if (pixels > kMaxDeclaredPixels || (bitmap && pixels > qint64(data.size()) * kMaxPixelsPerByte))
            return damaged(QStringLiteral("Das Bild ist zu groß."));
    }
    QImage image = reader.read();
    if (image.isNull())
        return damaged(reader.errorString());
    PhotoLoadResult r;
    r.status = PhotoStatus::Ok;
    r.image = displayFormat(std::move(image));
    r.fullSize = r.image.size();
    return r;
}

PhotoLoadResult loadPhoto(const QString &path, QSize boundingBox, const CancelCheck &cancelled)
{
    const PictureFile file = readPictureFile(path);
    switch (file.status) {
    case PictureFile::Status::Read:
        return loadPhotoData(file.data, boundingBox, cancelled);
    case PictureFile::Status::Missing:
        // A missing file gives a default-built result with no error text, not a Damaged one.
        return PhotoLoadResult{};
    case PictureFile::Status::NotAPicture:
    case PictureFile::Status::Failed:
        break;
    }
    return damaged(file.error);
}

PhotoLoadResult loadPhotoForFrame(const QString &path, QSize frame, FitMode mode, const CancelCheck &cancelled)
{
    PhotoLoadResult r = loadPhoto(path, frame, cancelled);
    if (!r.ok())
        return r;
    // The target comes from the full size, so the fit does not depend on how far the decoder
    // already shrank the image; the image's own size is used only when no full size is known.
    const QSize target = displaySize(r.fullSize.isValid() ? r.fullSize : r.image.size(), frame, mode);
    if (!target.isEmpty() && target != r.image.size())
        r.image = r.image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return r;
}

} // namespace vindel
