#pragma once

#include <QFont>
#include <QLayout>
#include <QRect>
#include <vector>

namespace vindel {

enum Anchor { AnchorLeft = 1, AnchorTop = 2, AnchorRight = 4, AnchorBottom = 8 };
constexpr int AnchorTopLeft = AnchorLeft | AnchorTop;
constexpr int AnchorAll = AnchorLeft | AnchorTop | AnchorRight | AnchorBottom;

// How much larger than the designs the desktop's font is, across and down: the designs fit text
// of 12 pixels; a larger font enlarges every design rectangle by the same factors, never shrinks one.
struct DesignScale {
    qreal x = 1.0;
    qreal y = 1.0;
    static DesignScale forFont(const QFont &font);
    static DesignScale current(); // for the application's font
    QRect apply(const QRect &design) const;
    QSize apply(QSize design) const;
    QSize designFor(QSize pixels) const; // back from pixels to design units
};

// Places widgets at the rectangles they were designed at, for a parent of the design size, and
// moves or stretches them with the parent by their anchors: anchored left and right a widget
// grows with the width, anchored right only it moves, anchored neither it keeps its centre.
// Rectangles and sizes given and returned are in design units; the layout scales them to the font.
class DesignLayout : public QLayout {
    Q_OBJECT
public:
    DesignLayout(QWidget *parent, QSize designSize);
    ~DesignLayout() override;

    void place(QWidget *widget, const QRect &design, int anchors = AnchorTopLeft);
    QRect designRect(const QWidget *widget) const;
    // Moves a placed widget to another design rectangle (a picker opened beside its field).
    void replace(const QWidget *widget, const QRect &design);
    // Where the widget stands, in pixels, when the parent has the given size.
    QRect rectFor(const QWidget *widget, QSize parentSize) const;

    QSize designSize() const { return m_designSize; }
    void setDesignSize(QSize size);
    DesignScale scale() const { return m_scale; }

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    struct Entry {
        QLayoutItem *item;
        QRect design;
        int anchors;
    };
    QRect placed(const Entry &e, QSize parentSize) const;
    std::vector<Entry> m_entries;
    QSize m_designSize;
    DesignScale m_scale;
};

} // namespace vindel
