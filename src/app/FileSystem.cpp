/*
 * Wraps POSIX calls so that paths travel as the file system's raw bytes: it lists folders, decodes
 * names for display, finds the stored bytes behind a displayed name, removes trees, syncs, and
 * opens, reads and copies plain files. nativePath combines listFolder and displayName to map a
 * decoded name back to its entry's bytes, and openPlainFile and readHead open through it;
 * copyPlainFile takes bytes that are already native. openPlainFile hands its descriptor to the
 * caller, and readHead closes the one it gets. A copy is written under a hidden part name and
 * renamed only when complete, and isPartName recognises any such part file left behind.
 */
#include "app/FileSystem.h"

#include <QFile>
#include <QStringDecoder>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

namespace vindel::fs {

namespace {

QByteArray encoded(const QString &path) { return QFile::encodeName(path); }

// Trailing slashes are cut but a lone "/" stays: "/a/b//" becomes "/a/b". A trailing slash would
// make lstat resolve a link to a folder, which isRealFolder and removeTree must not do.
QByteArray withoutSeparator(QByteArray path)
{
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

QDateTime modifiedAt(const struct stat &st)
{
    // Whole milliseconds from seconds and nanoseconds: 12 s and 345678901 ns give 12345 ms, and
    // the sub-millisecond rest is dropped.
    return QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
}

// Removes the entry name inside the folder open as parent, depth first, through *at calls relative
// to open descriptors. A name that is already gone counts as removed.
bool removeAt(int parent, const char *name)
{
    struct stat st {};
    // The entry itself is examined, not what a link points to, so a link to a folder is unlinked
    // and never emptied.
    if (::fstatat(parent, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(st.st_mode))
        return ::unlinkat(parent, name, 0) == 0;
    // If the entry became a link or a non-folder since fstatat, O_NOFOLLOW and O_DIRECTORY make
    // this open fail instead.
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    // fdopendir takes over fd, and from then on closedir closes it. Only the failure path here
    // closes fd itself.
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    bool ok = true;
    while (const dirent *e = ::readdir(dir)) {
        const QByteArray child(e->d_name);
        if (child != "." && child != "..")
            ok = removeAt(::dirfd(dir), e->d_name) && ok;
    }
    ::closedir(dir);
    // The emptied folder goes last; the result is true only if it and every child were removed.
    return ::unlinkat(parent, name, AT_REMOVEDIR) == 0 && ok;
}

} // namespace

std::optional<std::vector<Entry>> listFolder(const QString &folder)
{
    // A folder that cannot be opened gives nullopt, while an empty folder gives an empty vector.
    DIR *dir = ::opendir(encoded(folder).constData());
    if (!dir)
        return std::nullopt;
    std::vector<Entry> entries;
    while (const dirent *e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (name == "." || name == "..")
            continue;
        Entry entry;
        entry.name = name;
        struct stat st {};
        // When fstatat fails, the entry is kept as Kind::Other with a null time rather than
        // dropped.
        if (::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
            entry.kind = S_ISREG(st.st_mode) ? Entry::Kind::File : S_ISDIR(st.st_mode) ? Entry::Kind::Folder : Entry::Kind::Other;
            entry.modified = modifiedAt(st);
        }
        entries.push_back(std::move(entry));
    }
    ::closedir(dir);
    // The sort uses the raw bytes, not the displayed names, so "Z" sorts before "a".
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.name < b.name; });
    return entries;
}

QString displayName(const QByteArray &name)
{
    // Stateless, so each call decodes this name alone; hasError reports any invalid sequence in
    // it.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(name);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows("windows-1252");
    // When no windows-1252 decoder is available, Latin-1 is used, which maps every byte to a
    // character.
    return windows.isValid() ? QString(windows.decode(name)) : QString::fromLatin1(name);
}

QByteArray nativePath(const QString &path)
{
    const QByteArray direct = encoded(path);
    struct stat st {};
    // Anything that exists at the encoded path, a link included, makes that path the answer.
    if (::lstat(direct.constData(), &st) == 0)
        return direct;
    // Only a name with letters beyond ASCII can be held in another encoding.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(slash + 1);
    // With no slash there is no folder to scan, and a pure-ASCII name decodes the same in every
    // encoding this looks at.
    if (slash < 0 || std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return direct;
    const QString folder = path.left(slash + 1);
    // Only the last component is matched. An entry whose bytes fail UTF-8 but decode as
    // Windows-1252 to the wanted name gives the folder's encoded bytes plus that entry's bytes,
    // and the first match in byte order wins.
    if (const auto entries = listFolder(folder))
        for (const Entry &e : *entries)
            if (displayName(e.name) == name)
                return encoded(folder) + e.name;
    return direct;
}

bool isRealFolder(const QString &path)
{
    const QByteArray bytes = withoutSeparator(encoded(path));
    struct stat st {};
    // lstat, so a link to a folder gives false.
    return ::lstat(bytes.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool removeTree(const QString &path)
{
    const QByteArray bytes = withoutSeparator(encoded(path));
    // An empty path gives false instead of acting on ".". A relative path is resolved from the
    // working directory through AT_FDCWD.
    return !bytes.isEmpty() && removeAt(AT_FDCWD, bytes.constData());
}

void syncFileSystem(const QString &path)
{
    // Any descriptor on the file system serves syncfs. A path that cannot be opened is skipped
    // silently, and syncfs's own result is not checked.
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::syncfs(fd);
    ::close(fd);
}

OpenedFile openPlainFile(const QString &path)
{
    OpenedFile f;
    if (path.isEmpty())
        return f;
    // Without blocking: opening a pipe for reading would wait for a writer.
    const int fd = ::open(nativePath(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // ENOENT or ENOTDIR mean nothing is there, which is reported as Missing; every other error
        // is Failed.
        f.status = errno == ENOENT || errno == ENOTDIR ? OpenedFile::Status::Missing : OpenedFile::Status::Failed;
        return f;
    }
    struct stat st {};
    // The check is made on the opened descriptor, so what is tested is what was opened; a pipe, a
    // device or a folder gives NotAFile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        f.status = OpenedFile::Status::NotAFile;
        return f;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    f.status = OpenedFile::Status::Opened;
    f.descriptor = fd;
    f.size = st.st_size;
    return f;
}

QByteArray readHead(const QString &path, qint64 maxBytes)
{
    const OpenedFile file = openPlainFile(path);
    if (file.status != OpenedFile::Status::Opened)
        return {};
    // The buffer is min(size, maxBytes) long: a 300-byte file with maxBytes 64 reads 64 bytes. A
    // file that shrank after fstat stops at a 0 read, and truncate drops the unread zeros.
    QByteArray head(qsizetype(std::min(file.size, maxBytes)), '\0');
    qsizetype done = 0;
    while (done < head.size()) {
        const ssize_t n = ::read(file.descriptor, head.data() + done, size_t(head.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    ::close(file.descriptor);
    head.truncate(done);
    return head;
}

namespace {

// A temporary name beside the file, hidden: ".name.teil".
QByteArray partNameOf(const QByteArray &file)
{
    // "/p/a.jpg" gives "/p/.a.jpg.teil". With no slash, lastIndexOf returns -1 and left(0) is
    // empty, so "a.jpg" gives ".a.jpg.teil".
    const qsizetype slash = file.lastIndexOf('/');
    return file.left(slash + 1) + '.' + file.mid(slash + 1) + ".teil";
}

// Closes its descriptor on every return path; release hands it out so that close's result can be
// checked.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

bool writeAll(int fd, const char *data, ssize_t size)
{
    while (size > 0) {
        // write may take fewer bytes than asked, so the loop resumes after them. errno is left
        // from the failing write for the caller to read.
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// A full disk and an exceeded quota both map to DiskFull; every other error is Failed.
CopyResult failure(int error) { return error == ENOSPC || error == EDQUOT ? CopyResult::DiskFull : CopyResult::Failed; }

} // namespace

bool isPartName(const QByteArray &name) { return name.startsWith('.') && name.endsWith(".teil"); }

// Opens only what is a plain file at that very name: no link is followed, and a pipe or a device
// is never read (opening without blocking, then looking at what was opened).
CopyResult copyPlainFile(const QByteArray &from, const QByteArray &to)
{
    Descriptor in(::open(from.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (in.get() < 0)
        return errno == ELOOP ? CopyResult::NotAFile : CopyResult::Failed;
    struct stat source {};
    if (::fstat(in.get(), &source) != 0)
        return CopyResult::Failed;
    if (!S_ISREG(source.st_mode))
        return CopyResult::NotAFile;
    ::fcntl(in.get(), F_SETFL, ::fcntl(in.get(), F_GETFL) & ~O_NONBLOCK);

    // A copy of the same size and time is current. Sticks keep times to two seconds only.
    struct stat target {};
    // Source of 2048 bytes at 10 s: a target of 2048 bytes at 11 s differs by 1 and gives
    // Unchanged, while one at 12 s is copied again. A link at the target never counts as current.
    if (::lstat(to.constData(), &target) == 0 && S_ISREG(target.st_mode) && target.st_size == source.st_size
        && std::llabs(qint64(target.st_mtim.tv_sec) - qint64(source.st_mtim.tv_sec)) < 2)
        return CopyResult::Unchanged;

    const QByteArray part = partNameOf(to);
    ::unlink(part.constData());
    Descriptor out(::open(part.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (out.get() < 0)
        return failure(errno);
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    int error = 0;
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer.data(), size_t(buffer.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // errno 0 becomes EIO, so error stays nonzero and the failure is not read as success.
            error = errno ? errno : EIO;
            break;
        }
        if (n == 0)
            break;
        if (!writeAll(out.get(), buffer.constData(), n)) {
            error = errno ? errno : EIO;
            break;
        }
    }
    // The source's time, so that the next backup sees the copy is current.
    const struct timespec times[2] = {source.st_atim, source.st_mtim};
    if (!error && ::futimens(out.get(), times) != 0)
        error = errno;
    // close can report write errors held back until then; checking it before the rename keeps an
    // incomplete file from taking the target's name.
    if (::close(out.release()) != 0 && !error)
        error = errno ? errno : EIO;
    // rename replaces the target in one step, so readers see either the old file or the complete
    // new one.
    if (!error && ::rename(part.constData(), to.constData()) != 0)
        error = errno;
    if (error) {
        ::unlink(part.constData());
        return failure(error);
    }
    return CopyResult::Copied;
}


} // namespace vindel::fs
