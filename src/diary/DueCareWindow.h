#pragma once

#include "app/AppWindow.h"
#include "data/CarePlans.h"

#include <QColor>
#include <QHash>
#include <QSet>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace vindel {

// "Fällige Pflege": the care the plans make due today or earlier, by due day, narrowed by
// action, category and list. The rows chosen and "Erledigt" write one diary entry per row in one
// transaction, and the list is computed again.
class DueCareWindow : public AppWindow {
    Q_OBJECT
public:
    explicit DueCareWindow(AppContext &context);

    static constexpr int kColumns = 5; // Nr, Name, Aktion, fällig am, Tage überfällig

    void FormShow();
    void refresh();
    void showRows();
    void markDone(); // "Erledigt"
    void closeWindow();

    // A row of the table.
    const care::Due &shownRow(int row) const { return m_due[m_shown[size_t(row)]]; }

    QComboBox *ActionFilterBox;
    QComboBox *CategoryFilterBox;
    QComboBox *ListFilterBox;
    QTableView *DueTable;
    QLabel *NothingDueLabel;
    QLabel *DueCount;
    QLineEdit *DoneDateField;
    QPushButton *SelectAllButton;
    QPushButton *DoneButton;
    QPushButton *CarePlanButton;
    QPushButton *CloseButton;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    class Rows;
    void fillFilters();
    Rows *m_rows;
    bool m_plansOpened = false; // the plans may have changed: computed again on return
    std::vector<care::Due> m_due;
    std::vector<size_t> m_shown; // the rows of m_due the filters let through
    QHash<QString, QColor> m_colours; // Kenner -> colour
    QHash<QString, QString> m_remarks;    // Kenner -> Bemerkung
    QHash<QString, QSet<int>> m_listPlants; // list Nr -> plant numbers, read when chosen
};

} // namespace vindel
