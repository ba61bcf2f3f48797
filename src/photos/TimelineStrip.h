#pragma once

#include "photos/PhotoTimeline.h"
#include "photos/VisiblePictures.h"

#include <QListView>
#include <vector>

namespace vindel {

class ThumbnailLoader;
class TimelineModel;

// The photos of a plant in one strip, left to right in the order they were taken, each with its
// date and what it shows under it. Pictures come from the shared thumbnail loader, one request
// per picture in sight; the strip never waits for a decode. Several pictures can be chosen
// (Ctrl or Shift with a click).
class TimelineStrip : public QListView {
    Q_OBJECT
public:
    static constexpr QSize kPicture{168, 126};

    TimelineStrip(ThumbnailLoader &loader, QWidget *parent = nullptr);
    ~TimelineStrip() override;

    // The photos in the order shown; the choice is kept for the photos still there.
    void setPhotos(std::vector<TimelinePhoto> photos);
    const std::vector<TimelinePhoto> &photos() const;
    // The chosen photos, in the strip's order.
    std::vector<TimelinePhoto> chosen() const;
    int currentPosition() const; // -1 when there is none
    void choose(const std::vector<int> &positions);

    // The picture a photo (by its id) shows now: null while it is on its way.
    QImage shownPicture(int id) const { return m_pictures.picture(id); }

signals:
    // A photo was double-clicked or Enter pressed on it: its place in the strip.
    void photoOpened(int position);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void requestInSight();

    TimelineModel *m_model;
    VisiblePictures m_pictures;
};

} // namespace vindel
