#pragma once

#include "app/AppWindow.h"
#include "app/UnsavedInput.h"
#include "data/CarePlans.h"

#include <QColor>
#include <QHash>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vindel {

// "Pflegeplan": the care plans of the actions. Each says how often an action is due (every N
// days, weeks, months or years), optionally only in a season of months, and for which plants
// (all, a category, a genus or a list). A plan chosen in the list is edited below it.
class CarePlanWindow : public AppWindow, private UnsavedInput {
    Q_OBJECT
public:
    explicit CarePlanWindow(AppContext &context);

    // New plans start with this action (the action window's current one).
    void preferAction(const QString &kenner) { m_preferredAction = kenner; }

    void FormShow();
    void choosePlan(int row);
    void newPlan();
    void savePlan();
    void deletePlan();
    void closeWindow();

    QTableWidget *PlanTable;
    QComboBox *ActionBox;
    QLabel *ActionColourSwatch;
    QLineEdit *IntervalField;
    QComboBox *UnitBox;
    QCheckBox *SeasonCheckBox;
    QComboBox *FromMonthBox;
    QComboBox *ToMonthBox;
    QComboBox *ScopeBox;
    QComboBox *ChoiceBox;
    QLabel *PlanSummary;
    QPushButton *NewPlanButton;
    QPushButton *SavePlanButton;
    QPushButton *DeletePlanButton;
    QPushButton *CloseButton;

protected:
    UnsavedInput *unsavedInput() override { return this; }
    void showEvent(QShowEvent *event) override;

private:
    void fillActions();
    void fillPlans(qint64 selectId);
    void fillChoices();
    void showPlan(const care::Plan &plan);
    void showActionColour();
    void showSummary();
    care::Typed typed() const;
    int planRow(qint64 id) const;

    bool hasUnsavedInput() const override;
    bool saveInput() override;
    void discardInput() override;

    std::vector<care::Plan> m_plans;
    care::Plan m_shown; // the plan in the fields as stored (id 0: a new one)
    care::Typed m_shownTyped; // the fields as they showed it
    QString m_preferredAction;
    struct Action {
        QString kenner, name;
        QColor colour;
    };
    std::vector<Action> m_actions;
    QHash<QString, QString> m_listNames; // Nr -> Liste
};

} // namespace vindel
