/*
 * Shows the current plant's diary as a grid and acts on its entries. The constructor places the
 * title labels, grid, filter and sort radio groups and buttons, and routes each signal through
 * ctx.run. Each showing (TabSheet3Show) reads the plant row, filters and sorts Tab_Historie by
 * plant number and the radio choices, and refills the grid, which then selects its first row. The
 * selection lives in ctx.state (SelectedGridRow, SelectedGridCol, CurrentDiaryId,
 * CurrentPhotoPath, FilterValue), which the edit, photo, delete and print actions read, so a
 * showing must come before them. Leaving the page moves the plant table back to CurrentPlantNr.
 */
#include "diary/TagebuchPage.h"

#include "app/Colours.h"
#include "app/CountText.h"
#include "app/LastChange.h"
#include "app/Make.h"
#include "app/RadioGroup.h"
#include "app/ScrollGuard.h"
#include "data/RowFilter.h"
#include "diary/CarePlanWindow.h"
#include "diary/DiaryGrid.h"
#include "diary/TKalender.h"
#include "diary/TTagebuchneu.h"
#include "photos/PhotoServices.h"
#include "photos/PhotoStore.h"
#include "photos/PhotoTimelineWindow.h"
#include "photos/TFotozeigen.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace vindel {

namespace {

// The page's name, passed to Page and used again as the key when storeEntryCount rewrites the tab
// caption.
const QString kDiaryPage = QStringLiteral("TabSheet3");

// Only a count of exactly 1 takes the singular; 0 gives "0 Einträge im Tagebuch gefunden!".
QString countText(int count)
{
    return QString::number(count)
           + (count == 1 ? QStringLiteral(" Eintrag im Tagebuch gefunden!") : QStringLiteral(" Einträge im Tagebuch gefunden!"));
}

} // namespace

TagebuchPage::TagebuchPage(AppContext &context) : Page(context, kDiaryPage, QStringLiteral("Tagebuch         "))
{
    DesignLayout *page = design();

    // The plant's name, centred across the page: a white copy 2 pixels left of the black one.
    QFont title(QStringLiteral("Verdana"));
    title.setPixelSize(43);
    title.setBold(true);
    title.setItalic(true);
    Label69 = make::label("Label69");
    Label69->setFont(title);
    Label69->setAlignment(Qt::AlignCenter);
    Label69->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    page->place(Label69, {8, 2, 992, 54}, AnchorLeft | AnchorTop | AnchorRight);
    Label68 = make::label("Label68");
    Label68->setFont(title);
    Label68->setAlignment(Qt::AlignCenter);
    Label68->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    page->place(Label68, {10, 2, 992, 54}, AnchorLeft | AnchorTop | AnchorRight);

    page->place(make::label("Label70", QStringLiteral("Nr.:")), {10, 58, 30, 20});
    DiaryNumber = make::label("DiaryNumber");
    QFont bold = DiaryNumber->font();
    bold.setBold(true);
    DiaryNumber->setFont(bold);
    page->place(DiaryNumber, {42, 58, 120, 20});

    // The grid is handed the photo loader of the app's photo services.
    StringGrid1 = new DiaryGrid(photoServices(ctx).loader());
    page->place(StringGrid1, {10, 82, 992, 496}, AnchorAll);

    // The item order must match EntryFilter (0 all, 1 actions, 2 observations), because
    // TabSheet3Show and BitBtn19Click cast itemIndex straight to EntryFilter.
    RadioGroup1 = new RadioGroup("RadioGroup1", QStringLiteral("Filter für Anzeige im Tagebuch"),
                                 {QStringLiteral("Alle Einträge"), QStringLiteral("Aktionen"), QStringLiteral("Beobachtungen")});
    page->place(RadioGroup1, {10, 586, 220, 96}, AnchorLeft | AnchorBottom);
    // Only index 1 sorts ascending; any other index sorts by date descending.
    RadioGroup2 = new RadioGroup("RadioGroup2", QStringLiteral("Sortierung"),
                                 {QStringLiteral("Datum absteigend"), QStringLiteral("Datum aufsteigend")});
    page->place(RadioGroup2, {240, 586, 180, 72}, AnchorLeft | AnchorBottom);

    BitBtn13 = make::button("BitBtn13", QStringLiteral("Neuer Eintrag"));
    page->place(BitBtn13, {440, 590, 150, 30}, AnchorLeft | AnchorBottom);
    BitBtn27 = make::button("BitBtn27", QStringLiteral("Bearbeiten"));
    page->place(BitBtn27, {600, 590, 150, 30}, AnchorLeft | AnchorBottom);
    BitBtn14 = make::button("BitBtn14", QStringLiteral("Eintrag löschen"));
    page->place(BitBtn14, {760, 590, 150, 30}, AnchorLeft | AnchorBottom);
    BitBtn19 = make::button("BitBtn19", QStringLiteral("Tagebuch drucken"));
    page->place(BitBtn19, {440, 628, 150, 30}, AnchorLeft | AnchorBottom);
    BitBtn31 = make::button("BitBtn31", QStringLiteral("Jahreskalender"));
    page->place(BitBtn31, {600, 628, 150, 30}, AnchorLeft | AnchorBottom);
    DiaryTimelineButton = make::button("DiaryTimelineButton", QStringLiteral("Zeitleiste"),
                                       QStringLiteral("Alle Fotos der Pflanze in der Reihenfolge der Aufnahme"));
    page->place(DiaryTimelineButton, {760, 628, 150, 30}, AnchorLeft | AnchorBottom);

    CarePlanButton = make::button("CarePlanButton", QStringLiteral("Pflegeplan"),
                                  QStringLiteral("Wie oft die Aktionen fällig sind"));
    page->place(CarePlanButton, {440, 666, 150, 30}, AnchorLeft | AnchorBottom);
    DueCareButton = make::button("DueCareButton", QStringLiteral("Fällige Pflege"),
                                 QStringLiteral("Was laut Pflegeplan zu tun ist"));
    page->place(DueCareButton, {600, 666, 150, 30}, AnchorLeft | AnchorBottom);

    DiaryCount = make::label("DiaryCount");
    DiaryCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    page->place(DiaryCount, {760, 670, 242, 22}, AnchorRight | AnchorBottom);

    // A change of filter or sort reruns the whole showing, so the plant row is read again and the
    // grid refilled.
    connect(RadioGroup1, &RadioGroup::itemClicked, this, handler(&TagebuchPage::TabSheet3Show));
    connect(RadioGroup2, &RadioGroup::itemClicked, this, handler(&TagebuchPage::TabSheet3Show));
    connect(BitBtn13, &QPushButton::clicked, this, handler(&TagebuchPage::BitBtn13Click));
    connect(BitBtn27, &QPushButton::clicked, this, handler(&TagebuchPage::BitBtn27Click));
    connect(BitBtn14, &QPushButton::clicked, this, handler(&TagebuchPage::BitBtn14Click));
    connect(BitBtn19, &QPushButton::clicked, this, handler(&TagebuchPage::BitBtn19Click));
    connect(BitBtn31, &QPushButton::clicked, this, handler(&TagebuchPage::BitBtn31Click));
    connect(DiaryTimelineButton, &QPushButton::clicked, this,
            [this] { ctx.run([this] { showPlantTimeline(ctx, window()); }); });
    connect(CarePlanButton, &QPushButton::clicked, this, [this] {
        ctx.run([this] {
            if (auto *plans = ctx.window<CarePlanWindow>())
                plans->showOver(window());
        });
    });
    connect(DueCareButton, &QPushButton::clicked, this, [this] { ctx.run([this] { ctx.diary->showDueCare(window()); }); });
    // A selection only records the cell in the shared state; a click records it first, so
    // StringGrid1Click reads the clicked row and column.
    connect(StringGrid1, &DiaryGrid::cellSelected, this,
            [this](int row, int column) { ctx.run([=, this] { StringGrid1SelectCell(row, column); }); });
    connect(StringGrid1, &DiaryGrid::cellClicked, this, [this](int row, int column) {
        ctx.run([=, this] {
            StringGrid1SelectCell(row, column);
            StringGrid1Click();
        });
    });
}

// An entry whose Aktionkenner is '0' counts as an observation and any other value as an action;
// AllEntries keeps only the plant clause. The plant number goes through filterQuoted before it is
// spliced into the expression.
QString TagebuchPage::filterExpression(EntryFilter filter, const QString &plantNumber)
{
    const QString plant = QStringLiteral("(PflanzenID = ") + filterQuoted(plantNumber) + QLatin1Char(')');
    switch (filter) {
    case ActionsOnly: return plant + QStringLiteral(" AND (Aktionkenner <> '0')");
    case ObservationsOnly: return plant + QStringLiteral(" AND (Aktionkenner = '0')");
    case AllEntries: break;
    }
    return plant;
}

void TagebuchPage::TabSheet3Show()
{
    DataTables &t = ctx.tables;
    SharedState &s = ctx.state;
    Table &plants = t.Tab_Pflanzen_test;
    plants.open();
    const QString name = plants.text(QStringLiteral("Namen"));
    Label68->setText(name);
    Label69->setText(name);
    DiaryNumber->setText(plants.text(QStringLiteral("Nr")));
    setBackground(this, s.TabSheetColor);
    StringGrid1->setBackgroundColour(fromWinColour(s.GroupBoxColor));

    Table &diary = t.Tab_Historie;
    diary.open();
    // Filtering goes off before the expression is replaced and on again after it, so the table is
    // filtered by the new expression only.
    diary.setFiltered(false);
    // The number passes through integer and back, so a plant Nr of 12 is stored as "12"; the photo
    // caption and the delete action's count reuse this value.
    s.FilterValue = QString::number(plants.integer(QStringLiteral("Nr")));
    // A negative index is raised to 0, so a group with nothing chosen shows all entries.
    const auto filter = EntryFilter(std::max(0, RadioGroup1->itemIndex()));
    s.FilterText = filterExpression(filter, s.FilterValue);
    diary.setFilter(s.FilterText);
    diary.setFiltered(true);
    // Only with no narrowing does the filtered count equal all of the plant's entries, so only
    // then is it written back.
    if (filter == AllEntries)
        storeEntryCount(diary.recordCount(), QStringLiteral(" ) "));
    diary.setSort(RadioGroup2->itemIndex() == 1 ? QStringLiteral("SortDatum ASC") : QStringLiteral("SortDatum DESC"));
    diary.first();
    // This count is of the rows the filter shows, not of all the plant's entries.
    DiaryCount->setText(countText(diary.recordCount()));
    fillGrid();
}

// The plant's Tagebuch column holds its number of diary entries, which the tab caption shows.
// It is written at once (only when it changed), not left pending for the next move.
void TagebuchPage::storeEntryCount(int count, const QString &captionEnd)
{
    Table &plants = ctx.tables.Tab_Pflanzen_test;
    const QString stored = QString::number(count);
    // The catalogue may be absent; then it is treated as not editing.
    const bool editing = ctx.catalogue && ctx.catalogue->editingPlant();
    // The column is left alone while the catalogue edits the plant, when the plant table is empty,
    // or when it already holds the count; the caption below is still updated.
    if (!plants.isEmpty() && !editing && plants.text(QStringLiteral("Tagebuch")) != stored) {
        plants.edit();
        plants.setValue(QStringLiteral("Tagebuch"), stored);
        plants.post();
    }
    // With count 3 and captionEnd " ) " the caption ends in "( 3 ) "; without a frame only the
    // column is written.
    if (ctx.frame)
        ctx.frame->setPageCaption(kDiaryPage, QStringLiteral("Tagbuch ( ") + stored + captionEnd);
}

void TagebuchPage::fillGrid()
{
    const Table &diary = ctx.tables.Tab_Historie;
    const PhotoStore store(ctx.state.PhotoDir);
    // Column indices are looked up once, before the loop, and rows are then read by index r
    // regardless of the table's current record.
    const int date = diary.columnIndex(QStringLiteral("Datum")), action = diary.columnIndex(QStringLiteral("Aktion")),
              text = diary.columnIndex(QStringLiteral("Inhalt1")), photo = diary.columnIndex(QStringLiteral("Bild")),
              id = diary.columnIndex(QStringLiteral("ID"));
    std::vector<DiaryGridRow> rows;
    rows.reserve(size_t(diary.recordCount()));
    for (int r = 0; r < diary.recordCount(); ++r) {
        DiaryGridRow row;
        row.date = diary.valueAt(r, date).toString();
        row.action = diary.valueAt(r, action).toString();
        row.text = diary.valueAt(r, text).toString();
        row.id = diary.valueAt(r, id).toString();
        // A name that is not a plain file of the photo folder is never opened.
        if (const std::optional<QString> path = store.resolve(diary.valueAt(r, photo).toString());
            path && QFileInfo(*path).isFile())
            row.photoPath = *path;
        // A photo name that resolves to nothing, or to a path that is not an existing file, leaves
        // photoPath empty.
        rows.push_back(std::move(row));
    }
    StringGrid1->setRows(std::move(rows));
    // Setting the rows replaces the grid's content, so the selection is reset to its first entry.
    selectFirstEntry();
}

// After filling, the first entry row is the selected one, so the entry window and "Eintrag
// löschen" never act on an entry of another plant chosen earlier.
void TagebuchPage::selectFirstEntry()
{
    SharedState &s = ctx.state;
    // Grid row 1 is the first entry; BitBtn14Click maps grid row r to record r - 1.
    s.SelectedGridRow = 1;
    s.SelectedGridCol = 0;
    s.CurrentDiaryId = StringGrid1->cellText(1, DiaryGrid::IdColumn);
}

void TagebuchPage::StringGrid1SelectCell(int gridRow, int column)
{
    SharedState &s = ctx.state;
    s.SelectedGridRow = gridRow;
    s.SelectedGridCol = column;
    s.CurrentDiaryId = StringGrid1->cellText(gridRow, DiaryGrid::IdColumn);
    // This is the text of whatever cell was selected, not only a photo path; StringGrid1Click
    // reads the photo column again.
    s.CurrentPhotoPath = StringGrid1->cellText(gridRow, column);
}

void TagebuchPage::StringGrid1Click()
{
    SharedState &s = ctx.state;
    // Clicks outside the photo column do nothing beyond the selection already stored.
    if (s.SelectedGridCol != DiaryGrid::PhotoColumn)
        return;
    const QString path = StringGrid1->cellText(s.SelectedGridRow, DiaryGrid::PhotoColumn);
    auto *viewer = ctx.window<TFotozeigen>();
    // An empty cell, a path that is no longer a file, or no viewer window ends the click without
    // changing the shared state.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !viewer)
        return;
    s.CurrentPhotoPath = path;
    s.PhotoCode = DiaryPhotoCode;
    const Table &plants = ctx.tables.Tab_Pflanzen_test;
    TFotozeigen::Showing showing;
    // For plant "12" named "Rose" the caption reads "Eigenes Foto im Tagebuch von Nr.: 12 Rose".
    showing.caption = QStringLiteral("Eigenes Foto im Tagebuch von Nr.: ") + s.FilterValue + QLatin1Char(' ')
                      + plants.text(QStringLiteral("Namen"));
    showing.path = path;
    showing.editMode = 8;
    viewer->open(showing, window());
}

void TagebuchPage::BitBtn13Click()
{
    if (auto *entry = ctx.window<TTagebuchneu>())
        entry->openFor(TTagebuchneu::NewMode, QStringLiteral("Neuer Tagebucheintrag"), window());
}

void TagebuchPage::BitBtn27Click()
{
    // With no rows there is no entry to edit, so the window is not opened.
    if (StringGrid1->rows().empty())
        return;
    // Cleared so the entry window does not receive a cell text left by StringGrid1SelectCell as a
    // photo path.
    ctx.state.CurrentPhotoPath.clear();
    if (auto *entry = ctx.window<TTagebuchneu>())
        entry->openFor(TTagebuchneu::EditMode, QStringLiteral("Tagebucheintrag bearbeiten"), window());
}

void TagebuchPage::BitBtn14Click()
{
    DataTables &t = ctx.tables;
    SharedState &s = ctx.state;
    Table &diary = t.Tab_Historie;
    diary.open();
    // The selected grid row must map to a record of the filtered table; an empty table or a row
    // outside 1 to recordCount does nothing.
    if (diary.isEmpty() || s.SelectedGridRow < 1 || s.SelectedGridRow > diary.recordCount())
        return;
    // The cursor moves before asking, so the row removed is the selected one in the current filter
    // and sort, e.g. grid row 3 is record 2.
    diary.moveTo(s.SelectedGridRow - 1);
    if (!ctx.prompter.confirm(QStringLiteral("Diesen Datensatz wirklich löschen?")))
        return;
    // The photo goes only once the row is gone, and only when nothing else names it.
    const QString photo = diary.text(QStringLiteral("Bild"));
    diary.remove();
    const PhotoStore store(s.PhotoDir);
    // The file is removed only when it lies in the photo folder and no row of the database names
    // it any more.
    if (store.contains(photo) && !PhotoStore::stillNamed(t.db, photo))
        store.remove(photo); // a file that stays does not undo the deletion
    stampLastChange(ctx);
    // The shown count is of the filtered rows left after removal.
    DiaryCount->setText(CountText::found(diary.recordCount()));
    // The plant's count is of all its entries, whichever of them the filter shows.
    storeEntryCount(diary.countEqual(QStringLiteral("PflanzenID"), s.FilterValue), QStringLiteral(" )     "));
    // Refilling also reselects the first entry, so the removed row's id does not stay selected.
    fillGrid();
}

// "Tagebuch drucken": the entries as the page shows them.
void TagebuchPage::BitBtn19Click()
{
    // Without a report service the button does nothing.
    if (!ctx.reports)
        return;
    DiarySelection entries;
    // The plant number comes from the plant row itself, not from FilterValue.
    entries.plantNumber = QString::number(ctx.tables.Tab_Pflanzen_test.integer(QStringLiteral("Nr")));
    // The same clamping and mapping as TabSheet3Show, so the print matches the grid; AllEntries
    // keeps the selection's default.
    switch (EntryFilter(std::max(0, RadioGroup1->itemIndex()))) {
    case ActionsOnly: entries.entries = DiarySelection::Entries::ActionsOnly; break;
    case ObservationsOnly: entries.entries = DiarySelection::Entries::ObservationsOnly; break;
    case AllEntries: break;
    }
    entries.oldestFirst = RadioGroup2->itemIndex() == 1;
    ctx.reports->previewDiary(entries);
}

void TagebuchPage::BitBtn31Click()
{
    if (auto *calendar = ctx.window<TKalender>())
        calendar->showOver(window());
}

void TagebuchPage::TabSheet3Exit()
{
    Table &plants = ctx.tables.Tab_Pflanzen_test;
    plants.open();
    // With the plant table past its end there is nothing to relocate.
    if (plants.eof())
        return;
    ScrollGuard guard(plants);
    // The plant table is moved to the row whose Nr equals CurrentPlantNr while a ScrollGuard is
    // held over it.
    plants.locate(QStringLiteral("Nr"), ctx.state.CurrentPlantNr);
}

void TagebuchPage::applyColours(ColourMoment moment)
{
    Page::applyColours(moment);
    // The radio groups take the tab colour only at the Start moment, after the base class has
    // applied its colours.
    if (moment == ColourMoment::Start)
        for (QWidget *group : {static_cast<QWidget *>(RadioGroup1), static_cast<QWidget *>(RadioGroup2)})
            setBackground(group, ctx.state.TabSheetColor);
}

} // namespace vindel
