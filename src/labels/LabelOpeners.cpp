/*
 * Opens the label designer over the given widget when the context supplies it.
 */
#include "labels/LabelOpeners.h"

#include "labels/TEtikettgestaltung.h"

namespace vindel {

void LabelOpeners::designLabels(QWidget *opener)
{
    if (auto *designer = ctx.window<TEtikettgestaltung>())
        designer->showOver(opener);
}

} // namespace vindel
