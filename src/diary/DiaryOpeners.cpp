#include "diary/DiaryOpeners.h"

#include "diary/TAktionen.h"

namespace vindel {

void DiaryOpeners::enterAction(QWidget *opener)
{
    if (auto *actions = ctx.window<TAktionen>())
        actions->showOver(opener);
}

} // namespace vindel
