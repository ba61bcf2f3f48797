/*
 * Gives the program's windows their shared behaviour. Each window registers with the context for
 * lookups, gets F1 and Ctrl+S shortcuts, and follows the dialog convention of disabling its opener
 * while it is shown. showOver places, fits and focuses the window. The close box, Enter and Escape
 * go through the close-box handler and the default button. designArea wraps the window's content
 * in a scroll area when it is first asked for.
 */
#include "app/AppWindow.h"

#include "app/Colours.h"
#include "app/DesignLayout.h"
#include "app/FrameOperations.h"
#include "app/HelpWindow.h"
#include "app/UnsavedInput.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace vindel {

namespace {
// Asks its scroll area for no less room than its design.
class DesignArea : public QWidget {
public:
    QSize minimumSizeHint() const override { return layout() ? layout()->sizeHint() : QWidget::minimumSizeHint(); }
};
} // namespace

AppWindow::AppWindow(AppContext &context, const QString &className, const QString &caption, QSize designSize)
    : QWidget(nullptr), ctx(context)
{
    setObjectName(className);
    setWindowTitle(caption);
    // The default size is invalid and leaves the size to Qt; a design size is enlarged by the
    // font's factors, e.g. 400×300 at x 1.25 and y 1 becomes 500×300.
    if (designSize.isValid())
        resize(DesignScale::current().apply(designSize));
    applyFormColor();
    // Registered so ctx.window() lookups find it; the destructor takes it out again.
    ctx.addWindow(this);
    // F1: the handbook at this window's topic; Ctrl+S: store what was typed here.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] {
        if (auto *handbook = ctx.window<HelpWindow>())
            handbook->showTopic(helpTopic(), this);
    });
    auto *save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, [this] {
        // Inside ctx.run, a database error while storing ends in the error box.
        ctx.run([this] {
            if (UnsavedInput *input = unsavedInput(); input && input->hasUnsavedInput())
                input->saveInput();
        });
    });
}

AppWindow::~AppWindow() { ctx.removeWindow(this); }

void AppWindow::showOver(QWidget *opener)
{
    m_opener = opener;
    if (opener)
        opener->setEnabled(false);
    // Centring comes before fitting, so fitIntoScreen pulls a centred window back onto the free
    // area.
    centreOnMainWindow();
    fitIntoScreen();
    show();
    raise();
    activateWindow();
    // The keyboard starts in the window's first field unless the window chose one itself; in a
    // window without fields on its default button, so that Enter there is never another button.
    QWidget *focus = focusWidget();
    if (!focus || !isAncestorOf(focus) || !focus->isVisible()) {
        const auto isButton = [](QWidget *w) { return qobject_cast<QPushButton *>(w) || qobject_cast<QToolButton *>(w); };
        QWidget *first = nullptr;
        // Walks the focus chain once round from this window: the first tab-focusable field wins at
        // once, while the first such button only stands in until a field turns up.
        for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && isAncestorOf(w)) {
                if (!isButton(w)) {
                    first = w;
                    break;
                }
                if (!first)
                    first = w;
            }
        // The default button replaces a button that was found, or fills in when nothing was; a
        // field that was found keeps the focus. Example: Close first in the chain with OK as
        // default starts on OK.
        if (m_defaultButton && m_defaultButton->isVisible() && m_defaultButton->isEnabled()
            && (!first || isButton(first)))
            first = m_defaultButton;
        if (first)
            first->setFocus(Qt::TabFocusReason);
    }
}

void AppWindow::closeAndReturn()
{
    // Cleared before hiding, so opener() reports nothing afterwards and a second call enables
    // nothing.
    QPointer<QWidget> opener = m_opener;
    m_opener = nullptr;
    if (opener)
        opener->setEnabled(true);
    hide();
    if (opener)
        opener->activateWindow();
}

void AppWindow::closeEvent(QCloseEvent *event)
{
    // With a handler set, the close is refused and the handler decides; a window already hidden
    // closes normally.
    if (m_closeBox && isVisible()) {
        event->ignore();
        ctx.run(m_closeBox);
        return;
    }
    QWidget::closeEvent(event);
    // Only an accepted close returns to the opener; a refused one leaves the opener disabled.
    if (event->isAccepted() && m_opener)
        closeAndReturn();
}

void AppWindow::keyPressEvent(QKeyEvent *event)
{
    // The keypad flag is masked out, so the number block's Enter counts; Shift+Enter and
    // Ctrl+Enter do not.
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
                       && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter) {
        // As in a dialog: Enter on a button presses that button, elsewhere the default one.
        auto *focused = qobject_cast<QPushButton *>(focusWidget());
        // A focused push button inside this window wins over the default one; with neither usable,
        // Enter goes to the base handler.
        QPushButton *button = focused && isAncestorOf(focused) ? focused : m_defaultButton.data();
        if (button && button->isVisible() && button->isEnabled()) {
            event->accept();
            button->click();
            return;
        }
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (!escapeTaken())
            close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AppWindow::setDefaultButton(QPushButton *button)
{
    // The old button loses its default drawing, so only one button shows as default.
    if (m_defaultButton)
        m_defaultButton->setDefault(false);
    m_defaultButton = button;
    if (button)
        button->setDefault(true);
}

void AppWindow::fitIntoScreen()
{
    const QScreen *onScreen = m_opener ? m_opener->screen() : screen();
    if (!onScreen)
        return;
    const QRect free = onScreen->availableGeometry();
    // Room for the title bar the desktop adds above the window.
    const QSize room = free.size() - QSize(0, 32);
    // Shrunk only when too large, and never below the minimum size hint unless that hint also
    // exceeds the room.
    if (width() > room.width() || height() > room.height())
        resize(size().boundedTo(room).expandedTo(minimumSizeHint().boundedTo(room)));
    // Keeps the right edge inside; when the window is wider than the area, max pins it to the left
    // edge. Example: free area 0–1919, width 800, x 1500 becomes 1120.
    const int x = std::clamp(pos().x(), free.left(), std::max(free.left(), free.right() + 1 - width()));
    // Vertically the same, with the 32 title-bar pixels also kept free.
    const int y = std::clamp(pos().y(), free.top(), std::max(free.top(), free.bottom() + 1 - height() - 32));
    move(x, y);
}

void AppWindow::applyFormColor() { setBackground(this, ctx.state.FormColor); }

QWidget *AppWindow::designArea()
{
    // Built on the first call only; the layout it puts on the window holds just the scroll area.
    if (!m_designArea) {
        auto *scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("ScrollArea"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setFocusPolicy(Qt::NoFocus);
        scroll->viewport()->setAutoFillBackground(false); // the window's colour shows through
        // DesignArea keeps the scroll area from squeezing the design, so scroll bars appear
        // instead.
        m_designArea = new DesignArea;
        m_designArea->setObjectName(QStringLiteral("DesignArea"));
        scroll->setWidget(m_designArea);
        auto *frame = new QVBoxLayout(this);
        frame->setContentsMargins(0, 0, 0, 0);
        frame->addWidget(scroll);
    }
    return m_designArea;
}

void AppWindow::followWindowColour()
{
    connect(&ctx.events, &ContextEvents::windowColourChanged, this, [this] { applyFormColor(); });
}

void AppWindow::centreOnMainWindow()
{
    QWidget *main = ctx.frame ? ctx.frame->mainWindow() : nullptr;
    // Skipped without a frame and for the main window itself. Example: with the main window
    // centred at (960, 540), a 400×300 window moves to (760, 390).
    if (main && main != this)
        move(main->geometry().center() - QPoint(width() / 2, height() / 2));
}

// A report window's caption is its name without the class prefix.
ReportWindow::ReportWindow(AppContext &context, const QString &className)
    : AppWindow(context, className, className.mid(1))
{
}

} // namespace vindel
