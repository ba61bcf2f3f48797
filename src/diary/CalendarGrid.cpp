/*
 * Paints two grids for the diary. CalendarGrid draws the text of a YearCalendar cell by cell. It
 * colours each day by the action number in its text, gives the remaining days a weekend or palette
 * colour, and frames days found in the planned set. A click maps through CalendarGeometry to a
 * cell and emits cellClicked. ActionLegend lists actions under a header row in three columns and
 * emits the clicked row. Both draw every cell through paintFramedCell, and each setter repaints.
 */
#include "diary/CalendarGrid.h"

#include "app/Colours.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace vindel {

namespace {
const QColor kWeekend = QColor(0xFF, 0xFF, 0x5B); // 0x5BFFFF as the program stores colours
// These are the legend's column widths from left to right; their sum plus one is the legend's
// width in sizeHint.
const int kLegendWidths[3] = {24, 102, 243};
} // namespace

// The frame is drawn one pixel inside the right and bottom edges. Callers make each cell one pixel
// wider and taller than its step, so neighbouring frames overlap into single lines. Text starts 3
// pixels in from the top left.
void paintFramedCell(QPainter &painter, const QRect &cell, const QColor &fill, const QString &text)
{
    painter.fillRect(cell, fill);
    painter.setPen(Qt::black);
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
    // Dark action colours and dark themes: the text stays readable.
    painter.setPen(readableTextOn(fill));
    painter.drawText(cell.adjusted(3, 3, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
}

CalendarGrid::CalendarGrid(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StringGrid1"));
    setToolTip(QStringLiteral("Klicken zur Anzeige!"));
    setCursor(Qt::PointingHandCursor);
}

void CalendarGrid::setCalendar(const YearCalendar &calendar)
{
    m_calendar.emplace(calendar);
    update();
}

void CalendarGrid::setActionColours(const QHash<QString, QColor> &colours)
{
    m_colours = colours;
    update();
}

void CalendarGrid::setPlannedDays(const QHash<QString, QColor> &planned)
{
    m_planned = planned;
    update();
}

// The header row and column never count as planned; a day matches by the first ten characters of
// its cell text.
std::optional<QColor> CalendarGrid::plannedColour(int row, int column) const
{
    if (row == 0 || column == 0 || !m_calendar)
        return std::nullopt;
    const auto it = m_planned.constFind(m_calendar->cellText(row, column).left(10));
    return it != m_planned.cend() ? std::optional<QColor>(*it) : std::nullopt;
}

// Header cells take the button colour. A cell with an action number takes that action's colour, or
// white when the number has none; other days are weekend yellow or the base colour.
QColor CalendarGrid::cellColour(int row, int column) const
{
    if (row == 0 || column == 0)
        return palette().color(QPalette::Button);
    if (m_calendar) {
        const QString number = YearCalendar::actionNumberOf(m_calendar->cellText(row, column));
        if (!number.isEmpty())
            return m_colours.value(number, Qt::white);
    }
    return CalendarGeometry::isWeekendColumn(column) ? kWeekend : palette().color(QPalette::Base);
}

QSize CalendarGrid::sizeHint() const
{
    // The width is the last column's left edge plus one cell, and one more pixel for the closing
    // frame line.
    return {CalendarGeometry::columnLeft(CalendarGeometry::kColumns - 1) + CalendarGeometry::kCellSize + 1,
            CalendarGeometry::kRows * CalendarGeometry::kCellSize + 1};
}

void CalendarGrid::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    for (int row = 0; row < CalendarGeometry::kRows; ++row) {
        for (int column = 0; column < CalendarGeometry::kColumns; ++column) {
            const QRect cell(CalendarGeometry::columnLeft(column), row * CalendarGeometry::kCellSize,
                             CalendarGeometry::columnWidth(column) + 1, CalendarGeometry::kCellSize + 1);
            const QString text = m_calendar ? m_calendar->cellText(row, column) : QString();
            // Day cells show the day's number only: the first two characters of the date.
            paintFramedCell(p, cell, cellColour(row, column), column == 0 ? text : text.left(2));
            // Drawn after the cell, so the 3-pixel planned frame sits on top of the fill and text.
            if (const std::optional<QColor> planned = plannedColour(row, column)) {
                p.setPen(QPen(*planned, 3));
                p.setBrush(Qt::NoBrush);
                p.drawRect(cell.adjusted(2, 2, -3, -3));
            }
        }
    }
}

void CalendarGrid::mousePressEvent(QMouseEvent *event)
{
    int row = 0, column = 0;
    // A point outside every cell emits nothing.
    if (CalendarGeometry::cellAt(event->position().toPoint().x(), event->position().toPoint().y(), &row, &column))
        emit cellClicked(row, column);
}

ActionLegend::ActionLegend(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StringGrid2"));
    setToolTip(QStringLiteral("In die Zeile Klicken zum Farbe ändern!"));
    setCursor(Qt::PointingHandCursor);
}

void ActionLegend::setRows(std::vector<Row> rows)
{
    // Row 0 is the header, so at most kRows - 1 actions fit and the rest are dropped.
    if (rows.size() > size_t(kRows - 1))
        rows.resize(size_t(kRows - 1));
    m_rows = std::move(rows);
    update();
}

QString ActionLegend::cellText(int row, int column) const
{
    if (row == 0)
        return column == 1 ? QStringLiteral("Bezeichnung") : column == 2 ? QStringLiteral("Bemerkung") : QString();
    if (row < 1 || row > int(m_rows.size()))
        return {};
    const Row &r = m_rows[size_t(row - 1)];
    // Any column other than 0 or 1 gives the remark.
    return column == 0 ? r.number : column == 1 ? r.name : r.remark;
}

QColor ActionLegend::rowColour(int row) const
{
    if (row < 1 || row > int(m_rows.size()))
        return palette().color(QPalette::Button);
    return m_rows[size_t(row - 1)].colour;
}

QSize ActionLegend::sizeHint() const
{
    return {kLegendWidths[0] + kLegendWidths[1] + kLegendWidths[2] + 1, kRows * kRowHeight + 1};
}

void ActionLegend::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    for (int row = 0; row < kRows; ++row) {
        int left = 0;
        for (int column = 0; column < 3; ++column) {
            const QRect cell(left, row * kRowHeight, kLegendWidths[column] + 1, kRowHeight + 1);
            paintFramedCell(p, cell, rowColour(row), cellText(row, column));
            left += kLegendWidths[column];
        }
    }
}

void ActionLegend::mousePressEvent(QMouseEvent *event)
{
    // Clicks on the header row emit row 0, and rows below the last action still emit their index.
    const int row = int(event->position().y()) / kRowHeight;
    if (row >= 0 && row < kRows)
        emit rowClicked(row);
}

} // namespace vindel
