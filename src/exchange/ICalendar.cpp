/*
 * Builds iCalendar text from diary entries and care plans and saves it in one piece. Writer opens
 * the calendar in its constructor and adds each event as folded content lines through add. It
 * closes the calendar in finish, so every add must come between the two. diaryEvents and
 * planEvents turn database rows and plans into Event values, and writeCatalogueCalendar feeds both
 * lists into one Writer and saves the result.
 */
#include "exchange/ICalendar.h"

#include "data/CarePlans.h"
#include "data/Database.h"
#include "data/ShortDate.h"

#include <QSaveFile>

namespace vindel::ical {

namespace {

// Maximum octets per physical line, not counting the CRLF.
constexpr int kFoldAt = 75;

QString dayText(const QDate &day) { return day.toString(QStringLiteral("yyyyMMdd")); }

} // namespace

// The stamp is converted to UTC and formatted once, and every event reuses it as its DTSTAMP.
Writer::Writer(const QDateTime &stamp)
    : m_stamp(stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1())
{
    line("BEGIN:VCALENDAR");
    line("VERSION:2.0");
    line("PRODID:-//Vindel//Pflanzen-Datenbank 4.0//DE");
    line("CALSCALE:GREGORIAN");
    line("X-WR-CALNAME:" + escaped(QStringLiteral("Pflanzen-Datenbank")));
}

QByteArray Writer::escaped(const QString &text)
{
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    out.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        switch (c) {
        case '\\': out += "\\\\"; break;
        case ';': out += "\\;"; break;
        case ',': out += "\\,"; break;
        // CRLF and a lone CR both become a single backslash-n escape, the same as LF.
        case '\r':
            if (i + 1 < utf8.size() && utf8[i + 1] == '\n')
                ++i;
            out += "\\n";
            break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out;
}

QByteArray Writer::folded(const QByteArray &line)
{
    QByteArray out;
    qsizetype at = 0;
    int room = kFoldAt;
    // Each pass cuts at most room octets: 75 on the first line, then 74 on continuations because
    // of the leading space. A 200-octet ASCII line becomes pieces of 75, 74 and 51.
    while (line.size() - at > room) {
        qsizetype cut = at + room;
        // Never between the bytes of one character: back to the start of the character.
        while (cut > at && (uchar(line[cut]) & 0xC0) == 0x80)
            --cut;
        out += line.mid(at, cut - at);
        out += "\r\n ";
        at = cut;
        room = kFoldAt - 1; // the leading blank counts
    }
    out += line.mid(at);
    out += "\r\n";
    return out;
}

void Writer::line(const QByteArray &text) { m_out += folded(text); }

void Writer::add(const Event &e)
{
    line("BEGIN:VEVENT");
    line("UID:" + escaped(e.uid));
    line("DTSTAMP:" + m_stamp);
    line("DTSTART;VALUE=DATE:" + dayText(e.day).toLatin1());
    // All-day events end on the following day because DTEND is exclusive.
    line("DTEND;VALUE=DATE:" + dayText(e.day.addDays(1)).toLatin1());
    if (!e.rule.isEmpty())
        line("RRULE:" + e.rule.toLatin1());
    line("SUMMARY:" + escaped(e.summary));
    if (!e.description.isEmpty())
        line("DESCRIPTION:" + escaped(e.description));
    if (!e.category.isEmpty())
        line("CATEGORIES:" + escaped(e.category));
    // TRANSPARENT marks the event as not blocking time in the calendar.
    line("TRANSP:TRANSPARENT");
    line("END:VEVENT");
}

QByteArray Writer::finish()
{
    line("END:VCALENDAR");
    return m_out;
}

std::vector<Event> diaryEvents(Database &db, const QStringList &plantNumbers)
{
    QString sql = QStringLiteral("SELECT h.ID, h.PflanzenID, h.Datum, h.SortDatum, h.Aktion, h.Inhalt1, p.Namen "
                                 "FROM Historie h LEFT JOIN Pflanzen p ON p.Nr = CAST(h.PflanzenID AS INTEGER)");
    QVariantList params;
    if (!plantNumbers.isEmpty()) {
        // One placeholder per plant number, bound in the same order just below.
        sql += QStringLiteral(" WHERE h.PflanzenID IN (") + QStringList(plantNumbers.size(), QStringLiteral("?")).join(QLatin1Char(','))
               + QLatin1Char(')');
        for (const QString &n : plantNumbers)
            params << n;
    }
    sql += QStringLiteral(" ORDER BY h.ID");
    std::vector<Event> events;
    for (const SqlRow &row : db.select(sql, params)) {
        QDate day;
        const QString sortDate = row.at(3).toString();
        // The first ten characters of SortDatum are tried as yyyy-MM-dd first; Datum is parsed
        // with ShortDate only when that fails.
        if (sortDate.size() >= 10)
            day = QDate::fromString(sortDate.left(10), QStringLiteral("yyyy-MM-dd"));
        if (!day.isValid())
            day = ShortDate::parse(row.at(2).toString()).value_or(QDate());
        if (!day.isValid())
            continue; // an entry without a date has no day in a calendar
        Event e;
        // The uid is built from the diary row's ID, so repeated exports give the same entry the
        // same uid.
        e.uid = QStringLiteral("tagebuch-%1@pflanzen-datenbank").arg(row.at(0).toLongLong());
        e.day = day;
        const QString action = row.at(4).toString().trimmed();
        const QString plant = QStringLiteral("Nr. ") + row.at(1).toString()
                              + (row.at(6).isNull() ? QString() : QLatin1Char(' ') + row.at(6).toString());
        e.summary = (action.isEmpty() ? QStringLiteral("Tagebuch") : action) + QStringLiteral(": ") + plant;
        e.description = row.at(5).toString();
        // An empty action leaves the category empty, and add then omits CATEGORIES.
        e.category = action;
        events.push_back(e);
    }
    return events;
}

std::vector<Event> planEvents(Database &db, const QDate &today)
{
    std::vector<Event> events;
    for (const care::LivePlan &live : care::livePlans(db)) {
        const care::Plan &p = live.plan;
        Event e;
        e.uid = QStringLiteral("pflegeplan-%1@pflanzen-datenbank").arg(p.id);
        e.day = care::firstInSeason(p, today);
        e.summary = live.actionName + QStringLiteral(": ") + care::describeScope(p, live.listName);
        // The remark goes on its own line only when it is not blank after trimming.
        e.description = care::describeInterval(p) + (live.actionRemark.trimmed().isEmpty()
                                                        ? QString()
                                                        : QStringLiteral("\n") + live.actionRemark.trimmed());
        e.category = live.actionName;
        e.rule = care::recurrenceRule(p);
        events.push_back(e);
    }
    return events;
}

bool writeCatalogueCalendar(Database &db, const QString &file, const QStringList &plantNumbers, const QDateTime &stamp)
{
    Writer writer(stamp);
    for (const Event &e : diaryEvents(db, plantNumbers))
        writer.add(e);
    // Plans start from the stamp's local date, not from its UTC date.
    for (const Event &e : planEvents(db, stamp.toLocalTime().date()))
        writer.add(e);
    const QByteArray bytes = writer.finish();
    QSaveFile out(file);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file untouched.
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.flush() && out.commit();
}

} // namespace vindel::ical
