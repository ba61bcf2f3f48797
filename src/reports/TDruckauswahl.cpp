/*
 * A modal choice between four ways to print data sheets: the current plant's sheet with or without
 * its diary, or one sheet for every plant the catalogue lists, again with or without the diary.
 * The constructor puts all four radio buttons in one exclusive group, checks the first and wires
 * Start and Abbruch. The close box runs the same handler as Abbruch. On Start, a single-sheet
 * choice closes the dialog before its preview opens. A run over all plants previews every sheet
 * first and closes afterwards. After a run, each sheet window is set back to the current plant
 * with row -1.
 */
#include "reports/TDruckauswahl.h"

#include "app/DesignLayout.h"
#include "app/Make.h"
#include "reports/TRep_DatenblattmitTagebuch.h"
#include "reports/TRep_Druckalle.h"
#include "reports/TRep_druckansicht.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <vector>

namespace vindel {

TDruckauswahl::TDruckauswahl(AppContext &context)
    : AppWindow(context, QStringLiteral("TDruckauswahl"), QStringLiteral("Druckauswahl"), {440, 300})
{
    followWindowColour();
    setCloseBoxHandler([this] { BitBtn2Click(); });
    // CustomizeWindowHint replaces the default window decorations, so only the title-bar hint
    // given here is requested.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *layout = new DesignLayout(designArea(), {440, 300});
    QLabel *heading = make::label("Label1", QStringLiteral("Auswahl für Datenblatt Darstellung"));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(14);
    heading->setFont(bold);
    layout->place(heading, {16, 10, 410, 28});
    auto group = [&](const char *name, const QString &text, int y) {
        QLabel *l = make::label(name, text);
        l->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
        layout->place(l, {16, y, 400, 20});
    };
    // One group spans both headings, so exactly one of the four choices holds at a time. Checking
    // RadioButton1 below means Start never finds none checked.
    m_choices = new QButtonGroup(this);
    auto choice = [&](const char *name, const QString &text, int y) {
        auto *b = new QRadioButton(text);
        b->setObjectName(QLatin1String(name));
        m_choices->addButton(b);
        layout->place(b, {36, y, 380, 22});
        return b;
    };
    group("Label2", QStringLiteral("Einzelne Datenblätter :"), 50);
    RadioButton1 = choice("RadioButton1", QStringLiteral("Datenblatt der aktuellen Pflanze"), 74);
    RadioButton2 = choice("RadioButton2", QStringLiteral("Datenblatt der aktuellen Pflanze mit Tagebuch"), 98);
    group("Label3", QStringLiteral("Alle Datenblätter entsprechend der Auswahl:"), 134);
    RadioButton3 = choice("RadioButton3", QStringLiteral("Datenblätter"), 158);
    RadioButton4 = choice("RadioButton4", QStringLiteral("Datenblätter mit Tagebuch"), 182);
    RadioButton1->setChecked(true);
    BitBtn1 = make::button("BitBtn1", QStringLiteral("  Start"));
    layout->place(BitBtn1, {100, 240, 110, 32});
    setDefaultButton(BitBtn1);
    BitBtn2 = make::button("BitBtn2", QStringLiteral("Abbruch"));
    layout->place(BitBtn2, {230, 240, 110, 32});
    connect(BitBtn1, &QPushButton::clicked, this, handler(&TDruckauswahl::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, handler(&TDruckauswahl::BitBtn2Click));
}

void TDruckauswahl::FormCreate() { applyFormColor(); }

void TDruckauswahl::showEvent(QShowEvent *event)
{
    AppWindow::showEvent(event);
    FormCreate();
}

void TDruckauswahl::BitBtn2Click() { closeAndReturn(); }

void TDruckauswahl::BitBtn1Click()
{
    if (RadioButton1->isChecked() || RadioButton2->isChecked()) {
        // The dialog closes first. The buttons keep their checked state, so the checks below still
        // read the choice.
        closeAndReturn();
        if (RadioButton1->isChecked()) {
            if (auto *sheet = ctx.window<TRep_druckansicht>())
                sheet->preview();
        } else if (auto *sheet = ctx.window<TRep_DatenblattmitTagebuch>()) {
            // Row -1 makes the diary sheet print the catalogue's current plant instead of a row
            // left over from an earlier run.
            sheet->setPlantRow(-1);
            sheet->preview();
        }
        return;
    }
    // The main window stays disabled and this window open while the run lasts.
    categoryRun(RadioButton4->isChecked());
    // The dialog closes only after the last preview of the run has returned.
    closeAndReturn();
}

// One sheet per plant the catalogue shows, in the order the plants were entered; the catalogue's
// cursor, filter and order stay as they are.
void TDruckauswahl::categoryRun(bool withDiary)
{
    Table &plants = ctx.tables.Tab_Pflanzen_test;
    // The table is opened before its row count and values are read.
    plants.open();
    const int id = plants.columnIndex(QStringLiteral("ID"));
    std::vector<std::pair<qint64, int>> rows; // ID, view row
    for (int row = 0; row < plants.recordCount(); ++row)
        rows.emplace_back(plants.valueAt(row, id).toLongLong(), row);
    // Pairs sort by ID and then by view row. For example, IDs 7, 3, 9 in rows 0, 1, 2 print rows
    // 1, 0, 2.
    std::stable_sort(rows.begin(), rows.end());
    auto *sheet = ctx.window<TRep_Druckalle>();
    // If the diary window is missing, a run with diary falls through to the plain sheet. If
    // neither window exists, nothing prints.
    auto *diarySheet = ctx.window<TRep_DatenblattmitTagebuch>();
    // The previews are modal: the list cannot change while the run goes through it.
    for (const auto &[plantId, row] : rows) {
        if (withDiary && diarySheet) {
            diarySheet->setPlantRow(row);
            diarySheet->preview();
        } else if (sheet) {
            sheet->setPlantRow(row);
            // Pictures are refilled for every row because each plant has its own photos.
            sheet->fillPictures();
            sheet->preview();
        }
    }
    // Both windows are reset to the current plant so later single prints are not tied to the last
    // row of the run.
    if (sheet)
        sheet->setPlantRow(-1);
    if (diarySheet)
        diarySheet->setPlantRow(-1);
}

} // namespace vindel
