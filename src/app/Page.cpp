/*
 * Names the page, gives it a design layout of kDesignSize, and repaints it with the Start moment
 * whenever the context reports a colour change.
 */
#include "app/Page.h"

#include "app/Colours.h"

namespace vindel {

Page::Page(AppContext &context, const QString &pageName, const QString &caption)
    : QWidget(nullptr), ctx(context), m_caption(caption), m_design(new DesignLayout(this, kDesignSize))
{
    setObjectName(pageName);
    connect(&ctx.events, &ContextEvents::coloursChanged, this, [this] { applyColours(ColourMoment::Start); });
}

void Page::applyColours(ColourMoment) { setBackground(this, ctx.state.TabSheetColor); }

} // namespace vindel
