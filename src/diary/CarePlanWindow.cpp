/*
 * Edits care plans: a table of all stored plans above a group of fields for the one chosen.
 * showPlan puts a plan into the fields and records two baselines: m_shown, the plan as stored, and
 * m_shownTyped, the fields as shown. hasUnsavedInput compares typed() against the second baseline.
 * care::check turns the typed fields into a plan or a problem text, both for the live summary and
 * for saving. Switching plans, starting a new one and closing first go through settleUnsavedInput,
 * which may save, discard or stop the step.
 */
#include "diary/CarePlanWindow.h"

#include "app/Colours.h"
#include "app/DesignLayout.h"
#include "app/Make.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace vindel {

namespace {

const QSize kDesign{760, 546};
// The order must match care::Scope, because ScopeBox's index is cast to that enum in fillChoices,
// typed and showPlan.
const QStringList kScopeItems{QStringLiteral("alle Pflanzen"), QStringLiteral("Kategorie"), QStringLiteral("Gattung"),
                              QStringLiteral("Liste")};

QComboBox *monthBox(const char *name)
{
    QComboBox *box = make::comboBox(name, care::monthNames());
    // Typed months are read as the user wrote them, and refused when they are none.
    box->setEditable(true);
    // Typed text stays in currentText without becoming an item, which is where typed() reads the
    // months from.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QIcon swatch(const QColor &colour)
{
    // A solid 14×14 square used as the icon for each entry in ActionBox.
    QPixmap p(14, 14);
    p.fill(colour);
    return QIcon(p);
}

} // namespace

CarePlanWindow::CarePlanWindow(AppContext &context)
    : AppWindow(context, QStringLiteral("CarePlanWindow"), QStringLiteral("Pflegeplan"), kDesign)
{
    // The window's close box goes through closeWindow, so pending input is settled there as well.
    setCloseBoxHandler([this] { closeWindow(); });
    auto *layout = new DesignLayout(designArea(), kDesign);
    layout->place(make::heading("CarePlanHeading", QStringLiteral("Pflegeplan der Aktionen")), {16, 8, 728, 30});

    PlanTable = new QTableWidget(0, 3);
    PlanTable->setObjectName(QStringLiteral("PlanTable"));
    PlanTable->setHorizontalHeaderLabels({QStringLiteral("Aktion"), QStringLiteral("Wann"), QStringLiteral("Für")});
    PlanTable->verticalHeader()->hide();
    PlanTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PlanTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    PlanTable->setSelectionMode(QAbstractItemView::SingleSelection);
    PlanTable->setColumnWidth(0, 190);
    PlanTable->setColumnWidth(1, 300);
    PlanTable->horizontalHeader()->setStretchLastSection(true);
    // The table grows with the window, while the edit group and the buttons stay anchored to the
    // bottom.
    layout->place(PlanTable, {16, 44, 728, 220}, AnchorAll);

    QGroupBox *group = make::groupBox("PlanGroupBox", QStringLiteral("Plan bearbeiten"));
    auto *box = new DesignLayout(group, {728, 212});
    box->place(make::label("ActionLabel", QStringLiteral("Aktion:")), {10, 28, 90, 22});
    ActionBox = make::comboBox("ActionBox");
    box->place(ActionBox, {100, 26, 260, 26});
    ActionColourSwatch = make::label("ActionColourSwatch");
    ActionColourSwatch->setFrameShape(QFrame::Box);
    ActionColourSwatch->setAutoFillBackground(true);
    box->place(ActionColourSwatch, {368, 26, 26, 26});

    box->place(make::label("IntervalLabel", QStringLiteral("alle:")), {10, 64, 90, 22});
    IntervalField = make::lineEdit("IntervalField", QStringLiteral("Abstand: eine ganze Zahl von 1 bis 999"));
    box->place(IntervalField, {100, 62, 60, 26});
    UnitBox = make::comboBox("UnitBox", care::unitNames());
    box->place(UnitBox, {168, 62, 130, 26});

    SeasonCheckBox = make::checkBox("SeasonCheckBox", QStringLiteral("nur von"));
    box->place(SeasonCheckBox, {10, 98, 88, 26});
    FromMonthBox = monthBox("FromMonthBox");
    box->place(FromMonthBox, {100, 98, 130, 26});
    box->place(make::label("ToMonthLabel", QStringLiteral("bis")), {238, 100, 30, 22});
    ToMonthBox = monthBox("ToMonthBox");
    box->place(ToMonthBox, {268, 98, 130, 26});

    box->place(make::label("ScopeLabel", QStringLiteral("für:")), {10, 136, 90, 22});
    ScopeBox = make::comboBox("ScopeBox", kScopeItems);
    box->place(ScopeBox, {100, 134, 160, 26});
    ChoiceBox = make::comboBox("ChoiceBox");
    box->place(ChoiceBox, {268, 134, 300, 26});

    PlanSummary = make::label("PlanSummary");
    QFont bold = PlanSummary->font();
    bold.setBold(true);
    PlanSummary->setFont(bold);
    box->place(PlanSummary, {10, 174, 708, 24});
    layout->place(group, {16, 274, 728, 212}, AnchorLeft | AnchorRight | AnchorBottom);

    NewPlanButton = make::button("NewPlanButton", QStringLiteral("Neuer Plan"));
    layout->place(NewPlanButton, {16, 500, 150, 32}, AnchorLeft | AnchorBottom);
    SavePlanButton = make::button("SavePlanButton", QStringLiteral("Plan speichern"), QStringLiteral("Den Plan speichern (Strg+S)"));
    // Enter saves the plan.
    setDefaultButton(SavePlanButton);
    layout->place(SavePlanButton, {176, 500, 150, 32}, AnchorLeft | AnchorBottom);
    DeletePlanButton = make::button("DeletePlanButton", QStringLiteral("Plan löschen"));
    layout->place(DeletePlanButton, {336, 500, 150, 32}, AnchorLeft | AnchorBottom);
    CloseButton = make::button("CloseButton", QStringLiteral("Schließen"));
    layout->place(CloseButton, {594, 500, 150, 32}, AnchorRight | AnchorBottom);

    // The column does not matter; the whole row stands for one plan.
    connect(PlanTable, &QTableWidget::cellClicked, this, [this](int row, int) { ctx.run([this, row] { choosePlan(row); }); });
    connect(NewPlanButton, &QPushButton::clicked, this, handler(&CarePlanWindow::newPlan));
    connect(SavePlanButton, &QPushButton::clicked, this, handler(&CarePlanWindow::savePlan));
    connect(DeletePlanButton, &QPushButton::clicked, this, handler(&CarePlanWindow::deletePlan));
    connect(CloseButton, &QPushButton::clicked, this, handler(&CarePlanWindow::closeWindow));
    connect(ActionBox, &QComboBox::currentIndexChanged, this, [this] {
        showActionColour();
        showSummary();
    });
    // The choices depend on the scope, so they are refilled before the summary is read again.
    connect(ScopeBox, &QComboBox::currentIndexChanged, this, [this] {
        fillChoices();
        showSummary();
    });
    connect(SeasonCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        FromMonthBox->setEnabled(on);
        ToMonthBox->setEnabled(on);
        showSummary();
    });
    for (QComboBox *b : {UnitBox, ChoiceBox})
        connect(b, &QComboBox::currentIndexChanged, this, [this] { showSummary(); });
    // These boxes are editable, so typing changes the text without changing the index;
    // currentTextChanged catches both.
    for (QComboBox *b : {FromMonthBox, ToMonthBox})
        connect(b, &QComboBox::currentTextChanged, this, [this] { showSummary(); });
    connect(IntervalField, &QLineEdit::textChanged, this, [this] { showSummary(); });
}

void CarePlanWindow::showEvent(QShowEvent *event)
{
    AppWindow::showEvent(event);
    // Runs FormShow through ctx.run after the base class has handled the show event.
    ctx.run([this] { FormShow(); });
}

void CarePlanWindow::FormShow()
{
    applyFormColor();
    for (QGroupBox *g : findChildren<QGroupBox *>())
        setBackground(g, ctx.state.GroupBoxColor);
    fillActions();
    // Id 0 matches no row in planRow, so nothing is selected here; the branch below picks the row.
    fillPlans(0);
    // A fresh start: nothing typed is pending.
    if (m_plans.empty()) {
        care::Plan plan;
        plan.action = m_preferredAction;
        showPlan(plan);
    } else {
        PlanTable->selectRow(0);
        showPlan(m_plans.front());
    }
    IntervalField->setFocus();
}

void CarePlanWindow::fillActions()
{
    m_actions.clear();
    // Without the blocker, each clear and addItem would fire showActionColour and showSummary
    // while m_actions is only partly filled.
    const QSignalBlocker block(ActionBox);
    ActionBox->clear();
    for (const care::ActionChoice &c : care::plannableActions(ctx.tables.db)) {
        // m_actions is filled in step with ActionBox, so a box index is also an index into
        // m_actions, as showActionColour relies on.
        const Action a{c.kenner, c.name, storedColour(c.colour)};
        ActionBox->addItem(swatch(a.colour), a.kenner + QStringLiteral(" – ") + a.name, a.kenner);
        m_actions.push_back(a);
    }
    m_listNames.clear();
    for (const auto &[number, name] : care::listChoices(ctx.tables.db))
        m_listNames.insert(number, name);
}

void CarePlanWindow::fillPlans(qint64 selectId)
{
    // m_plans is read again on each fill, and its order gives the table's row order.
    m_plans = care::loadPlans(ctx.tables.db);
    PlanTable->setRowCount(int(m_plans.size()));
    for (int row = 0; row < int(m_plans.size()); ++row) {
        const care::Plan &p = m_plans[size_t(row)];
        // A plan whose action is no longer plannable is marked "(gelöscht)" and gets no colour.
        const auto action = std::find_if(m_actions.begin(), m_actions.end(), [&](const Action &a) { return a.kenner == p.action; });
        auto *actionItem = new QTableWidgetItem(action != m_actions.end() ? p.action + QStringLiteral(" – ") + action->name
                                                                          : p.action + QStringLiteral(" (gelöscht)"));
        if (action != m_actions.end()) {
            actionItem->setBackground(action->colour);
            actionItem->setForeground(readableTextOn(action->colour));
        }
        PlanTable->setItem(row, 0, actionItem);
        PlanTable->setItem(row, 1, new QTableWidgetItem(care::describeInterval(p)));
        // For scopes other than a list, value() finds no number and returns an empty name.
        PlanTable->setItem(row, 2, new QTableWidgetItem(care::describeScope(p, m_listNames.value(p.choice))));
    }
    if (const int row = planRow(selectId); row >= 0)
        PlanTable->selectRow(row);
}

int CarePlanWindow::planRow(qint64 id) const
{
    // Id 0 is the new, unstored plan, and it never has a row; for example, planRow(0) gives -1.
    for (size_t i = 0; i < m_plans.size(); ++i)
        if (id != 0 && m_plans[i].id == id)
            return int(i);
    return -1;
}

void CarePlanWindow::fillChoices()
{
    const QSignalBlocker block(ChoiceBox);
    ChoiceBox->clear();
    Database &db = ctx.tables.db;
    switch (care::Scope(ScopeBox->currentIndex())) {
    case care::Scope::All: break;
    case care::Scope::Category:
        // Categories and genera carry their name as item data; lists carry their number and show
        // "number – name".
        for (const QString &name : care::categoryNames(db))
            ChoiceBox->addItem(name, name);
        break;
    case care::Scope::Genus:
        for (const QString &name : care::genusNames(db))
            ChoiceBox->addItem(name, name);
        break;
    case care::Scope::List:
        for (const auto &[number, name] : care::listChoices(db))
            ChoiceBox->addItem(number + QStringLiteral(" – ") + name, number);
        break;
    }
    // For "alle Pflanzen" the box is empty and disabled, so typed() reads an empty choice.
    ChoiceBox->setEnabled(ScopeBox->currentIndex() != int(care::Scope::All));
}

void CarePlanWindow::showPlan(const care::Plan &plan)
{
    m_shown = plan;
    const int action = ActionBox->findData(plan.action);
    // If the action is missing, the first action is shown, or no index at all when there are no
    // actions.
    ActionBox->setCurrentIndex(action >= 0 ? action : ActionBox->count() > 0 ? 0 : -1);
    IntervalField->setText(QString::number(plan.every));
    UnitBox->setCurrentIndex(int(plan.unit));
    // A season needs both months set; for example, fromMonth 0 shows a plan without a season, and
    // the boxes show months 3 and 10 as defaults.
    const bool seasonal = plan.fromMonth >= 1 && plan.toMonth >= 1;
    SeasonCheckBox->setChecked(seasonal);
    FromMonthBox->setEnabled(seasonal);
    ToMonthBox->setEnabled(seasonal);
    FromMonthBox->setCurrentText(care::monthName(seasonal ? plan.fromMonth : 3));
    ToMonthBox->setCurrentText(care::monthName(seasonal ? plan.toMonth : 10));
    ScopeBox->setCurrentIndex(int(plan.scope));
    // Called directly as well, because setting the same index again emits no currentIndexChanged
    // and the choices could belong to the scope shown before.
    fillChoices();
    if (plan.scope != care::Scope::All) {
        int choice = ChoiceBox->findData(plan.choice);
        if (choice < 0) { // its category or genus is gone: still shown as stored
            ChoiceBox->addItem(plan.choice, plan.choice);
            choice = ChoiceBox->count() - 1;
        }
        ChoiceBox->setCurrentIndex(choice);
    }
    DeletePlanButton->setEnabled(plan.id != 0);
    showActionColour();
    showSummary();
    // The baseline is taken last, after every field and every signal they fire has settled, so the
    // freshly shown plan counts as unchanged.
    m_shownTyped = typed();
}

void CarePlanWindow::showActionColour()
{
    const int i = ActionBox->currentIndex();
    QPalette p = ActionColourSwatch->palette();
    // If no action is chosen, the swatch takes the window's own background.
    p.setColor(QPalette::Window, i >= 0 && i < int(m_actions.size()) ? m_actions[size_t(i)].colour : palette().color(QPalette::Window));
    ActionColourSwatch->setPalette(p);
}

void CarePlanWindow::showSummary()
{
    // The summary stays empty while the check refuses the typed fields.
    const care::Checked checked = care::check(typed());
    PlanSummary->setText(checked.plan ? care::describeInterval(*checked.plan) + QStringLiteral(" – ")
                                            + care::describeScope(*checked.plan, m_listNames.value(checked.plan->choice))
                                      : QString());
}

care::Typed CarePlanWindow::typed() const
{
    care::Typed t;
    t.action = ActionBox->currentData().toString();
    t.every = IntervalField->text();
    t.unit = UnitBox->currentIndex();
    t.seasonal = SeasonCheckBox->isChecked();
    t.fromMonth = FromMonthBox->currentText();
    t.toMonth = ToMonthBox->currentText();
    // An empty ScopeBox reports -1; clamping it to 0 keeps the cast within the enum.
    t.scope = care::Scope(std::max(0, ScopeBox->currentIndex()));
    t.choice = ChoiceBox->currentData().toString();
    return t;
}

void CarePlanWindow::choosePlan(int row)
{
    if (row < 0 || row >= int(m_plans.size()))
        return;
    // The prompt only comes when another plan is chosen; clicking the shown plan's row again just
    // returns to it below.
    if (m_plans[size_t(row)].id != m_shown.id && !settleUnsavedInput(ctx.prompter, *this)) {
        // Still editing the plan shown: its row stays chosen.
        const int shown = planRow(m_shown.id);
        if (shown >= 0)
            PlanTable->selectRow(shown);
        else
            PlanTable->clearSelection();
        return;
    }
    const qint64 id = m_plans[size_t(row)].id; // the list may have been read again
    // The row is looked up again by id, because saving during the settle step may have refilled
    // m_plans.
    const int now = planRow(id);
    if (now < 0)
        return;
    PlanTable->selectRow(now);
    showPlan(m_plans[size_t(now)]);
}

void CarePlanWindow::newPlan()
{
    if (!settleUnsavedInput(ctx.prompter, *this))
        return;
    care::Plan plan;
    plan.action = m_preferredAction;
    PlanTable->clearSelection();
    showPlan(plan);
    IntervalField->setFocus();
    IntervalField->selectAll();
}

void CarePlanWindow::savePlan()
{
    // With no action there is nothing a plan could refer to.
    if (ActionBox->count() == 0) {
        ctx.prompter.information(QStringLiteral("Es ist noch keine Aktion angelegt.\n\nBitte legen Sie die Aktionen im "
                                                "Fenster „Aktionen“ an."));
        return;
    }
    const care::Checked checked = care::check(typed());
    if (!checked.plan) {
        ctx.prompter.information(checked.problem);
        IntervalField->setFocus();
        return;
    }
    care::Plan plan = *checked.plan;
    // The shown plan's id is kept, so saving a stored plan writes over it, while id 0 stores a new
    // one.
    plan.id = m_shown.id;
    care::store(ctx.tables.db, plan);
    // Listeners such as the care notice count again.
    emit ctx.events.careChanged();
    fillPlans(plan.id);
    // Showing the saved plan sets new baselines, so the fields no longer count as unsaved.
    showPlan(plan);
}

void CarePlanWindow::deletePlan()
{
    if (m_shown.id == 0)
        return;
    if (!ctx.prompter.confirm(QStringLiteral("Diesen Plan wirklich löschen?\n\n") + care::describeInterval(m_shown)
                              + QStringLiteral(" – ") + care::describeScope(m_shown, m_listNames.value(m_shown.choice))))
        return;
    care::remove(ctx.tables.db, m_shown.id);
    emit ctx.events.careChanged();
    // Moving the baseline to the current fields keeps newPlan below from asking to save the
    // deleted plan.
    m_shownTyped = typed(); // nothing left to save
    fillPlans(0);
    if (m_plans.empty()) {
        newPlan();
    } else {
        PlanTable->selectRow(0);
        showPlan(m_plans.front());
    }
}

// A hidden window never holds unsaved input.
bool CarePlanWindow::hasUnsavedInput() const { return isVisible() && typed() != m_shownTyped; }

bool CarePlanWindow::saveInput()
{
    const qint64 before = m_shown.id;
    savePlan();
    // Stored when the fields now show what is stored.
    return typed() == m_shownTyped && (before != 0 || m_shown.id != 0);
}

// Shows the stored plan again, which resets both the fields and the baseline.
void CarePlanWindow::discardInput() { showPlan(m_shown); }

void CarePlanWindow::closeWindow()
{
    if (!settleUnsavedInput(ctx.prompter, *this))
        return;
    // The window only closes once the pending input has been saved or discarded.
    closeAndReturn();
}

} // namespace vindel
