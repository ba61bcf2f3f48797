/*
 * Finds and writes large thumbnails in a shared cache folder, one PNG per picture, named after the
 * MD5 of the picture's file URI. store() embeds the URI and the modification time in seconds as
 * text keys. find() returns a thumbnail only when both still match the picture, so a moved or
 * changed picture is treated as having none. The full picture's width and height travel in the
 * same keys, so a caller gets the original size without opening the picture.
 */
#include "photos/DiskThumbnails.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace vindel {

namespace {

// The absolute path makes a relative and an absolute spelling of the same file give the same URI,
// and so the same thumbnail name.
QByteArray uriOf(const QString &path) { return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded(); }

// Whole seconds: 5,500,000,000 ns gives "5", so a change within the same second does not make a
// thumbnail stale.
QString mtimeOf(const FileStamp &stamp) { return QString::number(stamp.mtimeNs / 1000000000); }

} // namespace

DiskThumbnails::DiskThumbnails(QString folder) : m_folder(std::move(folder)) {}

QString DiskThumbnails::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/thumbnails");
}

QString DiskThumbnails::fileFor(const QString &path) const
{
    const QByteArray md5 = QCryptographicHash::hash(uriOf(path), QCryptographicHash::Md5).toHex();
    return m_folder + QStringLiteral("/large/") + QString::fromLatin1(md5) + QStringLiteral(".png");
}

QImage DiskThumbnails::find(const QString &path, const FileStamp &stamp, QSize *fullSize) const
{
    QImageReader reader(fileFor(path), "png");
    const QSize size = reader.size();
    // The size comes from the PNG header, so an oversized or unreadable file is rejected before
    // any pixels are decoded.
    if (!size.isValid() || size.width() > kSize || size.height() > kSize)
        return QImage();
    // The keys hold colons, which the reader's own text lookup does not take: read the picture.
    const QImage image = reader.read();
    if (image.isNull() || image.text(QStringLiteral("Thumb::URI")) != QString::fromLatin1(uriOf(path))
        || image.text(QStringLiteral("Thumb::MTime")) != mtimeOf(stamp))
        return QImage();
    // A thumbnail lacking the width and height keys yields 0 for each of them.
    if (fullSize)
        *fullSize = QSize(image.text(QStringLiteral("Thumb::Image::Width")).toInt(),
                          image.text(QStringLiteral("Thumb::Image::Height")).toInt());
    return image;
}

void DiskThumbnails::store(const QString &path, const FileStamp &stamp, const QImage &thumbnail, QSize fullSize) const
{
    // The same limit as in find(), so nothing is stored that find() would refuse for its size.
    if (thumbnail.isNull() || thumbnail.width() > kSize || thumbnail.height() > kSize)
        return;
    const QString target = fileFor(path);
    QDir().mkpath(QFileInfo(target).absolutePath());
    // A copy, because setText changes the image and the caller's thumbnail is const.
    QImage image = thumbnail;
    image.setText(QStringLiteral("Thumb::URI"), QString::fromLatin1(uriOf(path)));
    image.setText(QStringLiteral("Thumb::MTime"), mtimeOf(stamp));
    image.setText(QStringLiteral("Thumb::Size"), QString::number(stamp.size));
    image.setText(QStringLiteral("Thumb::Image::Width"), QString::number(fullSize.width()));
    image.setText(QStringLiteral("Thumb::Image::Height"), QString::number(fullSize.height()));
    image.setText(QStringLiteral("Software"), QStringLiteral("VindelV40"));
    // Written whole or not at all, readable by the user only, as the convention asks.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QImageWriter writer(&file, "png");
    writer.setQuality(90); // light compression: quick to write, and the files are small anyway
    // Permissions are set only after commit has put the finished file in place.
    if (writer.write(image) && file.flush() && file.error() == QFileDevice::NoError && file.commit())
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace vindel
