/*
 * Lists the care due today from care::dueCare in m_due, narrowed by the action, category and list
 * filters into m_shown, which holds indexes into m_due. The Rows model reads the cells straight
 * from these two vectors. Marking rows done writes diary entries through enterActions, emits
 * careChanged and computes the list again. On the first activation after the plan window was
 * opened from here, the filters and the list are reloaded.
 */
#include "diary/DueCareWindow.h"

#include "app/Colours.h"
#include "app/DesignLayout.h"
#include "app/Make.h"
#include "data/ShortDate.h"
#include "diary/CarePlanWindow.h"
#include "diary/DiaryAction.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace vindel {

namespace {

const QSize kDesign{820, 560};
const QString kNotADate =
    QStringLiteral("Kein richtiges Datum eingetragen!\n\nBitte kontrollieren Sie die Schreibweise! ");

} // namespace

// The rows shown, read by the view as it paints them: a long list costs no item per cell.
class DueCareWindow::Rows : public QAbstractTableModel {
public:
    explicit Rows(const DueCareWindow &window) : w(window) {}
    void reset()
    {
        // Called once m_shown has been rebuilt; an empty reset tells the view that every row and
        // cell may have changed.
        beginResetModel();
        endResetModel();
    }
    // A flat table: a valid parent has no children.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(w.m_shown.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : kColumns; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const QStringList titles{QStringLiteral("Nr"), QStringLiteral("Name"), QStringLiteral("Aktion"),
                                        QStringLiteral("fällig am"), QStringLiteral("Tage überfällig")};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumns)
            return titles[section];
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Keeps out indexes the view may still hold from before m_shown shrank.
        if (!index.isValid() || index.row() >= int(w.m_shown.size()))
            return {};
        const care::Due &d = w.shownRow(index.row());
        const int column = index.column();
        switch (role) {
        case Qt::DisplayRole:
            switch (column) {
            case 0: return QString::number(d.plantNumber);
            case 1: return d.plantName;
            case 2: return d.action + QStringLiteral(" – ") + d.actionName;
            case 3: return ShortDate::format(d.due);
            // Plants never treated show "noch nie" instead of a number of days.
            case 4: return d.neverDone ? QStringLiteral("noch nie") : QString::number(d.overdueDays);
            }
            return {};
        case Qt::TextAlignmentRole:
            // Numbers are right-aligned, the date is centred, and the texts are left-aligned.
            return int(column == 0 || column == 4 ? Qt::AlignRight | Qt::AlignVCenter
                       : column == 3              ? Qt::AlignCenter
                                                  : Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            // Only the action column is coloured, and an action without a stored colour shows
            // white.
            return column == 2 ? QVariant(w.m_colours.value(d.action, Qt::white)) : QVariant();
        case Qt::ForegroundRole:
            return column == 2 ? QVariant(readableTextOn(w.m_colours.value(d.action, Qt::white))) : QVariant();
        }
        return {};
    }

private:
    const DueCareWindow &w;
};

DueCareWindow::DueCareWindow(AppContext &context)
    : AppWindow(context, QStringLiteral("DueCareWindow"), QStringLiteral("Fällige Pflege"), kDesign)
{
    setCloseBoxHandler([this] { closeWindow(); });
    auto *layout = new DesignLayout(designArea(), kDesign);
    layout->place(make::heading("DueCareHeading", QStringLiteral("Fällige Pflege")), {16, 8, 400, 30});

    layout->place(make::label("ActionFilterLabel", QStringLiteral("Aktion:")), {16, 50, 60, 22});
    ActionFilterBox = make::comboBox("ActionFilterBox");
    layout->place(ActionFilterBox, {76, 48, 200, 26});
    layout->place(make::label("CategoryFilterLabel", QStringLiteral("Kategorie:")), {290, 50, 80, 22});
    CategoryFilterBox = make::comboBox("CategoryFilterBox");
    layout->place(CategoryFilterBox, {370, 48, 180, 26});
    layout->place(make::label("ListFilterLabel", QStringLiteral("Liste:")), {564, 50, 50, 22});
    ListFilterBox = make::comboBox("ListFilterBox");
    layout->place(ListFilterBox, {614, 48, 190, 26});

    m_rows = new Rows(*this);
    DueTable = new QTableView;
    DueTable->setObjectName(QStringLiteral("DueTable"));
    DueTable->setModel(m_rows);
    // Parented to the table, so the model is deleted together with it.
    m_rows->setParent(DueTable);
    DueTable->verticalHeader()->hide();
    // Fixed row heights spare the view from measuring each row of a long list.
    DueTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DueTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DueTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Extended selection lets several tasks be marked done in one step.
    DueTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const auto &[column, width] : {std::pair{0, 60}, {1, 320}, {2, 170}, {3, 100}})
        DueTable->setColumnWidth(column, width);
    DueTable->horizontalHeader()->setStretchLastSection(true);
    layout->place(DueTable, {16, 84, 788, 380}, AnchorAll);
    NothingDueLabel = make::label("NothingDueLabel", QStringLiteral("Keine Pflege fällig"));
    NothingDueLabel->setAlignment(Qt::AlignCenter);
    QFont big = NothingDueLabel->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    NothingDueLabel->setFont(big);
    layout->place(NothingDueLabel, {16, 230, 788, 40}, AnchorLeft | AnchorRight);

    DueCount = make::label("DueCount");
    layout->place(DueCount, {16, 470, 788, 22}, AnchorLeft | AnchorRight | AnchorBottom);
    layout->place(make::label("DoneDateLabel", QStringLiteral("Erledigt am:")), {16, 507, 90, 22}, AnchorLeft | AnchorBottom);
    DoneDateField = make::lineEdit("DoneDateField", QStringLiteral("Datum der Tagebucheinträge"));
    layout->place(DoneDateField, {106, 504, 110, 26}, AnchorLeft | AnchorBottom);
    DoneButton = make::button("DoneButton", QStringLiteral("Erledigt"),
                              QStringLiteral("Die gewählten Pflegearbeiten ins Tagebuch eintragen"));
    layout->place(DoneButton, {226, 500, 130, 32}, AnchorLeft | AnchorBottom);
    setDefaultButton(DoneButton);
    SelectAllButton = make::button("SelectAllButton", QStringLiteral("Alle auswählen"));
    layout->place(SelectAllButton, {366, 500, 130, 32}, AnchorLeft | AnchorBottom);
    CarePlanButton = make::button("CarePlanButton", QStringLiteral("Pflegeplan …"));
    layout->place(CarePlanButton, {506, 500, 130, 32}, AnchorLeft | AnchorBottom);
    CloseButton = make::button("CloseButton", QStringLiteral("Schließen"));
    layout->place(CloseButton, {674, 500, 130, 32}, AnchorRight | AnchorBottom);

    for (QComboBox *box : {ActionFilterBox, CategoryFilterBox, ListFilterBox})
        connect(box, &QComboBox::currentIndexChanged, this, handler(&DueCareWindow::showRows));
    connect(DoneButton, &QPushButton::clicked, this, handler(&DueCareWindow::markDone));
    connect(SelectAllButton, &QPushButton::clicked, DueTable, &QTableView::selectAll);
    connect(CarePlanButton, &QPushButton::clicked, this, [this] {
        ctx.run([this] {
            if (auto *plans = ctx.window<CarePlanWindow>()) {
                // Flags the return from the plan window; event reloads when this window is next
                // activated.
                m_plansOpened = true;
                plans->showOver(this);
            }
        });
    });
    connect(CloseButton, &QPushButton::clicked, this, handler(&DueCareWindow::closeWindow));
}

void DueCareWindow::showEvent(QShowEvent *event)
{
    AppWindow::showEvent(event);
    ctx.run([this] { FormShow(); });
}

bool DueCareWindow::event(QEvent *event)
{
    // Reloads only on the first activation after the plan window was opened, and only while this
    // window is shown.
    if (event->type() == QEvent::WindowActivate && m_plansOpened && isVisible()) {
        m_plansOpened = false;
        ctx.run([this] {
            fillFilters();
            refresh();
        });
    }
    return AppWindow::event(event);
}

void DueCareWindow::FormShow()
{
    applyFormColor();
    // Back from the plans: the date typed stays.
    if (!ShortDate::parse(DoneDateField->text(), ctx.prompter.today()))
        DoneDateField->setText(ShortDate::format(ctx.prompter.today()));
    fillFilters();
    refresh();
    DueTable->setFocus();
}

void DueCareWindow::fillFilters()
{
    Database &db = ctx.tables.db;
    m_colours.clear();
    m_remarks.clear();
    // Cleared so that list memberships are read again after the plans or lists may have changed.
    m_listPlants.clear();
    const auto refill = [](QComboBox *box, const QString &all, const std::vector<std::pair<QString, QString>> &items) {
        const QString kept = box->currentData().toString();
        const QSignalBlocker block(box);
        box->clear();
        box->addItem(all, QString());
        for (const auto &[text, data] : items)
            box->addItem(text, data);
        // The previous choice is kept by its data, and the box falls back to index 0, the "alle"
        // entry, when that choice is gone. The blocker stops showRows from firing for each box;
        // refresh shows the rows once afterwards.
        box->setCurrentIndex(std::max(0, box->findData(kept)));
    };
    std::vector<std::pair<QString, QString>> actions, categories, lists;
    for (const care::ActionChoice &a : care::plannableActions(db)) {
        actions.push_back({a.kenner + QStringLiteral(" – ") + a.name, a.kenner});
        m_remarks.insert(a.kenner, a.remark);
        m_colours.insert(a.kenner, storedColour(a.colour));
    }
    for (const QString &name : care::categoryNames(db))
        categories.push_back({name, name});
    for (const auto &[number, name] : care::listChoices(db))
        lists.push_back({number + QStringLiteral(" – ") + name, number});
    refill(ActionFilterBox, QStringLiteral("alle Aktionen"), actions);
    refill(CategoryFilterBox, QStringLiteral("alle Kategorien"), categories);
    refill(ListFilterBox, QStringLiteral("alle Listen"), lists);
}

void DueCareWindow::refresh()
{
    m_due = care::dueCare(ctx.tables.db, ctx.prompter.today());
    showRows();
}

void DueCareWindow::showRows()
{
    const QString action = ActionFilterBox->currentData().toString();
    const QString category = CategoryFilterBox->currentData().toString();
    const QString list = ListFilterBox->currentData().toString();
    // A list's members are read once and cached until the next fillFilters.
    if (!list.isEmpty() && !m_listPlants.contains(list)) {
        QSet<int> &members = m_listPlants[list];
        for (const SqlRow &r : ctx.tables.db.select(QStringLiteral("SELECT PflanzenID FROM Listeninhalt WHERE ListenNr = ?"), {list}))
            members.insert(r.at(0).toInt());
    }
    m_shown.clear();
    m_shown.reserve(m_due.size());
    const QSet<int> &onList = m_listPlants[list];
    for (size_t i = 0; i < m_due.size(); ++i) {
        const care::Due &d = m_due[i];
        // Categories match after trimming and regardless of case, so " Kakteen" and "kakteen" are
        // treated as the same category.
        if ((action.isEmpty() || d.action == action)
            && (category.isEmpty() || d.category.trimmed().compare(category, Qt::CaseInsensitive) == 0)
            && (list.isEmpty() || onList.contains(d.plantNumber)))
            m_shown.push_back(i);
    }

    // Cleared before the reset, so a selected row cannot end up pointing to another task.
    DueTable->clearSelection();
    m_rows->reset();
    const bool nothing = m_shown.empty();
    NothingDueLabel->setVisible(nothing);
    // The label lies over the table and must be painted on top of it.
    NothingDueLabel->raise();
    DoneButton->setEnabled(!nothing);
    SelectAllButton->setEnabled(!nothing);
    DueCount->setText(nothing ? QString()
                      : m_shown.size() == 1 ? QStringLiteral("1 Pflegearbeit ist fällig.")
                                            : QStringLiteral("%1 Pflegearbeiten sind fällig.").arg(m_shown.size()));
}

void DueCareWindow::markDone()
{
    std::vector<int> rows;
    for (const QModelIndex &index : DueTable->selectionModel()->selectedRows())
        rows.push_back(index.row());
    if (rows.empty()) {
        ctx.prompter.information(QStringLiteral("Bitte wählen Sie in der Liste die erledigten Pflegearbeiten aus."));
        return;
    }
    if (!ShortDate::parse(DoneDateField->text(), ctx.prompter.today())) {
        ctx.prompter.information(kNotADate);
        DoneDateField->setFocus();
        return;
    }
    // Selection order follows the clicks, so the rows are sorted to write the entries in the order
    // shown.
    std::sort(rows.begin(), rows.end());
    std::vector<PlantAction> entries;
    for (const int row : rows) {
        const care::Due &d = shownRow(row);
        // Every entry takes the typed date text, the action's name and code, and the action's
        // remark as its text.
        entries.push_back({d.plantNumber, DiaryAction{DoneDateField->text(), d.actionName, d.action, m_remarks.value(d.action)}});
    }
    const int written = enterActions(ctx, entries);
    emit ctx.events.careChanged();
    refresh();
    // refresh has just rewritten the count, so the number of entries written is added after it.
    DueCount->setText(DueCount->text() + (DueCount->text().isEmpty() ? QString() : QStringLiteral(" "))
                      + (written == 1 ? QStringLiteral("1 Eintrag ins Tagebuch geschrieben.")
                                      : QStringLiteral("%1 Einträge ins Tagebuch geschrieben.").arg(written)));
}

void DueCareWindow::closeWindow() { closeAndReturn(); }

} // namespace vindel
