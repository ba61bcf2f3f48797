/*
 * Implements ReportOperations by fetching the report or choice window from the context and handing
 * the call to it; when ctx.window gives null, the call does nothing.
 */
#include "reports/ReportOpeners.h"

#include "app/Tag.h"
#include "reports/TDruckauswahl.h"
#include "reports/TRep_Historie.h"
#include "reports/TRep_druckansicht.h"
#include "reports/TSortieren.h"

namespace vindel {

void ReportOpeners::previewPlantSheet()
{
    if (auto *sheet = ctx.window<TRep_druckansicht>()) {
        sheet->tag = Tag::kSet; // the main window stays on the page it was opened from
        sheet->preview();
    }
}

void ReportOpeners::chooseDataSheets(QWidget *opener)
{
    if (auto *choice = ctx.window<TDruckauswahl>())
        choice->showOver(opener);
}

void ReportOpeners::choosePrintOrder(PrintSource source, QWidget *opener)
{
    if (auto *choice = ctx.window<TSortieren>())
        choice->openFor(source, opener);
}

void ReportOpeners::previewDiary(const DiarySelection &entries)
{
    if (auto *diary = ctx.window<TRep_Historie>()) {
        // The entries are set before preview, so the build that preview starts prints them.
        diary->setEntries(entries);
        diary->preview();
    }
}

} // namespace vindel
