#include "frame/Program.h"

#include "frame/CatalogueLock.h"
#include "frame/TPflanzendatenbank.h"
#include "frame/WindowFactory.h"
#include "diary/DiaryOpeners.h"
#include "labels/LabelOpeners.h"
#include "lists/ListOpeners.h"
#include "reports/ReportOpeners.h"

#include <QCoreApplication>

namespace vindel {

Program::Program(Prompter &prompter, const QString &programDir)
    : m_context(prompter, programDir), m_lock(std::make_unique<CatalogueLock>(programDir))
{
}

Program::~Program()
{
    // Later windows first: they may refer to the main window's objects.
    while (!m_windows.empty())
        m_windows.pop_back();
    m_context.tables.closeAll();
}

bool Program::start()
{
    // A second copy on the same catalogue would write over the first one's changes.
    if (!m_lock->acquire()) {
        m_context.prompter.information(QStringLiteral("Die Pflanzen-Datenbank ist bereits geöffnet."));
        m_lock->askHolderToShow();
        m_stopped = true;
        return false;
    }
    // The modules' operations, which pages use to open other modules' windows.
    m_context.reports = &m_context.service<ReportOpeners>();
    m_context.diary = &m_context.service<DiaryOpeners>();
    m_context.lists = &m_context.service<ListOpeners>();
    m_context.labels = &m_context.service<LabelOpeners>();
    m_windows = WindowFactory::createAll(m_context);
    if (m_windows.empty()) {
        m_lock->release();
        m_stopped = true;
        return false;
    }
    TPflanzendatenbank *main = mainWindow();
    QObject::connect(main, &TPflanzendatenbank::programEnded, main, [this] {
        if (m_ended)
            return;
        m_ended = true;
        if (onEnded)
            onEnded();
    });
    // A second start brings this copy to the front, as far as the desktop lets it.
    QObject::connect(m_lock.get(), &CatalogueLock::showRequested, main, [this, main] {
        QWidget *front = main;
        for (AppWindow *w : windows())
            if (w->isVisible() && w->isEnabled() && w != main)
                front = w;
        if (main->isMinimized())
            main->showNormal();
        front->raise();
        front->activateWindow();
    });
    main->placeOnScreen();
    main->show();
    main->activateWindow();
    return true;
}

TPflanzendatenbank *Program::mainWindow() const
{
    return m_windows.empty() ? nullptr : static_cast<TPflanzendatenbank *>(m_windows.front().get());
}

std::vector<AppWindow *> Program::windows() const
{
    std::vector<AppWindow *> all;
    for (const auto &w : m_windows)
        all.push_back(w.get());
    return all;
}


} // namespace vindel
