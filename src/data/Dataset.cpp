/*
 * A table-like record cursor over rows held in memory. Rows come from loadRows or loadRowsWhere
 * into a store that keeps each row's id and deleted flag, with all stored cells in one flat block,
 * row after row. A view over that store applies the compiled filter and the sort keys, and the
 * position, with its BOF/EOF flags, moves through the view. Edits collect in a buffer in the Edit
 * or Insert state; post() writes that buffer through writeRow and then copies it into the store.
 * Columns named on demand stay out of the store and are read one row at a time until some use
 * needs them for every row. When narrow columns are set, an equality filter on one of them loads
 * only the matching rows; otherwise reading is put off (pending), and notifications held back
 * collapse into one reset.
 */
#include "data/Dataset.h"

#include "data/JetSql.h"
#include "data/ShortDate.h"

#include <algorithm>

namespace vindel {

namespace {

// Returned by reference for rows and columns that do not exist, so callers always get a valid null
// value rather than a dangling reference.
const QVariant &nullValue()
{
    static const QVariant v;
    return v;
}

// The text form of a stored value. NULL gives an empty string, dates are formatted from their
// storage form, and yes/no gives "True" or "False", so a stored 0 reads as "False".
QString storedToText(const ColumnDef &c, const QVariant &v)
{
    if (v.isNull())
        return QString();
    switch (c.kind) {
    case ColumnKind::DateTime:
        return ShortDate::formatDateTime(ShortDate::fromStorage(v.toString()));
    case ColumnKind::YesNo:
        return v.toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

// Accepts German and English words and the numbers Jet uses. " Wahr " is trimmed and lowered to
// "wahr", which gives true. Empty text counts as no. Any other text sets *ok to false and returns
// false.
bool textIsYes(const QString &t, bool *ok)
{
    const QString s = t.trimmed().toLower();
    *ok = true;
    if (s == QLatin1String("ja") || s == QLatin1String("j") || s == QLatin1String("true")
        || s == QLatin1String("wahr") || s == QLatin1String("-1") || s == QLatin1String("1"))
        return true;
    if (s == QLatin1String("nein") || s == QLatin1String("n") || s == QLatin1String("false")
        || s == QLatin1String("falsch") || s == QLatin1String("0") || s.isEmpty())
        return false;
    *ok = false;
    return false;
}

} // namespace

Dataset::Dataset(Database &db, QString name, QObject *parent)
    : QObject(parent), m_db(db), m_name(std::move(name)), m_view(m_store, m_storedColumns)
{
    setObjectName(m_name);
}

Dataset::~Dataset() = default;

// Each column gets a slot in the stored block unless it is named on demand while rows are not read
// for all. For columns A, B, C with B on demand, the slots are 0, -1, 1 and the stored columns are
// A, C. A slot of -1 means the value is read one row at a time.
void Dataset::setColumns(std::vector<ColumnDef> columns)
{
    columnsChanged();
    m_columns = std::move(columns);
    m_columnByLowerName.clear();
    m_columnByName.clear();
    m_storedColumns.clear();
    m_slotOf.assign(m_columns.size(), -1);
    for (int i = 0; i < int(m_columns.size()); ++i) {
        m_columnByLowerName.insert(m_columns[i].name.toLower(), i);
        m_columnByName.insert(m_columns[i].name, i);
        if (m_readForAll || !m_onDemandNames.contains(m_columns[size_t(i)].name, Qt::CaseInsensitive)) {
            m_slotOf[size_t(i)] = int(m_storedColumns.size());
            m_storedColumns.push_back(m_columns[size_t(i)]);
        }
    }
    // The one-row cache is laid out by the old columns, so it is dropped.
    m_onDemand = {};
}

// Returns one null per requested name. Callers map the result back by position in the order of the
// names.
SqlRow Dataset::readColumns(qint64, const QStringList &columns) const { return SqlRow(size_t(columns.size())); }

// Reads stored columns from the block. An on-demand column reads every on-demand column of that
// row in one call, and the values are cached by row id, so a second column of the same row costs
// nothing. The returned reference stays valid only until another row is read this way.
const QVariant &Dataset::storedValue(int storedRow, int column) const
{
    const int slot = m_slotOf[size_t(column)];
    if (slot >= 0)
        return m_store.values(size_t(storedRow))[slot];
    const qint64 rowId = m_store.rows[size_t(storedRow)].rowId;
    if (m_onDemand.rowId != rowId) {
        QStringList names;
        for (size_t c = 0; c < m_columns.size(); ++c)
            if (m_slotOf[c] < 0)
                names << m_columns[c].name;
        const SqlRow read = readColumns(rowId, names);
        m_onDemand.rowId = rowId;
        m_onDemand.values.assign(m_columns.size(), QVariant());
        // Read values go back to the column positions in the order the names were built. When the
        // result is short, k stops and the rest stay null.
        for (size_t c = 0, k = 0; c < m_columns.size(); ++c)
            if (m_slotOf[c] < 0 && k < read.size())
                m_onDemand.values[c] = read[k++];
    }
    return m_onDemand.values[size_t(column)];
}

// While editing or inserting, the buffer is the current row. Without a current row the value is
// null.
const QVariant &Dataset::currentValue(int column) const
{
    if (m_state == State::Edit || m_state == State::Insert)
        return m_buffer[size_t(column)];
    if (m_pos < 0 || m_pos >= m_view.size())
        return nullValue();
    return storedValue(m_view.storedAt(m_pos), column);
}

// An on-demand column first has every row read again. The slot is looked up after that, so it
// reflects whatever layout the reading set.
int Dataset::slotFor(int column)
{
    if (m_slotOf[size_t(column)] < 0)
        readForAllRows();
    return m_slotOf[size_t(column)];
}

// The match is textual: an on-demand name found anywhere in the expression, ignoring case, is
// enough. With "Note" on demand, "Notes = 1" also causes a full read.
void Dataset::readForAllRowsIfNamed(const QString &expression)
{
    if (m_readForAll || m_onDemandNames.isEmpty())
        return;
    for (const QString &name : m_onDemandNames)
        if (expression.contains(name, Qt::CaseInsensitive)) {
            readForAllRows();
            return;
        }
}

// The on-demand columns into every held row: the rows are read again, whole, and the view keeps
// its filter, order and row.
void Dataset::readForAllRows()
{
    if (m_readForAll || m_onDemandNames.isEmpty())
        return;
    // The flag is set before setColumns, so every column gets a slot. A closed or pending object
    // only changes its layout here; its rows are read later with every column.
    m_readForAll = true;
    if (!active() || m_rowsPending) {
        setColumns(m_columns);
        return;
    }
    // The current row is kept by row id, because the stored indices change when the rows are
    // replaced.
    const qint64 currentId = m_pos >= 0 && m_pos < m_view.size() ? currentStored().rowId : -1;
    if (m_held == Held::Narrow)
        takeRows(loadRowsWhere(m_heldColumn, m_heldValue));
    else
        takeRows(loadRows());
    // The filter is compiled again because the stored columns, and with them the slots it refers
    // to, may have changed.
    m_filter.reset();
    if (m_filtered && !m_filterText.trimmed().isEmpty())
        m_filter = RowFilter::compile(m_filterText, m_storedColumns);
    m_view.sortBy(sortKeysOf(m_sortText, false));
    rebuildView(false);
    keepRowId(currentId);
}

std::unique_ptr<RowFilter> Dataset::compileFilter(const QString &expression)
{
    if (expression.trimmed().isEmpty())
        return nullptr;
    readForAllRowsIfNamed(expression);
    return RowFilter::compile(expression, m_storedColumns);
}

void Dataset::requireActive() const
{
    if (m_state == State::Inactive)
        throw DatabaseError(QStringLiteral("Die Tabelle »%1« ist nicht geöffnet.").arg(m_name));
}

void Dataset::open()
{
    if (active())
        return;
    // A narrowing object reads its rows when they are needed, and only those.
    if (!m_narrowColumns.isEmpty() && loadColumns()) {
        m_store.clear();
        m_view.reset();
        m_held = Held::All;
        m_rowsPending = true;
        m_state = State::Browse;
        m_pos = -1;
        m_eof = m_bof = true;
        if (holdRowsFor(narrowing()))
            finishOpen();
        return;
    }
    // Without narrow columns, every row is read at once.
    takeRows(loadRows());
    m_held = Held::All;
    finishOpen();
}

// Ignores the column and value and loads every row. A narrowing then only filters in memory.
Dataset::LoadedRows Dataset::loadRowsWhere(const QString &, const QString &) { return loadRows(); }

// A result of -1 means the database cannot count this, and callers count the rows they hold
// instead.
qint64 Dataset::countInDatabase(const QString &, const QString &) const { return -1; }

// Narrows only an active, non-empty filter that compiles and requires equality with a non-empty
// key on a text column listed as narrow. A key of 12345 narrows; a key of Berlin does not, because
// its letters have case.
std::optional<Dataset::Narrowing> Dataset::narrowing() const
{
    if (!m_filtered || m_filterText.trimmed().isEmpty())
        return std::nullopt;
    std::unique_ptr<RowFilter> compiled;
    try {
        compiled = RowFilter::compile(m_filterText, m_storedColumns);
    } catch (const DatabaseError &) {
        return std::nullopt; // refused where the filter is applied
    }
    const std::optional<RowFilter::EqualityKey> key = compiled->requiredEquality();
    if (!key || key->column < 0 || key->key.isEmpty())
        return std::nullopt;
    const ColumnDef &c = m_storedColumns[size_t(key->column)];
    if (c.kind != ColumnKind::Text || !m_narrowColumns.contains(c.name, Qt::CaseInsensitive))
        return std::nullopt;
    // The database compares exactly; a value whose letters have no case compares alike.
    for (const QChar ch : key->key)
        if (ch.toUpper() != ch || ch.toLower() != ch || ch.isSurrogate())
            return std::nullopt;
    return Narrowing{c.name, key->key};
}

// Narrow rows are read at once (they are few, found by the index); every row only when a row is
// used. True when rows were read now.
bool Dataset::holdRowsFor(const std::optional<Narrowing> &need)
{
    if (m_narrowColumns.isEmpty())
        return false;
    // With no narrowing, rows held for an earlier narrowing no longer suffice, so they become
    // pending and are read, all of them, when used.
    if (!need) {
        if (m_held != Held::All)
            m_rowsPending = true;
        return false;
    }
    // Nothing is read when every row is already held, or when the same column and value are held
    // and not pending.
    if (!m_rowsPending && (m_held == Held::All || (m_heldColumn == need->column && m_heldValue == need->value)))
        return false;
    takeRows(loadRowsWhere(need->column, need->value));
    m_held = Held::Narrow;
    m_heldColumn = need->column;
    m_heldValue = need->value;
    m_rowsPending = false;
    // takeRows reset the view, so the sort is set again.
    m_view.sortBy(sortKeysOf(m_sortText, false));
    return true;
}

// Reads every row, clears pending, and sets the sort again on the new view.
void Dataset::holdAllRows()
{
    takeRows(loadRows());
    m_held = Held::All;
    m_rowsPending = false;
    m_view.sortBy(sortKeysOf(m_sortText, false));
}

// Rows are used before they were read: every row, for a filter that does not narrow them. The
// object stands on its first row, as after the filter was set; nothing is announced, since the
// change was announced when the filter was set.
void Dataset::readPendingRows()
{
    const std::optional<Narrowing> need = narrowing();
    if (!holdRowsFor(need))
        holdAllRows();
    m_filter.reset();
    if (m_filtered && !m_filterText.trimmed().isEmpty())
        m_filter = RowFilter::compile(m_filterText, m_storedColumns);
    m_view.sortBy(sortKeysOf(m_sortText, false));
    rebuildView(false);
    // Position and flags are set directly, without announcing a scroll.
    m_pos = m_view.empty() ? -1 : 0;
    m_eof = m_bof = m_view.empty();
    m_bof = true;
}

int Dataset::recordCount() const
{
    // A pending object that does not narrow counts in the database without reading any rows.
    // Otherwise, or when that count returns -1, the rows in the view are counted.
    if (m_rowsPending && !narrowing() && m_state == State::Browse) {
        const qint64 counted = countInDatabase(QString(), QString());
        if (counted >= 0)
            return int(counted);
    }
    settle();
    return int(m_view.size());
}

// What opening does once the rows are there.
void Dataset::finishOpen()
{
    m_state = State::Browse;
    // A filter or sort set while closed takes effect now; an invalid one leaves the object closed.
    try {
        if (m_filtered && !m_filterText.trimmed().isEmpty())
            m_filter = compileFilter(m_filterText);
        else
            m_filter.reset();
        m_view.sortBy(sortKeysOf(m_sortText, false));
    } catch (...) {
        m_store.clear();
        m_view.reset();
        m_state = State::Inactive;
        throw;
    }
    rebuildView(false);
    notifyRowsReset();
    // setPosition announces the scroll. BOF is set afterwards because the object stands on its
    // first row.
    setPosition(m_view.empty() ? -1 : 0);
    m_bof = true;
}

void Dataset::close()
{
    if (!active())
        return;
    // A pending edit is written first; if that throws, the object stays open.
    postIfEditing();
    m_state = State::Inactive;
    m_store.clear();
    m_view.reset();
    m_rowsPending = false;
    m_held = Held::All;
    // An existing comment covers why the flag is cleared; the one-row cache and position are reset
    // with it.
    m_readForAll = false; // the next opening leaves the on-demand columns out again
    m_onDemand = {};
    m_pos = -1;
    m_eof = m_bof = true;
    notifyRowsReset();
}

int Dataset::columnIndex(const QString &name) const
{
    // Most callers spell the name as the table does; only the others pay for folding the case.
    const auto exact = m_columnByName.constFind(name);
    if (exact != m_columnByName.cend())
        return *exact;
    // Returns -1 when no column has the name, in any case.
    return m_columnByLowerName.value(name.toLower(), -1);
}

int Dataset::requireColumn(const QString &name) const
{
    const int i = columnIndex(name);
    if (i < 0)
        throw DatabaseError(QStringLiteral("Das Feld »%1« gibt es in der Tabelle »%2« nicht.").arg(name, m_name));
    return i;
}

// The cells must be laid out for the current stored columns, row after row: 3 rows with 2 stored
// columns give 6 cells. Every row starts out not deleted.
void Dataset::takeRows(LoadedRows loaded)
{
    m_store.clear();
    m_store.rows.reserve(loaded.rowIds.size());
    for (qint64 id : loaded.rowIds)
        m_store.rows.push_back({id, false});
    m_store.cells = std::move(loaded.cells);
    m_store.width = m_storedColumns.size();
    m_view.reset();
    m_onDemand = {};
}

QVariant Dataset::value(const QString &column) const
{
    settle();
    requireActive();
    return currentValue(requireColumn(column));
}

bool Dataset::isNull(const QString &column) const { return value(column).isNull(); }

// Formats through storedToText, so dates and yes/no values come out as the row shows them.
QString Dataset::text(const QString &column) const
{
    settle();
    requireActive();
    const int i = requireColumn(column);
    return storedToText(m_columns[size_t(i)], currentValue(i));
}

// NULL gives 0 with ok true, and a double is rounded. Text is trimmed and parsed, so " 42 " gives
// 42, while "4,5" gives 0 with ok false.
qint64 Dataset::integer(const QString &column, bool *ok) const
{
    const QVariant v = value(column);
    bool good = true;
    qint64 result = 0;
    if (v.isNull()) {
        result = 0;
    } else if (v.typeId() == QMetaType::LongLong) {
        result = v.toLongLong();
    } else if (v.typeId() == QMetaType::Double) {
        result = qRound64(v.toDouble());
    } else {
        result = v.toString().trimmed().toLongLong(&good);
        if (!good)
            result = 0;
    }
    if (ok)
        *ok = good;
    return result;
}

// Date columns are converted from their storage form. Other columns are parsed as text, and text
// that does not parse gives an invalid QDateTime.
QDateTime Dataset::dateTime(const QString &column) const
{
    requireActive();
    const int i = requireColumn(column);
    const QVariant v = value(column);
    if (v.isNull())
        return QDateTime();
    if (m_columns[size_t(i)].kind == ColumnKind::DateTime)
        return ShortDate::fromStorage(v.toString());
    const auto parsed = ShortDate::parseDateTime(v.toString());
    return parsed ? *parsed : QDateTime();
}

// NULL is no, and integers are yes when not 0. Text goes through textIsYes, so unknown words also
// give false.
bool Dataset::yesNo(const QString &column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::LongLong)
        return v.toLongLong() != 0;
    bool ok;
    return textIsYes(v.toString(), &ok);
}

const QVariant &Dataset::valueAt(int viewRow, int column) const
{
    settle();
    if (viewRow < 0 || viewRow >= m_view.size() || column < 0 || column >= int(m_columns.size()))
        return nullValue();
    // The edit buffer shows through only for the current row in Edit. An inserted row is not in
    // the view until it is posted.
    if (viewRow == m_pos && (m_state == State::Edit))
        return m_buffer[size_t(column)];
    // Another row than the current one asks for an on-demand column: every row is to hold it.
    if (m_slotOf[size_t(column)] < 0 && viewRow != m_pos)
        const_cast<Dataset *>(this)->readForAllRows();
    return storedValue(m_view.storedAt(viewRow), column);
}

// --- navigation ---------------------------------------------------------------------------

void Dataset::notifyScroll()
{
    notifyCurrentChanged();
    // afterScroll is emitted only when tag is 0; currentChanged always goes out, or is held back.
    if (tag == 0)
        emit afterScroll();
}

// While notifications are held back, views learn of the changes once, when the holding ends.
void Dataset::notifyRowsReset()
{
    // Every kind of held-back notification collapses into one flag. On release it becomes a full
    // reset plus one current-row change.
    if (m_deferDepth > 0)
        m_deferredReset = true;
    else
        emit rowsReset();
}

void Dataset::notifyCurrentChanged()
{
    if (m_deferDepth > 0)
        m_deferredReset = true;
    else
        emit currentChanged(m_pos);
}

void Dataset::notifyRowChanged(int viewRow)
{
    if (m_deferDepth > 0)
        m_deferredReset = true;
    else
        emit rowChanged(viewRow);
}

void Dataset::holdNotifications() { ++m_deferDepth; }

void Dataset::releaseNotifications()
{
    // Only the outermost release emits, and only when something was held back while holding.
    if (--m_deferDepth > 0 || !std::exchange(m_deferredReset, false))
        return;
    emit rowsReset();
    emit currentChanged(m_pos);
}

void Dataset::setPosition(int viewRow, bool notify)
{
    m_pos = viewRow;
    // Both flags are true only for an empty view. Callers such as first() and last() set them
    // afterwards.
    m_eof = m_view.empty();
    m_bof = m_view.empty();
    if (notify)
        notifyScroll();
}

void Dataset::first()
{
    settle();
    requireActive();
    postIfEditing();
    setPosition(m_view.empty() ? -1 : 0);
    // BOF is set even when rows exist, because the object stands on its first row.
    m_bof = true;
}

void Dataset::last()
{
    settle();
    requireActive();
    postIfEditing();
    setPosition(m_view.empty() ? -1 : m_view.size() - 1);
    m_eof = true;
}

void Dataset::next()
{
    settle();
    requireActive();
    postIfEditing();
    if (m_pos + 1 < m_view.size()) {
        setPosition(m_pos + 1);
    } else {
        // At the last row, next() only sets EOF and neither moves nor announces anything.
        m_eof = true;
    }
}

void Dataset::prior()
{
    settle();
    requireActive();
    postIfEditing();
    if (m_pos > 0) {
        setPosition(m_pos - 1);
    } else {
        m_bof = true;
    }
}

void Dataset::moveTo(int viewRow)
{
    settle();
    requireActive();
    // A row outside the view is ignored without posting. Moving to the current row posts but does
    // not announce anything.
    if (viewRow < 0 || viewRow >= m_view.size())
        return;
    postIfEditing();
    if (viewRow != m_pos)
        setPosition(viewRow);
}

bool Dataset::locate(const QString &column, const QVariant &value, LocateOption options)
{
    settle();
    requireActive();
    const int c = requireColumn(column);
    postIfEditing();
    const ColumnDef &def = m_columns[size_t(c)];
    const bool partial = hasOption(options, LocateOption::PartialKey);
    const Qt::CaseSensitivity cs =
        hasOption(options, LocateOption::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;

    bool numeric = false;
    qint64 wanted = 0;
    // Numeric columns match by integer unless a partial key is asked for. The text "007" looks for
    // 7; text that does not parse finds nothing.
    if (def.isNumeric() && !partial) {
        if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong
            || value.typeId() == QMetaType::UInt || value.typeId() == QMetaType::Double) {
            wanted = value.toLongLong();
            numeric = true;
        } else {
            wanted = value.toString().trimmed().toLongLong(&numeric);
        }
        if (!numeric)
            return false;
    }
    // The row id column is found by the ids the rows carry, without reading a value.
    if (numeric && def.kind == ColumnKind::AutoNumber && autoNumberIsRowId()) {
        for (int i = 0; i < m_view.size(); ++i)
            if (m_store.rows[size_t(m_view.storedAt(i))].rowId == wanted) {
                setPosition(i);
                return true;
            }
        return false;
    }
    const QString key = value.toString();
    // An on-demand column is read into every row first, so the loop below reads slots only.
    const int slot = slotFor(c);
    for (int i = 0; i < m_view.size(); ++i) {
        const QVariant &v = m_store.values(size_t(m_view.storedAt(i)))[slot];
        bool hit;
        if (numeric) {
            hit = !v.isNull() && v.toLongLong() == wanted;
        } else {
            // Other columns compare their text forms. A partial key "Mü" finds "Müller";
            // CaseInsensitive also lets "mü" find it.
            const QString s = storedToText(def, v);
            hit = partial ? s.startsWith(key, cs) : s.compare(key, cs) == 0;
        }
        if (hit) {
            setPosition(i);
            return true;
        }
    }
    return false;
}

// --- filter and sort ------------------------------------------------------------------------

void Dataset::setFilter(const QString &expression)
{
    if (expression == m_filterText)
        return;
    // The new expression is compiled before anything changes, so an invalid one throws and leaves
    // the old text and filter in place. While closed or not filtering, only the text is kept and
    // takes effect later.
    if (active() && m_filtered) {
        postIfEditing();
        auto compiled = compileFilter(expression);
        m_filterText = expression;
        m_filter = std::move(compiled);
        applyFilterChange();
        return;
    }
    m_filterText = expression;
}

void Dataset::setFiltered(bool on)
{
    // While closed, only the flag is kept, and finishOpen compiles the filter.
    if (!active()) {
        m_filtered = on;
        return;
    }
    // Nothing to do when the flag is unchanged and either filtering is off, a filter is already
    // compiled, or the text is empty.
    if (on == m_filtered && (!on || m_filter || m_filterText.trimmed().isEmpty()))
        return;
    postIfEditing();
    std::unique_ptr<RowFilter> compiled;
    if (on)
        compiled = compileFilter(m_filterText);
    m_filtered = on;
    m_filter = std::move(compiled);
    applyFilterChange();
}

// The view after the filter changed: the first row, announced. Rows the filter needs and the
// object does not hold are read first, or, for every row, when a row is used.
void Dataset::applyFilterChange()
{
    // With narrow columns, the rows the new filter needs are read now when it narrows. Otherwise
    // every row becomes pending, the object is announced with no current row, and rows are read
    // when used.
    if (!m_narrowColumns.isEmpty()) {
        holdRowsFor(narrowing());
        if (m_rowsPending) {
            notifyRowsReset();
            m_pos = -1;
            m_eof = m_bof = true;
            notifyScroll();
            return;
        }
    }
    rebuildView(false);
    notifyRowsReset();
    // first() posts, places the object on the first row and announces the scroll.
    first();
}

void Dataset::setIndexFieldNames(const QString &column) { setSort(column); }

// Parses comma-separated "Column [ASC|DESC]" parts with optional brackets around the name. "[Ort]
// DESC, Name" gives Ort descending and Name ascending. Anything else in the direction word, or a
// third word, throws. Unknown columns throw only when requireColumns is set; otherwise they get
// key -1.
std::vector<RowView::SortKey> Dataset::sortKeysOf(const QString &expression, bool requireColumns) const
{
    std::vector<RowView::SortKey> keys;
    const QStringList parts = expression.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QStringList words = part.simplified().split(QLatin1Char(' '));
        if (words.isEmpty() || words[0].isEmpty())
            continue;
        bool descending = false;
        if (words.size() > 1) {
            const QString dir = words[1].toUpper();
            if (dir == QLatin1String("DESC"))
                descending = true;
            else if (dir != QLatin1String("ASC"))
                throw DatabaseError(QStringLiteral("Ungültige Sortierung »%1«").arg(expression));
        }
        if (words.size() > 2)
            throw DatabaseError(QStringLiteral("Ungültige Sortierung »%1«").arg(expression));
        QString col = words[0];
        if (col.startsWith(QLatin1Char('[')) && col.endsWith(QLatin1Char(']')))
            col = col.mid(1, col.size() - 2);
        const int index = columnIndex(col);
        if (index < 0 && requireColumns)
            throw DatabaseError(QStringLiteral("Nach dem Feld »%1« kann nicht sortiert werden: es gibt es in der "
                                               "Tabelle »%2« nicht.")
                                    .arg(col, m_name));
        // The rows sort by what they hold (setSort has every row read the column first).
        keys.push_back({index < 0 ? -1 : m_slotOf[size_t(index)], descending});
    }
    return keys;
}

void Dataset::setSort(const QString &expression)
{
    // While closed or pending, the expression is checked only for its form, and the columns are
    // resolved when the rows are read.
    if (!active() || m_rowsPending) {
        sortKeysOf(expression, false); // refuses a malformed expression at once
        m_sortText = expression;
        return;
    }
    readForAllRowsIfNamed(expression);
    std::vector<RowView::SortKey> keys = sortKeysOf(expression, true);
    postIfEditing();
    m_sortText = expression;
    // When sortBy reports no change, nothing is rebuilt or announced.
    if (!m_view.sortBy(std::move(keys)))
        return;
    // The rebuild keeps the current row where the new order puts it.
    rebuildView(true);
    notifyRowsReset();
    notifyCurrentChanged();
}

void Dataset::rebuildView(bool keepCurrent)
{
    // With keepCurrent, the same stored row stays current when the filter still shows it;
    // otherwise the first row becomes current.
    const int currentStored = keepCurrent && m_pos >= 0 && m_pos < m_view.size() ? m_view.storedAt(m_pos) : -1;
    m_view.rebuild(m_filter.get());
    int pos = m_view.empty() ? -1 : 0;
    if (currentStored >= 0) {
        const int found = m_view.find(currentStored);
        if (found >= 0)
            pos = found;
    }
    m_pos = pos;
    m_eof = m_bof = m_view.empty();
}

int Dataset::countEqual(const QString &column, const QString &value)
{
    requireActive();
    const int c = requireColumn(column);
    // A count in the database is tried only when not every row is held, and only for values
    // without case, since the database compares exactly. The value "42" counts there; "Ja" does
    // not.
    if (m_rowsPending || m_held != Held::All) {
        // Digits and other characters without case compare alike in the database.
        const bool caseless = std::all_of(value.begin(), value.end(), [](QChar ch) {
            return ch.toCaseFolded() == ch && ch.toUpper() == ch && !ch.isSurrogate();
        });
        const qint64 counted = caseless ? countInDatabase(m_columns[size_t(c)].name, value) : -1;
        if (counted >= 0)
            return int(counted);
        // Every row is needed to count it here; the view keeps its row.
        settle();
        // Every row is read and the current row is kept by id.
        if (m_held != Held::All) {
            const qint64 currentId = m_pos >= 0 && m_pos < m_view.size() ? currentStored().rowId : -1;
            holdAllRows();
            rebuildView(false);
            keepRowId(currentId);
        }
    }
    // The value is compared by its index key in the column's slot.
    return m_view.countEqual(slotFor(c), RowFilter::indexKey(value));
}

void Dataset::prepareSearch(const QString &column)
{
    settle();
    if (!active())
        return;
    // An unknown column does nothing. An on-demand column is read into every row first.
    const int c = columnIndex(column);
    if (c >= 0)
        m_view.preparePrefixes(slotFor(c));
}

// A linear search of the view. An id that is not found, or -1, gives the first row, or -1 when the
// view is empty.
void Dataset::keepRowId(qint64 rowId)
{
    int pos = m_view.empty() ? -1 : 0;
    for (int i = 0; i < m_view.size(); ++i)
        if (m_store.rows[size_t(m_view.storedAt(i))].rowId == rowId) {
            pos = i;
            break;
        }
    m_pos = pos;
    m_eof = m_bof = m_view.empty();
}

// --- editing --------------------------------------------------------------------------------

void Dataset::postIfEditing()
{
    if (m_state == State::Edit || m_state == State::Insert)
        post();
}

void Dataset::edit()
{
    settle();
    requireActive();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    // With no row to edit, a new row is started instead, so the state becomes Insert.
    if (m_view.empty()) {
        append();
        return;
    }
    const int stored = m_view.storedAt(m_pos);
    m_buffer.resize(m_columns.size());
    // Every column goes into the buffer, on-demand ones included, so a single row read fills them.
    for (size_t c = 0; c < m_columns.size(); ++c)
        m_buffer[c] = storedValue(stored, int(c));
    m_dirty.assign(m_columns.size(), false);
    m_state = State::Edit;
}

void Dataset::append()
{
    settle();
    requireActive();
    // A pending edit is written before the buffer is replaced with nulls.
    postIfEditing();
    m_buffer.assign(m_columns.size(), QVariant());
    m_dirty.assign(m_columns.size(), false);
    m_state = State::Insert;
}

QVariant Dataset::convertForColumn(const ColumnDef &c, const QVariant &v) const
{
    // Invalid and NULL values always store as NULL, whatever the column kind.
    if (!v.isValid() || v.isNull())
        return QVariant();
    auto bad = [&](const QString &what) -> DatabaseError {
        return DatabaseError(what.arg(v.toString(), c.name));
    };
    switch (c.kind) {
    case ColumnKind::Text:
    case ColumnKind::Memo: {
        QString s;
        if (v.typeId() == QMetaType::QDate)
            s = ShortDate::format(v.toDate());
        else if (v.typeId() == QMetaType::QDateTime)
            s = ShortDate::formatDateTime(v.toDateTime());
        else
            s = v.toString();
        // The width counts UTF-16 units: with a width of 5, "Müller" has 6 and is refused.
        if (c.kind == ColumnKind::Text && c.width > 0 && s.size() > c.width)
            throw DatabaseError(QStringLiteral("Der Text für das Feld »%1« ist zu lang (höchstens %2 Zeichen).")
                                    .arg(c.name)
                                    .arg(c.width));
        return s;
    }
    case ColumnKind::AutoNumber:
    case ColumnKind::Integer: {
        // true becomes 1 and 2.6 becomes 3. Blank text becomes NULL, and text that does not parse
        // throws.
        if (v.typeId() == QMetaType::Bool)
            return qint64(v.toBool() ? 1 : 0);
        if (v.typeId() == QMetaType::Double)
            return qint64(qRound64(v.toDouble()));
        if (v.typeId() == QMetaType::QString) {
            const QString t = v.toString().trimmed();
            if (t.isEmpty())
                return QVariant();
            bool ok;
            const qint64 n = t.toLongLong(&ok);
            if (!ok)
                throw bad(QStringLiteral("»%1« ist keine gültige Zahl für das Feld »%2«."));
            return n;
        }
        bool ok;
        const qint64 n = v.toLongLong(&ok);
        if (!ok)
            throw bad(QStringLiteral("»%1« ist keine gültige Zahl für das Feld »%2«."));
        return n;
    }
    case ColumnKind::YesNo: {
        if (v.typeId() == QMetaType::QString) {
            bool ok;
            const bool yes = textIsYes(v.toString(), &ok);
            if (!ok)
                throw bad(QStringLiteral("»%1« ist kein Ja/Nein-Wert für das Feld »%2«."));
            return qint64(yes ? 1 : 0);
        }
        // Non-text values are yes when they convert to a non-zero integer.
        return qint64(v.toLongLong() != 0 ? 1 : 0);
    }
    case ColumnKind::DateTime: {
        if (v.typeId() == QMetaType::QDateTime)
            return ShortDate::toStorage(v.toDateTime());
        if (v.typeId() == QMetaType::QDate)
            return ShortDate::toStorage(ShortDate::wallClock(v.toDate()));
        // Text is tried first as a displayed date, then in its storage form, and throws when
        // neither is valid.
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return QVariant();
        if (const auto parsed = ShortDate::parseDateTime(t))
            return ShortDate::toStorage(*parsed);
        const QDateTime stored = ShortDate::fromStorage(t);
        if (stored.isValid())
            return ShortDate::toStorage(stored);
        throw bad(QStringLiteral("»%1« ist kein gültiges Datum für das Feld »%2«."));
    }
    }
    return v;
}

void Dataset::setValue(const QString &column, const QVariant &value)
{
    requireActive();
    if (m_state != State::Edit && m_state != State::Insert)
        throw DatabaseError(
            QStringLiteral("Die Tabelle »%1« ist nicht im Bearbeitungsmodus (Feld »%2«).").arg(m_name, column));
    const int i = requireColumn(column);
    const ColumnDef &def = m_columns[size_t(i)];
    if (def.kind == ColumnKind::AutoNumber)
        throw DatabaseError(QStringLiteral("Das Feld »%1« wird von der Datenbank vergeben.").arg(def.name));
    // The value is converted when it is set, so a bad value throws here and the buffer keeps its
    // old value.
    m_buffer[size_t(i)] = convertForColumn(def, value);
    m_dirty[size_t(i)] = true;
}

void Dataset::post()
{
    settle();
    requireActive();
    if (m_state == State::Edit) {
        const int stored = m_view.storedAt(m_pos);
        // A buffer without changes writes nothing and announces nothing, but still ends the edit.
        const bool changed = std::find(m_dirty.begin(), m_dirty.end(), true) != m_dirty.end();
        if (changed) {
            // The database is written before the store, so when writeRow throws, the store and
            // state are unchanged.
            writeRow(&m_store.rows[size_t(stored)], m_buffer, m_dirty); // on failure the edit stays pending
            std::vector<bool> storedDirty(m_storedColumns.size(), false);
            for (size_t c = 0; c < m_columns.size(); ++c) {
                const int slot = m_slotOf[c];
                if (slot >= 0) {
                    m_store.values(size_t(stored))[slot] = m_buffer[c];
                    storedDirty[size_t(slot)] = m_dirty[c];
                }
            }
            // The cached on-demand values of this row take the edited values, so they need not be
            // read again.
            if (m_onDemand.rowId == m_store.rows[size_t(stored)].rowId)
                m_onDemand.values = m_buffer;
            m_view.rowChanged(stored, storedDirty);
        }
        m_state = State::Browse;
        m_buffer.clear();
        if (changed)
            notifyRowChanged(m_pos);
        return;
    }
    if (m_state == State::Insert) {
        // writeRow with no row writes a new one and returns its row id.
        const qint64 rowId = writeRow(nullptr, m_buffer, m_dirty);
        m_store.rows.push_back({rowId, false});
        // Only stored columns are appended, which keeps the block at one width per row. The cache
        // keeps the on-demand values.
        for (size_t c = 0; c < m_columns.size(); ++c)
            if (m_slotOf[c] >= 0)
                m_store.cells.push_back(m_buffer[c]);
        m_onDemand = {rowId, m_buffer};
        m_state = State::Browse;
        m_buffer.clear();
        m_view.rowAppended(int(m_store.size()) - 1); // at the end until the rows are sorted again
        notifyRowsReset();
        // The new row becomes current and the scroll is announced.
        setPosition(m_view.size() - 1);
        return;
    }
    throw DatabaseError(QStringLiteral("Die Tabelle »%1« ist nicht im Bearbeitungsmodus.").arg(m_name));
}

void Dataset::cancel()
{
    settle();
    // Only the buffer is dropped. The store was not touched by the edit.
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    m_state = State::Browse;
    m_buffer.clear();
    notifyRowChanged(m_pos);
}

void Dataset::remove()
{
    settle();
    requireActive();
    // An unposted insert has nothing in the database, so removing it just cancels.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_state == State::Edit)
        cancel();
    if (m_view.empty())
        throw DatabaseError(QStringLiteral("Die Tabelle »%1« enthält keinen Datensatz zum Löschen.").arg(m_name));
    StoredRow &row = currentStored();
    deleteRow(row);
    // The row stays in the store, marked deleted, so other stored indices do not shift.
    row.deleted = true;
    ++m_store.deletedCount;
    m_view.rowRemoved(m_pos);
    // The next row slides into the same view position, or the last row when the deleted one was
    // last. Deleting row 4 of 5 leaves the position at 3.
    const int pos = m_view.empty() ? -1 : std::min(m_pos, m_view.size() - 1);
    notifyRowsReset();
    setPosition(pos);
}

void Dataset::reloadKeepingRow()
{
    qint64 currentId = -1;
    if (m_pos >= 0 && m_pos < m_view.size())
        currentId = currentStored().rowId;
    // A pending edit is dropped without being written.
    m_state = State::Browse;
    m_buffer.clear();
    // The same rows as before: those of the narrowing, or all.
    if (m_held == Held::Narrow)
        takeRows(loadRowsWhere(m_heldColumn, m_heldValue));
    else
        takeRows(loadRows());
    m_rowsPending = false;
    m_view.sortBy(sortKeysOf(m_sortText, false));
    rebuildView(false);
    keepRowId(currentId);
    notifyRowsReset();
    // Announces the scroll and sets the flags again for the kept row.
    setPosition(m_pos);
}

void Dataset::refresh()
{
    settle();
    requireActive();
    // Unlike reloadKeepingRow, a pending edit is written before the rows are read again.
    postIfEditing();
    reloadKeepingRow();
}

} // namespace vindel
