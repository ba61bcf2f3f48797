/*
 * Fills the statistics page's two horizontal bar charts from database queries. When the page is
 * shown, TabSheet8Show fills the overview chart with the number of photo files in the stored photo
 * folder and the row counts of four tables, and fills the genus chart with plants per genus over
 * all plants. When a category row becomes current while the page is visible, Grafik2zeigen
 * recounts only that category's genera and showLabels updates the two labels. showBars replaces a
 * chart's values, category labels and value ticks; for Chart2 it also resets GenusScroll, and
 * scrollGenera then shows a window of kVisibleGenera bars, which wheel turns over the chart move.
 */
#include "stats/StatistikPage.h"

#include "app/Colours.h"
#include "app/CountFiles.h"
#include "app/DataGrid.h"
#include "data/RowFilter.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGroupBox>
#include <QHorizontalBarSeries>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QValueAxis>
#include <QWheelEvent>

namespace vindel {

namespace {

const QColor kGreen(0x00, 0x80, 0x00);

// Builds a chart view with one horizontal bar series holding one empty bar set, a category axis on
// the left and an integer value axis below; showBars fills the set and the category axis later,
// and seriesOf depends on this series being the chart's first.
QChartView *chartView(const char *name)
{
    auto *chart = new QChart;
    chart->legend()->hide();
    // ObjectBoundingMode makes the gradient's coordinates fractions of the filled area, so (0,0)
    // to (0,1) runs from top to bottom at any chart size.
    QLinearGradient background(0, 0, 0, 1);
    background.setCoordinateMode(QGradient::ObjectBoundingMode);
    background.setColorAt(0, Qt::white);
    background.setColorAt(1, QColor(0xE8, 0xF0, 0xE8));
    chart->setBackgroundBrush(background);
    auto *series = new QHorizontalBarSeries;
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    auto *set = new QBarSet(QString());
    // Runs along x, so each bar shades from a lighter green at its base to full green at its end.
    QLinearGradient bars(0, 0, 1, 0);
    bars.setCoordinateMode(QGradient::ObjectBoundingMode);
    bars.setColorAt(0, kGreen.lighter(160));
    bars.setColorAt(1, kGreen);
    set->setBrush(bars);
    set->setColor(kGreen);
    set->setLabelColor(Qt::white);
    series->append(set);
    chart->addSeries(series);
    auto *labels = new QBarCategoryAxis;
    auto *values = new QValueAxis;
    values->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(labels, Qt::AlignLeft);
    chart->addAxis(values, Qt::AlignBottom);
    series->attachAxis(labels);
    series->attachAxis(values);
    auto *view = new QChartView(chart);
    view->setObjectName(QLatin1String(name));
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

QHorizontalBarSeries *seriesOf(QChartView *view)
{
    // Relies on the chart having been built by chartView; static_cast does no type check.
    return static_cast<QHorizontalBarSeries *>(view->chart()->series().first());
}

} // namespace

// Places each widget by design coordinates; the anchor flags name the edges that follow when the
// page is resized.
StatistikPage::StatistikPage(AppContext &context)
    : Page(context, QStringLiteral("TabSheet8"), QStringLiteral("Statistik        "))
{
    GroupBox10 = new QGroupBox(QStringLiteral("Übersicht"));
    GroupBox10->setObjectName(QStringLiteral("GroupBox10"));
    design()->place(GroupBox10, {8, 4, 996, 230}, AnchorLeft | AnchorTop | AnchorRight);
    auto *overview = new DesignLayout(GroupBox10, {996, 230});
    Chart1 = chartView("Chart1");
    overview->place(Chart1, {8, 20, 980, 204}, AnchorAll);

    GroupBox11 = new QGroupBox(QStringLiteral("Gattungen"));
    GroupBox11->setObjectName(QStringLiteral("GroupBox11"));
    design()->place(GroupBox11, {8, 240, 996, 462}, AnchorAll);
    auto *genera = new DesignLayout(GroupBox11, {996, 462});
    GroupBox12 = new QGroupBox(QStringLiteral("Kategorien"));
    GroupBox12->setObjectName(QStringLiteral("GroupBox12"));
    genera->place(GroupBox12, {8, 20, 230, 434}, AnchorLeft | AnchorTop | AnchorBottom);
    auto *categories = new DesignLayout(GroupBox12, {230, 434});
    DBGrid5 = new DataGrid(QStringLiteral("DBGrid5"));
    DBGrid5->setToolTip(QStringLiteral("Klicken für Kategorieauswahl!"));
    // The grid shows Tab_Kate_test's Namen column, and moving through that table fires the
    // afterScroll connection set up at the end of this constructor.
    DBGrid5->bind(ctx.tables.Tab_Kate_test, {{QStringLiteral("Namen"), QStringLiteral("Name"), 197}}, false);
    categories->place(DBGrid5, {8, 20, 214, 350}, AnchorAll);
    Label1 = new QLabel;
    Label1->setObjectName(QStringLiteral("Label1"));
    categories->place(Label1, {8, 378, 214, 20}, AnchorLeft | AnchorBottom);
    Label2 = new QLabel;
    Label2->setObjectName(QStringLiteral("Label2"));
    categories->place(Label2, {8, 402, 214, 20}, AnchorLeft | AnchorBottom);

    Chart2 = chartView("Chart2");
    QChart *chart = Chart2->chart();
    QFont title = chart->titleFont();
    title.setBold(true);
    chart->setTitleFont(title);
    chart->setTitleBrush(QColor(0x00, 0x00, 0xFF));
    // Zeroes only the left and right margins, so long genus labels and bars get the full width
    // while the title and axis title keep their space.
    chart->setMargins(QMargins(0, chart->margins().top(), 0, chart->margins().bottom()));
    // A starting value only; showBars sets the width again on every fill.
    seriesOf(Chart2)->setBarWidth(0.5);
    chart->axes(Qt::Horizontal).first()->setTitleText(QStringLiteral("Anzahl der Pflanzen"));
    // Routes Chart2's events through eventFilter, where wheel turns scroll the genera.
    Chart2->installEventFilter(this);
    genera->place(Chart2, {246, 12, 722, 442}, AnchorAll);
    GenusScroll = new QScrollBar(Qt::Vertical);
    GenusScroll->setObjectName(QStringLiteral("GenusScroll"));
    GenusScroll->setToolTip(QStringLiteral("Weitere Gattungen"));
    genera->place(GenusScroll, {970, 20, 18, 434}, AnchorTop | AnchorRight | AnchorBottom);
    // The last bar stands at the top, so the bar has its start at the bottom as well.
    GenusScroll->setInvertedAppearance(true);
    // Every change of the scroll bar, by dragging or from eventFilter, moves the window of visible
    // genera.
    connect(GenusScroll, &QScrollBar::valueChanged, this, &StatistikPage::scrollGenera);

    // A category chosen in the list: the catalogue's category chain has run by then.
    connect(&ctx.tables.Tab_Kate_test, &Dataset::afterScroll, this, [this] {
        // While the page is hidden no recount is done; TabSheet8Show counts everything afresh when
        // the page is shown.
        if (isVisible())
            ctx.run([this] { categoryChosen(); });
    });
}

// Gives an empty string when the category table is closed or empty, and Grafik2zeigen treats an
// empty string as all categories.
QString StatistikPage::currentCategory() const
{
    const Table &categories = ctx.tables.Tab_Kate_test;
    return categories.active() && !categories.isEmpty() ? categories.text(QStringLiteral("Namen")) : QString();
}

void StatistikPage::showLabels()
{
    Label1->setText(QStringLiteral("Kategorie: ") + currentCategory());
    const Table &genera = ctx.tables.Tab_Gattung;
    // Counts one row fewer than the table holds, as the overview's genus bar does: 21 rows show
    // "20 Gattungen"; a closed table shows 0.
    Label2->setText(QString::number(genera.active() ? genera.recordCount() - 1 : 0) + QStringLiteral(" Gattungen"));
}

void StatistikPage::TabSheet8Show()
{
    // Group boxes take the shared GroupBoxColor each time the page is shown, so a changed colour
    // appears here.
    for (QGroupBox *box : {GroupBox10, GroupBox11, GroupBox12})
        setBackground(box, ctx.state.GroupBoxColor);
    Database &db = ctx.tables.db;
    // Takes the first column of the first result row; the query must return a row.
    auto count = [&db](const char *table) {
        return db.select(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).front().front().toInt();
    };
    Table &settings = ctx.tables.Tab_Stammdaten;
    settings.open();
    QString photos = settings.text(QStringLiteral("Speicherpfad"));
    // Adds the trailing slash before CountFiles, e.g. "C:/Fotos" becomes "C:/Fotos/"; with no
    // stored path the bar shows 0 and no folder is read.
    if (!photos.isEmpty() && !photos.endsWith(QLatin1Char('/')))
        photos += QLatin1Char('/');
    // The first bar stands at the bottom.
    showBars(Chart1,
             {{QStringLiteral("gespeicherte Fotos"), photos.isEmpty() ? 0 : CountFiles(photos, QStringLiteral("*.*"))},
              {QStringLiteral("Tagebucheinträge"), count("Historie")},
              {QStringLiteral("Pflanzen gesamt"), count("Pflanzen")},
              {QStringLiteral("Gattungen"), count("Gattung") - 1},
              {QStringLiteral("Kategorien"), count("Kategorien") - 1}},
             5);
    // The labels are set here from database counts, while showLabels uses the genus table's record
    // count.
    Label1->setText(QStringLiteral("Kategorie: ") + currentCategory());
    Label2->setText(QString::number(count("Gattung") - 1) + QStringLiteral(" Gattungen"));
    // All plants at first, whatever the category; the title says so.
    const auto rows = db.select(QStringLiteral("SELECT Familie FROM Pflanzen"));
    QStringList genera;
    genera.reserve(int(rows.size()));
    for (const auto &row : rows)
        genera << row.front().toString();
    showBars(Chart2, genusCounts(genera), kVisibleGenera);
    Chart2->chart()->setTitle(QStringLiteral("Alle Kategorien"));
}

void StatistikPage::categoryChosen()
{
    Grafik2zeigen();
    showLabels();
}

void StatistikPage::Grafik2zeigen()
{
    const QString category = currentCategory();
    // " Alle" as the chosen category means every plant is counted.
    const bool all = category.isEmpty() || category == QLatin1String(" Alle");
    const QString wanted = RowFilter::folded(category);
    const QString allGenera = RowFilter::folded(QStringLiteral(" Alle"));
    const auto rows = ctx.tables.db.select(QStringLiteral("SELECT Kategorie, Familie FROM Pflanzen"));
    QStringList genera;
    for (const auto &row : rows)
        if (all || RowFilter::folded(row[0]) == wanted || RowFilter::folded(row[1]) == allGenera)
            genera << row[1].toString();
    showBars(Chart2, genusCounts(genera), kVisibleGenera);
    Chart2->chart()->setTitle(all ? QStringLiteral("Alle Kategorien") : QStringLiteral("Gattungen in der Kategorie: ") + category);
}

// Replaces the set's values and the axis labels in the order given. highest starts at 1, so an
// empty or all-zero chart still gets the range 0 to 2.
void StatistikPage::showBars(QChartView *view, const std::vector<ChartBar> &bars, int visible)
{
    QHorizontalBarSeries *series = seriesOf(view);
    QBarSet *set = series->barSets().first();
    set->remove(0, set->count());
    QStringList labels;
    QList<qreal> values;
    int highest = 1;
    for (const ChartBar &bar : bars) {
        labels << bar.label;
        values << bar.value;
        highest = std::max(highest, bar.value);
    }
    set->append(values);
    auto *axis = static_cast<QBarCategoryAxis *>(view->chart()->axes(Qt::Vertical).first());
    axis->clear();
    axis->append(labels);
    // Whole numbers on the value axis, about five steps.
    auto *valueAxis = static_cast<QValueAxis *>(view->chart()->axes(Qt::Horizontal).first());
    // Step sequence 1, 2, 5, 10, 20, 50: for highest 37 the loop yields 2, 5, 10 and stops because
    // 37 / 10 = 3, giving a range of 0 to 40.
    int step = 1;
    for (int i = 0; highest / step > 5; ++i)
        step = (i % 3 == 1 ? step * 5 / 2 : step * 2); // 1, 2, 5, 10, 20, 50 ...
    valueAxis->setTickType(QValueAxis::TicksDynamic);
    valueAxis->setTickAnchor(0);
    valueAxis->setTickInterval(step);
    // One step always lies above the highest bar: highest 40 with step 10 gives 0 to 50.
    valueAxis->setRange(0, (highest / step + 1) * step);
    if (view == Chart2) {
        // Bars as thin with few genera as with thirteen.
        series->setBarWidth(0.5 * std::min<qsizetype>(labels.size(), visible) / visible);
        // Signals stay blocked while range and value are reset, so scrollGenera runs just once,
        // from the explicit call below. With 20 genera the range is 0 to 7 and the bar is shown;
        // with 13 or fewer it is hidden.
        GenusScroll->blockSignals(true);
        GenusScroll->setRange(0, std::max(0, int(labels.size()) - visible));
        GenusScroll->setPageStep(visible);
        GenusScroll->setValue(0);
        GenusScroll->setVisible(labels.size() > visible);
        GenusScroll->blockSignals(false);
        scrollGenera(0);
    }
}

// Thirteen bar places at a time, as a window over the genera.
void StatistikPage::scrollGenera(int first)
{
    auto *axis = static_cast<QBarCategoryAxis *>(Chart2->chart()->axes(Qt::Vertical).first());
    const QStringList labels = axis->categories();
    if (labels.isEmpty())
        return;
    // With 20 labels and first 7, last is min(19, 19) = 19 and the axis shows labels 7 to 19;
    // min(first, last) keeps a too-large first on the final label.
    const int last = std::min(int(labels.size()) - 1, first + kVisibleGenera - 1);
    axis->setRange(labels.at(std::min(first, last)), labels.at(last));
}

bool StatistikPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Chart2 && event->type() == QEvent::Wheel) {
        // One wheel notch (120) moves one genus; deltas under 120 give 0 by integer division. The
        // scroll bar clamps the value to its range.
        const int steps = static_cast<QWheelEvent *>(event)->angleDelta().y() / 120;
        GenusScroll->setValue(GenusScroll->value() + steps);
        // Consuming the event keeps the chart view from handling the wheel itself.
        return true;
    }
    if (watched == Chart2 && event->type() == QEvent::Enter)
        Chart2->setFocus();
    return Page::eventFilter(watched, event);
}

void StatistikPage::applyColours(ColourMoment moment)
{
    // Other moments are ignored here, and TabSheet8Show paints the group boxes itself.
    if (moment == ColourMoment::Activation)
        Page::applyColours(moment);
}

} // namespace vindel
