/*
 * Wraps one SQLite connection. Opening refuses a file that is missing, has no SQLite header, lacks
 * a required table or cannot be written, and says why in German. Statements are prepared once,
 * cached by their SQL text, bound from QVariants, and run by exec, select, readRows or a stepping
 * RowCursor. Every engine error goes through fail, which maps SQLite's result code to a
 * DatabaseError cause with a German sentence for the user and the engine's words for the log.
 * Transactions nest by depth with savepoints, and rollback tells every table that registered
 * through noteWriter that its rows are stale.
 */
#include "data/Database.h"

#include "data/JetSql.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <sqlite3.h>

#include <utility>

namespace vindel {

Database::Database() = default;

Database::~Database() { close(); }

namespace {

// The engine's message follows the German sentence after a blank line.
QString engineDetail(const QString &reason)
{
    return QStringLiteral("\n\nMeldung der Datenbank: ") + reason;
}

// The German sentence for a file that cannot serve as the catalogue, with what the user can do.
DatabaseError refusal(const QString &path, DatabaseError::Cause cause, const QString &detail = {})
{
    // Only ReadOnly and Busy get their own text; Damaged, DiskFull, Other and MissingObject all
    // get the "damaged or not our database" text.
    QString what;
    switch (cause) {
    case DatabaseError::Cause::ReadOnly:
        what = QStringLiteral("Die Datenbank »%1« kann nicht beschrieben werden.\n\nBitte geben Sie sich "
                              "Schreibrechte für die Datei und ihren Ordner, oder kopieren Sie die Datei an einen Ort, "
                              "an dem Sie schreiben dürfen.");
        break;
    case DatabaseError::Cause::Busy:
        what = QStringLiteral("Die Datenbank »%1« wird gerade von einem anderen Programm benutzt.\n\nBitte beenden "
                              "Sie das andere Programm und starten Sie dieses Programm dann neu.");
        break;
    default:
        what = QStringLiteral("Die Datei »%1« ist beschädigt oder keine Pflanzen-Datenbank dieses Programms.\n\n"
                              "Bitte legen Sie eine intakte \"Pflanzen.mdb\" ins Programmverzeichnis, zum Beispiel "
                              "aus Ihrer letzten Datensicherung. Die Datei wurde nicht verändert.");
        break;
    }
    // The path fills %1, and the engine detail is added only when it is not empty.
    return DatabaseError(what.arg(path) + (detail.isEmpty() ? QString() : engineDetail(detail)), cause);
}

DatabaseError::Cause causeOf(int code)
{
    // Extended result codes are switched on at open, so the low byte is masked out; for example
    // SQLITE_IOERR_READ (266) becomes SQLITE_IOERR (10) and counts as Damaged.
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_IOERR:
        return DatabaseError::Cause::Damaged;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    // A file SQLite cannot open at all is reported like one it cannot write.
    case SQLITE_CANTOPEN:
        return DatabaseError::Cause::ReadOnly;
    case SQLITE_FULL:
        return DatabaseError::Cause::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DatabaseError::Cause::Busy;
    default:
        return DatabaseError::Cause::Other;
    }
}

// An SQLite file starts with this; SQLite itself would take an empty file for a new database
// and write into it.
bool hasSqliteHeader(const QString &path)
{
    QFile f(path);
    // The smallest SQLite page is 512 bytes, so a shorter file cannot hold a database. The 16
    // compared bytes include the header's closing NUL.
    return f.open(QIODevice::ReadOnly) && f.size() >= 512 && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

} // namespace

void Database::openWithFlags(const QString &path, int flags, const QStringList &requiredTables)
{
    // Closing first finalizes the cached statements and resets the transaction state of any
    // earlier connection.
    close();
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // On failure `db` may be null when SQLite could not allocate a handle; sqlite3_close
        // accepts null.
        const QString why = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("kein Speicher");
        sqlite3_close(db);
        // An open failure with no known cause is shown as a damaged file.
        throw refusal(path, causeOf(rc) == DatabaseError::Cause::Other ? DatabaseError::Cause::Damaged : causeOf(rc),
                      why);
    }
    m_db = db;
    m_path = path;
    // With extended codes on, causeOf must mask them back to the primary code.
    sqlite3_extended_result_codes(m_db, 1);
    // Waits up to 5000 ms for another connection's lock before SQLITE_BUSY is reported.
    sqlite3_busy_timeout(m_db, 5000);
    // Everything that could refuse the file is read before anything is written to it.
    std::vector<SqlRow> tables;
    try {
        // This first read is where a non-database file is noticed, because sqlite3_open_v2 reads
        // the file lazily.
        tables = select(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"));
    } catch (const DatabaseError &e) {
        // The code and message are taken before close(), which destroys the handle they come from.
        const int code = sqlite3_errcode(m_db);
        const QString reason = QString::fromUtf8(sqlite3_errmsg(m_db));
        close();
        const DatabaseError::Cause cause = causeOf(code);
        throw refusal(path, cause == DatabaseError::Cause::Other ? DatabaseError::Cause::Damaged : cause, reason);
    }
    QStringList missing;
    for (const QString &required : requiredTables) {
        const bool present = std::any_of(tables.begin(), tables.end(), [&](const SqlRow &r) {
            // Table names are compared case-insensitively, as SQLite treats them; for example a
            // required "pflanzen" is satisfied by "Pflanzen".
            return r[0].toString().compare(required, Qt::CaseInsensitive) == 0;
        });
        if (!present)
            missing << required;
    }
    if (!missing.isEmpty()) {
        close();
        throw refusal(path, DatabaseError::Cause::Damaged,
                      QStringLiteral("Es fehlen die Tabellen %1.").arg(missing.join(QStringLiteral(", "))));
    }
    // A read-only connection stops here, so it never changes the journal mode.
    if (flags & SQLITE_OPEN_READONLY)
        return;
    // A file opened for writing can still be read-only, for example without write permission;
    // sqlite3_db_readonly then returns 1.
    if (sqlite3_db_readonly(m_db, "main") == 1) {
        close();
        throw refusal(path, DatabaseError::Cause::ReadOnly);
    }
    try {
        // These are the first writes, and they run only after every check above has passed.
        exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
    } catch (const DatabaseError &e) {
        const int code = sqlite3_errcode(m_db);
        const QString reason = QString::fromUtf8(sqlite3_errmsg(m_db));
        close();
        throw refusal(path, causeOf(code), reason);
    }
}

// A file that is missing or no SQLite database is refused before SQLite would make one of it.
static void requireDatabaseFile(const QString &path)
{
    // The existence check comes first so a missing file gets its own message instead of the
    // damaged-file one.
    if (!QFileInfo::exists(path))
        throw DatabaseError(QStringLiteral("Die Datenbankdatei »%1« fehlt.").arg(path));
    if (!hasSqliteHeader(path))
        throw refusal(path, DatabaseError::Cause::Damaged);
}

// The connection belongs to the thread that opened it (the user interface), so SQLite need not
// lock around every call.
void Database::open(const QString &path, const QStringList &requiredTables)
{
    requireDatabaseFile(path);
    openWithFlags(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, requiredTables);
}

void Database::openForReading(const QString &path, const QStringList &requiredTables)
{
    requireDatabaseFile(path);
    openWithFlags(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, requiredTables);
}

void Database::openOrCreate(const QString &path)
{
    // Skips the file checks and requires no tables, so an absent or empty file becomes a new
    // database.
    openWithFlags(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
}

void Database::finalizeAll()
{
    // Finalizes every cached statement; this is needed before the connection closes and after any
    // schema change, which cached statements may still refer to.
    for (sqlite3_stmt *s : std::as_const(m_statements))
        sqlite3_finalize(s);
    m_statements.clear();
}

void Database::close()
{
    if (!m_db)
        return;
    finalizeAll();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    // Depth and writers are reset so the next connection starts outside any transaction; the
    // listeners are dropped without being told.
    m_depth = 0;
    m_writers.clear();
}

void Database::fail(const QString &what)
{
    // Every path of fail throws.
    if (!m_db)
        throw DatabaseError(QStringLiteral("Die Datenbank ist nicht geöffnet."), DatabaseError::Cause::Other, what);
    const QString why = QString::fromUtf8(sqlite3_errmsg(m_db));
    DatabaseError::Cause cause = causeOf(sqlite3_errcode(m_db));
    // SQLite reports a missing table or column only as a generic error, so the message text is
    // checked to pick MissingObject.
    if (cause == DatabaseError::Cause::Other
        && (why.startsWith(QLatin1String("no such column")) || why.startsWith(QLatin1String("no such table"))))
        cause = DatabaseError::Cause::MissingObject;
    // The user reads a German sentence; the engine's words and the statement go to the log.
    QString plain;
    switch (cause) {
    case DatabaseError::Cause::Damaged:
        plain = QStringLiteral("Die Datenbank ist beschädigt; bitte spielen Sie Ihre letzte Datensicherung zurück.");
        break;
    case DatabaseError::Cause::DiskFull:
        plain = QStringLiteral("Der Datenträger ist voll; bitte schaffen Sie Platz und versuchen Sie es erneut.");
        break;
    case DatabaseError::Cause::ReadOnly:
        plain = QStringLiteral("Die Datenbank ist schreibgeschützt; bitte geben Sie sich Schreibrechte für die Datei.");
        break;
    case DatabaseError::Cause::Busy:
        plain = QStringLiteral("Die Datenbank wird gerade von einem anderen Programm benutzt; bitte versuchen Sie es "
                               "gleich noch einmal.");
        break;
    case DatabaseError::Cause::MissingObject:
        plain = QStringLiteral("In der Datenbank fehlt eine Tabelle oder ein Feld, das das Programm braucht.");
        break;
    case DatabaseError::Cause::Other:
        plain = QStringLiteral("Die Datenbank hat den Vorgang abgelehnt; er wurde abgebrochen.");
        break;
    }
    // The detail holds the engine's message followed by the failed statement or parameter.
    throw DatabaseError(plain, cause, QStringLiteral("SQLite: %1\n%2").arg(why, what));
}

sqlite3_stmt *Database::prepare(const QString &sql)
{
    if (!m_db)
        throw DatabaseError(QStringLiteral("Die Datenbank ist nicht geöffnet."), DatabaseError::Cause::Other, sql);
    // The cache is keyed by the exact SQL text. A reused statement is reset and its bindings
    // cleared, so an earlier run's position and parameters do not carry over; a RowCursor still
    // stepping the same text is reset too.
    if (sqlite3_stmt *cached = m_statements.value(sql)) {
        sqlite3_reset(cached);
        sqlite3_clear_bindings(cached);
        return cached;
    }
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    // SQLITE_PREPARE_PERSISTENT tells SQLite the statement is kept and reused.
    if (sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr)
        != SQLITE_OK)
        fail(sql);
    // SQL that is empty or holds only comments prepares to a null statement.
    if (!stmt)
        throw DatabaseError(QStringLiteral("Leere SQL-Anweisung"));
    m_statements.insert(sql, stmt);
    return stmt;
}

void Database::bind(sqlite3_stmt *stmt, const QVariantList &params)
{
    // Parameters bind by position, from 1: params[0] fills the first "?".
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &v = params[i];
        const int idx = i + 1;
        int rc = SQLITE_OK;
        // A null QVariant binds NULL whatever its type.
        if (v.isNull()) {
            rc = sqlite3_bind_null(stmt, idx);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
                rc = sqlite3_bind_int(stmt, idx, v.toBool() ? 1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
                rc = sqlite3_bind_int64(stmt, idx, v.toLongLong());
                break;
            case QMetaType::Double:
                rc = sqlite3_bind_double(stmt, idx, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, because the local array dies at
                // the end of this block.
                rc = sqlite3_bind_blob(stmt, idx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            // Any other type binds as its QVariant::toString text in UTF-8.
            default: {
                const QByteArray t = v.toString().toUtf8();
                rc = sqlite3_bind_text(stmt, idx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            fail(QStringLiteral("Parameter %1").arg(idx));
    }
}

namespace {

QVariant columnValue(sqlite3_stmt *stmt, int i)
{
    // SQL NULL and any unknown type give an invalid QVariant.
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)),
                                          sqlite3_column_bytes(stmt, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, i)),
                                   sqlite3_column_bytes(stmt, i)));
    default:
        return QVariant();
    }
}

// One QString per distinct text of a column, found by its UTF-8 bytes before anything is decoded.
class TextPool {
public:
    QVariant get(const char *utf8, int size)
    {
        // The transparent hash lets find take the string_view directly, so only a text not yet
        // seen is copied and decoded. Later repeats return copies of the one stored QVariant.
        const std::string_view key(utf8, size_t(size));
        auto it = m_texts.find(key);
        if (it == m_texts.end())
            it = m_texts.emplace(std::string(key), QVariant(QString::fromUtf8(utf8, size))).first;
        return it->second;
    }

private:
    // is_transparent together with std::equal_to<> enables lookup by string_view in a map keyed by
    // std::string.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, QVariant, Hash, std::equal_to<>> m_texts;
};

} // namespace

// Appends to keys and cells, which may already hold rows, with n − first cells per row in column
// order. When keyed, column 0 is the key and is not stored; otherwise keys continue the 1-based
// row count, so with 3 keys already present the next rows get 4 and 5.
void Database::readRows(const QString &sql, const QVariantList &params, bool keyed, const std::vector<bool> &sharedTexts,
                        std::vector<qint64> &keys, CellBlock &cells)
{
    sqlite3_stmt *stmt = prepare(sql);
    bind(stmt, params);
    const int first = keyed ? 1 : 0;
    const int n = sqlite3_column_count(stmt);
    // There is one pool for each column, and it lives only for this call, so texts are shared
    // within one read only.
    std::vector<TextPool> pools(static_cast<size_t>(n));
    std::vector<bool> shared(static_cast<size_t>(n), false);
    for (int i = first; i < n; ++i)
        shared[size_t(i)] = size_t(i - first) < sharedTexts.size() && sharedTexts[size_t(i - first)];
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // A cell whose text flag is set but whose value is not text is decoded normally.
        keys.push_back(keyed ? qint64(sqlite3_column_int64(stmt, 0)) : qint64(keys.size()) + 1);
        for (int i = first; i < n; ++i) {
            if (shared[size_t(i)] && sqlite3_column_type(stmt, i) == SQLITE_TEXT)
                cells.push_back(pools[size_t(i)].get(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)),
                                                     sqlite3_column_bytes(stmt, i)));
            else
                cells.push_back(columnValue(stmt, i));
        }
    }
    if (rc != SQLITE_DONE) {
        // The statement is reset before fail throws, so its cached entry stays usable.
        sqlite3_reset(stmt);
        fail(sql);
    }
    sqlite3_reset(stmt);
}

// Steps the statement to the end and throws away any rows it returns.
void Database::exec(const QString &sql, const QVariantList &params)
{
    sqlite3_stmt *stmt = prepare(sql);
    bind(stmt, params);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        sqlite3_reset(stmt);
        fail(sql);
    }
    sqlite3_reset(stmt);
}

std::vector<SqlRow> Database::select(const QString &sql, const QVariantList &params)
{
    sqlite3_stmt *stmt = prepare(sql);
    bind(stmt, params);
    const int n = sqlite3_column_count(stmt);
    std::vector<SqlRow> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        SqlRow row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.push_back(columnValue(stmt, i));
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        sqlite3_reset(stmt);
        fail(sql);
    }
    sqlite3_reset(stmt);
    return rows;
}

// The cursor steps the cached statement itself; nothing is read until next() is called.
RowCursor Database::rows(const QString &sql, const QVariantList &params)
{
    sqlite3_stmt *stmt = prepare(sql);
    bind(stmt, params);
    return RowCursor(*this, stmt, sql);
}

RowCursor::RowCursor(Database &db, sqlite3_stmt *stmt, QString sql) : m_db(&db), m_stmt(stmt), m_sql(std::move(sql)) {}

// The moved-from cursor loses its statement, so only one destructor resets it.
RowCursor::RowCursor(RowCursor &&other) noexcept
    : m_db(other.m_db), m_stmt(std::exchange(other.m_stmt, nullptr)), m_sql(std::move(other.m_sql))
{
}

RowCursor::~RowCursor()
{
    if (m_stmt)
        sqlite3_reset(m_stmt);
}

// Returns false at the end of the rows; an engine error throws through fail after a reset.
bool RowCursor::next()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        sqlite3_reset(m_stmt);
        m_db->fail(m_sql);
    }
    return false;
}

// The pointer is valid only until the next step, and bytes() must be called after text() for the
// length to match the UTF-8 form.
const char *RowCursor::text(int column) const { return reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column)); }

int RowCursor::bytes(int column) const { return sqlite3_column_bytes(m_stmt, column); }

int RowCursor::integer(int column) const { return sqlite3_column_int(m_stmt, column); }

QString RowCursor::string(int column) const
{
    const char *t = text(column);
    // A NULL column gives a null pointer and so a null QString.
    return t ? QString::fromUtf8(t, bytes(column)) : QString();
}

// Prepares without stepping. An expression column has no declared type and is taken as TEXT, and
// no column is marked as a primary key.
std::vector<ColumnDef> Database::resultColumns(const QString &sql)
{
    sqlite3_stmt *stmt = prepare(sql);
    std::vector<ColumnDef> cols;
    for (int i = 0, n = sqlite3_column_count(stmt); i < n; ++i) {
        const char *decl = sqlite3_column_decltype(stmt, i);
        cols.push_back(Schema::columnFromDeclaration(QString::fromUtf8(sqlite3_column_name(stmt, i)),
                                                     decl ? QString::fromUtf8(decl) : QStringLiteral("TEXT"), false));
    }
    return cols;
}

// These three report 0 while no connection is open.
qint64 Database::lastInsertId() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }

int Database::changes() const { return m_db ? sqlite3_changes(m_db) : 0; }

qint64 Database::totalChanges() const { return m_db ? sqlite3_total_changes64(m_db) : 0; }

// Runs Jet SQL after translation. An ALTER COLUMN becomes a table rebuild, any other statement not
// starting with SELECT is run and then the statement cache is emptied, and a SELECT is run with
// its rows thrown away.
void Database::execute(const QString &jetSql)
{
    const JetSql::Translation t = JetSql::translate(jetSql);
    if (t.alterColumn) {
        alterColumnKind(t.alterColumn->table, t.alterColumn->column, t.alterColumn->kind, t.alterColumn->width);
        return;
    }
    // Schema statements change what cached statements refer to.
    if (!t.sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) {
        exec(t.sql);
        finalizeAll();
        return;
    }
    select(t.sql);
}

bool Database::hasTable(const QString &table)
{
    // NOCASE matches the table name case-insensitively.
    return !select(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"),
                   {table})
                .empty();
}

std::vector<ColumnDef> Database::columns(const QString &table)
{
    // table_info cannot take a bound parameter in all versions; quote the name instead.
    const auto rows = select(QStringLiteral("PRAGMA table_info(%1)").arg(Schema::quoteIdentifier(table)));
    std::vector<ColumnDef> cols;
    for (const SqlRow &r : rows) // cid, name, type, notnull, dflt_value, pk
        cols.push_back(Schema::columnFromDeclaration(r[1].toString(), r[2].toString(), r[5].toInt() > 0));
    return cols;
}

void Database::alterColumnKind(const QString &table, const QString &column, ColumnKind kind, int width)
{
    std::vector<ColumnDef> cols = columns(table);
    if (cols.empty())
        throw DatabaseError(QStringLiteral("Die Tabelle »%1« gibt es nicht.").arg(table));
    auto it = std::find_if(cols.begin(), cols.end(),
                           [&](const ColumnDef &c) { return c.name.compare(column, Qt::CaseInsensitive) == 0; });
    if (it == cols.end())
        throw DatabaseError(QStringLiteral("Die Spalte »%1« gibt es in der Tabelle »%2« nicht.").arg(column, table));
    it->kind = kind;
    // A text column without a positive width gets 255, and other kinds get width 0.
    it->width = kind == ColumnKind::Text ? (width > 0 ? width : 255) : 0;

    const TableDef def{table, cols};
    // The new table is built under this temporary name and then renamed over the old one.
    const QString temp = table + QStringLiteral("__umbau");
    QStringList names;
    for (const ColumnDef &c : cols)
        names << Schema::quoteIdentifier(c.name);
    const QString list = names.join(QLatin1String(", "));

    // The AUTOINCREMENT counter is read before DROP TABLE removes the table's sqlite_sequence row.
    const auto seq = hasTable(QStringLiteral("sqlite_sequence"))
                         ? select(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name=?"), {table})
                         : std::vector<SqlRow>{};
    // Create, copy, drop, rename and restoring the counter all run inside tx, committed only at
    // the end.
    Transaction tx(*this);
    TableDef rebuilt = def;
    rebuilt.name = temp;
    exec(Schema::createTableSql(rebuilt));
    exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
             .arg(Schema::quoteIdentifier(temp), list, Schema::quoteIdentifier(table)));
    exec(QStringLiteral("DROP TABLE %1").arg(Schema::quoteIdentifier(table)));
    exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(Schema::quoteIdentifier(temp), Schema::quoteIdentifier(table)));
    // max keeps the higher of the old counter and the one the copy left, so numbers used before
    // are not handed out again.
    if (!seq.empty())
        exec(QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"), {seq.front()[0], table});
    tx.commit();
    // Cached statements refer to the dropped table and must be prepared anew.
    finalizeAll();
}

void Database::begin()
{
    // BEGIN IMMEDIATE takes the write lock at once, so a busy database fails here, not halfway
    // through. Deeper levels open a savepoint named by depth; the second begin opens nested1.
    if (m_depth == 0)
        exec(QStringLiteral("BEGIN IMMEDIATE"));
    else
        exec(QStringLiteral("SAVEPOINT nested%1").arg(m_depth));
    ++m_depth;
}

void Database::commit()
{
    if (m_depth == 0)
        throw DatabaseError(QStringLiteral("Es läuft keine Transaktion."));
    // Depth is lowered first, so the name released is the one begin used: depth 2 releases
    // nested1.
    --m_depth;
    if (m_depth == 0) {
        exec(QStringLiteral("COMMIT"));
        // Only the outermost commit clears the writers, so an inner commit keeps them for a later
        // rollback.
        m_writers.clear();
    } else {
        exec(QStringLiteral("RELEASE nested%1").arg(m_depth));
    }
}

void Database::rollback()
{
    if (m_depth == 0)
        throw DatabaseError(QStringLiteral("Es läuft keine Transaktion."));
    // ROLLBACK TO undoes the savepoint's changes but leaves it open, so RELEASE follows to remove
    // it.
    --m_depth;
    if (m_depth == 0)
        exec(QStringLiteral("ROLLBACK"));
    else {
        exec(QStringLiteral("ROLLBACK TO nested%1").arg(m_depth));
        exec(QStringLiteral("RELEASE nested%1").arg(m_depth));
    }
    // In-memory rows of the tables that wrote are stale now.
    const std::vector<RollbackListener *> writers = m_writers;
    // An inner rollback keeps the list for the outer transaction and notifies every writer of the
    // whole transaction.
    if (m_depth == 0)
        m_writers.clear();
    // The loop runs over a copy, because a listener may call noteWriter or forgetWriter and change
    // m_writers.
    for (RollbackListener *w : writers)
        w->rolledBack();
}

void Database::noteWriter(RollbackListener *listener)
{
    // Registers only inside a transaction, and each listener at most once.
    if (m_depth > 0 && std::find(m_writers.begin(), m_writers.end(), listener) == m_writers.end())
        m_writers.push_back(listener);
}

void Database::forgetWriter(RollbackListener *listener)
{
    // Removes the listener wherever it stands, so it is not called after it is gone.
    m_writers.erase(std::remove(m_writers.begin(), m_writers.end(), listener), m_writers.end());
}

} // namespace vindel
