/*
 * Reads what a camera wrote into a JPEG. cameraDataOfFile walks the segments in the first 128 KB
 * of the file to an APP1 segment. cameraDataFromApp1 hands that segment's payload to libexif, and
 * orientationOf and takenOf pull the orientation from IFD0 and DateTimeOriginal from the EXIF
 * directory. applyExifOrientation then uses the orientation to turn a decoded image upright.
 */
#include "photos/Exif.h"

#include "app/FileSystem.h"

#include <QTransform>

#include <libexif/exif-data.h>

#include <cstring>
#include <memory>

namespace vindel {

namespace {

// Lets unique_ptr drop libexif's reference on every return path of cameraDataFromApp1.
struct ExifDataDeleter {
    void operator()(ExifData *data) const { exif_data_unref(data); }
};
using ExifDataPtr = std::unique_ptr<ExifData, ExifDataDeleter>;

// The segments before a JPEG's pixels, where the EXIF segment is, fit in this.
constexpr qint64 kHeadBytes = 128 * 1024;

int orientationOf(ExifData *data)
{
    ExifEntry *entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    if (!entry || entry->components < 1 || !entry->data)
        return 1;
    const ExifByteOrder order = exif_data_get_byte_order(data);
    int value = 0;
    // The tag is read as a SHORT or a LONG in the data's own byte order; any other format leaves
    // 0, which the range check below turns into 1.
    if (entry->format == EXIF_FORMAT_SHORT && entry->size >= 2)
        value = exif_get_short(entry->data, order);
    else if (entry->format == EXIF_FORMAT_LONG && entry->size >= 4)
        value = int(exif_get_long(entry->data, order));
    return value >= 1 && value <= 8 ? value : 1;
}

QDateTime takenOf(ExifData *data)
{
    ExifEntry *entry = exif_content_get_entry(data->ifd[EXIF_IFD_EXIF], EXIF_TAG_DATE_TIME_ORIGINAL);
    // At least 19 bytes are required before the fixed-width text below is copied out of the entry.
    if (!entry || entry->format != EXIF_FORMAT_ASCII || !entry->data || entry->size < 19)
        return {};
    // "YYYY:MM:DD HH:MM:SS"; cameras without a set clock write zeros or blanks.
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(entry->data), 19);
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy:MM:dd"));
    const QTime time = QTime::fromString(text.mid(11, 8), QStringLiteral("HH:mm:ss"));
    // An all-zero date such as "0000:00:00" does not parse, and a year before 1900 is rejected as
    // well.
    if (!date.isValid() || date.year() < 1900)
        return {};
    // An unreadable time keeps the date at midnight: "12:60:00" gives 00:00:00.
    return QDateTime(date, time.isValid() ? time : QTime(0, 0), Qt::UTC);
}

} // namespace

CameraData cameraDataFromApp1(const unsigned char *data, std::size_t size)
{
    static const unsigned char header[6] = {'E', 'x', 'i', 'f', 0, 0};
    CameraData camera;
    // libexif takes a length in an unsigned int; an APP1 segment holds at most 64 KB anyway.
    if (!data || size < sizeof header || size > 0xFFFFFFu || std::memcmp(data, header, sizeof header) != 0)
        return camera;
    ExifDataPtr exif(exif_data_new());
    if (!exif)
        return camera;
    // Read what is there; never fill in what the standard says a camera should have written.
    exif_data_unset_option(exif.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_set_option(exif.get(), EXIF_DATA_OPTION_DONT_CHANGE_MAKER_NOTE);
    // Whatever the loader managed to read is used; with nothing read, orientation stays 1 and the
    // date invalid.
    exif_data_load_data(exif.get(), data, unsigned(size));
    camera.orientation = orientationOf(exif.get());
    camera.taken = takenOf(exif.get());
    return camera;
}

int exifOrientationFromApp1(const unsigned char *data, std::size_t size)
{
    return cameraDataFromApp1(data, size).orientation;
}

CameraData cameraDataOfFile(const QString &path)
{
    const QByteArray head = fs::readHead(path, kHeadBytes);
    // Walks the segments before the pixels to the EXIF one.
    qsizetype at = 2;
    // A JPEG starts with FF D8; anything else yields no camera data.
    if (head.size() < 4 || uchar(head[0]) != 0xFF || uchar(head[1]) != 0xD8)
        return {};
    while (at + 4 <= head.size()) {
        if (uchar(head[at]) != 0xFF)
            return {};
        const uchar marker = uchar(head[at + 1]);
        // FF FF is a fill byte: step one byte and look again.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) // the pixels begin: no EXIF before them
            return {};
        // The big-endian length counts its own two bytes, so the payload is length - 2 bytes from
        // at + 4. Example: at 2 with FF E1 00 10 gives length 16, a 14-byte payload at 6, and the
        // next segment at 20.
        const int length = (uchar(head[at + 2]) << 8) | uchar(head[at + 3]);
        if (length < 2)
            return {};
        // An APP1 cut off by the head limit is skipped. An APP1 without the Exif header yields
        // only defaults, so the walk goes on to the next segment.
        if (marker == 0xE1 && at + 2 + length <= head.size()) {
            const auto *payload = reinterpret_cast<const unsigned char *>(head.constData() + at + 4);
            const CameraData camera = cameraDataFromApp1(payload, std::size_t(length - 2));
            if (camera.taken.isValid() || camera.orientation != 1)
                return camera;
        }
        at += 2 + length;
    }
    return {};
}

bool orientationSwapsAxes(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

QImage applyExifOrientation(const QImage &image, int orientation)
{
    if (image.isNull())
        return image;
    // Values 5 to 8 each contain a quarter turn, which is why orientationSwapsAxes picks them; 1
    // and any value out of range return the image as it is.
    switch (orientation) {
    case 2: return image.mirrored(true, false);
    case 3: return image.transformed(QTransform().rotate(180));
    case 4: return image.mirrored(false, true);
    case 5: return image.mirrored(false, true).transformed(QTransform().rotate(90));
    case 6: return image.transformed(QTransform().rotate(90));
    case 7: return image.mirrored(true, false).transformed(QTransform().rotate(90));
    case 8: return image.transformed(QTransform().rotate(270));
    default: return image;
    }
}

} // namespace vindel
