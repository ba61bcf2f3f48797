/*
 * Collects every photo of one plant from its photo slots and its diary entries, then dates, orders
 * and captions them. gatherPlantPhotos reads the slot names, then the diary entries, and resolves
 * each name through PhotoStore to a path, a file stamp and a file time; camera times are left
 * unset here. when() picks the date, and orderTimeline sorts by it.
 */
#include "photos/PhotoTimeline.h"

#include "data/Database.h"
#include "data/ShortDate.h"
#include "photos/PhotoSlots.h"
#include "photos/PhotoStore.h"
#include "photos/ThumbnailCache.h"

#include <QHash>

#include <algorithm>

namespace vindel {

namespace {

// A local clock time, as the calendar shows it, held in UTC so that nothing shifts it.
QDateTime calendarTime(const QDateTime &local)
{
    // A file changed at 14:30 local time keeps 14:30 in UTC, so comparing it with diary days (UTC
    // midnight) does not shift by the zone offset.
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

QDateTime fileTimeOf(const FileStamp &stamp)
{
    if (!stamp.exists)
        return {};
    // mtimeNs is in nanoseconds; dividing by 1,000,000 gives milliseconds.
    return calendarTime(QDateTime::fromMSecsSinceEpoch(stamp.mtimeNs / 1000000, Qt::LocalTime));
}

QDateTime diaryDay(const QVariant &sortDate, const QString &shown)
{
    const QString sortText = sortDate.toString();
    // The sort date is tried first, as its first ten characters in year-month-day form. Only if
    // that fails is the shown date parsed by ShortDate.
    if (sortText.size() >= 10) {
        const QDate d = QDate::fromString(sortText.left(10), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            return QDateTime(d, QTime(0, 0), Qt::UTC);
    }
    if (const std::optional<QDate> d = ShortDate::parse(shown))
        return QDateTime(*d, QTime(0, 0), Qt::UTC);
    return {};
}

} // namespace

QDateTime TimelinePhoto::when() const
{
    switch (dated()) {
    case Dated::Camera: return cameraTime;
    case Dated::Diary: return diaryDate;
    case Dated::File: return fileTime;
    case Dated::Unknown: break;
    }
    return {};
}

TimelinePhoto::Dated TimelinePhoto::dated() const
{
    // The first valid time in the order camera, diary, file decides.
    if (cameraTime.isValid())
        return Dated::Camera;
    if (diaryDate.isValid())
        return Dated::Diary;
    if (fileTime.isValid())
        return Dated::File;
    return Dated::Unknown;
}

std::vector<TimelinePhoto> gatherPlantPhotos(Database &db, const QString &photoFolder, qint64 plantId)
{
    std::vector<TimelinePhoto> photos;
    const PhotoStore store(photoFolder);
    auto locate = [&](TimelinePhoto &p) {
        p.path = store.resolve(p.name).value_or(QString());
        p.stamp = p.path.isEmpty() ? FileStamp() : stampFile(p.path);
        p.fileThere = p.stamp.exists && p.stamp.regular;
        p.fileTime = p.fileThere ? fileTimeOf(p.stamp) : QDateTime();
    };

    QString columns;
    for (int slot = 1; slot <= kPhotoSlotCount; ++slot)
        columns += QStringLiteral(", Bild%1").arg(slot);
    const std::vector<SqlRow> plant =
        db.select(QStringLiteral("SELECT Nr") + columns + QStringLiteral(" FROM Pflanzen WHERE ID = ?"), {plantId});
    if (plant.empty())
        return photos;
    const QString plantNumber = plant.front().at(0).toString();
    QHash<QString, size_t> byName;
    for (int slot = 1; slot <= kPhotoSlotCount; ++slot) {
        TimelinePhoto p;
        p.source = TimelinePhoto::Source::Slot;
        p.slot = slot;
        p.name = plant.front().at(slot).toString().trimmed();
        // An empty slot is skipped, and a name that an earlier slot already holds keeps only that
        // first slot.
        if (p.name.isEmpty() || byName.contains(p.name))
            continue;
        locate(p);
        byName.insert(p.name, photos.size());
        photos.push_back(p);
    }

    const std::vector<SqlRow> entries = db.select(
        QStringLiteral("SELECT ID, Datum, SortDatum, Aktion, Inhalt1, Bild FROM Historie WHERE PflanzenID = ? AND "
                       "Bild IS NOT NULL AND TRIM(Bild) <> '' ORDER BY ID"),
        {plantNumber});
    for (const SqlRow &row : entries) {
        TimelinePhoto p;
        p.source = TimelinePhoto::Source::Diary;
        p.entryId = row.at(0).toLongLong();
        p.diaryDate = diaryDay(row.at(2), row.at(1).toString());
        p.action = row.at(3).toString();
        p.text = row.at(4).toString();
        p.name = row.at(5).toString().trimmed();
        // A name is matched against slots and against earlier entries alike. If slot 2 and entries
        // 5 and 9 all hold "a.jpg", one record stays at slot 2's place, with entry 9's date and
        // text.
        if (const auto it = byName.constFind(p.name); it != byName.cend()) {
            // The slot's photo is this entry's: shown once, with what the entry tells.
            TimelinePhoto &shown = photos[*it];
            const TimelinePhoto slot = shown;
            shown = p;
            shown.path = slot.path;
            shown.fileThere = slot.fileThere;
            shown.fileTime = slot.fileTime;
            shown.stamp = slot.stamp;
            continue;
        }
        locate(p);
        byName.insert(p.name, photos.size());
        photos.push_back(p);
    }
    // Renumbers the photos 0, 1, 2 and so on in gathered order; orderTimeline breaks ties by this
    // number.
    for (size_t i = 0; i < photos.size(); ++i)
        photos[i].id = int(i);
    return photos;
}

void orderTimeline(std::vector<TimelinePhoto> &photos)
{
    std::stable_sort(photos.begin(), photos.end(), [](const TimelinePhoto &a, const TimelinePhoto &b) {
        const QDateTime wa = a.when(), wb = b.when();
        if (wa.isValid() != wb.isValid())
            return wa.isValid(); // undated last
        if (wa != wb)
            return wa < wb;
        return a.id < b.id;
    });
}

QString timelineDateText(const TimelinePhoto &photo)
{
    const QDateTime when = photo.when();
    return when.isValid() ? when.date().toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("ohne Datum");
}

QString timelineDescription(const TimelinePhoto &photo)
{
    if (photo.source == TimelinePhoto::Source::Diary) {
        QString text = photo.text.simplified();
        // A text above 60 characters is cut to 59 characters plus an ellipsis, so the text part of
        // a caption is at most 60 characters.
        if (text.size() > 60)
            text = text.left(59) + QChar(0x2026);
        // Gives "action: text", or whichever of the two is not empty.
        return photo.action.isEmpty() ? text : text.isEmpty() ? photo.action : photo.action + QStringLiteral(": ") + text;
    }
    return photo.slot == kLiteratureSlot ? QStringLiteral("Literaturfoto") : QStringLiteral("Foto %1").arg(photo.slot);
}

} // namespace vindel
