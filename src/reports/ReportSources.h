#pragma once

#include "data/Schema.h"
#include "engine/ReportModel.h"

#include <QHash>
#include <optional>
#include <QVariant>
#include <functional>
#include <vector>

namespace vindel {

class Database;
class Dataset;

// The rows of a table object as a report reads them: in its filter and order (or sorted by a
// column of the report's choosing), without moving the cursor, so the catalogue does not follow.
class TableRecords : public report::RecordSource {
public:
    explicit TableRecords(const Dataset &table) : m_table(table) {}

    // Prints the rows sorted by this column (numbers as numbers, texts as a German reader sorts
    // them); empty keeps the table's order.
    void sortBy(const QString &column) { m_sortColumn = column; }

    int count() const override;
    void reset() override;
    bool next() override;
    QString value(const QString &field) const override;
    // The table's row (in its view) that is current; -1 before the first.
    int row() const { return m_pos >= 0 && m_pos < int(m_order.size()) ? m_order[size_t(m_pos)] : -1; }

    // A value of a view row as reports print it: numbers in decimal, dates as short date text.
    static QString printed(const Dataset &table, int viewRow, const QString &field);

private:
    const Dataset &m_table;
    QString m_sortColumn;
    std::vector<int> m_order;
    int m_pos = -1;
};

// One row of a table object as a report's only record: the current row (the plant a sheet
// prints, the settings), or the row a rule finds (the plant a list entry names).
class OneRecord : public report::RecordSource {
public:
    // The table's current row.
    explicit OneRecord(const Dataset &table);
    // row() gives the view row to read, or -1 for none.
    OneRecord(const Dataset &table, std::function<int()> row) : m_table(table), m_row(std::move(row)) {}

    int count() const override { return m_row() >= 0 ? 1 : 0; }
    void reset() override { m_done = false; }
    bool next() override;
    QString value(const QString &field) const override;

private:
    const Dataset &m_table;
    std::function<int()> m_row;
    bool m_done = false;
};

// Rows a report reads with a statement of its own: the program's table objects are neither read
// nor moved, so nothing has to be given back after the preview.
class QueryRecords : public report::RecordSource {
public:
    QueryRecords(Database &db, QString table);

    // Reads the rows anew: where is SQL on the table's columns (empty for all rows), order an
    // order as table objects take it ("SortDatum DESC, Namen"); ties keep the stored order.
    void load(const QString &where, const QVariantList &params, const QString &order);
    void clear();

    int count() const override { return int(m_rows.size()); }
    void reset() override { m_pos = -1; }
    bool next() override;
    QString value(const QString &field) const override;

private:
    Database &m_db;
    QString m_table;
    std::vector<ColumnDef> m_columns;
    QHash<QString, int> m_columnByName; // lower case
    std::vector<std::vector<QVariant>> m_rows;
    int m_pos = -1;
};

// A plant found by its number among all plants, whatever the catalogue shows, as a report's
// record (the plant a list entry or a label names). It is looked up when the number changes.
class PlantByNumber : public report::RecordSource {
public:
    using Number = std::function<std::optional<qint64>()>;
    PlantByNumber(Database &db, Number number);

    // Looks the plant up again at the next read (a new print).
    void forget() { m_lookedUp = false; }

    int count() const override;
    void reset() override { m_done = false; }
    bool next() override;
    QString value(const QString &field) const override;

private:
    void lookUp() const;
    Number m_number;
    mutable QueryRecords m_plants;
    mutable std::optional<qint64> m_foundNumber;
    mutable bool m_lookedUp = false;
    bool m_done = false;
};

// The number of the plant a list entry names (its PflanzenID), or nothing for none.
std::optional<qint64> entryPlantNumber(const report::RecordSource &entries);

} // namespace vindel
