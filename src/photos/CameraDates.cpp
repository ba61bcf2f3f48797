/*
 * Keeps camera dates in a hash keyed by path and mirrors it to a text file. The file is loaded on
 * the first known() or read() under the mutex. read() adds entries and marks the hash changed, and
 * save(), which the destructor also runs, rewrites the whole file when something changed. An entry
 * counts only while the file's size and nanosecond modification time both still match, so a
 * changed file gets no answer from known() and is read again.
 */
#include "photos/CameraDates.h"

#include "photos/Exif.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace vindel {

namespace {

// A line a file: the path (percent-encoded bytes), its size, its modification time in
// nanoseconds, the date taken (ISO, or "-").
constexpr char kSeparator = ' ';
const QByteArray kNone = QByteArrayLiteral("-");

} // namespace

CameraDates::CameraDates(QString file) : m_file(std::move(file)) {}

CameraDates::~CameraDates() { save(); }

QString CameraDates::defaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
           + QStringLiteral("/vindelv40/aufnahmedaten");
}

void CameraDates::loadLocked() const
{
    // m_loaded is set before the open, so a missing or unreadable file is tried only once and the
    // hash starts empty.
    if (m_loaded)
        return;
    m_loaded = true;
    QFile f(m_file);
    if (!f.open(QIODevice::ReadOnly))
        return;
    while (!f.atEnd()) {
        const QList<QByteArray> parts = f.readLine().trimmed().split(kSeparator);
        if (parts.size() != 4)
            continue;
        Kept k;
        bool sizeOk = false, timeOk = false;
        k.size = parts[1].toLongLong(&sizeOk);
        k.mtimeNs = parts[2].toLongLong(&timeOk);
        if (!sizeOk || !timeOk)
            continue;
        if (parts[3] != kNone) {
            k.taken = QDateTime::fromString(QString::fromLatin1(parts[3]), Qt::ISODate);
            // Set back to UTC because save() writes the time without its zone marker.
            k.taken.setTimeSpec(Qt::UTC);
        }
        m_dates.insert(QFile::decodeName(QByteArray::fromPercentEncoding(parts[0])), k);
    }
}

std::optional<QDateTime> CameraDates::known(const QString &path, const FileStamp &stamp) const
{
    std::lock_guard lock(m_mutex);
    loadLocked();
    const auto it = m_dates.constFind(path);
    if (it == m_dates.cend() || it->size != stamp.size || it->mtimeNs != stamp.mtimeNs)
        return std::nullopt;
    return it->taken;
}

QDateTime CameraDates::read(const QString &path)
{
    const FileStamp stamp = stampFile(path);
    // The EXIF read happens before the lock is taken, so threads reading different files do not
    // wait on each other's disk access.
    const QDateTime taken = stamp.exists && stamp.regular ? cameraDataOfFile(path).taken : QDateTime();
    std::lock_guard lock(m_mutex);
    loadLocked();
    ++m_filesRead;
    // A path that is gone or not a regular file is counted as read but not kept, so it is read
    // again each time.
    if (stamp.exists && stamp.regular) {
        m_dates.insert(path, Kept{stamp.size, stamp.mtimeNs, taken});
        m_changed = true;
    }
    return taken;
}

void CameraDates::save()
{
    std::lock_guard lock(m_mutex);
    if (!m_changed)
        return;
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    QSaveFile f(m_file);
    if (!f.open(QIODevice::WriteOnly))
        return;
    for (auto it = m_dates.cbegin(); it != m_dates.cend(); ++it) {
        // Percent-encoding turns a blank in a path into %20, so the blank separator always splits
        // a written line into four fields; "/" is left as it is.
        QByteArray line = QFile::encodeName(it.key()).toPercentEncoding("/");
        line += kSeparator + QByteArray::number(it->size) + kSeparator + QByteArray::number(it->mtimeNs) + kSeparator;
        // left(19) drops the trailing "Z" that a UTC time gets, so "T10:20:30Z" is written as
        // "T10:20:30".
        line += it->taken.isValid() ? it->taken.toString(Qt::ISODate).left(19).toLatin1() : kNone;
        line += '\n';
        f.write(line);
    }
    // m_changed stays set when writing fails, so the next save() tries again; QSaveFile leaves the
    // old file untouched until commit.
    if (f.flush() && f.commit())
        m_changed = false;
}

int CameraDates::filesRead() const
{
    std::lock_guard lock(m_mutex);
    return m_filesRead;
}

} // namespace vindel
