#pragma once

#include <QDate>
#include <QPushButton>

namespace vindel {

class AppContext;

// The main window's notice "5 Pflegearbeiten sind fällig": a button to the list of due care,
// shown while care is due and the switch on "Stammdaten" allows it. It counts after the start
// (never holding the window up), whenever its window becomes active again and when the plans,
// the diary or the switch change.
class CareNotice : public QPushButton {
    Q_OBJECT
public:
    explicit CareNotice(AppContext &context, QWidget *parent = nullptr);

    // Counts again; skipped while nothing was written since the last count on the same day.
    void refresh();
    int dueCount() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void count();
    AppContext &ctx;
    int m_count = 0;
    qint64 m_countedChanges = -1; // the connection's writes when counted
    QDate m_countedDay;
    bool m_watching = false;
};

} // namespace vindel
