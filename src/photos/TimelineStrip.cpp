/*
 * Shows photos in one horizontal, non-wrapping list where each cell draws a picture, a bold date
 * and a wrapped description. TimelineModel holds the photo vector and gets each image through its
 * `picture` callback, which reads from VisiblePictures. When VisiblePictures signals `arrived`,
 * the model emits dataChanged for that photo's row so the view repaints it. TimelineStrip works
 * out which rows lie in the viewport after every photo reset, resize and scroll, and hands them to
 * VisiblePictures together with a test for rows within one viewport width either side. setPhotos
 * carries the selection and the current item across a model reset by photo id.
 */
#include "photos/TimelineStrip.h"

#include "photos/Placeholders.h"
#include "photos/ThumbnailLoader.h"

#include <QAbstractListModel>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace vindel {

namespace {

// Gap in pixels around the picture frame inside a cell; the text also starts this far from the
// cell's left edge.
constexpr int kMargin = 6;
// Lines kept for the description; together with the bold date line, a cell's height grows by
// kTextLines + 1 font lines.
constexpr int kTextLines = 2;
// Passed to VisiblePictures along with the loader and the picture size in device pixels.
constexpr int kRequesters = 48; // more than a wide screen's pictures

// The custom roles start after Qt::UserRole so they cannot clash with Qt's own roles;
// DescriptionRole is PhotoIdRole + 1.
enum Role { PhotoIdRole = Qt::UserRole + 1, DescriptionRole };

} // namespace

// Its fields are public: the strip reads `photos` directly and sets `picture` in its constructor.
class TimelineModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    std::vector<TimelinePhoto> photos;
    // While this is unset, DecorationRole gives a null image, which the delegate draws as an empty
    // frame.
    std::function<QImage(int id)> picture;

    // The list is flat: a valid parent has no child rows.
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(photos.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Rejects indexes past the end of the vector, for example one kept from before a reset
        // with fewer photos.
        if (!index.isValid() || index.row() >= int(photos.size()))
            return {};
        const TimelinePhoto &p = photos[size_t(index.row())];
        switch (role) {
        case Qt::DisplayRole: return timelineDateText(p);
        // The tooltip puts the date, the description and the name on three lines.
        case Qt::ToolTipRole: return timelineDateText(p) + QLatin1Char('\n') + timelineDescription(p) + QLatin1Char('\n') + p.name;
        case DescriptionRole: return timelineDescription(p);
        case PhotoIdRole: return p.id;
        case Qt::DecorationRole:
            // A name that cannot be a file in the photo folder shows the photo-missing placeholder.
            if (p.path.isEmpty())
                return placeholderImage(Placeholder::PhotoMissing);
            // A null image means the picture is still loading; the delegate then draws only the
            // frame.
            return picture ? picture(p.id) : QImage();
        default: return {};
        }
    }
    void reset(std::vector<TimelinePhoto> newPhotos)
    {
        // The begin/end pair makes views drop their old indexes, which also clears the selection;
        // setPhotos restores it afterwards.
        beginResetModel();
        photos = std::move(newPhotos);
        endResetModel();
    }
    void changedPicture(int id)
    {
        // Linear search that stops at the first row with the id, so if two rows share an id only
        // the first is repainted; an unknown id emits nothing.
        for (size_t row = 0; row < photos.size(); ++row)
            if (photos[row].id == id) {
                const QModelIndex i = index(int(row));
                // Only the decoration role is named, so the views do not re-read the texts.
                emit dataChanged(i, i, {Qt::DecorationRole});
                return;
            }
    }
};

namespace {

// A picture centred in its frame (still on its way: an empty frame), its date under it in bold,
// then what it shows.
class TimelineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // With kPicture 168x126, kMargin 6 and a font height of 16, a cell is 180 wide and 126 + 12 +
    // 3·16 = 186 high.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return {TimelineStrip::kPicture.width() + 2 * kMargin,
                TimelineStrip::kPicture.height() + 2 * kMargin + (kTextLines + 1) * option.fontMetrics.height()};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        const QRect cell = option.rect;
        const bool chosen = option.state & QStyle::State_Selected;
        const QPalette &pal = option.palette;
        // The whole cell is filled first, so a selected cell shows the highlight behind the
        // picture and the text.
        painter->fillRect(cell, chosen ? pal.highlight() : pal.base());
        const QRect frame(cell.x() + kMargin, cell.y() + kMargin, TimelineStrip::kPicture.width(),
                          TimelineStrip::kPicture.height());
        const QImage picture = index.data(Qt::DecorationRole).value<QImage>();
        if (picture.isNull()) {
            painter->setPen(pal.color(QPalette::Mid));
            painter->drawRect(frame.adjusted(0, 0, -1, -1));
        } else {
            // The image is sized in device pixels, because the loader is asked for kPicture times
            // the screen ratio. Dividing by the ratio gives the logical size: a 336x252 image at
            // ratio 2 is 168x126 and fills the frame exactly.
            const qreal dpr = painter->device()->devicePixelRatioF();
            const QSize logical = (QSizeF(picture.size()) / dpr).toSize();
            // scaled keeps the aspect ratio and can enlarge, and boundedTo caps the result at the
            // frame; for example, 100x200 becomes 63x126.
            const QSize shown = logical.scaled(frame.size(), Qt::KeepAspectRatio).boundedTo(frame.size());
            QRect target(QPoint(0, 0), shown);
            // The picture is centred in the frame, leaving equal bands at the sides or at top and
            // bottom.
            target.moveCenter(frame.center());
            painter->drawImage(target, picture);
        }
        const QColor text = chosen ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text);
        painter->setPen(text);
        const int line = option.fontMetrics.height();
        // The date line starts 4 pixels below the frame, is one font line high and is as wide as
        // the frame.
        QRect textRect(cell.x() + kMargin, frame.bottom() + 4, frame.width(), line);
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        // The date is kept to one line, cut with an ellipsis at the right if it is too wide.
        painter->drawText(textRect, Qt::AlignHCenter | Qt::AlignVCenter,
                          QFontMetrics(bold).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                        textRect.width()));
        painter->setFont(option.font);
        // The description sits directly under the date line, with room for kTextLines wrapped
        // lines.
        textRect = QRect(textRect.x(), textRect.bottom() + 1, textRect.width(), kTextLines * line);
        painter->drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                          index.data(DescriptionRole).toString());
        if (option.state & QStyle::State_HasFocus) {
            // A dotted rectangle, inset by one pixel, marks the focused cell in the text colour.
            painter->setPen(QPen(text, 1, Qt::DotLine));
            painter->drawRect(cell.adjusted(1, 1, -2, -2));
        }
        // Restores the pen and font changed above, so the next cell starts from the view's state.
        painter->restore();
    }
};

} // namespace

// The picture size is scaled by the application's device pixel ratio here, which is why paint
// divides by the ratio again.
TimelineStrip::TimelineStrip(ThumbnailLoader &loader, QWidget *parent)
    : QListView(parent), m_model(new TimelineModel(this)),
      m_pictures(loader, kRequesters, kPicture * qApp->devicePixelRatio(), this)
{
    setObjectName(QStringLiteral("TimelineStrip"));
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    // With uniform sizes the view takes every cell's size from a single sizeHint.
    setUniformItemSizes(true);
    setSpacing(4);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The strip is a single row and never scrolls vertically.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new TimelineDelegate(this));
    // The lambda captures `this`; the model is a child of the strip and reads images only through
    // it.
    m_model->picture = [this](int id) { return m_pictures.picture(id); };
    setModel(m_model);
    // Each picture that arrives repaints just its own row.
    connect(&m_pictures, &VisiblePictures::arrived, this, [this](int id) { m_model->changedPicture(id); });
    // Double-clicking a cell reports its row as the photo's position.
    connect(this, &QListView::doubleClicked, this, [this](const QModelIndex &i) { emit photoOpened(i.row()); });
}

TimelineStrip::~TimelineStrip() = default;

// The chosen ids and the current id are collected before the reset, because the reset clears both.
// Example: with ids {7, 9} chosen and a new list where only 9 remains, at row 3, row 3 ends up
// chosen.
void TimelineStrip::setPhotos(std::vector<TimelinePhoto> photos)
{
    std::vector<int> keep;
    for (const TimelinePhoto &p : chosen())
        keep.push_back(p.id);
    // -1 stands for no current photo.
    const int current = currentPosition() >= 0 ? m_model->photos[size_t(currentPosition())].id : -1;
    m_model->reset(std::move(photos));
    std::vector<int> positions;
    int currentAt = -1;
    for (size_t row = 0; row < m_model->photos.size(); ++row) {
        const int id = m_model->photos[row].id;
        if (std::find(keep.begin(), keep.end(), id) != keep.end())
            positions.push_back(int(row));
        if (id == current)
            currentAt = int(row);
    }
    // The current index is set before choose, so choose does not move it to the first chosen row.
    if (currentAt >= 0)
        selectionModel()->setCurrentIndex(m_model->index(currentAt), QItemSelectionModel::NoUpdate);
    // An empty list clears the selection.
    choose(positions);
    // The rows have changed, so the pictures in sight are requested again.
    requestInSight();
}

const std::vector<TimelinePhoto> &TimelineStrip::photos() const { return m_model->photos; }

// Walks the rows in order, so the result follows the strip's order and not the order of clicks.
std::vector<TimelinePhoto> TimelineStrip::chosen() const
{
    std::vector<TimelinePhoto> out;
    for (size_t row = 0; row < m_model->photos.size(); ++row)
        if (selectionModel()->isRowSelected(int(row), QModelIndex()))
            out.push_back(m_model->photos[row]);
    return out;
}

int TimelineStrip::currentPosition() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

// Out-of-range positions are dropped, and ClearAndSelect replaces any earlier choice. The current
// index is set only when none exists, and then to the first position as given, not the lowest.
void TimelineStrip::choose(const std::vector<int> &positions)
{
    QItemSelection selection;
    for (int row : positions)
        if (row >= 0 && row < int(m_model->photos.size()))
            selection.select(m_model->index(row), m_model->index(row));
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!positions.empty() && !currentIndex().isValid())
        selectionModel()->setCurrentIndex(m_model->index(positions.front()), QItemSelectionModel::NoUpdate);
}

// A new viewport width changes both which rows are in sight and how far the near band reaches.
void TimelineStrip::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    requestInSight();
}

// Every scroll, including pixel-by-pixel scrolling, moves the rows in sight, so they are requested
// again.
void TimelineStrip::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    requestInSight();
}

void TimelineStrip::keyPressEvent(QKeyEvent *event)
{
    // Return or Enter opens the current photo and is not passed on to QListView.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        emit photoOpened(currentIndex().row());
        return;
    }
    // All other keys keep the list's usual navigation and selection.
    QListView::keyPressEvent(event);
}

// The pictures in sight are asked for; those a screen's width either side are kept.
void TimelineStrip::requestInSight()
{
    // Viewport coordinates, the same coordinates that visualRect uses.
    const QRect sight = viewport()->rect();
    // With a viewport 800 wide, a row is near if its right edge is at least -800 and its left edge
    // at most 799 + 800 = 1599.
    const int reach = sight.width();
    std::vector<VisiblePictures::Cell> inSight;
    QSet<int> near;
    // Every row is visited on each call, so the cost grows with the number of photos.
    for (size_t row = 0; row < m_model->photos.size(); ++row) {
        const QRect r = visualRect(m_model->index(int(row)));
        const TimelinePhoto &p = m_model->photos[row];
        // Only rows that overlap the viewport are requested; rows in the near band are just kept.
        if (r.intersects(sight))
            inSight.emplace_back(p.id, p.path);
        else if (r.right() >= sight.left() - reach && r.left() <= sight.right() + reach)
            near.insert(p.id);
    }
    // A file that is gone is answered at once, with the photo-missing placeholder.
    m_pictures.show(inSight, [&near](int id) { return near.contains(id); });
}

} // namespace vindel
