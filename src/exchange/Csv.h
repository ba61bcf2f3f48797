#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class QIODevice;

namespace vindel::csv {

// The dialect German spreadsheet programs open with a double click: UTF-8 with a byte-order
// mark, ";" between fields, CRLF after each row, a field in quotes (quotes doubled) when it holds
// ";", a quote or a line break.
class Writer {
public:
    explicit Writer(QIODevice &out);
    // A field as UTF-8 bytes (as SQLite hands them out), or as text.
    void field(const char *utf8, qsizetype size);
    void field(const QString &text);
    void endRow();
    // Writes what is buffered; false when the device refused it (a full disk).
    bool flush();
    bool failed() const { return m_failed; }

private:
    void separate();
    QIODevice &m_out;
    QByteArray m_buffer;
    bool m_rowStarted = false;
    bool m_failed = false;
};

// What a spreadsheet program may have written.
enum class Encoding { Utf8, Windows1252 };
struct Dialect {
    Encoding encoding = Encoding::Utf8;
    QChar separator = QLatin1Char(';');
};

// UTF-8 when the bytes start with its byte-order mark or are valid UTF-8, else Windows-1252; the
// separator of ";", "," and tab that splits the first line into the most fields outside quotes.
Dialect detect(const QByteArray &bytes);
QString decode(const QByteArray &bytes, Encoding encoding);

// Rows of fields by RFC 4180: quoted fields may hold separators, doubled quotes and line
// breaks; a line break is CRLF or LF. A trailing empty line makes no row.
std::vector<QStringList> parse(const QString &text, QChar separator);

} // namespace vindel::csv
