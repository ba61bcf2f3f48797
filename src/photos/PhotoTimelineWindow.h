#pragma once

#include "app/AppWindow.h"
#include "photos/PhotoTimeline.h"

#include <QHash>
#include <QThreadPool>
#include <atomic>
#include <memory>

class QLabel;
class QPushButton;

namespace vindel {

class TimelineStrip;

// "Zeitleiste": every photo of a plant, its photo slots' and its diary entries', in one strip in
// the order they were taken. A double click shows a photo in the viewer, which steps through the
// strip's order; two chosen photos can be compared side by side.
class PhotoTimelineWindow : public AppWindow {
    Q_OBJECT
public:
    explicit PhotoTimelineWindow(AppContext &context);
    ~PhotoTimelineWindow() override;

    // Shows the plant's photos (by the plant's ID) over the opener. The window opens at once; the
    // dates the cameras wrote are read in the background where they are not known yet, and the
    // strip is put in order again when they are there.
    void showPlant(qint64 plantId, QWidget *opener);

    void openPhoto(int position); // in the viewer
    void compareChosen();         // "Vergleichen"

    // Camera dates are still being read.
    bool readingDates() const { return m_reading; }

    QLabel *PlantLabel;
    QLabel *NoPhotosLabel;
    TimelineStrip *Strip;
    QPushButton *ShowPhotoButton;
    QPushButton *CompareButton;
    QPushButton *CloseButton;

private:
    void showOrdered();
    void datesRead(quint64 generation, const QHash<QString, QDateTime> &dates);
    void updateButtons();
    void stopReading();

    std::vector<TimelinePhoto> m_photos; // as gathered
    QString m_plantTitle;
    QThreadPool m_datePool;
    std::shared_ptr<std::atomic<bool>> m_cancelReading;
    quint64 m_generation = 0;
    bool m_reading = false;
};

// The timeline of the plant on show in the catalogue, over the opener.
void showPlantTimeline(AppContext &ctx, QWidget *opener);

} // namespace vindel
