/*
 * Writes and reads a semicolon-separated CSV dialect. Writer buffers UTF-8 fields behind a leading
 * byte-order mark and quotes a field only where it needs it. The buffer is pushed to the device at
 * a row end once it passes a size limit, or on flush. For reading, detect picks the encoding and
 * separator from the raw bytes, decode turns the bytes into text, and parse splits that text into
 * rows, so callers run them in that order.
 */
#include "exchange/Csv.h"

#include <QIODevice>
#include <QStringDecoder>

namespace vindel::csv {

namespace {

// Buffer threshold of 1 MiB. It is checked only at endRow, so the buffer can grow past it by up to
// one row.
constexpr qsizetype kFlushAt = 1 << 20;

// Commas do not force quotes, because the separator is ';'.
bool needsQuotes(const char *p, qsizetype size)
{
    for (qsizetype i = 0; i < size; ++i) {
        const char c = p[i];
        if (c == ';' || c == '"' || c == '\n' || c == '\r')
            return true;
    }
    return false;
}

} // namespace

// The byte-order mark is queued first, so it comes before the header row when the buffer is
// flushed.
Writer::Writer(QIODevice &out) : m_out(out) { m_buffer.append("\xEF\xBB\xBF"); }

void Writer::separate()
{
    // The separator goes before every field except the first of a row; endRow resets the flag.
    if (m_rowStarted)
        m_buffer.append(';');
    m_rowStarted = true;
}

void Writer::field(const char *utf8, qsizetype size)
{
    separate();
    if (!needsQuotes(utf8, size)) {
        m_buffer.append(utf8, size);
        return;
    }
    m_buffer.append('"');
    // Inner quotes are doubled, so a"b is written as "a""b".
    for (qsizetype i = 0; i < size; ++i) {
        if (utf8[i] == '"')
            m_buffer.append('"');
        m_buffer.append(utf8[i]);
    }
    m_buffer.append('"');
}

void Writer::field(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    field(utf8.constData(), utf8.size());
}

void Writer::endRow()
{
    m_buffer.append("\r\n", 2);
    m_rowStarted = false;
    if (m_buffer.size() >= kFlushAt)
        flush();
}

bool Writer::flush()
{
    // After the first short write the flag stays set. Later flushes write nothing but still
    // discard the buffer, and every call returns false.
    if (!m_failed && !m_buffer.isEmpty() && m_out.write(m_buffer) != m_buffer.size())
        m_failed = true;
    m_buffer.clear();
    return !m_failed;
}

Dialect detect(const QByteArray &bytes)
{
    Dialect d;
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    if (!bom) {
        // The whole input is decoded statelessly, and any invalid sequence switches the encoding
        // to Windows-1252. Input that starts with a byte-order mark skips this test.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8.decode(bytes); // decodes only when made a text
        if (utf8.hasError())
            d.encoding = Encoding::Windows1252;
    }
    // The first line (up to a line break outside quotes).
    int counts[3] = {0, 0, 0};
    const char separators[3] = {';', ',', '\t'};
    bool quoted = false;
    // Quote state toggles on each quote, so a doubled quote inside a quoted field leaves it
    // unchanged. Scanning stops at the first line break outside quotes.
    for (qsizetype i = bom ? 3 : 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted)
            for (int s = 0; s < 3; ++s)
                counts[s] += c == separators[s] ? 1 : 0;
    }
    // Ties keep the earlier separator in the order ';', ',', tab. So a;b,c gives ';', and a line
    // with none of them also gives ';'.
    int best = 0;
    for (int s = 1; s < 3; ++s)
        if (counts[s] > counts[best])
            best = s;
    d.separator = QLatin1Char(separators[best]);
    return d;
}

QString decode(const QByteArray &bytes, Encoding encoding)
{
    if (encoding == Encoding::Utf8) {
        QStringDecoder utf8(QStringDecoder::Utf8); // drops a byte-order mark
        return utf8.decode(bytes);
    }
    // Windows-1252: Latin-1 but for 0x80 to 0x9F, which hold the euro sign, quotes and dashes.
    static const char16_t high[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                      0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    // Each byte maps to exactly one UTF-16 unit, so the text is sized to the byte count up front.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char b : bytes) {
        const uchar u = uchar(b);
        *out++ = u >= 0x80 && u < 0xA0 ? QChar(high[u - 0x80]) : QChar(u);
    }
    return text;
}

std::vector<QStringList> parse(const QString &text, QChar separator)
{
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;      // inside quotes
    bool fieldStarted = false;
    const qsizetype n = text.size();
    auto endField = [&] {
        row << field;
        field.clear();
        fieldStarted = false;
    };
    auto endRow = [&] {
        endField();
        rows.push_back(row);
        row.clear();
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        // A quote opens a quoted field only as the field's first character. Elsewhere it is kept
        // literally, and text after a closing quote is appended to the same field.
        if (c == QLatin1Char('"') && !fieldStarted && field.isEmpty()) {
            quoted = true;
            fieldStarted = true;
        } else if (c == separator) {
            endField();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CRLF counts as a single line break, and a lone CR or LF also ends the row.
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            endRow();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // The last row is emitted when it has content or an earlier field. Input ending in a line
    // break leaves everything empty here, so no extra row appears: a;"b;c" followed by CRLF yields
    // the single row [a, b;c].
    if (fieldStarted || !field.isEmpty() || !row.isEmpty())
        endRow();
    return rows;
}

} // namespace vindel::csv
