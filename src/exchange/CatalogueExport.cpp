/*
 * Writes each catalogue table the database holds into its own CSV file, copies the photos the
 * records name, and optionally adds the diary calendar. All of it goes into a hidden staging
 * folder that is renamed to its final name only at the end. writeInto counts rows for progress,
 * then calls writeTable once per table. writeTable streams the rows through csv::Writer and asks
 * one shared NamedPhotos for each photo column's relative path, and NamedPhotos records every name
 * as present or missing. writeInto then copies the present photos and reports the rest; any
 * exception removes the staging folder before it propagates.
 */
#include "exchange/CatalogueExport.h"

#include "app/FileSystem.h"
#include "app/Progress.h"
#include "data/Database.h"
#include "exchange/Csv.h"
#include "exchange/ICalendar.h"
#include "photos/PhotoStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <sys/stat.h>

namespace vindel {

namespace {

// Name of the photo subfolder, used both for the folder created in the staging area and as the
// prefix of every relative path written into the CSV files.
const QString kPhotoFolder = QStringLiteral("Fotos");
const QString kFileSuffix = QStringLiteral("_Datei");

// Quotes an SQL identifier by doubling each inner double quote and wrapping the result, so a"b
// becomes "a""b"; used for table and column names in every query here.
QString quoted(const QString &identifier)
{
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Only Bild1 to Bild7 in Pflanzen and Bild in Historie count as photo columns. The size check of
// five characters rejects Bild10, and the digit range rejects Bild8. No other table has photo
// columns.
bool isPhotoColumn(const QString &table, const QString &column)
{
    if (table == QLatin1String("Pflanzen"))
        return column.size() == 5 && column.startsWith(QLatin1String("Bild")) && column[4] >= QLatin1Char('1')
               && column[4] <= QLatin1Char('7');
    return table == QLatin1String("Historie") && column == QLatin1String("Bild");
}

// Every write failure ends here. The message can say that nothing was exported because writeInto's
// catch removes the staging folder before the exception leaves it.
[[noreturn]] void cannotWrite(const QString &file)
{
    throw ExportError(QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden. Vielleicht ist der Datenträger "
                                     "voll oder schreibgeschützt.\n\nEs wurde nichts exportiert.")
                          .arg(QDir::toNativeSeparators(file)));
}

// The photos the records name: whether each is a plain file in the photo folder, found once.
class NamedPhotos {
public:
    explicit NamedPhotos(const QString &folder) : m_store(folder) {}

    // The path relative to the CSV file, or empty when the photo is not there.
    QByteArray relativePath(const QByteArray &name)
    {
        // Empty names are not looked up and go into neither set. Any other name uses the cached
        // answer, so each name reaches the file system once however many records share it. A found
        // photo yields Fotos/<name> as UTF-8.
        if (name.isEmpty())
            return {};
        const auto it = m_known.constFind(name);
        const bool there = it != m_known.cend() ? *it : look(name);
        return there ? (kPhotoFolder.toUtf8() + '/' + name) : QByteArray();
    }
    const QSet<QByteArray> &present() const { return m_present; }
    const QSet<QByteArray> &missing() const { return m_missing; }
    QString pathOf(const QByteArray &name) const { return m_store.resolve(QString::fromUtf8(name)).value_or(QString()); }

private:
    bool look(const QByteArray &name)
    {
        const std::optional<QString> path = m_store.resolve(QString::fromUtf8(name));
        struct stat st {};
        // lstat is used rather than stat, so a symbolic link counts as missing even when it points
        // to a real file, as does anything else that is not a regular file.
        const bool there = path && ::lstat(fs::nativePath(*path).constData(), &st) == 0 && S_ISREG(st.st_mode);
        m_known.insert(name, there);
        (there ? m_present : m_missing).insert(name);
        return there;
    }
    PhotoStore m_store;
    QHash<QByteArray, bool> m_known;
    QSet<QByteArray> m_present;
    QSet<QByteArray> m_missing;
};

// The program keeps dates as "yyyy-MM-dd hh:mm:ss"; the file has them in ISO 8601, a day alone
// when the time is midnight.
QByteArray isoDate(const char *text, int size)
{
    QByteArray t(text, size);
    // Only values of exactly 19 bytes with a space at index 10 are rewritten; anything else,
    // including empty or date-only values, passes through unchanged.
    if (t.size() != 19 || t[10] != ' ')
        return t;
    // Midnight drops the time part: yyyy-MM-dd 00:00:00 becomes yyyy-MM-dd, while any other time
    // becomes yyyy-MM-ddThh:mm:ss.
    if (t.endsWith(" 00:00:00"))
        return t.left(10);
    t[10] = 'T';
    return t;
}

// One table into one file, row after row as SQLite hands them out.
int writeTable(Database &db, const QString &table, const QString &file, NamedPhotos &photos, Progress &progress)
{
    const std::vector<ColumnDef> columns = db.columns(table);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        cannotWrite(file);
    csv::Writer writer(out);
    QStringList names;
    for (const ColumnDef &c : columns) {
        names << quoted(c.name);
        writer.field(c.name);
        // A photo column gets its _Datei column directly after it, and the row loop writes the
        // matching extra field in the same place.
        if (isPhotoColumn(table, c.name))
            writer.field(c.name + kFileSuffix);
    }
    writer.endRow();

    // Columns are named explicitly in the same order as the header, so cursor index i is header
    // column i. Ordering by rowid keeps the row order the same on each export.
    RowCursor cursor = db.rows(QStringLiteral("SELECT ") + names.join(QLatin1Char(',')) + QStringLiteral(" FROM ")
                               + quoted(table) + QStringLiteral(" ORDER BY rowid"));
    std::vector<bool> photo, date;
    for (const ColumnDef &c : columns) {
        photo.push_back(isPhotoColumn(table, c.name));
        date.push_back(c.kind == ColumnKind::DateTime);
    }
    int rows = 0;
    while (cursor.next()) {
        for (int i = 0; i < int(columns.size()); ++i) {
            const char *text = cursor.text(i);
            const int size = cursor.bytes(i);
            // A NULL value has null text and is written as an empty field, so NULL and an empty
            // string look alike in the file. Only non-null DateTime values go through isoDate.
            if (date[size_t(i)] && text) {
                const QByteArray iso = isoDate(text, size);
                writer.field(iso.constData(), iso.size());
            } else {
                writer.field(text ? text : "", text ? size : 0);
            }
            if (photo[size_t(i)]) {
                // Whitespace is trimmed before the lookup, so a name padded with blanks still
                // finds its photo.
                const QByteArray relative = photos.relativePath(QByteArray(text ? text : "", size).trimmed());
                writer.field(relative.constData(), relative.size());
            }
        }
        writer.endRow();
        // Progress and cancellation are handled once per 4096 rows. With 10000 rows, it advances
        // by 4096 twice here and by the remaining 1808 after the loop.
        if (++rows % 4096 == 0) {
            progress.advance(4096);
            if (progress.cancelled())
                throw ExportError(QStringLiteral("Der Export wurde abgebrochen; es wurde nichts exportiert."));
        }
    }
    progress.advance(rows % 4096);
    // The CSV buffer is pushed to the file before the file's own buffer is flushed. close is
    // checked as well, because its final write can also fail.
    if (!writer.flush() || !out.flush())
        cannotWrite(file);
    out.close();
    if (out.error() != QFileDevice::NoError)
        cannotWrite(file);
    return rows;
}

// Tries base, then base (2), base (3) and so on until no entry of that name exists. The isSymLink
// test also catches a dangling link, which exists() reports as absent.
QString freeName(const QString &target, const QString &base)
{
    QString name = base;
    for (int n = 2; QFileInfo::exists(target + name) || QFileInfo(target + name).isSymLink(); ++n)
        name = base + QStringLiteral(" (%1)").arg(n);
    return name;
}

} // namespace

const QStringList &CatalogueExport::tableNames()
{
    static const QStringList names{QStringLiteral("Pflanzen"),     QStringLiteral("Historie"),
                                   QStringLiteral("Aktionen"),     QStringLiteral("Liste"),
                                   QStringLiteral("Listeninhalt"), QStringLiteral("Kontakte"),
                                   QStringLiteral("Stammdaten"),   QStringLiteral("Pflegeplan")};
    return names;
}

CatalogueExport::CatalogueExport(Database &db, QString photoFolder) : m_db(db), m_photoFolder(std::move(photoFolder)) {}

CatalogueExport::Result CatalogueExport::writeInto(const QString &targetFolder, const QDate &day, Progress &progress)
{
    const QString target = QDir(targetFolder).absolutePath() + QLatin1Char('/');
    if (!QFileInfo(target).isDir())
        throw ExportError(QStringLiteral("Der Ordner „%1“ ist nicht vorhanden.").arg(QDir::toNativeSeparators(targetFolder)));
    Result result;
    const QString name = freeName(target, QStringLiteral("Pflanzen-Export ") + day.toString(Qt::ISODate));
    // The staging folder sits inside the target folder under a dot-prefixed name ending in .teil,
    // so the final rename stays within one file system.
    const QString staging = target + QLatin1Char('.') + name + QStringLiteral(".teil");
    // Clears anything left by an earlier interrupted export under the same name before mkpath
    // creates the staging folder and its Fotos subfolder.
    fs::removeTree(staging);
    if (!QDir().mkpath(staging + QLatin1Char('/') + kPhotoFolder))
        throw ExportError(QStringLiteral("In den Ordner „%1“ kann nicht geschrieben werden.\n\nEs wurde nichts exportiert.")
                              .arg(QDir::toNativeSeparators(targetFolder)));
    try {
        QStringList tables;
        qint64 total = 0;
        for (const QString &t : tableNames())
            if (m_db.hasTable(t)) {
                tables << t;
                // The row counts of all present tables give the progress maximum for the table
                // phase. The photo count is added only after writeTable has found which photos
                // exist.
                total += m_db.select(QStringLiteral("SELECT COUNT(*) FROM ") + quoted(t)).front().front().toLongLong();
            }
        progress.setMaximum(total);
        progress.setValue(0);
        // One NamedPhotos spans all tables, so a photo named in several tables is checked and
        // copied once.
        NamedPhotos photos(m_photoFolder);
        for (const QString &t : tables) {
            progress.setText(QStringLiteral("Tabelle %1").arg(t));
            result.rows += writeTable(m_db, t, staging + QLatin1Char('/') + t + QStringLiteral(".csv"), photos, progress);
        }

        // The photos the records name.
        progress.setText(QStringLiteral("Fotos"));
        progress.setMaximum(total + photos.present().size());
        const QByteArray photoTarget = fs::nativePath(staging + QLatin1Char('/') + kPhotoFolder + QLatin1Char('/'));
        for (const QByteArray &photo : photos.present()) {
            switch (fs::copyPlainFile(fs::nativePath(photos.pathOf(photo)), photoTarget + photo)) {
            case fs::CopyResult::Copied:
            case fs::CopyResult::Unchanged: ++result.photos; break;
            // A photo that was a regular file when checked, but is not one at copy time, is
            // reported as missing instead of failing the export.
            case fs::CopyResult::NotAFile: result.missingPhotos << QString::fromUtf8(photo); break;
            case fs::CopyResult::DiskFull:
            // A full disk or any other copy failure aborts the whole export.
            case fs::CopyResult::Failed: cannotWrite(staging + QLatin1Char('/') + kPhotoFolder + QLatin1Char('/') + QString::fromUtf8(photo));
            }
            progress.advance();
            if (progress.cancelled())
                throw ExportError(QStringLiteral("Der Export wurde abgebrochen; es wurde nichts exportiert."));
        }
        // Missing photos come from both the lookups and the copy step; sorting gives the caller a
        // stable list.
        for (const QByteArray &photo : photos.missing())
            result.missingPhotos << QString::fromUtf8(photo);
        result.missingPhotos.sort();

        if (m_calendar) {
            progress.setText(QStringLiteral("Kalender"));
            const QString file = staging + QStringLiteral("/Tagebuch.ics");
            // An empty plant list exports the diary of every plant.
            if (!ical::writeCatalogueCalendar(m_db, file, {}))
                cannotWrite(file);
        }
        // Files are synced before the rename, so the final name appears only over data already on
        // disk.
        fs::syncFileSystem(staging);
        if (::rename(fs::nativePath(staging).constData(), fs::nativePath(target + name).constData()) != 0)
            cannotWrite(target + name);
    } catch (...) {
        fs::removeTree(staging);
        throw;
    }
    result.folder = target + name;
    return result;
}

} // namespace vindel
