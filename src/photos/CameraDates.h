#pragma once

#include "photos/ThumbnailCache.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <mutex>
#include <optional>

namespace vindel {

// When each photo was taken, as its camera wrote it: read once per file and kept on disk with
// the file's size and modification time, so that only a changed file is read again. Safe to use
// from any thread.
class CameraDates {
public:
    // file: where the dates are kept (default: below the user's cache folder).
    explicit CameraDates(QString file = defaultFile());
    ~CameraDates();
    CameraDates(const CameraDates &) = delete;
    CameraDates &operator=(const CameraDates &) = delete;

    static QString defaultFile();

    // The date kept for the file as it is now (invalid: the camera wrote none); nothing when the
    // file has not been read as it is now.
    std::optional<QDateTime> known(const QString &path, const FileStamp &stamp) const;
    // Reads the file's date and keeps it.
    QDateTime read(const QString &path);
    // Writes what was learnt since the last time; a failure is no error (the dates are read again).
    void save();

    // Files read so far (not answered from what was kept).
    int filesRead() const;

private:
    struct Kept {
        qint64 size = 0;
        qint64 mtimeNs = 0;
        QDateTime taken;
    };
    void loadLocked() const;

    const QString m_file;
    mutable std::mutex m_mutex;
    mutable QHash<QString, Kept> m_dates;
    mutable bool m_loaded = false;
    bool m_changed = false;
    int m_filesRead = 0;
};

} // namespace vindel
