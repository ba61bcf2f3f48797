/*
 * Provides a read-only, single-row table view whose selected row and the bound dataset's current
 * row follow each other. bind puts a model over the dataset, followCursor moves the view to the
 * dataset's row, and viewRowChanged moves the dataset to a row the user picks. The m_following
 * flag keeps the view's own move from being sent back to the dataset.
 */
#include "app/DataGrid.h"

#include "app/AppContext.h"

#include <QHeaderView>

namespace vindel {

DataGrid::DataGrid(const QString &objectName, QWidget *parent) : QTableView(parent)
{
    setObjectName(objectName);
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setTabKeyNavigation(false);
}

void DataGrid::bind(Dataset &dataset, std::vector<GridColumn> columns, bool showTitles)
{
    // Rebinding replaces the old model; deleting it also drops its connections.
    delete m_model;
    m_model = new DatasetModel(dataset, std::move(columns), this);
    setModel(m_model);
    horizontalHeader()->setVisible(showTitles);
    const auto &cols = m_model->gridColumns();
    for (int i = 0; i < int(cols.size()); ++i)
        if (cols[size_t(i)].width > 0)
            setColumnWidth(i, cols[size_t(i)].width);
    connect(m_model, &DatasetModel::currentRowChanged, this, &DataGrid::followCursor);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { followCursor(m_model->dataset().currentRow()); });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &) { viewRowChanged(current); });
    // An inactive dataset passes -1, which followCursor ignores.
    followCursor(dataset.active() ? dataset.currentRow() : -1);
}

void DataGrid::followCursor(int row)
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    // The current column is kept, so moving rows does not jump to the first column.
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    // Already on that row: nothing is set, so no selection signal fires.
    if (currentIndex().row() == row)
        return;
    m_following = true;
    setCurrentIndex(m_model->index(row, column));
    m_following = false;
}

void DataGrid::viewRowChanged(const QModelIndex &current)
{
    if (m_following || !current.isValid())
        return;
    Dataset &ds = m_model->dataset();
    // A row the dataset is already on, or an inactive dataset, needs no move.
    if (!ds.active() || current.row() == ds.currentRow())
        return;
    // This slot has no context at hand, so a failed move is reported through the running program's
    // prompter.
    try {
        ds.moveTo(current.row());
    } catch (const DatabaseError &e) {
        AppContext::reportError(e);
    }
}

} // namespace vindel
