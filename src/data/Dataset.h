#pragma once

#include "data/Database.h"
#include "data/RowFilter.h"
#include "data/RowView.h"
#include "data/Schema.h"
#include "data/StoredRows.h"

#include <QDateTime>
#include <QObject>
#include <QVariant>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace vindel {

enum class LocateOption { None = 0, CaseInsensitive = 1, PartialKey = 2 };
inline LocateOption operator|(LocateOption a, LocateOption b)
{
    return LocateOption(int(a) | int(b));
}
inline bool hasOption(LocateOption set, LocateOption o) { return (int(set) & int(o)) != 0; }

// A cursor over a whole result set held in memory, as the program's table objects behave:
// filter, two ways of sorting, Locate, Edit/Append/Post/Cancel/Delete with the pending-edit rule
// (moving the cursor posts a pending edit), and the after-scroll notification behind the
// scroll guard (tag).
//
// Values are stored as read from SQLite: QString for text, qint64 for integers and yes/no,
// QString "yyyy-MM-dd hh:mm:ss" for dates, a null QVariant for NULL.
class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit Dataset(Database &db, QString name, QObject *parent = nullptr);
    ~Dataset() override;

    const QString &name() const { return m_name; }
    Database &database() const { return m_db; }

    // Opening an open object does nothing; reopening moves to the first row.
    void open();
    void close();
    bool active() const { return m_state != State::Inactive; }
    void setActive(bool on) { on ? open() : close(); }
    State state() const { return m_state; }

    // Scroll guard: while tag is not 0 the after-scroll notification is not sent.
    int tag = 0;

    // Navigation, with the end-of-file rules of a table cursor: next() on the last row sets eof()
    // and stays there; first() sets bof().
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { settle(); return m_eof; }
    bool bof() const { settle(); return m_bof; }
    bool isEmpty() const { settle(); return m_view.empty(); }
    // Without a filter, before the rows are needed, the database counts them.
    int recordCount() const;
    int recNo() const { settle(); return m_pos + 1; } // 1-based; 0 when empty
    void moveTo(int viewRow);               // 0-based row of the current view

    // Values of the current row by column name (any case). NULL reads as "" or 0.
    QString text(const QString &column) const;
    qint64 integer(const QString &column, bool *ok = nullptr) const;
    QDateTime dateTime(const QString &column) const; // invalid when NULL or not a date
    bool yesNo(const QString &column) const;
    QVariant value(const QString &column) const;
    bool isNull(const QString &column) const;

    // Filter: the expression is kept; filtering applies it. Both move to the first row.
    // An invalid expression throws DatabaseError when it is applied.
    void setFilter(const QString &expression);
    const QString &filter() const { return m_filterText; }
    void setFiltered(bool on);
    bool filtered() const { return m_filtered; }

    // Sorting keeps the filter and the current row. indexFieldNames: one column, ascending.
    // sort: "Col [ASC|DESC][, Col2 ...]". An empty text keeps the stored order.
    void setIndexFieldNames(const QString &column);
    void setSort(const QString &expression);
    const QString &sort() const { return m_sortText; }

    // First row in the current order among those that pass the filter whose column equals the
    // value; stays put and returns false when none does.
    bool locate(const QString &column, const QVariant &value, LocateOption options = LocateOption::CaseInsensitive);

    // Editing. edit() on an empty table appends. Post outside edit mode throws.
    virtual void edit();
    virtual void append();
    void setValue(const QString &column, const QVariant &value);
    virtual void post();
    void cancel();
    virtual void remove(); // Delete: the next row becomes current (the previous one at the end)
    void refresh();        // re-reads the rows, keeps filter, sort and (when it still exists) the row

    // Columns and direct row access (for grid models).
    const std::vector<ColumnDef> &columns() const { return m_columns; }
    int columnIndex(const QString &name) const; // -1 when there is no such column
    const QVariant &valueAt(int viewRow, int column) const;
    int currentRow() const { settle(); return m_pos; } // -1 when empty

    // A large table is read as far as its filter needs it: while the filter asks one of these
    // columns for one value (the diary of one plant, the entries of one list), only those rows
    // are read, by the database's index; without such a filter the whole table is read, and only
    // once a row is needed.
    void setNarrowedBy(const QStringList &columns) { m_narrowColumns = columns; }
    // Columns read for the current row only (long texts, photo names, links of a large table):
    // the rows held in memory leave them out until a filter, an order, a search or a row other
    // than the current one asks for one of them; then every row holds them until closing.
    void setReadOnDemand(const QStringList &columns) { m_onDemandNames = columns; }
    // Prepares a search of the column for texts that begin with something (the catalogue's
    // search box): done ahead, the first keystroke does not wait for it.
    void prepareSearch(const QString &column);
    // Rows still to be read before the object can show them.
    bool loading() const { return m_rowsPending; }
    // Rows whose column equals the value as an equality filter compares, whatever the filter of
    // the table object; its view and position stay as they are. The database counts them while
    // the object holds only some rows.
    int countEqual(const QString &column, const QString &value);

    // Many changes in a row (a bulk append): views hear of them once, at the end, instead of after
    // every row. Nests; use HeldNotifications.
    void holdNotifications();
    void releaseNotifications();

signals:
    // After the current row changed, unless the scroll guard (tag) is set.
    void afterScroll();
    // Always after the current row changed (grids follow the cursor even while it is guarded).
    void currentChanged(int viewRow);
    // The set or order of visible rows changed (open, close, filter, sort, append, delete, refresh).
    void rowsReset();
    // The values of one visible row changed (post).
    void rowChanged(int viewRow);

protected:
    using StoredRow = vindel::StoredRow;
    // What loading yields: the row ids and the values, row after row in one block.
    using Cells = CellBlock;
    struct LoadedRows {
        std::vector<qint64> rowIds;
        Cells cells;
    };

    // Loads all rows; sets m_columns. Throws DatabaseError.
    virtual LoadedRows loadRows() = 0;
    // The rows whose column holds exactly this text, and the columns (sets m_columns); an object
    // that cannot narrow reads every row.
    virtual LoadedRows loadRowsWhere(const QString &column, const QString &value);
    // Sets m_columns without reading rows; false when the object cannot.
    virtual bool loadColumns() { return false; }
    // The rows of the table (not of the view), counted by the database; -1 when it cannot.
    virtual qint64 countInDatabase(const QString &column, const QString &value) const;
    // The auto number column holds the row id the rows are read with (a table's ID).
    virtual bool autoNumberIsRowId() const { return false; }
    // The values of some columns of one row, read now (the current row's on-demand columns).
    virtual SqlRow readColumns(qint64 rowId, const QStringList &columns) const;
    // The columns the stored rows hold, in table order: all but those read on demand.
    const std::vector<ColumnDef> &storedColumns() const { return m_storedColumns; }
    // Writes a changed or new row; returns the new row id for an insert. Read-only sets throw.
    // dirty marks the columns that were set; for an insert the unset ones stay NULL.
    virtual qint64 writeRow(const StoredRow *existing, SqlRow &values, const std::vector<bool> &dirty) = 0;
    virtual void deleteRow(const StoredRow &row) = 0;

    void reloadKeepingRow();
    void setColumns(std::vector<ColumnDef> columns);
    virtual void columnsChanged() {}
    std::vector<ColumnDef> m_columns;

private:
    void finishOpen();
    // Reads what the filter needs before rows are used (see setNarrowedBy).
    void settle() const
    {
        if (m_rowsPending)
            const_cast<Dataset *>(this)->readPendingRows();
    }
    void readPendingRows();
    // The column and value the filter narrows the rows to, when it does.
    struct Narrowing {
        QString column;
        QString value;
    };
    std::optional<Narrowing> narrowing() const;
    // Makes the rows held those the filter needs; true when they had to be read.
    bool holdRowsFor(const std::optional<Narrowing> &need);
    void holdAllRows();
    void applyFilterChange();
    // Stands on the row with this id when the view holds it, else on the first.
    void keepRowId(qint64 rowId);
    int requireColumn(const QString &name) const;
    // A value of a stored row by column, read on demand when the rows leave the column out.
    const QVariant &storedValue(int storedRow, int column) const;
    const QVariant &currentValue(int column) const;
    // The place of a column in the stored rows; an on-demand column is read for every row first.
    int slotFor(int column);
    // Every on-demand column the expression names (a filter or an order) is read for every row.
    void readForAllRowsIfNamed(const QString &expression);
    void readForAllRows();
    std::unique_ptr<RowFilter> compileFilter(const QString &expression);
    void takeRows(LoadedRows loaded);
    QVariant convertForColumn(const ColumnDef &column, const QVariant &value) const;
    void postIfEditing();
    void rebuildView(bool keepCurrent);
    // Unknown columns are refused with requireColumns, else left out.
    std::vector<RowView::SortKey> sortKeysOf(const QString &expression, bool requireColumns) const;
    void setPosition(int viewRow, bool notify = true);
    void notifyScroll();
    void notifyRowsReset();
    void notifyCurrentChanged();
    void notifyRowChanged(int viewRow);
    void requireActive() const;
    StoredRow &currentStored() { return m_store.rows[size_t(m_view.storedAt(m_pos))]; }

    Database &m_db;
    QString m_name;
    State m_state = State::Inactive;

    StoredRows m_store;  // every row as loaded, in stored order
    RowView m_view;      // the rows shown: filtered, sorted
    int m_pos = -1;
    bool m_eof = true;
    bool m_bof = true;

    QString m_filterText;
    bool m_filtered = false;
    std::unique_ptr<RowFilter> m_filter;
    QString m_sortText;

    int m_deferDepth = 0;
    bool m_deferredReset = false;

    // What the stored rows are: every row of the table, or those of one column's value.
    enum class Held { All, Narrow };
    Held m_held = Held::All;
    QString m_heldColumn; // the narrowing column and value the rows are those of
    QString m_heldValue;
    QStringList m_narrowColumns;
    bool m_rowsPending = false; // the rows the filter needs are still to be read

    // Columns read for the current row only (see setReadOnDemand).
    QStringList m_onDemandNames;
    bool m_readForAll = false;             // every row holds them now
    std::vector<ColumnDef> m_storedColumns; // what a stored row holds
    std::vector<int> m_slotOf;             // column → place in a stored row, -1 when read on demand
    struct OnDemandRow {
        qint64 rowId = -1;
        SqlRow values; // by column, the on-demand ones filled
    };
    mutable OnDemandRow m_onDemand;

    SqlRow m_buffer;         // the pending edit
    std::vector<bool> m_dirty;
    QHash<QString, int> m_columnByLowerName;
    QHash<QString, int> m_columnByName;
};

// Holds a table object's notifications back for a scope.
class HeldNotifications {
public:
    explicit HeldNotifications(Dataset &dataset) : m_dataset(dataset) { m_dataset.holdNotifications(); }
    ~HeldNotifications() { m_dataset.releaseNotifications(); }
    HeldNotifications(const HeldNotifications &) = delete;
    HeldNotifications &operator=(const HeldNotifications &) = delete;

private:
    Dataset &m_dataset;
};

// A table object: a cursor over one whole table, writing through at once.
class Table : public Dataset, private RollbackListener {
    Q_OBJECT
public:
    // fixedColumns: when given, the cursor exposes exactly these columns and opening fails
    // when the table lacks one or holds it in another kind (the plant cursor).
    Table(Database &db, QString tableName, const TableDef *fixedColumns = nullptr, QObject *parent = nullptr);
    ~Table() override;

    const QString &tableName() const { return name(); }

protected:
    LoadedRows loadRows() override;
    LoadedRows loadRowsWhere(const QString &column, const QString &value) override;
    bool loadColumns() override;
    qint64 countInDatabase(const QString &column, const QString &value) const override;
    SqlRow readColumns(qint64 rowId, const QStringList &columns) const override;
    bool autoNumberIsRowId() const override { return true; }
    qint64 writeRow(const StoredRow *existing, SqlRow &values, const std::vector<bool> &dirty) override;
    void deleteRow(const StoredRow &row) override;

private:
    // The statement that reads the table and which of its columns share repeated texts; sets the
    // columns.
    struct LoadPlan {
        QString sql;
        QVariantList params;
        std::vector<bool> sharedTexts;
        qint64 count = 0;
    };
    // column and value: only the rows that hold it (empty column: every row).
    LoadPlan planLoad(const QString &column = {}, const QString &value = {});
    std::vector<ColumnDef> cursorColumns();
    static LoadedRows read(Database &db, const LoadPlan &plan, size_t width);
    void rolledBack() override;
    void noteWrite();
    void columnsChanged() override { m_statementByColumns.clear(); }
    QString statementFor(bool update, const std::vector<bool> &dirty);

    QHash<QByteArray, QString> m_statementByColumns;
    const TableDef *m_fixed;
};

// A SQL command object: clear the text, add the statement, execute it; or open a SELECT as a
// read-only cursor. Its tag doubles as a flag holder.
class Query : public Dataset {
    Q_OBJECT
public:
    Query(Database &db, QString name, QObject *parent = nullptr);

    QStringList sql;
    void execSQL(); // runs sql.join(" ") as a Jet statement; throws DatabaseError

protected:
    LoadedRows loadRows() override;
    qint64 writeRow(const StoredRow *existing, SqlRow &values, const std::vector<bool> &dirty) override;
    void deleteRow(const StoredRow &row) override;
};

} // namespace vindel
