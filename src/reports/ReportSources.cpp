/*
 * Provides record sources for reports. TableRecords walks a dataset's rows, optionally in German
 * collation order, and OneRecord yields one row chosen by a function. QueryRecords runs a SELECT
 * with an ORDER BY checked against the table's columns. PlantByNumber finds one plant through a
 * QueryRecords and caches it until the number changes. next() starts from before the first record,
 * and value() formats a field as DatasetModel displays it, empty for an unknown field or position.
 */
#include "reports/ReportSources.h"

#include "app/DatasetModel.h"
#include "data/Database.h"
#include "data/Dataset.h"

#include <QCollator>
#include <algorithm>

namespace vindel {

// An unknown field or a row outside the dataset gives an empty string.
QString TableRecords::printed(const Dataset &table, int viewRow, const QString &field)
{
    const int column = table.columnIndex(field);
    if (column < 0 || viewRow < 0 || viewRow >= table.recordCount())
        return {};
    return DatasetModel::displayText(table.valueAt(viewRow, column), table.columns()[size_t(column)].kind);
}

// An inactive dataset counts as having no records.
int TableRecords::count() const { return m_table.active() ? m_table.recordCount() : 0; }

// The order starts as the identity. The sort keys are the printed texts, so the order matches what
// prints: numeric mode puts "9" before "10", and stable_sort keeps stored order among equal keys.
void TableRecords::reset()
{
    m_pos = -1;
    m_order.resize(size_t(count()));
    for (size_t i = 0; i < m_order.size(); ++i)
        m_order[i] = int(i);
    const int column = m_sortColumn.isEmpty() ? -1 : m_table.columnIndex(m_sortColumn);
    if (column < 0)
        return;
    QCollator german(QLocale(QLocale::German, QLocale::Germany));
    german.setCaseSensitivity(Qt::CaseInsensitive);
    german.setNumericMode(true);
    std::vector<QString> keys(m_order.size());
    for (size_t i = 0; i < keys.size(); ++i)
        keys[i] = printed(m_table, int(i), m_sortColumn);
    std::stable_sort(m_order.begin(), m_order.end(),
                     [&](int a, int b) { return german.compare(keys[size_t(a)], keys[size_t(b)]) < 0; });
}

// m_pos stops at the size, so calls after the end keep returning false without growing.
bool TableRecords::next()
{
    if (m_pos < int(m_order.size()))
        ++m_pos;
    return m_pos < int(m_order.size());
}

QString TableRecords::value(const QString &field) const { return printed(m_table, row(), field); }

// By default the current row, or -1 when the dataset is inactive or empty, which prints empty
// values.
OneRecord::OneRecord(const Dataset &table)
    : OneRecord(table, [&table] { return table.active() && !table.isEmpty() ? table.currentRow() : -1; })
{
}

// Returns true on the first call only, and only when there is a record.
bool OneRecord::next()
{
    const bool first = !m_done && count() > 0;
    m_done = true;
    return first;
}

QString OneRecord::value(const QString &field) const { return TableRecords::printed(m_table, m_row(), field); }

QueryRecords::QueryRecords(Database &db, QString table) : m_db(db), m_table(std::move(table)) {}

void QueryRecords::clear()
{
    m_rows.clear();
    m_pos = -1;
}

void QueryRecords::load(const QString &where, const QVariantList &params, const QString &order)
{
    // The columns are read once; the lowercased names make field lookup case-insensitive.
    if (m_columns.empty()) {
        m_columns = m_db.columns(m_table);
        for (size_t i = 0; i < m_columns.size(); ++i)
            m_columnByName.insert(m_columns[i].name.toLower(), int(i));
    }
    QStringList names, orderBy;
    for (const ColumnDef &c : m_columns)
        names << Schema::quoteIdentifier(c.name);
    // The order as a table object reads it: NULL before any value, ties in stored order.
    for (const QString &part : order.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // The first word of each comma-separated part must name a known column, or the part is
        // dropped; "Name desc, Foo" with Foo unknown orders by "Name" DESC only.
        const QStringList words = part.simplified().split(QLatin1Char(' '));
        if (words.isEmpty() || !m_columnByName.contains(words[0].toLower()))
            continue;
        const bool descending = words.size() > 1 && words[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        orderBy << Schema::quoteIdentifier(m_columns[size_t(m_columnByName.value(words[0].toLower()))].name)
                       + (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    }
    // rowid comes last, so rows that tie are returned in stored order.
    orderBy << QStringLiteral("rowid");
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(names.join(QStringLiteral(", ")), Schema::quoteIdentifier(m_table));
    // The condition is inserted as given; its values are bound from params.
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    sql += QStringLiteral(" ORDER BY ") + orderBy.join(QStringLiteral(", "));
    m_rows = m_db.select(sql, params);
    // Back to before the first row, so the next call to next() reads row 0.
    m_pos = -1;
}

bool QueryRecords::next()
{
    if (m_pos < int(m_rows.size()))
        ++m_pos;
    return m_pos < int(m_rows.size());
}

QString QueryRecords::value(const QString &field) const
{
    const int column = m_columnByName.value(field.toLower(), -1);
    if (column < 0 || m_pos < 0 || m_pos >= int(m_rows.size()))
        return {};
    return DatasetModel::displayText(m_rows[size_t(m_pos)][size_t(column)], m_columns[size_t(column)].kind);
}

PlantByNumber::PlantByNumber(Database &db, Number number)
    : m_number(std::move(number)), m_plants(db, QStringLiteral("Pflanzen"))
{
}

// The first stored plant of the number, when several share it.
void PlantByNumber::lookUp() const
{
    // The number function is called each time; the cached result holds while it returns the same
    // number.
    const std::optional<qint64> number = m_number();
    if (m_lookedUp && number == m_foundNumber)
        return;
    m_lookedUp = true;
    m_foundNumber = number;
    if (!number) {
        m_plants.clear();
        return;
    }
    // The subquery picks the smallest rowid with that Nr.
    m_plants.load(QStringLiteral("rowid = (SELECT min(rowid) FROM Pflanzen WHERE Nr = ?)"), {*number}, QString());
    // Moves onto the found row so value() can read it without a call to next() first.
    m_plants.next();
}

int PlantByNumber::count() const
{
    lookUp();
    return m_plants.count();
}

bool PlantByNumber::next()
{
    // Returns true once, and only if the lookup found a plant.
    const bool first = !m_done && count() > 0;
    m_done = true;
    return first;
}

QString PlantByNumber::value(const QString &field) const
{
    lookUp();
    return m_plants.value(field);
}

std::optional<qint64> entryPlantNumber(const report::RecordSource &entries)
{
    bool ok = false;
    // PflanzenID is trimmed and parsed; an empty or non-numeric value gives nullopt.
    const qint64 nr = entries.value(QStringLiteral("PflanzenID")).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(nr) : std::nullopt;
}

} // namespace vindel
