#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace vindel {
class Database;
}

namespace vindel::ical {

// An all-day event, once or recurring.
struct Event {
    QString uid;         // stable: a newer export updates the event instead of adding another
    QDate day;           // the (first) day
    QString summary;
    QString description;
    QString category;
    QString rule;        // an RRULE value ("FREQ=WEEKLY;INTERVAL=2;BYMONTH=4,5"), empty: once
};

// A calendar by RFC 5545: UTF-8, CRLF, lines folded at 75 octets (never inside a character).
class Writer {
public:
    // stamp: when the calendar was made (DTSTAMP of every event).
    explicit Writer(const QDateTime &stamp);
    void add(const Event &event);
    QByteArray finish();

    // A text value with "\", ";", "," and line breaks escaped.
    static QByteArray escaped(const QString &text);
    // A content line folded to 75 octets a line, CRLF after each.
    static QByteArray folded(const QByteArray &line);

private:
    void line(const QByteArray &text);
    QByteArray m_out;
    QByteArray m_stamp;
};

// The diary of the plants with these numbers (all plants when none are named) as all-day events,
// and the care plans (when the catalogue has them) as recurring events, into the file (written
// whole or not at all). False when it cannot be written.
bool writeCatalogueCalendar(Database &db, const QString &file, const QStringList &plantNumbers,
                            const QDateTime &stamp = QDateTime::currentDateTimeUtc());

// The same as events, for a caller that writes them itself.
std::vector<Event> diaryEvents(Database &db, const QStringList &plantNumbers);
// One recurring event per care plan, from the first day of its season on or after `today`.
std::vector<Event> planEvents(Database &db, const QDate &today);

} // namespace vindel::ical
