#pragma once

#include "app/AppContext.h"

#include <QPointer>

#include <functional>
#include <QPushButton>
#include <QWidget>

namespace vindel {

class UnsavedInput;

// A window of the program: created once at start, shown and hidden as needed. Its object name is
// its class name. It takes the background colour FormColor when it is created.
class AppWindow : public QWidget {
    Q_OBJECT
public:
    AppWindow(AppContext &context, const QString &className, const QString &caption, QSize designSize = {});
    ~AppWindow() override;

    AppContext &context() const { return ctx; }

    // Mode and origin flag that other windows set before opening this one.
    int tag = 0;

    // The dialog convention: the opener is disabled while this window is shown; closing it
    // (its buttons or the title bar) enables the opener again and returns to it.
    void showOver(QWidget *opener);
    // The window this one was shown over last (nothing once it returned).
    QWidget *opener() const { return m_opener; }
    void closeAndReturn();
    // The window made no larger than the screen's free area and moved wholly onto it.
    void fitIntoScreen();
    // The button Enter presses (when it is shown and enabled and the field in use does not take
    // Enter itself, as a long text does); it is drawn as the default.
    void setDefaultButton(QPushButton *button);
    // The window's background in FormColor.
    void applyFormColor();
    // The widget the window's design is laid out on. A window made smaller than its design
    // scrolls it instead of pressing the controls into each other.
    QWidget *designArea();

protected:
    // A slot that runs a handler of this window; a database error ends it with the error box.
    template <class Self> auto handler(void (Self::*method)())
    {
        return [this, method] { ctx.run([this, method] { (static_cast<Self *>(this)->*method)(); }); };
    }
    // Dialogs that stand centred on the main window call this when they are shown.
    void centreOnMainWindow();
    // The window takes a new window colour from the settings page at once (others at the next
    // start).
    void followWindowColour();
    void closeEvent(QCloseEvent *event) override;
    // Escape closes the window as its close box does, unless the window takes it for a meaning
    // of its own first (hiding an open date picker): escapeTaken() says so.
    void keyPressEvent(QKeyEvent *event) override;
    virtual bool escapeTaken() { return false; }
    // What F1 opens in the handbook: the window's own topic (the main window: its page's).
    virtual QString helpTopic() const { return objectName(); }
    // Text typed and not stored in this window, which Ctrl+S stores.
    virtual UnsavedInput *unsavedInput() { return nullptr; }
    // Closing the window by its close box runs this instead (its "Schliessen" or "Abbruch").
    void setCloseBoxHandler(std::function<void()> handler) { m_closeBox = std::move(handler); }
    AppContext &ctx;

private:
    QPointer<QWidget> m_opener;
    QPointer<QPushButton> m_defaultButton;
    QWidget *m_designArea = nullptr;
    std::function<void()> m_closeBox;
};

// A window that only holds a printed report's layout; it is never shown itself.
class ReportWindow : public AppWindow {
    Q_OBJECT
public:
    ReportWindow(AppContext &context, const QString &className);
};

} // namespace vindel
