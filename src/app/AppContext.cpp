/*
 * Makes the context the program's current one, so the static reportError calls reach its prompter,
 * and points the data layer's clock at that prompter. The window list keeps insertion order, and a
 * lookup by name returns the first match. run and reportError both turn a DatabaseError into a log
 * entry and the prompter's error box.
 */
#include "app/AppContext.h"

#include "app/AppWindow.h"
#include "data/Clock.h"

#include <algorithm>

namespace vindel {

AppContext *AppContext::s_current = nullptr;

AppContext::AppContext(Prompter &prompter, const QString &programDir) : prompter(prompter)
{
    state.ProgramDir = programDir;
    s_current = this;
    // Dates the data layer reads ("24.12." takes this year) follow the program's clock.
    Clock::install([&prompter] { return prompter.now(); });
}

AppContext::~AppContext()
{
    // A later context may have taken over: only the current one clears the pointer and the clock.
    if (s_current == this) {
        s_current = nullptr;
        Clock::install({});
    }
}

void AppContext::addWindow(AppWindow *window) { m_windows.push_back(window); }

void AppContext::removeWindow(AppWindow *window)
{
    m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), window), m_windows.end());
}

AppWindow *AppContext::window(const QString &className) const
{
    for (AppWindow *w : m_windows)
        if (w->objectName() == className)
            return w;
    return nullptr;
}

bool AppContext::run(const std::function<void()> &operation)
{
    try {
        operation();
        return true;
    } catch (const DatabaseError &e) {
        e.log();
        prompter.error(e.message());
        return false;
    }
}

void AppContext::reportError(const QString &message)
{
    if (s_current)
        s_current->prompter.error(message);
}

void AppContext::reportError(const DatabaseError &error)
{
    error.log();
    reportError(error.message());
}

} // namespace vindel
