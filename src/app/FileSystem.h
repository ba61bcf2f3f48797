#pragma once

// The file system as the program meets it: names are bytes that need not be UTF-8 (an old
// Windows copy of the photo folder), hidden names count, links and pipes must not be followed
// where a photo is expected.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace vindel::fs {

struct Entry {
    enum class Kind { File, Folder, Other }; // Other: a link, a pipe, a device
    QByteArray name;                         // as the file system holds it
    Kind kind = Kind::Other;
    QDateTime modified;
    bool isFile() const { return kind == Kind::File; }
};

// Every entry of the folder but "." and "..", hidden ones included, sorted by name; nothing when
// the folder cannot be read. Links are not followed.
std::optional<std::vector<Entry>> listFolder(const QString &folder);

// The name as the user reads it: UTF-8, else the Windows-1252 of an old copy.
QString displayName(const QByteArray &name);

// The path as the file system holds it: the folder's bytes and, for a name the folder holds in
// another encoding, that entry's bytes. The UTF-8 path when no entry is named so.
QByteArray nativePath(const QString &path);

// True when the path names a folder itself, not a link to one.
bool isRealFolder(const QString &path);

// Removes a file, or a folder with everything in it; links are removed, never followed. True when
// nothing is left at the path.
bool removeTree(const QString &path);

// Writes what is cached for the file system of the path to the disk.
void syncFileSystem(const QString &path);

// A plain file opened for reading (a link to one is followed; a pipe or a device is not read).
struct OpenedFile {
    enum class Status { Opened, Missing, NotAFile, Failed };
    Status status = Status::Missing;
    int descriptor = -1; // the caller closes it
    qint64 size = 0;
};
OpenedFile openPlainFile(const QString &path);

enum class CopyResult { Copied, Unchanged, Failed, DiskFull, NotAFile };

// Copies a regular file (paths as the file system's bytes) under a hidden temporary name beside
// the target (".name.teil"), renamed when complete, with the source's time of last change; a copy
// of the same size and time is left as it is. A link, a folder, a pipe or a device is neither
// followed nor read (NotAFile).
CopyResult copyPlainFile(const QByteArray &from, const QByteArray &to);
// A temporary name an interrupted copy may have left.
bool isPartName(const QByteArray &name);

// The first bytes of a plain file, at most maxBytes; empty when it cannot be read.
QByteArray readHead(const QString &path, qint64 maxBytes);

} // namespace vindel::fs
