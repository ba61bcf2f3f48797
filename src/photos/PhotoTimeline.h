#pragma once

#include "photos/ThumbnailCache.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace vindel {

class Database;

// One photo of a plant on its timeline: a photo slot's or a diary entry's.
struct TimelinePhoto {
    enum class Source { Slot, Diary };
    enum class Dated { Camera, Diary, File, Unknown };

    int id = 0;             // its place among the plant's photos as gathered: slots, then entries
    Source source = Source::Slot;
    int slot = 0;           // 1 to 7 for a slot's photo
    qint64 entryId = 0;     // the diary entry's ID
    QString name;           // as stored
    QString path;           // the file; empty when the name is not usable
    bool fileThere = false;
    FileStamp stamp;        // the file as it was gathered
    QDateTime fileTime;     // the file's modification time as a calendar time (UTC held)
    QDateTime diaryDate;    // the diary entry's day
    QString action;         // the diary entry's action
    QString text;           // the diary entry's text
    QDateTime cameraTime;   // when the camera took it (invalid: none written)
    bool cameraRead = false; // cameraTime is what the file holds

    // The date it is ordered by: the camera's, else the diary entry's, else the file's.
    QDateTime when() const;
    Dated dated() const;
};

// Every photo of the plant (by its ID): the seven slots, then each diary entry's photo, with the
// files' times; a file shown by a slot and an entry comes once, as the entry's. Camera dates are
// not read here (see CameraDates).
std::vector<TimelinePhoto> gatherPlantPhotos(Database &db, const QString &photoFolder, qint64 plantId);

// In the order the pictures were taken; photos of the same time, and those without any date
// (last), keep the order they were gathered in.
void orderTimeline(std::vector<TimelinePhoto> &photos);

// The caption under a picture: its date, and what it is (a diary entry's action and the start of
// its text, or the slot).
QString timelineDateText(const TimelinePhoto &photo);
QString timelineDescription(const TimelinePhoto &photo);

} // namespace vindel
