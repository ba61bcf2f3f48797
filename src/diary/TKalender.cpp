/*
 * Shows one year of the current plant's diary as a calendar, beside a legend of the actions and a
 * list of the diary rows. Each showing of the window, or each change of the year, runs build: it
 * reads the current plant, filters the diary to that plant's entries of the year that name an
 * action, then fills the legend from the action table and paints the days from the filtered diary
 * and from the care plans. The legend also changes an action's colour, which is written back to
 * the action table before both grids are refilled.
 */
#include "diary/TKalender.h"

#include "app/Colours.h"
#include "app/DataGrid.h"
#include "app/DesignLayout.h"
#include "app/Make.h"
#include "data/CarePlans.h"
#include "data/ShortDate.h"
#include "diary/CalendarGrid.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace vindel {

namespace {

// A label whose font is the default made bold, for the plant's values next to their plain
// captions.
QLabel *valueLabel(const char *name)
{
    QLabel *l = make::label(name);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    return l;
}

} // namespace

// Builds the fixed 900×660 design layout; nothing is read from the database here, so the window
// can be created before any table is opened.
TKalender::TKalender(AppContext &context)
    : AppWindow(context, QStringLiteral("TKalender"), QStringLiteral("Kalender"), {900, 660})
{
    followWindowColour();
    // The close box takes the same path as "Schliessen", so the diary page is restored however the
    // window is left.
    setCloseBoxHandler([this] { BitBtn1Click(); });
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *layout = new DesignLayout(designArea(), {900, 660});

    QLabel *heading = make::label("CalendarHeading", QStringLiteral("Kalender der Tagebucheintragungen"));
    QFont headingFont(QStringLiteral("Verdana"));
    headingFont.setPixelSize(22);
    headingFont.setBold(true);
    headingFont.setItalic(true);
    heading->setFont(headingFont);
    layout->place(heading, {16, 8, 600, 32});

    m_plantBlock = new QWidget;
    m_plantBlock->setObjectName(QStringLiteral("PlantBlock"));
    auto *block = new DesignLayout(m_plantBlock, {560, 56});
    block->place(new QLabel(QStringLiteral("Nr.:")), {8, 4, 40, 20});
    PlantNumber = valueLabel("PlantNumber");
    block->place(PlantNumber, {60, 4, 100, 20});
    block->place(new QLabel(QStringLiteral("Name:")), {170, 4, 50, 20});
    PlantName = valueLabel("PlantName");
    block->place(PlantName, {224, 4, 330, 20});
    block->place(new QLabel(QStringLiteral("Gattung:")), {8, 30, 50, 20});
    PlantGenus = valueLabel("PlantGenus");
    block->place(PlantGenus, {60, 30, 490, 20});
    layout->place(m_plantBlock, {16, 44, 560, 56});

    layout->place(new QLabel(QStringLiteral("Jahr:")), {600, 60, 40, 24});
    SpinEdit1 = new QSpinBox;
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    // The year is held to 2010…2050; FormShow and showYear clamp into the same range before
    // setting it.
    SpinEdit1->setRange(kFirstYear, kLastYear);
    SpinEdit1->setToolTip(QStringLiteral("Jahr auswählen"));
    layout->place(SpinEdit1, {644, 58, 80, 26});

    StringGrid1 = new CalendarGrid;
    layout->place(StringGrid1, {16, 110, StringGrid1->sizeHint().width(), StringGrid1->sizeHint().height()});

    layout->place(make::label("Label2", QStringLiteral("Meine angelegten Aktivitäten:")), {16, 388, 300, 20});
    StringGrid2 = new ActionLegend;
    layout->place(StringGrid2, {16, 410, StringGrid2->sizeHint().width(), StringGrid2->sizeHint().height()});

    layout->place(make::label("Label3", QStringLiteral("Aktivitäten:")), {420, 388, 200, 20});
    DBGrid1 = new DataGrid(QStringLiteral("DBGrid1"));
    layout->place(DBGrid1, {420, 410, 320, 182});

    BitBtn1 = make::button("BitBtn1", QStringLiteral("Schliessen"));
    layout->place(BitBtn1, {760, 610, 120, 32});
    setDefaultButton(BitBtn1);

    // Every year change rebuilds through SpinEdit1Change, including the one FormShow makes.
    connect(SpinEdit1, &QSpinBox::valueChanged, this, handler(&TKalender::SpinEdit1Change));
    // Grid clicks are wrapped in ctx.run like the other handlers, with the clicked row and column
    // captured by value.
    connect(StringGrid1, &CalendarGrid::cellClicked, this,
            [this](int row, int column) { ctx.run([=, this] { StringGrid1SelectCell(row, column); }); });
    connect(StringGrid2, &ActionLegend::rowClicked, this,
            [this](int row) { ctx.run([=, this] { StringGrid2SelectCell(row); }); });
    connect(BitBtn1, &QPushButton::clicked, this, handler(&TKalender::BitBtn1Click));
}

// The plant number is joined in unquoted and the year quoted; for plant 17 and year 2024 the
// result is " ( (PflanzenID LIKE 17)  AND  (Aktion <> '')  AND  (Jahr LIKE '2024') ) ". Entries
// with an empty action are left out.
QString TKalender::diaryFilter(const QString &plantNumber, int year)
{
    return QStringLiteral(" ( (PflanzenID LIKE ") + plantNumber + QStringLiteral(")  AND  (Aktion <> '')  AND  (Jahr LIKE '")
           + QString::number(year) + QStringLiteral("') ) ");
}

void TKalender::showEvent(QShowEvent *event)
{
    // The base class runs first, so isVisible is already true when FormShow changes the year and
    // SpinEdit1Change builds.
    AppWindow::showEvent(event);
    ctx.run([this] { FormShow(); });
}

void TKalender::FormShow()
{
    applyFormColor();
    setBackground(m_plantBlock, ctx.state.GroupBoxColor);
    // The list is bound when first needed, so that the diary is not read for it at start-up.
    if (!m_listBound) {
        DBGrid1->bind(ctx.tables.Tab_Historie, {{QStringLiteral("Datum"), {}, 105, Qt::AlignCenter},
                                               {QStringLiteral("Aktion"), {}, 187}});
        m_listBound = true;
    }
    // Today's year, clamped: with today in 2060 the spin box shows 2050.
    const int year = std::clamp(ctx.prompter.today().year(), kFirstYear, kLastYear);
    // QSpinBox emits valueChanged only when the value differs, so an unchanged year has to build
    // directly or the calendar would keep its old contents.
    if (SpinEdit1->value() == year)
        build();
    else
        SpinEdit1->setValue(year); // builds through its change
}

void TKalender::showYear(int year) { SpinEdit1->setValue(std::clamp(year, kFirstYear, kLastYear)); }

void TKalender::SpinEdit1Change()
{
    // Skips the build while the window is hidden, such as when showYear runs before the window is
    // shown.
    if (isVisible())
        build();
}

// The plant table's current record decides which plant is shown; its number goes into the diary
// filter.
void TKalender::build()
{
    DataTables &t = ctx.tables;
    Table &plants = t.Tab_Pflanzen_test;
    plants.open();
    PlantNumber->setText(plants.text(QStringLiteral("Nr")));
    PlantName->setText(plants.text(QStringLiteral("Namen")));
    PlantGenus->setText(plants.text(QStringLiteral("Familie")));

    Table &diary = t.Tab_Historie;
    diary.open();
    // The filter is switched off before it is replaced and on again afterwards, so the new text
    // applies.
    diary.setFiltered(false);
    diary.setFilter(diaryFilter(QString::number(plants.integer(QStringLiteral("Nr"))), SpinEdit1->value()));
    diary.setFiltered(true);
    // fillLegend comes first because fillDays reads the legend's rows for the known action numbers
    // and their colours.
    fillLegend();
    fillDays();
}

void TKalender::fillLegend()
{
    // Sorted by action number, so the legend lists the actions in number order.
    Table &actions = ctx.tables.Tab_Aktion;
    actions.open();
    actions.setIndexFieldNames(QStringLiteral("Kenner"));
    std::vector<ActionLegend::Row> rows;
    QHash<QString, QColor> colours;
    const int number = actions.columnIndex(QStringLiteral("Kenner")), name = actions.columnIndex(QStringLiteral("Bezeichnung")),
              remark = actions.columnIndex(QStringLiteral("Bemerkung")), colour = actions.columnIndex(QStringLiteral("Farbe"));
    // Reads every action row by index; with two rows of the same number, the later row's colour is
    // the one in the map.
    for (int r = 0; r < actions.recordCount(); ++r) {
        ActionLegend::Row row{actions.valueAt(r, number).toString(), actions.valueAt(r, name).toString(),
                              actions.valueAt(r, remark).toString(), storedColour(actions.valueAt(r, colour).toString())};
        colours.insert(row.number, row.colour);
        rows.push_back(std::move(row));
    }
    // The loop reads by row index, and the table is then moved back to its first record.
    actions.first();
    StringGrid2->setRows(std::move(rows));
    StringGrid1->setActionColours(colours);
}

void TKalender::fillDays()
{
    const Table &diary = ctx.tables.Tab_Historie;
    const int date = diary.columnIndex(QStringLiteral("Datum")), number = diary.columnIndex(QStringLiteral("Aktionkenner"));
    std::vector<YearCalendar::Entry> entries;
    entries.reserve(size_t(diary.recordCount()));
    // One entry per filtered diary row: its date text and its action number, both as strings.
    for (int r = 0; r < diary.recordCount(); ++r)
        entries.push_back({diary.valueAt(r, date).toString(), diary.valueAt(r, number).toString()});
    QSet<QString> actionNumbers;
    for (const ActionLegend::Row &row : StringGrid2->rows())
        actionNumbers.insert(row.number);
    // The calendar gets the year, the entries and the set of action numbers the legend knows.
    StringGrid1->setCalendar(YearCalendar(SpinEdit1->value(), entries, actionNumbers));

    // The care the plans foresee in this year, outlined in the action's colour.
    QHash<QString, QColor> colours;
    for (const ActionLegend::Row &row : StringGrid2->rows())
        colours.insert(row.number, row.colour);
    QHash<QString, QColor> planned;
    const int plant = ctx.tables.Tab_Pflanzen_test.integer(QStringLiteral("Nr"));
    // Only the first planned action of a day keeps its colour, since later ones for the same
    // formatted date are skipped; an action missing from the legend is outlined in black.
    for (const care::PlannedDay &d : care::plannedForPlant(ctx.tables.db, plant, ctx.prompter.today(), SpinEdit1->value()))
        if (!planned.contains(ShortDate::format(d.day)))
            planned.insert(ShortDate::format(d.day), colours.value(d.action, Qt::black));
    StringGrid1->setPlannedDays(planned);
}

void TKalender::StringGrid1SelectCell(int row, int column)
{
    // The first ten characters of the cell text are taken as the date. Row 0, column 0 and cells
    // without text show nothing.
    const QString date = StringGrid1->calendar().cellText(row, column).left(10);
    if (row < 1 || column < 1 || date.isEmpty())
        return;
    Table &diary = ctx.tables.Tab_Historie;
    // Looks the date up in the filtered diary; the message shows only the row that locate lands
    // on, even when a day has several entries.
    if (!diary.locate(QStringLiteral("Datum"), date, LocateOption::None))
        return;
    const QString text = diary.text(QStringLiteral("Inhalt1"));
    // An entry without text is shown as "Keine Eintragung" after the action.
    ctx.prompter.information(QStringLiteral("Datum: ") + date + QLatin1Char('\n') + diary.text(QStringLiteral("Aktion"))
                             + (text.isEmpty() ? QStringLiteral(": Keine Eintragung") : QStringLiteral(":  ") + text));
}

void TKalender::StringGrid2SelectCell(int row)
{
    // Legend rows count from 1, so row 1 is rows()[0]; anything outside 1…size is ignored.
    if (row < 1 || row > int(StringGrid2->rows().size()))
        return;
    const ActionLegend::Row action = StringGrid2->rows()[size_t(row - 1)];
    if (!ctx.prompter.confirm(QStringLiteral(" Farbe für die Aktion \n") + action.name + QStringLiteral("\nändern?  ")))
        return;
    // Nothing changes unless the user confirms and then picks a colour.
    const std::optional<QColor> chosen = ctx.prompter.colour(action.colour);
    if (!chosen)
        return;
    Table &actions = ctx.tables.Tab_Aktion;
    if (!actions.locate(QStringLiteral("Kenner"), action.number, LocateOption::None))
        return;
    actions.edit();
    // The colour is stored as the number toWinColour makes of it; storedColour turns that text
    // back into a colour when the legend is filled.
    actions.setValue(QStringLiteral("Farbe"), QString::number(toWinColour(*chosen)));
    actions.post();
    // Both grids are refilled, so the legend and the painted days show the new colour at once.
    fillLegend();
    fillDays();
}

void TKalender::BitBtn1Click()
{
    tag = 1; // the main window shows the diary page again
    // The diary page is asked to stay shown after the window closes.
    closeAndReturn();
    // The diary page puts its own filter back on the diary.
    if (ctx.frame)
        ctx.frame->stayOnPage(QStringLiteral("TabSheet3"));
}

} // namespace vindel
