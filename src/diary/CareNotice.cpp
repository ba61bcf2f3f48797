/*
 * Shows a button with the number of care tasks due, and hides it when none are due or the
 * "Pflegehinweis" setting is "n". Counting runs through ctx.run and is skipped when neither the
 * connection's total of changes nor today's date has moved since the last count. Three things
 * prompt a new count: a zero-delay timer after construction, each activation of the top-level
 * window (through an event filter that refresh installs the first time), and careChanged, which
 * also clears the stored total.
 */
#include "diary/CareNotice.h"

#include "app/AppContext.h"
#include "data/CarePlans.h"

#include <QEvent>
#include <QTimer>

namespace vindel {

CareNotice::CareNotice(AppContext &context, QWidget *parent) : QPushButton(parent), ctx(context)
{
    setObjectName(QStringLiteral("CareNoticeButton"));
    setToolTip(QStringLiteral("Die fällige Pflege anzeigen und abhaken"));
    // A notice, not an alarm: warm yellow with dark text, whatever the desktop's theme.
    setStyleSheet(QStringLiteral("QPushButton#CareNoticeButton { background: #FFE08A; color: #3A2A00; border: 1px solid #B08A00; "
                                 "border-radius: 4px; padding: 2px 8px; font-weight: bold; }"));
    setCursor(Qt::PointingHandCursor);
    hide();
    // A click opens the list of due care over this button's window through the diary's operations.
    connect(this, &QPushButton::clicked, this, [this] { ctx.run([this] { ctx.diary->showDueCare(window()); }); });
    connect(&ctx.events, &ContextEvents::careChanged, this, [this] {
        // Resets the counted total to its starting value so that refresh does not skip this count
        // as unchanged.
        m_countedChanges = -1;
        refresh();
    });
    // After the start's own work, so that the window is shown first.
    QTimer::singleShot(0, this, [this] { refresh(); });
}

bool CareNotice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window() && event->type() == QEvent::WindowActivate)
        refresh();
    return QPushButton::eventFilter(watched, event);
}

void CareNotice::refresh()
{
    // window() is the button itself until it sits in a real window, so the filter waits for that;
    // m_watching keeps it to one installation.
    if (!m_watching && window() != this) {
        window()->installEventFilter(this);
        m_watching = true;
    }
    if (!ctx.tables.db.isOpen())
        return;
    const QDate today = ctx.prompter.today();
    const qint64 changes = ctx.tables.db.totalChanges();
    // If there were no writes but the day has changed, the tasks are counted again, because the
    // due dates are measured against today.
    if (changes == m_countedChanges && today == m_countedDay)
        return;
    m_countedChanges = changes;
    m_countedDay = today;
    ctx.run([this] { count(); });
}

void CareNotice::count()
{
    const std::vector<SqlRow> setting = ctx.tables.db.select(QStringLiteral("SELECT Pflegehinweis FROM Stammdaten"));
    // Never set: on.
    const bool wanted = setting.empty() || setting.front().front().toString() != QLatin1String("n");
    m_count = wanted ? int(care::dueCare(ctx.tables.db, ctx.prompter.today()).size()) : 0;
    // Only exactly 1 takes the singular; with 0 the plural text is set, but the button is hidden.
    setText(m_count == 1 ? QStringLiteral("1 Pflegearbeit ist fällig") : QStringLiteral("%1 Pflegearbeiten sind fällig").arg(m_count));
    setVisible(m_count > 0);
}

} // namespace vindel
