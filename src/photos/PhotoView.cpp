/*
 * Shows one picture inside a framed widget. setPicture stores the image and its slot state and
 * schedules a repaint. paintEvent then draws the image on white, in the rect that pictureRect
 * derives from the picture's logical size, the contents area and the fit mode. Mouse presses, left
 * double-clicks and resizes go out as signals for the owner to act on.
 */
#include "photos/PhotoView.h"

#include <QMouseEvent>
#include <QPainter>

namespace vindel {

PhotoView::PhotoView(const QString &objectName, FitMode fit, QWidget *parent) : QFrame(parent), m_fit(fit)
{
    setObjectName(objectName);
    setFrameShape(QFrame::Box);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PhotoView::setPicture(const QImage &picture, SlotState state)
{
    m_picture = picture;
    m_state = state;
    update();
}

void PhotoView::clearPicture() { setPicture(QImage(), SlotState::Loading); }

QSize PhotoView::frameInDevicePixels() const
{
    const qreal ratio = devicePixelRatioF();
    const QSize s = contentsRect().size();
    // Example: a 400×300 contents area at ratio 1.5 gives 600×450.
    return QSize(qRound(s.width() * ratio), qRound(s.height() * ratio));
}

QRect PhotoView::pictureRect() const
{
    if (m_picture.isNull())
        return QRect();
    // The picture's size in device-independent pixels decides how it sits in the frame.
    const qreal ratio = devicePixelRatioF();
    const QSize picture(qRound(m_picture.width() / ratio), qRound(m_picture.height() / ratio));
    const QRect area = contentsRect();
    // A tiny picture can round to an empty logical size (1×1 at ratio 3 gives 0×0); the raw pixel
    // size is used then.
    return displayRect(picture.isEmpty() ? m_picture.size() : picture, area.size(), m_fit).translated(area.topLeft());
}

void PhotoView::paintEvent(QPaintEvent *event)
{
    {
        // The painter is scoped so that it ends before QFrame::paintEvent draws the frame over the
        // picture.
        QPainter p(this);
        p.fillRect(contentsRect(), Qt::white);
        if (!m_picture.isNull()) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(pictureRect(), m_picture);
        }
    }
    QFrame::paintEvent(event);
}

void PhotoView::mousePressEvent(QMouseEvent *event)
{
    emit pressed(event->button(), event->globalPosition().toPoint());
    QFrame::mousePressEvent(event);
}

void PhotoView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    event->accept();
}

void PhotoView::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    emit resized();
}

} // namespace vindel
