#include "app/DesignLayout.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QWidget>

#include <cmath>

namespace vindel {

namespace {
// The font the designs were fitted to: the desktop's usual 9 points at 96 dots per inch.
QFont designFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    return font;
}

qreal advanceOfSample(const QFont &font)
{
    // Captions are German words: their letters, in about the mix they have.
    static const QString sample = QStringLiteral("Sortiert nach Nummern alphabetisch Pflanzen Änderungen 0123456789");
    return QFontMetricsF(font).horizontalAdvance(sample);
}
} // namespace

DesignScale DesignScale::forFont(const QFont &font)
{
    const QFont reference = designFont();
    const QFontMetricsF used(font), designed(reference);
    DesignScale s;
    s.x = std::max<qreal>(1.0, advanceOfSample(font) / advanceOfSample(reference));
    s.y = std::max<qreal>(1.0, used.height() / designed.height());
    return s;
}

DesignScale DesignScale::current() { return forFont(QApplication::font()); }

// Edges are scaled, not origin and size, so that rectangles that touched still touch.
QRect DesignScale::apply(const QRect &design) const
{
    const int left = int(std::lround(design.x() * x)), top = int(std::lround(design.y() * y));
    const int right = int(std::lround((design.x() + design.width()) * x));
    const int bottom = int(std::lround((design.y() + design.height()) * y));
    return {left, top, right - left, bottom - top};
}

QSize DesignScale::apply(QSize design) const
{
    return {int(std::lround(design.width() * x)), int(std::lround(design.height() * y))};
}

QSize DesignScale::designFor(QSize pixels) const
{
    return {int(std::lround(pixels.width() / x)), int(std::lround(pixels.height() / y))};
}

DesignLayout::DesignLayout(QWidget *parent, QSize designSize)
    : QLayout(parent), m_designSize(designSize), m_scale(DesignScale::current())
{
    setContentsMargins(0, 0, 0, 0);
}

DesignLayout::~DesignLayout()
{
    for (Entry &e : m_entries)
        delete e.item;
}

void DesignLayout::place(QWidget *widget, const QRect &design, int anchors)
{
    addChildWidget(widget);
    m_entries.push_back({new QWidgetItem(widget), design, anchors});
    invalidate();
}

void DesignLayout::replace(const QWidget *widget, const QRect &design)
{
    for (Entry &e : m_entries)
        if (e.item->widget() == widget)
            e.design = design;
    invalidate();
}

QRect DesignLayout::designRect(const QWidget *widget) const
{
    for (const Entry &e : m_entries)
        if (e.item->widget() == widget)
            return e.design;
    return {};
}

QRect DesignLayout::rectFor(const QWidget *widget, QSize parentSize) const
{
    for (const Entry &e : m_entries)
        if (e.item->widget() == widget)
            return placed(e, parentSize);
    return {};
}

void DesignLayout::setDesignSize(QSize size)
{
    m_designSize = size;
    invalidate();
}

void DesignLayout::addItem(QLayoutItem *item) { m_entries.push_back({item, QRect(), AnchorTopLeft}); }

int DesignLayout::count() const { return int(m_entries.size()); }

QLayoutItem *DesignLayout::itemAt(int index) const
{
    return index >= 0 && index < int(m_entries.size()) ? m_entries[size_t(index)].item : nullptr;
}

QLayoutItem *DesignLayout::takeAt(int index)
{
    if (index < 0 || index >= int(m_entries.size()))
        return nullptr;
    QLayoutItem *item = m_entries[size_t(index)].item;
    m_entries.erase(m_entries.begin() + index);
    return item;
}

QSize DesignLayout::sizeHint() const { return m_scale.apply(m_designSize); }

// A layout gives way when its parent is made smaller than designed; a window's design area asks
// its scroll area for the whole design instead (AppWindow::designArea).
QSize DesignLayout::minimumSize() const { return {100, 80}; }

QRect DesignLayout::placed(const Entry &e, QSize parentSize) const
{
    const QSize designed = m_scale.apply(m_designSize);
    const int dx = parentSize.width() - designed.width();
    const int dy = parentSize.height() - designed.height();
    QRect r = m_scale.apply(e.design);
    const bool l = e.anchors & AnchorLeft, ri = e.anchors & AnchorRight;
    const bool t = e.anchors & AnchorTop, b = e.anchors & AnchorBottom;
    if (l && ri)
        r.setWidth(std::max(0, r.width() + dx));
    else if (ri)
        r.moveLeft(r.left() + dx);
    else if (!l)
        r.moveLeft(r.left() + dx / 2);
    if (t && b)
        r.setHeight(std::max(0, r.height() + dy));
    else if (b)
        r.moveTop(r.top() + dy);
    else if (!t)
        r.moveTop(r.top() + dy / 2);
    return r;
}

void DesignLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    // Design coordinates count from the parent's top-left corner, a group box's title included.
    const QRect area = parentWidget() ? parentWidget()->rect() : rect;
    // Widgets get exactly their rectangle, whatever their own minimum sizes say.
    for (const Entry &e : m_entries) {
        const QRect r = placed(e, area.size()).translated(area.topLeft());
        if (QWidget *w = e.item->widget())
            w->setGeometry(r);
        else
            e.item->setGeometry(r);
    }
}

} // namespace vindel
