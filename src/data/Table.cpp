// The table objects and the SQL command objects: loading rows from SQLite and writing them back.
#include "data/Dataset.h"

#include "data/JetSql.h"

#include <algorithm>

namespace vindel {

// --- Table ----------------------------------------------------------------------------------

Table::Table(Database &db, QString tableName, const TableDef *fixedColumns, QObject *parent)
    : Dataset(db, std::move(tableName), parent), m_fixed(fixedColumns)
{
}

// Removes this table from the database's writers, to which noteWrite adds it on every write.
Table::~Table() { database().forgetWriter(this); }

// The columns of the cursor: as stored, or exactly the fixed ones.
std::vector<ColumnDef> Table::cursorColumns()
{
    // An empty column list is taken as a missing table and stops with an error.
    const std::vector<ColumnDef> stored = database().columns(name());
    if (stored.empty())
        throw DatabaseError(QStringLiteral("Die Tabelle »%1« gibt es in der Datenbank nicht.").arg(name()));
    if (!m_fixed)
        return stored;
    std::vector<ColumnDef> cols;
    // Columns come out in the fixed definition's order, not the stored order. A missing column, or
    // a stored non-memo where a memo is wanted, throws instead of opening.
    for (const ColumnDef &want : m_fixed->columns) {
        const auto it = std::find_if(stored.begin(), stored.end(), [&](const ColumnDef &c) {
            return c.name.compare(want.name, Qt::CaseInsensitive) == 0;
        });
        if (it == stored.end())
            throw DatabaseError(QStringLiteral("Das Feld »%1« fehlt in der Tabelle »%2«.").arg(want.name, name()));
        if (want.kind == ColumnKind::Memo && it->kind != ColumnKind::Memo)
            throw DatabaseError(QStringLiteral("Das Feld »%1« der Tabelle »%2« ist kein Memofeld.").arg(want.name, name()));
        // Kind and width come from the file, and the spelling of the name from the definition, so
        // a stored "NR" is exposed as "Nr".
        ColumnDef c = *it;
        c.name = want.name;
        cols.push_back(c);
    }
    return cols;
}

// Refreshes the columns, then builds a SELECT of rowid plus every stored column, an optional WHERE
// on one column with the value bound as a parameter, and a count with the same WHERE. Historie by
// "PflanzenID" and "12" gives SELECT rowid, ... FROM "Historie" WHERE "PflanzenID" = ? with
// parameter "12".
Table::LoadPlan Table::planLoad(const QString &column, const QString &value)
{
    Database &db = database();
    setColumns(cursorColumns());
    // The rows hold the stored columns; the others are read for the current row on demand.
    const std::vector<ColumnDef> &cols = storedColumns();
    LoadPlan plan;
    QStringList names;
    for (const ColumnDef &c : cols)
        names << Schema::quoteIdentifier(c.name);
    // Short texts repeat a lot (category, genus, "Ja"/"Nein", locations, diary dates): one copy
    // of each value saves memory and keeps a filter over them in the cache.
    plan.sharedTexts.assign(cols.size(), false);
    for (size_t i = 0; i < cols.size(); ++i)
        plan.sharedTexts[i] = (cols[i].kind == ColumnKind::Text && cols[i].width <= 50) || cols[i].kind == ColumnKind::DateTime;
    const QString table = Schema::quoteIdentifier(name());
    QString where;
    if (!column.isEmpty()) {
        where = QStringLiteral(" WHERE %1 = ?").arg(Schema::quoteIdentifier(column));
        plan.params << value;
    }
    plan.sql = QStringLiteral("SELECT rowid, %1 FROM %2%3").arg(names.join(QLatin1String(", ")), table, where);
    // A count(*) yields one row, so at(0).at(0) is in range.
    plan.count = db.select(QStringLiteral("SELECT count(*) FROM %1%2").arg(table, where), plan.params).at(0).at(0).toLongLong();
    return plan;
}

Dataset::LoadedRows Table::read(Database &db, const LoadPlan &plan, size_t width)
{
    LoadedRows result;
    // The count only sizes the reservations, which do not cap what readRows appends.
    result.rowIds.reserve(size_t(plan.count));
    result.cells.reserve(size_t(plan.count) * width);
    db.readRows(plan.sql, plan.params, true, plan.sharedTexts, result.rowIds, result.cells);
    return result;
}

Dataset::LoadedRows Table::loadRows()
{
    const LoadPlan plan = planLoad();
    return read(database(), plan, storedColumns().size());
}

Dataset::LoadedRows Table::loadRowsWhere(const QString &column, const QString &value)
{
    const LoadPlan plan = planLoad(column, value);
    return read(database(), plan, storedColumns().size());
}

// Reads named columns of one row by rowid. An empty list gives an empty row without a query, and a
// rowid that no longer exists gives a default row with one entry per requested column.
SqlRow Table::readColumns(qint64 rowId, const QStringList &columns) const
{
    if (columns.isEmpty())
        return {};
    QStringList names;
    for (const QString &c : columns)
        names << Schema::quoteIdentifier(c);
    const auto rows = database().select(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                            .arg(names.join(QLatin1String(", ")), Schema::quoteIdentifier(name())),
                                        {rowId});
    return rows.empty() ? SqlRow(size_t(columns.size())) : rows.front();
}

// Any problem surfaces as a DatabaseError from cursorColumns, so the result is true whenever it
// returns.
bool Table::loadColumns()
{
    setColumns(cursorColumns());
    return true;
}

// Counts rows in the file itself, with the value bound as a parameter rather than written into the
// SQL.
qint64 Table::countInDatabase(const QString &column, const QString &value) const
{
    const QString table = Schema::quoteIdentifier(name());
    if (column.isEmpty())
        return database().select(QStringLiteral("SELECT count(*) FROM %1").arg(table)).at(0).at(0).toLongLong();
    return database()
        .select(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(table, Schema::quoteIdentifier(column)), {value})
        .at(0)
        .at(0)
        .toLongLong();
}

void Table::noteWrite() { database().noteWriter(this); }

// A table that is not open, or is still loading, is left as it is.
void Table::rolledBack()
{
    // Rows not read yet are read as the database holds them, whenever they are needed.
    if (active() && !loading())
        reloadKeepingRow();
}

// Each distinct pattern of written columns gets one cached statement. The key is 'u' or 'i'
// followed by a '0' or '1' per column, so an update of the second and third of three columns gives
// "u011" and UPDATE "T" SET "b" = ?, "c" = ? WHERE rowid = ?.
QString Table::statementFor(bool update, const std::vector<bool> &dirty)
{
    // One statement text per set of written columns, built once: bulk appends reuse it.
    QByteArray key(qsizetype(dirty.size()) + 1, '0');
    key[0] = update ? 'u' : 'i';
    for (size_t i = 0; i < dirty.size(); ++i)
        if (dirty[i])
            key[qsizetype(i) + 1] = '1';
    auto it = m_statementByColumns.constFind(key);
    if (it != m_statementByColumns.cend())
        return *it;
    QStringList names;
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (dirty[i])
            names << Schema::quoteIdentifier(m_columns[i].name);
    const QString table = Schema::quoteIdentifier(name());
    QString sql;
    if (update) {
        sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(table, names.join(QLatin1String(" = ?, ")));
    } else if (names.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
    } else {
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, names.join(QLatin1String(", ")),
                       QStringList(names.size(), QStringLiteral("?")).join(QLatin1String(", ")));
    }
    m_statementByColumns.insert(key, sql);
    return sql;
}

// Parameters follow column order over the dirty columns, matching the placeholders statementFor
// writes, and an update appends the rowid last. After an insert the new rowid is copied into every
// AutoNumber column of values, so the caller sees the generated ID.
qint64 Table::writeRow(const StoredRow *existing, SqlRow &values, const std::vector<bool> &dirty)
{
    Database &db = database();
    QVariantList params;
    params.reserve(qsizetype(values.size()) + 1);
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (dirty[i])
            params << values[i];
    if (existing) {
        params << existing->rowId;
        db.exec(statementFor(true, dirty), params);
        noteWrite();
        return existing->rowId;
    }
    db.exec(statementFor(false, dirty), params);
    noteWrite();
    const qint64 rowId = db.lastInsertId();
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].kind == ColumnKind::AutoNumber)
            values[i] = rowId;
    return rowId;
}

void Table::deleteRow(const StoredRow &row)
{
    database().exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(Schema::quoteIdentifier(name())),
                    {row.rowId});
    noteWrite();
}

// --- Query ----------------------------------------------------------------------------------

Query::Query(Database &db, QString name, QObject *parent) : Dataset(db, std::move(name), parent) {}

// The lines are joined with newlines and run as written; only loadRows passes the text through
// JetSql::translateSelect.
void Query::execSQL() { database().execute(sql.join(QLatin1Char('\n'))); }

Dataset::LoadedRows Query::loadRows()
{
    const QString select = JetSql::translateSelect(sql.join(QLatin1Char('\n')));
    // Columns come from the translated statement's result, not from a table definition, and rows
    // are read without parameters or shared texts.
    setColumns(database().resultColumns(select));
    LoadedRows result;
    database().readRows(select, {}, false, {}, result.rowIds, result.cells);
    return result;
}

// Query results are read-only, so writing or deleting throws a DatabaseError with a message for
// the user.
qint64 Query::writeRow(const StoredRow *, SqlRow &, const std::vector<bool> &)
{
    throw DatabaseError(QStringLiteral("Das Ergebnis einer Abfrage kann nicht geändert werden."));
}

void Query::deleteRow(const StoredRow &)
{
    throw DatabaseError(QStringLiteral("Das Ergebnis einer Abfrage kann nicht geändert werden."));
}

} // namespace vindel
