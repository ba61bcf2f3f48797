#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <cstddef>

namespace vindel {

// What a camera wrote into a picture (its EXIF data), as libexif reads it.
struct CameraData {
    int orientation = 1; // 1 to 8; 1 when there is none or it is not valid
    // When the picture was taken (DateTimeOriginal), a calendar time as the camera's clock showed
    // it, held in UTC so that no time zone or summer time shifts it; invalid when there is none.
    QDateTime taken;
};

// The camera's data in the payload of a JPEG APP1 segment ("Exif\0\0" followed by a TIFF
// structure). Anything that is not EXIF, or is damaged, yields what could be read, else nothing.
CameraData cameraDataFromApp1(const unsigned char *data, std::size_t size);

// The orientation alone.
int exifOrientationFromApp1(const unsigned char *data, std::size_t size);

// The camera's data of a picture file, read from its head only (the EXIF segment comes first in
// a JPEG). Files that are no JPEG, and files that cannot be read, have none.
CameraData cameraDataOfFile(const QString &path);

// True when the orientation swaps width and height (5 to 8).
bool orientationSwapsAxes(int orientation);

// Turns a picture stored in the given orientation upright.
QImage applyExifOrientation(const QImage &image, int orientation);

} // namespace vindel
