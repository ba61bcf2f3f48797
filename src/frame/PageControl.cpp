#include "frame/PageControl.h"

#include <QEvent>
#include <QFontInfo>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace vindel {

PageControl::PageControl(QWidget *parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("PageControl1"));
    tabBar()->setAttribute(Qt::WA_Hover);
}

// The captions are padded with blanks; at the usual desktop font sizes the eight tabs would not
// fit the window's design width, so the tab font gets narrower or smaller until they do.
void PageControl::fitTabs(int width)
{
    QFont font = tabBar()->font();
    const int desktopPixels = QFontInfo(font).pixelSize();
    font.setStretch(QFont::SemiCondensed);
    for (int pixels = desktopPixels; pixels >= desktopPixels * 3 / 4; --pixels) {
        font.setPixelSize(pixels);
        tabBar()->setFont(font);
        if (tabBar()->sizeHint().width() <= width)
            return;
    }
}

// A label or field on a page that changes its text asks every layout up to the window to
// recompute, and a tab widget answers that by repainting itself whole, frame and tabs, at
// every keystroke in the search box. The pages get their size from the window, not from what
// they hold, so only a change of the tabs needs laying out again.
bool PageControl::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest) {
        const QSize hint = tabBar()->sizeHint();
        if (hint == m_tabBarHint)
            return true;
        m_tabBarHint = hint;
    }
    return QTabWidget::event(event);
}

QRect PageControl::pageRectFor(QSize size) const
{
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    option.rect = QRect(QPoint(0, 0), size);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this);
}

} // namespace vindel
