/*
 * Reads a picture file in two passes: first a head of at most 64 KiB, then the rest up to an
 * estimate. From the head, pictureBytesNeeded estimates the most bytes a picture with that header
 * can need. A JPEG head is parsed by walking its segments; any other format is asked of
 * QImageReader. A head that no reader accepts ends the read as NotAPicture, with the bytes
 * dropped.
 */
#include "photos/PictureFile.h"

#include "app/FileSystem.h"
#include "photos/JpegDecoder.h"

#include <QBuffer>
#include <QImageReader>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vindel {

namespace {

constexpr qint64 kHeadBytes = 64 * 1024;
constexpr qint64 kMaxFileBytes = 512ll * 1024 * 1024;
// Room for what a picture carries beside its pixels: headers, palettes, EXIF, colour profiles.
constexpr qint64 kMetadataBytes = 4ll * 1024 * 1024;
// No more than four bytes per pixel, whatever the format (uncompressed 32-bit at most).
constexpr qint64 kBytesPerPixel = 4;

quint16 bigEndian16(const QByteArray &b, qsizetype at)
{
    return quint16((quint8(b[at]) << 8) | quint8(b[at + 1]));
}

// The pixels a JPEG's frame header declares, found by walking its segments in the head; 0 when
// the frame header lies beyond it.
qint64 jpegDeclaredPixels(const QByteArray &head)
{
    // The first two bytes are skipped. Each step needs nine bytes in the head so that the reads at
    // at+5 and at+7 stay in range.
    qsizetype at = 2;
    while (at + 9 <= head.size()) {
        if (quint8(head[at]) != 0xFF)
            return 0;
        const quint8 marker = quint8(head[at + 1]);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
            return qint64(bigEndian16(head, at + 5)) * bigEndian16(head, at + 7);
        if (marker == 0xDA) // scan data before any frame header
            return 0;
        // Any other segment is skipped by its two-byte length, which counts itself: a length of 16
        // at offset 2 moves on to offset 20.
        at += 2 + bigEndian16(head, at + 2);
    }
    return 0;
}

} // namespace

qint64 pictureBytesNeeded(const QByteArray &head, qint64 fileSize)
{
    qint64 pixels = 0;
    if (isJpegData(head)) {
        pixels = jpegDeclaredPixels(head);
        // A frame header further on than the head reaches: the bytes are bounded by the cap.
        if (pixels == 0)
            return std::min(fileSize, kMaxFileBytes);
    } else {
        QBuffer buffer;
        buffer.setData(head);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        if (!reader.canRead())
            return 0;
        const QSize declared = reader.size();
        if (!declared.isValid())
            return std::min(fileSize, kMaxFileBytes);
        pixels = qint64(declared.width()) * declared.height();
    }
    // Example: a 4000×3000 frame gives 12,000,000 pixels; times 4 plus 4 MiB makes 52,194,304
    // bytes, then bounded by the file size and the 512 MiB cap.
    return std::min({fileSize, kMaxFileBytes, pixels * kBytesPerPixel + kMetadataBytes});
}

PictureFile readPictureFile(const QString &path)
{
    PictureFile result;
    const fs::OpenedFile file = fs::openPlainFile(path);
    switch (file.status) {
    case fs::OpenedFile::Status::Opened:
        break;
    case fs::OpenedFile::Status::Missing:
        return result;
    case fs::OpenedFile::Status::NotAFile:
        result.status = PictureFile::Status::NotAPicture;
        result.error = QStringLiteral("Keine Bilddatei.");
        return result;
    case fs::OpenedFile::Status::Failed:
        result.status = PictureFile::Status::Failed;
        result.error = QStringLiteral("Die Datei kann nicht gelesen werden.");
        return result;
    }

    // Grows data to total by reading into the tail and shrinking back to what arrived. EINTR
    // retries; end of file before total counts as success, because the file was shorter than
    // stated; any other read error gives false.
    auto readUpTo = [&](qint64 total) {
        while (result.data.size() < total) {
            const qsizetype before = result.data.size();
            result.data.resize(total);
            const ssize_t n = ::read(file.descriptor, result.data.data() + before, size_t(total - before));
            if (n <= 0) {
                result.data.resize(before);
                if (n < 0 && errno == EINTR)
                    continue;
                return n == 0;
            }
            result.data.resize(before + n);
        }
        return true;
    };
    bool ok = readUpTo(std::min(file.size, kHeadBytes));
    const qint64 needed = ok ? pictureBytesNeeded(result.data, file.size) : 0;
    if (ok && needed == 0) {
        result.status = PictureFile::Status::NotAPicture;
        result.error = QStringLiteral("Keine Bilddatei.");
        result.data.clear();
    } else if (ok) {
        // The max keeps an estimate smaller than the head from cutting off bytes already read.
        ok = readUpTo(std::max<qint64>(needed, result.data.size()));
    }
    ::close(file.descriptor);
    if (result.status == PictureFile::Status::NotAPicture)
        return result;
    if (!ok) {
        result.status = PictureFile::Status::Failed;
        result.error = QStringLiteral("Die Datei kann nicht gelesen werden.");
        result.data.clear();
        return result;
    }
    result.status = PictureFile::Status::Read;
    return result;
}

} // namespace vindel
