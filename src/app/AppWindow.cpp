#include "app/AppWindow.h"

#include "app/Colours.h"
#include "app/DesignLayout.h"
#include "app/FrameOperations.h"
#include "app/HelpWindow.h"
#include "app/UnsavedInput.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>

namespace vindel {

AppWindow::AppWindow(AppContext &context, const QString &className, const QString &caption, QSize designSize)
    : QWidget(nullptr), ctx(context)
{
    setObjectName(className);
    setWindowTitle(caption);
    if (designSize.isValid())
        resize(DesignScale::current().apply(designSize));
    applyFormColor();
    ctx.addWindow(this);
    // F1: the handbook at this window's topic; Ctrl+S: store what was typed here.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] {
        if (auto *handbook = ctx.window<HelpWindow>())
            handbook->showTopic(helpTopic(), this);
    });
    auto *save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, [this] {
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
    centreOnMainWindow();
    fitIntoScreen();
    show();
    raise();
    activateWindow();
    // The keyboard starts in the window's first field unless the window chose one itself.
    QWidget *focus = focusWidget();
    if (!focus || !isAncestorOf(focus) || !focus->isVisible()) {
        for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && isAncestorOf(w)) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
    }
}

void AppWindow::closeAndReturn()
{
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
    if (m_closeBox && isVisible()) {
        event->ignore();
        ctx.run(m_closeBox);
        return;
    }
    QWidget::closeEvent(event);
    if (event->isAccepted() && m_opener)
        closeAndReturn();
}

void AppWindow::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && m_defaultButton
        && m_defaultButton->isVisible() && m_defaultButton->isEnabled()) {
        event->accept();
        m_defaultButton->click();
        return;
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
    if (width() > room.width() || height() > room.height())
        resize(size().boundedTo(room).expandedTo(minimumSizeHint().boundedTo(room)));
    const int x = std::clamp(pos().x(), free.left(), std::max(free.left(), free.right() + 1 - width()));
    const int y = std::clamp(pos().y(), free.top(), std::max(free.top(), free.bottom() + 1 - height() - 32));
    move(x, y);
}

void AppWindow::applyFormColor() { setBackground(this, ctx.state.FormColor); }

void AppWindow::followWindowColour()
{
    connect(&ctx.events, &ContextEvents::windowColourChanged, this, [this] { applyFormColor(); });
}

void AppWindow::centreOnMainWindow()
{
    QWidget *main = ctx.frame ? ctx.frame->mainWindow() : nullptr;
    if (main && main != this)
        move(main->geometry().center() - QPoint(width() / 2, height() / 2));
}

// A report window's caption is its name without the class prefix.
ReportWindow::ReportWindow(AppContext &context, const QString &className)
    : AppWindow(context, className, className.mid(1))
{
}

} // namespace vindel
