/*
 * Opens the action window or the due-care list over the calling widget, when the context provides
 * that window.
 */
#include "diary/DiaryOpeners.h"

#include "diary/DueCareWindow.h"
#include "diary/TAktionen.h"

namespace vindel {

void DiaryOpeners::enterAction(QWidget *opener)
{
    if (auto *actions = ctx.window<TAktionen>())
        actions->showOver(opener);
}

void DiaryOpeners::showDueCare(QWidget *opener)
{
    if (auto *due = ctx.window<DueCareWindow>())
        due->showOver(opener);
}

} // namespace vindel
