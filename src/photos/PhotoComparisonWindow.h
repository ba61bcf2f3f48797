#pragma once

#include "app/AppWindow.h"
#include "photos/PhotoTimeline.h"

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <array>

class QLabel;
class QPushButton;

namespace vindel {

class ThumbnailLoader;
struct PhotoLoadResult;

// Two photos side by side at the same scale: the larger one is shown as much smaller as the
// other one has to be to fit, so that what is the same size in both looks the same size.
class ComparisonView : public QWidget {
    Q_OBJECT
public:
    explicit ComparisonView(QWidget *parent = nullptr);

    // A picture (as made for its half of the view) and the photo's full size.
    void setPicture(int side, const QImage &picture, QSize fullSize);
    void clear();
    // The frame a side's picture is made for (device pixels).
    QSize halfFrame() const;
    // Where a side is drawn, and at which scale of its full size; empty / 0 without a picture.
    QRect drawnRect(int side) const;
    double drawnScale(int side) const;

signals:
    void resized();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    double commonScale() const;
    QRect half(int side) const;

    struct Side {
        QImage picture;
        QSize fullSize;
    };
    std::array<Side, 2> m_sides;
};

// "Fotos vergleichen": two photos of the timeline, each with its date.
class PhotoComparisonWindow : public AppWindow {
    Q_OBJECT
public:
    explicit PhotoComparisonWindow(AppContext &context);
    ~PhotoComparisonWindow() override;

    void compare(const TimelinePhoto &left, const TimelinePhoto &right, const QString &plantTitle, QWidget *opener);

    ComparisonView *View;
    QLabel *LeftDateLabel;
    QLabel *RightDateLabel;
    QPushButton *CloseButton;

private:
    void request();
    void onReady(int requester, quint64 ticket, const PhotoLoadResult &result);

    ThumbnailLoader &m_loader;
    int m_firstRequester;
    std::array<QString, 2> m_paths;
    QTimer m_reframe;
};

} // namespace vindel
