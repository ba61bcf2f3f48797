#pragma once

#include <QByteArray>
#include <QString>

namespace vindel {

// The bytes of a picture file, read with care: only a plain file is opened (a pipe, a device or a
// link to one is not read); its first bytes must be a picture's header; and no more is read than
// a picture of the size its header declares can need, so that a huge file that is no picture
// costs no memory.
struct PictureFile {
    enum class Status { Read, Missing, NotAPicture, Failed };
    Status status = Status::Missing;
    QByteArray data;
    QString error; // why it could not be read, in German
};

PictureFile readPictureFile(const QString &path);

// How many bytes a picture whose header is `head` can need at most, for a file of `fileSize`
// bytes; 0 when the head is no picture's.
qint64 pictureBytesNeeded(const QByteArray &head, qint64 fileSize);

} // namespace vindel
