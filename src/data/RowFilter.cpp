/*
 * Compiles a filter expression (column, comparison operator and value clauses joined by AND, OR
 * and parentheses) into a tree of nodes that test one row of QVariants. Parser splits the whole
 * text into tokens first, then descends parseOr → parseAnd → parsePrimary → parseClause, and
 * makeComparison picks a node kind from the operator and the column kind. Text is compared
 * case-insensitively by folding one code point at a time: literals are folded once at compile time
 * and row texts are folded on the fly through a shared 64K-entry table. Besides testing rows, the
 * compiled filter reports equality keys and literal prefixes that every passing row must have, so
 * a caller can narrow the rows through an index before testing. indexKey folds stored values the
 * same way, so those keys line up.
 */
#include "data/RowFilter.h"

#include "data/ShortDate.h"

#include <QDateTime>

#include <algorithm>
#include <memory>
#include <optional>

namespace vindel {

// Doubles each apostrophe and wraps the result in apostrophes, which the tokenizer reads back as
// one Quoted token; for example O'Neil becomes 'O''Neil'.
QString filterQuoted(const QString &value)
{
    QString quoted = value;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

namespace {

using Row = std::span<const QVariant>;

// Like only ever builds a LikeNode; holds treats it like Eq.
enum class Op { Like, Eq, Ne, Lt, Gt, Le, Ge };

// Deeper nesting than any program-built filter; keeps a hostile expression from exhausting the stack.
constexpr int MaxDepth = 64;

// ---------------------------------------------------------------------------------------------
// Case folding, one code point at a time, so that a folded pattern and a row text compared
// position by position always agree (no length changes as with "ß" -> "ss").

// Folded form of every UTF-16 unit outside the surrogates, built once: folding is then one load.
const char16_t *foldTable()
{
    // A function-local static, so the table is built once even when several threads ask first. It
    // has one entry per UTF-16 unit, 65536 in all.
    static const std::unique_ptr<char16_t[]> table = [] {
        auto t = std::make_unique<char16_t[]>(0x10000);
        for (char32_t c = 0; c < 0x10000; ++c) {
            const char32_t f = QChar::isSurrogate(c) ? c : QChar::toCaseFolded(c);
            // A code point whose fold would need a surrogate pair keeps its own unit, so every
            // entry stays a single unit and lookups never change the width.
            t[c] = QChar::requiresSurrogates(f) ? char16_t(c) : char16_t(f);
        }
        return t;
    }();
    return table.get();
}

// Returns the folded code point at i and sets len to the units it spans. A non-surrogate unit is
// one table load. A valid pair is folded as a full code point with len 2. A lone high surrogate
// comes back unchanged, and a lone low surrogate does too, through the table.
inline char32_t foldedAt(QStringView s, qsizetype i, int &len)
{
    static const char16_t *const table = foldTable();
    const char16_t c = s[i].unicode();
    len = 1;
    if (!QChar::isHighSurrogate(c))
        return table[c];
    if (i + 1 < s.size() && QChar::isLowSurrogate(s[i + 1].unicode())) {
        len = 2;
        return QChar::toCaseFolded(QChar::surrogateToUcs4(c, s[i + 1].unicode()));
    }
    return c;
}

// Same stepping as foldedAt but without folding; used on patterns that are already folded.
inline char32_t codePointAt(QStringView s, qsizetype i, int &len)
{
    const char16_t c = s[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < s.size() && QChar::isLowSurrogate(s[i + 1].unicode())) {
        len = 2;
        return QChar::surrogateToUcs4(c, s[i + 1].unicode());
    }
    len = 1;
    return c;
}

// Folds s unit by unit through foldedAt, so a string folded here compares position for position
// with text folded later by foldedAt.
QString foldText(QStringView s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size();) {
        int len;
        const char32_t c = foldedAt(s, i, len);
        if (QChar::requiresSurrogates(c)) {
            out += QChar(QChar::highSurrogate(c));
            out += QChar(QChar::lowSurrogate(c));
        } else {
            out += QChar(char16_t(c));
        }
        i += len;
    }
    return out;
}

// Does the (unfolded) text at pos start with the folded pattern? Caller ensures room.
inline bool foldedMatchAt(QStringView text, qsizetype pos, QStringView folded)
{
    // Each step compares whole code points and also needs both sides to span the same number of
    // units, so index i stays valid for both text and pattern. The caller guarantees pos +
    // folded.size() <= text.size().
    for (qsizetype i = 0; i < folded.size();) {
        int tl, pl;
        if (foldedAt(text, pos + i, tl) != codePointAt(folded, i, pl) || tl != pl)
            return false;
        i += pl;
    }
    return true;
}

inline bool foldedEquals(QStringView text, QStringView folded)
{
    // Checking the unit lengths first makes foldedMatchAt's room precondition hold.
    return text.size() == folded.size() && foldedMatchAt(text, 0, folded);
}

// Three-way comparison of text (unfolded) against a folded literal.
int foldedCompare(QStringView text, QStringView folded)
{
    // Orders by folded code point value, not by locale collation. When one side runs out, the
    // shorter side is smaller: "abc" against folded "ab" returns 1, and "ab" against "ab" returns
    // 0.
    qsizetype i = 0, j = 0;
    while (i < text.size() && j < folded.size()) {
        int tl, pl;
        const char32_t a = foldedAt(text, i, tl);
        const char32_t b = codePointAt(folded, j, pl);
        if (a != b)
            return a < b ? -1 : 1;
        i += tl;
        j += pl;
    }
    if (i < text.size())
        return 1;
    return j < folded.size() ? -1 : 0;
}

// First position in [from, to) where the folded needle starts, or -1.
qsizetype foldedIndexOf(QStringView text, qsizetype from, qsizetype to, QStringView needle)
{
    // last is the final start where the needle still fits before to; when it is below from,
    // neither loop runs and -1 comes back.
    const qsizetype last = to - needle.size();
    // An empty needle matches at once at from.
    if (needle.isEmpty())
        return from <= to ? from : -1;
    int nl;
    const char32_t first = codePointAt(needle, 0, nl);
    // For a needle that starts with a single-unit code point, comparing raw units through the
    // table is enough to find each candidate start; only candidates pay for the full
    // foldedMatchAt.
    if (nl == 1) {
        // Surrogates fold to themselves in the table, so a plain unit scan finds every candidate.
        const char16_t *table = foldTable();
        const char16_t *d = text.utf16();
        for (qsizetype p = from; p <= last; ++p)
            if (table[d[p]] == first && foldedMatchAt(text, p, needle))
                return p;
        return -1;
    }
    for (qsizetype p = from; p <= last; ++p) {
        int tl;
        if (foldedAt(text, p, tl) == first && foldedMatchAt(text, p, needle))
            return p;
    }
    return -1;
}

// A LIKE pattern: literal pieces between the wildcards * and %, folded once.
class Glob {
public:
    // Splits the pattern at every * and %, which have no escape, and folds each piece. "ab*c%d"
    // gives first "ab", middle "c" and last "d"; "*" gives two empty pieces and so m_any; "abc"
    // has no wildcard and becomes exact.
    explicit Glob(const QString &pattern)
    {
        QStringList parts;
        QString piece;
        for (QChar c : pattern) {
            if (c == QLatin1Char('*') || c == QLatin1Char('%')) {
                parts << foldText(piece);
                piece.clear();
            } else {
                piece += c;
            }
        }
        parts << foldText(piece);
        if (parts.size() == 1) {
            m_exact = true;
            m_first = parts.front();
            return;
        }
        m_first = parts.front();
        m_last = parts.back();
        // Empty inner pieces, as from "a**b", are dropped, since consecutive wildcards ask
        // nothing.
        for (qsizetype i = 1; i + 1 < parts.size(); ++i)
            if (!parts[i].isEmpty())
                m_middle.push_back(parts[i]);
        m_any = m_first.isEmpty() && m_last.isEmpty() && m_middle.empty();
    }

    // Needs m_first at the start and m_last at the end, then finds each middle piece at its
    // leftmost place after the previous one. Leftmost placement leaves the most room for later
    // pieces, so it never rejects a text that some other placement would accept.
    bool matches(QStringView text) const
    {
        if (m_exact)
            return foldedEquals(text, m_first);
        if (m_any)
            return true;
        const qsizetype n = text.size();
        // This keeps the first and last pieces from overlapping and gives foldedMatchAt the room
        // it assumes. With "ab*b", the text "ab" (length 2 < 3) fails here.
        if (n < m_first.size() + m_last.size())
            return false;
        if (!m_first.isEmpty() && !foldedMatchAt(text, 0, m_first))
            return false;
        const qsizetype end = n - m_last.size();
        if (!m_last.isEmpty() && !foldedMatchAt(text, end, m_last))
            return false;
        // Middle pieces are searched only in [end of first, start of last), so none of them can
        // reuse units of the fixed ends.
        qsizetype pos = m_first.size();
        for (const QString &m : m_middle) {
            const qsizetype at = foldedIndexOf(text, pos, end, m);
            if (at < 0)
                return false;
            pos = at + m.size();
        }
        return true;
    }

    // The folded text every match begins with.
    const QString &literalStart() const { return m_first; }
    // The pattern is that text and one wildcard after it.
    bool onlyStart() const { return !m_exact && !m_any && m_last.isEmpty() && m_middle.empty(); }
    // The pattern holds no wildcard.
    bool exact() const { return m_exact; }

private:
    bool m_exact = false;
    bool m_any = false;
    QString m_first, m_last;
    std::vector<QString> m_middle;
};

// ---------------------------------------------------------------------------------------------
// Row values.

// Holds the decimal text of a number without touching the heap.
struct TextBuffer {
    // 24 units hold the up to 19 digits and the sign of any qint64.
    char16_t digits[24];
    // Holds the converted text of other types, so the returned view stays valid as long as the
    // buffer does.
    QString owned;
};

// A column past the row's end reads as null; the null value is static so the returned reference
// outlives the call.
const QVariant &valueAt(Row row, int column)
{
    static const QVariant null;
    return column < int(row.size()) ? row[size_t(column)] : null;
}

QStringView integerText(qint64 v, TextBuffer &buf)
{
    char16_t *end = buf.digits + std::size(buf.digits);
    char16_t *p = end;
    // Taking the magnitude in unsigned arithmetic lets the lowest qint64 be negated without signed
    // overflow.
    quint64 u = v < 0 ? quint64(0) - quint64(v) : quint64(v);
    // A do-while writes "0" for zero.
    do {
        *--p = char16_t(u'0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (v < 0)
        *--p = u'-';
    return QStringView(p, end - p);
}

// The value as text; NULL reads as the empty text.
QStringView textOf(const QVariant &v, TextBuffer &buf)
{
    // A QString is returned as a view into the QVariant's own storage with no copy, and integers
    // are formatted into buf. bool becomes "1" or "0", and any other type goes through toString
    // into buf.owned. The view lives only as long as both v and buf.
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return {};
    case QMetaType::QString:
        return *static_cast<const QString *>(v.constData());
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::Short:
        return integerText(v.toLongLong(), buf);
    case QMetaType::Bool:
        return integerText(v.toBool() ? 1 : 0, buf);
    default:
        buf.owned = v.toString();
        return buf.owned;
    }
}

struct Number {
    // i is meaningful only when isInteger is set; d is filled in both cases.
    bool isInteger = true;
    qint64 i = 0;
    double d = 0;
};

// Trims the text, then tries an integer before a double, so "42" stays exact while "4.5" becomes a
// double. Blank or non-numeric text gives nullopt.
std::optional<Number> parseNumber(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 i = text.toLongLong(&ok);
    if (ok)
        return Number{true, i, double(i)};
    const double d = text.toDouble(&ok);
    if (ok)
        return Number{false, 0, d};
    return std::nullopt;
}

// Numeric QVariant types convert directly (bool as 1 or 0), while strings and other types are
// parsed as text. Null gives nullopt, so a null cell never compares as a number.
std::optional<Number> numberOf(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return std::nullopt;
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Bool: {
        const qint64 i = v.toLongLong();
        return Number{true, i, double(i)};
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return Number{false, 0, v.toDouble()};
    case QMetaType::QString:
        return parseNumber(*static_cast<const QString *>(v.constData()));
    default:
        return parseNumber(v.toString());
    }
}

// Two integers compare exactly as qint64; any other pair compares as doubles. For example 3
// against 2.5 becomes 3.0 > 2.5 and returns 1.
int compareNumbers(const Number &a, const Number &b)
{
    if (a.isInteger && b.isInteger)
        return a.i < b.i ? -1 : (a.i > b.i ? 1 : 0);
    const double x = a.isInteger ? double(a.i) : a.d;
    const double y = b.isInteger ? double(b.i) : b.d;
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Turns a three-way result into the operator's truth value; Like counts as equality here.
inline bool holds(int cmp, Op op)
{
    switch (op) {
    case Op::Eq:
    case Op::Like:
        return cmp == 0;
    case Op::Ne:
        return cmp != 0;
    case Op::Lt:
        return cmp < 0;
    case Op::Gt:
        return cmp > 0;
    case Op::Le:
        return cmp <= 0;
    case Op::Ge:
        return cmp >= 0;
    }
    return false;
}

// A value that cannot be compared (not a number, not a date) only differs.
inline bool incomparable(Op op) { return op == Op::Ne; }

// Dates compare as their storage text "yyyy-MM-dd hh:mm:ss", which sorts chronologically.
std::optional<QString> literalDate(QString text)
{
    // Accepts an optional #…# wrapper. It tries ShortDate::parseDateTime first, and then
    // ShortDate::fromStorage only for text containing '-'. Either result is rewritten with
    // toStorage, so every date compares in one text form.
    text = text.trimmed();
    if (text.size() >= 2 && text.startsWith(QLatin1Char('#')) && text.endsWith(QLatin1Char('#')))
        text = text.mid(1, text.size() - 2).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (const auto german = ShortDate::parseDateTime(text))
        return ShortDate::toStorage(*german);
    if (text.contains(QLatin1Char('-'))) {
        const QDateTime iso = ShortDate::fromStorage(text);
        if (iso.isValid())
            return ShortDate::toStorage(iso);
    }
    return std::nullopt;
}

inline bool looksLikeStorage(QStringView s)
{
    // Checks only the shape (length 19, '-' at 4 and 7, a space at 10, ':' at 13 and 16), not the
    // digits. Row text of this shape is compared directly, without parsing.
    return s.size() == 19 && s[4] == u'-' && s[7] == u'-' && s[10] == u' ' && s[13] == u':' && s[16] == u':';
}

// ---------------------------------------------------------------------------------------------
// The compiled expression tree.

class Node {
public:
    virtual ~Node() = default;
    virtual bool eval(Row row) const = 0;
    // An equality this node is exactly, so rows found by that key need no further test.
    virtual std::optional<RowFilter::EqualityKey> equalityKey() const { return std::nullopt; }
    // An equality every row that passes must meet (the node may ask more).
    virtual std::optional<RowFilter::EqualityKey> requiredEquality() const { return equalityKey(); }
    // Appends (column, folded prefix) pairs that every passing row must begin with.
    virtual void collectPrefixes(std::vector<RowFilter::Prefix> &) const {}
    // All this node asks is in the prefixes it collects.
    virtual bool onlyPrefixes() const { return false; }
};

using NodePtr = std::unique_ptr<Node>;

// Evaluates its parts in order and stops at the first false. Since every part is required, each
// part's prefixes and required equality hold for the whole node. It never reports an equalityKey
// of its own, because the other parts would still have to be tested.
class AndNode final : public Node {
public:
    std::vector<NodePtr> parts;
    bool eval(Row row) const override
    {
        for (const NodePtr &p : parts)
            if (!p->eval(row))
                return false;
        return true;
    }
    void collectPrefixes(std::vector<RowFilter::Prefix> &out) const override
    {
        for (const NodePtr &p : parts)
            p->collectPrefixes(out);
    }
    // Returns the first part that has a required equality; any one is enough to narrow the
    // candidate rows.
    std::optional<RowFilter::EqualityKey> requiredEquality() const override
    {
        for (const NodePtr &p : parts)
            if (auto key = p->requiredEquality())
                return key;
        return std::nullopt;
    }
    // Parser always gives an AndNode at least two parts, so all_of never runs over an empty list.
    bool onlyPrefixes() const override
    {
        return std::all_of(parts.begin(), parts.end(), [](const NodePtr &p) { return p->onlyPrefixes(); });
    }
};

// Reports no equality or prefixes, because neither branch alone is required of a passing row.
class OrNode final : public Node {
public:
    std::vector<NodePtr> parts;
    bool eval(Row row) const override
    {
        for (const NodePtr &p : parts)
            if (p->eval(row))
                return true;
        return false;
    }
};

class LikeNode final : public Node {
public:
    LikeNode(int column, const QString &pattern) : m_column(column), m_glob(pattern) {}
    bool eval(Row row) const override
    {
        TextBuffer buf;
        // Null reads as empty text, so "*" matches rows with a null cell while "a*" does not.
        return m_glob.matches(textOf(valueAt(row, m_column), buf));
    }
    void collectPrefixes(std::vector<RowFilter::Prefix> &out) const override
    {
        // An exact pattern also reports its whole text as a prefix, since equality implies it.
        if (!m_glob.literalStart().isEmpty())
            out.push_back({m_column, m_glob.literalStart()});
    }
    bool onlyPrefixes() const override { return !m_glob.literalStart().isEmpty() && m_glob.onlyStart(); }
    // A pattern without wildcards asks for the text itself, ignoring case, as "=" does.
    std::optional<RowFilter::EqualityKey> requiredEquality() const override
    {
        if (!m_glob.exact())
            return std::nullopt;
        return RowFilter::EqualityKey{m_column, m_glob.literalStart()};
    }

private:
    int m_column;
    Glob m_glob;
};

// Text against a literal, ignoring case. An unquoted number compares numerically with rows
// whose text is a number.
class TextCompareNode final : public Node {
public:
    TextCompareNode(int column, Op op, const QString &literal, std::optional<Number> number)
        : m_column(column), m_op(op), m_folded(foldText(literal)), m_number(number)
    {
    }
    // When the literal is a number and the row text parses as one, the comparison is numeric, so
    // "9" < 10 holds even though "9" sorts after "10" as text. Otherwise the folded text is
    // compared.
    bool eval(Row row) const override
    {
        TextBuffer buf;
        const QStringView text = textOf(valueAt(row, m_column), buf);
        if (m_number) {
            if (const auto n = parseNumber(text))
                return holds(compareNumbers(*n, *m_number), m_op);
        }
        if (m_op == Op::Eq)
            return foldedEquals(text, m_folded);
        if (m_op == Op::Ne)
            return !foldedEquals(text, m_folded);
        return holds(foldedCompare(text, m_folded), m_op);
    }
    std::optional<RowFilter::EqualityKey> equalityKey() const override
    {
        // A numeric literal is excluded because numeric equality ("10" equals "10.0") is not
        // captured by one folded text key.
        if (m_op != Op::Eq || m_number)
            return std::nullopt;
        return RowFilter::EqualityKey{m_column, m_folded};
    }

private:
    int m_column;
    Op m_op;
    QString m_folded;
    std::optional<Number> m_number;
};

class NumberCompareNode final : public Node {
public:
    NumberCompareNode(int column, Op op, std::optional<Number> literal)
        : m_column(column), m_op(op), m_literal(literal)
    {
    }
    bool eval(Row row) const override
    {
        // A literal that is not a number, and a row value that is not one (null included), can
        // only be unequal, so only <> passes.
        if (!m_literal)
            return incomparable(m_op);
        const auto n = numberOf(valueAt(row, m_column));
        if (!n)
            return incomparable(m_op);
        return holds(compareNumbers(*n, *m_literal), m_op);
    }

private:
    int m_column;
    Op m_op;
    std::optional<Number> m_literal;
};

class DateCompareNode final : public Node {
public:
    DateCompareNode(int column, Op op, const QString &storage) : m_column(column), m_op(op), m_storage(storage) {}
    // Row text already in storage shape is compared directly. Other text is parsed as a date
    // first; an empty or unparsable cell passes only <>. The comparison is ordinal on UTF-16
    // units.
    bool eval(Row row) const override
    {
        TextBuffer buf;
        const QStringView text = textOf(valueAt(row, m_column), buf);
        if (looksLikeStorage(text))
            return holds(text.compare(m_storage), m_op);
        const auto stored = literalDate(text.toString());
        if (!stored)
            return incomparable(m_op);
        return holds(QStringView(*stored).compare(m_storage), m_op);
    }

private:
    int m_column;
    Op m_op;
    QString m_storage;
};

class CompiledFilter final : public RowFilter {
public:
    explicit CompiledFilter(NodePtr root) : m_root(std::move(root)) {}
    // A null root comes from a blank expression: every row passes, and there are no keys and no
    // prefixes.
    bool matches(std::span<const QVariant> row) const override { return !m_root || m_root->eval(row); }
    std::optional<EqualityKey> equalityKey() const override
    {
        return m_root ? m_root->equalityKey() : std::nullopt;
    }
    std::optional<EqualityKey> requiredEquality() const override
    {
        return m_root ? m_root->requiredEquality() : std::nullopt;
    }
    std::vector<Prefix> requiredPrefixes() const override
    {
        std::vector<Prefix> out;
        if (m_root)
            m_root->collectPrefixes(out);
        return out;
    }
    bool onlyPrefixes() const override { return m_root && m_root->onlyPrefixes(); }

private:
    NodePtr m_root;
};

// ---------------------------------------------------------------------------------------------
// Tokens and parser.

struct Token {
    // A Word may still be AND or OR; those stay words and are recognized by isKeyword where the
    // grammar allows them.
    enum Kind { End, Open, Close, Operator, Quoted, Word, Bracketed } kind = End;
    QString text; // value of Quoted/Word/Bracketed, spelling otherwise
    Op op = Op::Eq;
};

class Parser {
public:
    // Tokenizing happens in the constructor, so lexical errors are thrown before any parsing.
    Parser(const QString &expression, const std::vector<ColumnDef> &columns)
        : m_expression(expression), m_columns(columns)
    {
        tokenize();
    }

    NodePtr parse()
    {
        // tokenize always appends an End token, so a size of 1 means the expression was blank or
        // only whitespace.
        if (m_tokens.size() == 1)
            return nullptr; // blank: everything passes
        NodePtr root = parseOr(0);
        // A stray ")" gets its own message; any other leftover token is named as it is.
        if (peek().kind == Token::Close)
            fail(QStringLiteral("„)“ ohne zugehörige öffnende Klammer"));
        if (peek().kind != Token::End)
            fail(QStringLiteral("unerwartetes „%1“ nach dem Ende des Ausdrucks").arg(peek().text));
        return root;
    }

private:
    // Always throws a DatabaseError whose detail shows the trimmed expression, cut to 200
    // characters plus an ellipsis.
    [[noreturn]] void fail(const QString &problem) const
    {
        QString shown = m_expression.trimmed();
        if (shown.size() > 200)
            shown = shown.left(200) + QStringLiteral("…");
        throw DatabaseError(QStringLiteral("Ungültiger Filter: %1").arg(problem), DatabaseError::Cause::Other,
                            QStringLiteral("Ausdruck: %1").arg(shown));
    }

    // Words end at whitespace, parentheses, quotes, brackets and comparison characters, so "a>=1"
    // splits into a, >= and 1. * and % belong to words, so unquoted LIKE patterns work.
    static bool isWordChar(QChar c)
    {
        switch (c.unicode()) {
        case u'(':
        case u')':
        case u'\'':
        case u'[':
        case u']':
        case u'=':
        case u'<':
        case u'>':
            return false;
        default:
            return !c.isSpace();
        }
    }

    void tokenize()
    {
        const QString &s = m_expression;
        qsizetype i = 0;
        while (true) {
            while (i < s.size() && s[i].isSpace())
                ++i;
            if (i >= s.size())
                break;
            const QChar c = s[i];
            Token t;
            if (c == u'(' || c == u')') {
                t.kind = c == u'(' ? Token::Open : Token::Close;
                t.text = c;
                ++i;
            } else if (c == u'\'') {
                // Inside quotes, two apostrophes stand for one, which reverses filterQuoted; a
                // text with no closing quote throws.
                t.kind = Token::Quoted;
                ++i;
                bool closed = false;
                while (i < s.size()) {
                    if (s[i] == u'\'') {
                        if (i + 1 < s.size() && s[i + 1] == u'\'') {
                            t.text += u'\'';
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    t.text += s[i++];
                }
                if (!closed)
                    fail(QStringLiteral("Text ohne schließendes Hochkomma"));
            } else if (c == u'[') {
                // Bracketed names run to the next ']' with no escape, which allows spaces and
                // keywords in column names.
                const qsizetype close = s.indexOf(u']', i + 1);
                if (close < 0)
                    fail(QStringLiteral("Spaltenname ohne schließende eckige Klammer"));
                t.kind = Token::Bracketed;
                t.text = s.mid(i + 1, close - i - 1);
                i = close + 1;
            } else if (c == u'=' || c == u'<' || c == u'>') {
                t.kind = Token::Operator;
                const QChar next = i + 1 < s.size() ? s[i + 1] : QChar();
                // <>, <= and >= take two characters and every other operator takes one; len below
                // must agree with these cases.
                if (c == u'=') {
                    t.op = Op::Eq;
                } else if (c == u'<' && next == u'>') {
                    t.op = Op::Ne;
                } else if (c == u'<' && next == u'=') {
                    t.op = Op::Le;
                } else if (c == u'>' && next == u'=') {
                    t.op = Op::Ge;
                } else {
                    t.op = c == u'<' ? Op::Lt : Op::Gt;
                }
                const qsizetype len = (t.op == Op::Ne || t.op == Op::Le || t.op == Op::Ge) ? 2 : 1;
                t.text = s.mid(i, len);
                i += len;
            } else if (c == u']') {
                fail(QStringLiteral("unerwartetes „]“"));
            } else {
                const qsizetype start = i;
                while (i < s.size() && isWordChar(s[i]))
                    ++i;
                t.kind = Token::Word;
                t.text = s.mid(start, i - start);
                // LIKE in any case becomes an operator token, but AND and OR stay Word tokens.
                if (t.text.compare(QLatin1String("LIKE"), Qt::CaseInsensitive) == 0) {
                    t.kind = Token::Operator;
                    t.op = Op::Like;
                }
            }
            m_tokens.push_back(std::move(t));
        }
        // take never moves past this End token, so peek stays in range after any number of calls.
        m_tokens.push_back(Token{});
    }

    const Token &peek() const { return m_tokens[m_pos]; }
    // Returns a reference into m_tokens; it stays valid because the vector is not changed after
    // tokenize.
    const Token &take()
    {
        const Token &t = m_tokens[m_pos];
        if (t.kind != Token::End)
            ++m_pos;
        return t;
    }

    bool isKeyword(const Token &t, const char *word) const
    {
        return t.kind == Token::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    QString describe(const Token &t) const
    {
        switch (t.kind) {
        case Token::End:
            return QStringLiteral("das Ende des Ausdrucks");
        case Token::Quoted:
            return QStringLiteral("„%1“").arg(filterQuoted(t.text));
        case Token::Bracketed:
            return QStringLiteral("„[%1]“").arg(t.text);
        default:
            return QStringLiteral("„%1“").arg(t.text);
        }
    }

    // AND binds tighter than OR: "a=1 OR b=2 AND c=3" gives Or[a, And[b, c]]. A single operand is
    // returned without a wrapper, so a lone clause's equalityKey reaches CompiledFilter.
    NodePtr parseOr(int depth)
    {
        NodePtr first = parseAnd(depth);
        if (!isKeyword(peek(), "OR"))
            return first;
        auto node = std::make_unique<OrNode>();
        node->parts.push_back(std::move(first));
        while (isKeyword(peek(), "OR")) {
            take();
            node->parts.push_back(parseAnd(depth));
        }
        return node;
    }

    NodePtr parseAnd(int depth)
    {
        NodePtr first = parsePrimary(depth);
        if (!isKeyword(peek(), "AND"))
            return first;
        auto node = std::make_unique<AndNode>();
        node->parts.push_back(std::move(first));
        while (isKeyword(peek(), "AND")) {
            take();
            node->parts.push_back(parsePrimary(depth));
        }
        return node;
    }

    // depth counts only parentheses; AND and OR chains are loops, so only nesting can deepen the
    // recursion.
    NodePtr parsePrimary(int depth)
    {
        if (peek().kind == Token::Open) {
            if (depth >= MaxDepth)
                fail(QStringLiteral("zu viele verschachtelte Klammern"));
            take();
            NodePtr inner = parseOr(depth + 1);
            if (peek().kind != Token::Close)
                fail(QStringLiteral("„)“ erwartet, gefunden: %1").arg(describe(peek())));
            take();
            return inner;
        }
        return parseClause();
    }

    NodePtr parseClause()
    {
        const Token &name = take();
        // A bracketed [AND] is a Bracketed token, not a keyword, so it is accepted as a column
        // name.
        if ((name.kind != Token::Word && name.kind != Token::Bracketed) || isKeyword(name, "AND")
            || isKeyword(name, "OR")) {
            // When the input ends right after AND or OR, the message names that keyword instead of
            // the end of the expression.
            if (name.kind == Token::End && m_pos >= 1
                && (isKeyword(m_tokens[m_pos - 1], "AND") || isKeyword(m_tokens[m_pos - 1], "OR")))
                fail(QStringLiteral("nach „%1“ fehlt eine Bedingung").arg(m_tokens[m_pos - 1].text));
            fail(QStringLiteral("Spaltenname erwartet, gefunden: %1").arg(describe(name)));
        }
        const int column = columnIndex(name.text);
        if (column < 0)
            fail(QStringLiteral("unbekannte Spalte „%1“").arg(name.text));

        const Token &op = take();
        if (op.kind != Token::Operator)
            fail(QStringLiteral("nach „%1“ fehlt der Vergleichsoperator (gefunden: %2)").arg(name.text, describe(op)));

        const Token &value = take();
        const bool quoted = value.kind == Token::Quoted;
        // The value must be quoted or a plain word other than a keyword; a bracketed token is not
        // accepted as a value.
        if (!quoted && (value.kind != Token::Word || isKeyword(value, "AND") || isKeyword(value, "OR")))
            fail(QStringLiteral("nach „%1 %2“ fehlt der Vergleichswert").arg(name.text, op.text));
        return makeComparison(column, op.op, value.text, quoted);
    }

    // Matches trimmed, ignoring case; the first column with that name wins.
    int columnIndex(const QString &name) const
    {
        const QString trimmed = name.trimmed();
        for (size_t i = 0; i < m_columns.size(); ++i)
            if (m_columns[i].name.compare(trimmed, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }

    // LIKE is a text match on any column kind. Numeric columns compare numbers whether or not the
    // value is quoted. Date columns compare dates when the literal parses as one, and text
    // otherwise. Other columns compare numerically only for unquoted values, so quoting '10'
    // forces a text comparison.
    NodePtr makeComparison(int column, Op op, const QString &value, bool quoted) const
    {
        const ColumnDef &def = m_columns[size_t(column)];
        if (op == Op::Like)
            return std::make_unique<LikeNode>(column, value);
        if (def.isNumeric())
            return std::make_unique<NumberCompareNode>(column, op, numericLiteral(def, value));
        if (def.kind == ColumnKind::DateTime) {
            if (const auto storage = literalDate(value))
                return std::make_unique<DateCompareNode>(column, op, *storage);
            return std::make_unique<TextCompareNode>(column, op, value, std::nullopt);
        }
        return std::make_unique<TextCompareNode>(column, op, value,
                                                 quoted ? std::nullopt : parseNumber(value));
    }

    // Called only for columns where isNumeric() holds. For YesNo columns the listed words map,
    // ignoring case, to 1 and 0; anything else, "1" for example, is parsed as a number.
    static std::optional<Number> numericLiteral(const ColumnDef &def, const QString &value)
    {
        if (def.kind == ColumnKind::YesNo) {
            const QString v = value.trimmed();
            for (const char *yes : {"True", "Wahr", "Ja", "Yes"})
                if (v.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0)
                    return Number{true, 1, 1.0};
            for (const char *no : {"False", "Falsch", "Nein", "No"})
                if (v.compare(QLatin1String(no), Qt::CaseInsensitive) == 0)
                    return Number{true, 0, 0.0};
        }
        return parseNumber(value);
    }

    QString m_expression;
    // A reference: the parser must not outlive the caller's column list, which compile ensures by
    // using it only within the call.
    const std::vector<ColumnDef> &m_columns;
    std::vector<Token> m_tokens;
    size_t m_pos = 0;
};

} // namespace

QString RowFilter::indexKey(const QVariant &value)
{
    // Most keys (numbers, lower-case words) fold to themselves: then the stored text itself is
    // the key, shared rather than copied.
    if (value.typeId() == QMetaType::QString) {
        // In the fast path the stored QString is returned as it is, so it is shared through Qt's
        // implicit sharing instead of copied.
        const QString &text = *static_cast<const QString *>(value.constData());
        const char16_t *table = foldTable();
        bool same = true;
        for (const QChar c : text)
            if (QChar::isSurrogate(c.unicode()) || table[c.unicode()] != c.unicode()) {
                same = false;
                break;
            }
        if (same)
            return text;
    }
    TextBuffer buf;
    // Folds exactly as literals are folded, so index keys match the texts in EqualityKey; a null
    // value gives the empty key.
    return foldText(textOf(value, buf));
}

// Throws DatabaseError when the expression is malformed or names an unknown column; a blank
// expression gives a filter that passes every row.
std::unique_ptr<RowFilter> RowFilter::compile(const QString &expression, const std::vector<ColumnDef> &columns)
{
    Parser parser(expression, columns);
    return std::make_unique<CompiledFilter>(parser.parse());
}

} // namespace vindel
