// The calendar export: the diary as all-day events and each care plan as a recurring event, read
// back by Python's icalendar package with the recurrence rules expanded by dateutil; the file's
// form (UTF-8, CRLF, lines of at most 75 octets); stable identifiers; the chosen plants only
// from the settings page.
#include "data/NewDatabase.h"
#include "data/ShortDate.h"
#include "exchange/ICalendar.h"
#include "settings/StammdatenPage.h"
#include "catalogue/HauptansichtPage.h"
#include "support/AppFixture.h"
#include "support/ExternalTools.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vindel;
using namespace vindel::test;

namespace {

const QString kLongText = QStringLiteral("Rückschnitt um ein Drittel; danach Kompost, Hornspäne und viel Wasser – "
                                         "an heißen Tagen morgens und abends.\nZweite Zeile mit Ä, Ö, Ü und ß.");

// Two plants with diary entries; Düngen every two weeks from April to September for "Stauden",
// Umtopfen every two years in March for the list "Kübel", Gießen every three days for all; one
// plan whose action is gone.
QString makeCatalogue(const QTemporaryDir &dir)
{
    const QString path = dir.filePath("Pflanzen.mdb");
    createDatabase(path);
    Database db;
    db.open(path);
    db.exec("INSERT INTO Pflanzen (Nr, Namen, Kategorie) VALUES (7, 'Rosa canina', 'Stauden'), (12, 'Minze', 'Kräuter')");
    db.exec("INSERT INTO Kategorien (Namen) VALUES ('Stauden')");
    db.exec("INSERT INTO Aktionen (Kenner, Bezeichnung, Bemerkung) VALUES ('1', 'Gießen', 'durchdringend'), "
            "('2', 'Düngen', 'Kompost'), ('3', 'Umtopfen', '')");
    db.exec("INSERT INTO Liste (Nr, Liste) VALUES ('4', 'Kübel')");
    db.exec("INSERT INTO Historie (PflanzenID, Datum, SortDatum, Inhalt1, Aktion, Aktionkenner) VALUES "
            "('7', '29.02.2024', '2024-02-29 00:00:00', ?, 'Gießen', '1'),"
            "('12', '31.12.2024', '2024-12-31 23:30:00', 'Silvester', 'Düngen', '2'),"
            "('12', 'irgendwann', NULL, 'ohne Datum', 'Beobachtung', '0')",
            {kLongText});
    db.exec("INSERT INTO Pflegeplan (ID, Kenner, Abstand, Einheit, VonMonat, BisMonat, Bereich, Auswahl) VALUES "
            "(1, '2', 2, 'Wochen', 4, 9, 'Kategorie', 'Stauden'), (2, '3', 2, 'Jahre', 3, 3, 'Liste', '4'), "
            "(3, '1', 3, 'Tage', 0, 0, 'Alle', ''), (4, '9', 1, 'Tage', 0, 0, 'Alle', '')");
    return path;
}

// The events as icalendar reads them, each plan's first occurrences as dateutil expands its rule.
QJsonArray readWithIcalendar(const QString &file)
{
    const ProcessResult r = python(QStringLiteral(R"(
import datetime, json, sys, icalendar
from dateutil.rrule import rrulestr
with open(sys.argv[1], 'rb') as f:
    cal = icalendar.Calendar.from_ical(f.read())
out = []
for e in cal.walk('VEVENT'):
    start = e.decoded('DTSTART')
    item = {'uid': str(e['UID']), 'start': start.isoformat(), 'end': e.decoded('DTEND').isoformat(),
            'summary': str(e['SUMMARY']), 'description': str(e.get('DESCRIPTION', ''))}
    if 'RRULE' in e:
        rule = e['RRULE'].to_ical().decode()
        item['rule'] = rule
        first = datetime.datetime.combine(start, datetime.time())
        item['dates'] = [d.date().isoformat() for d in rrulestr(rule, dtstart=first)[:6]]
    out.append(item)
print(json.dumps(out))
)"),
                                   {file});
    if (!r.ok())
        qWarning("%s", r.err.constData());
    return QJsonDocument::fromJson(r.out).array();
}

QJsonObject eventOf(const QJsonArray &events, const QString &uid)
{
    for (const QJsonValue &e : events)
        if (e.toObject().value("uid").toString() == uid)
            return e.toObject();
    return {};
}

QStringList isoDays(const std::vector<QDate> &days)
{
    QStringList out;
    for (const QDate &d : days)
        out << d.toString(Qt::ISODate);
    return out;
}

// The first `count` days from `start`, each `step` later, that fall in the months.
std::vector<QDate> stepped(QDate start, const std::function<QDate(QDate)> &step, int count,
                           const std::function<bool(QDate)> &inMonths = [](QDate) { return true; })
{
    std::vector<QDate> days;
    for (QDate d = start; int(days.size()) < count; d = step(d))
        if (inMonths(d))
            days.push_back(d);
    return days;
}

} // namespace

class TestCalendarExport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readByIcalendarWithRecurrences();
    void fileForm();
    void chosenPlantsFromTheSettingsPage();
};

void TestCalendarExport::initTestCase()
{
    if (!pythonHasModule("icalendar"))
        QSKIP("Python's icalendar package is not installed (./test installs python3-icalendar)");
}

// Written by the command-line tool, as a calendar program would import it.
void TestCalendarExport::readByIcalendarWithRecurrences()
{
    QTemporaryDir dir, target;
    makeCatalogue(dir);
    const QDate today = QDate::currentDate();
    const ProcessResult done = runProgram(VINDEL_EXPORT_TOOL, {dir.filePath("Pflanzen.mdb"), target.path(), "--ics"});
    QCOMPARE(done.exitCode, 0);
    const QString file = QString::fromUtf8(done.out.split('\n').first()) + "/Tagebuch.ics";
    const QJsonArray events = readWithIcalendar(file);
    // Two dated entries, three plans of existing actions; no event for the undated entry.
    QCOMPARE(events.size(), 5);

    const auto ids = [&](const char *table) {
        QStringList uids;
        Database db;
        db.open(dir.filePath("Pflanzen.mdb"));
        for (const SqlRow &r : db.select(QStringLiteral("SELECT ID FROM %1 ORDER BY ID").arg(QLatin1String(table))))
            uids << r.at(0).toString();
        return uids;
    };
    const QStringList diaryIds = ids("Historie");
    const QJsonObject leap = eventOf(events, "tagebuch-" + diaryIds[0] + "@pflanzen-datenbank");
    QCOMPARE(leap.value("start").toString(), QStringLiteral("2024-02-29"));
    QCOMPARE(leap.value("end").toString(), QStringLiteral("2024-03-01"));
    QCOMPARE(leap.value("summary").toString(), QStringLiteral("Gießen: Nr. 7 Rosa canina"));
    QCOMPARE(leap.value("description").toString(), kLongText);
    // Late in the evening stays on its calendar day.
    QCOMPARE(eventOf(events, "tagebuch-" + diaryIds[1] + "@pflanzen-datenbank").value("start").toString(),
             QStringLiteral("2024-12-31"));

    // Düngen: from the next season's start (today when in season), every 14 days, April to September.
    const bool summer = today.month() >= 4 && today.month() <= 9;
    const QDate fertilise = summer ? today : QDate(today.month() > 9 ? today.year() + 1 : today.year(), 4, 1);
    const QJsonObject dueng = eventOf(events, "pflegeplan-1@pflanzen-datenbank");
    QCOMPARE(dueng.value("rule").toString(), QStringLiteral("FREQ=WEEKLY;INTERVAL=2;BYMONTH=4,5,6,7,8,9"));
    QCOMPARE(dueng.value("summary").toString(), QStringLiteral("Düngen: Kategorie Stauden"));
    QCOMPARE(dueng.value("description").toString(), QStringLiteral("alle 2 Wochen, April bis September\nKompost"));
    QCOMPARE(dueng.value("dates").toVariant().toStringList(),
             isoDays(stepped(fertilise, [](QDate d) { return d.addDays(14); }, 6,
                             [](QDate d) { return d.month() >= 4 && d.month() <= 9; })));

    // Umtopfen: in March every second year.
    const QDate repot = today.month() == 3 ? today : QDate(today.month() > 3 ? today.year() + 1 : today.year(), 3, 1);
    const QJsonObject topf = eventOf(events, "pflegeplan-2@pflanzen-datenbank");
    QCOMPARE(topf.value("summary").toString(), QStringLiteral("Umtopfen: Liste 4 (Kübel)"));
    QCOMPARE(topf.value("dates").toVariant().toStringList(),
             isoDays(stepped(repot, [](QDate d) { return d.addYears(2); }, 6)));

    // Gießen: every third day from today.
    QCOMPARE(eventOf(events, "pflegeplan-3@pflanzen-datenbank").value("dates").toVariant().toStringList(),
             isoDays(stepped(today, [](QDate d) { return d.addDays(3); }, 6)));
    QVERIFY(eventOf(events, "pflegeplan-4@pflanzen-datenbank").isEmpty());

    // A newer export names the same events the same: a calendar updates them.
    QTemporaryDir again;
    const ProcessResult second = runProgram(VINDEL_EXPORT_TOOL, {dir.filePath("Pflanzen.mdb"), again.path(), "--ics"});
    QCOMPARE(second.exitCode, 0);
    const QJsonArray newer = readWithIcalendar(QString::fromUtf8(second.out.split('\n').first()) + "/Tagebuch.ics");
    QStringList before, after;
    for (const QJsonValue &e : events)
        before << e.toObject().value("uid").toString();
    for (const QJsonValue &e : newer)
        after << e.toObject().value("uid").toString();
    QCOMPARE(after, before);
}

// UTF-8, CRLF after every line, no line longer than 75 octets, folds never inside a character.
void TestCalendarExport::fileForm()
{
    QTemporaryDir dir;
    makeCatalogue(dir);
    Database db;
    db.open(dir.filePath("Pflanzen.mdb"));
    const QString file = dir.filePath("k.ics");
    QVERIFY(ical::writeCatalogueCalendar(db, file, {}, QDateTime(QDate(2026, 12, 13), QTime(9, 30), Qt::UTC)));
    const QByteArray bytes = readFile(file);
    QVERIFY(bytes.startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"));
    QVERIFY(bytes.endsWith("END:VCALENDAR\r\n"));
    QVERIFY(bytes.contains("DTSTAMP:20261213T093000Z\r\n"));
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        QVERIFY2(lines[i].endsWith('\r'), lines[i].constData());
        QVERIFY2(lines[i].size() - 1 <= 75, lines[i].constData());
        // Each piece of a folded line is whole UTF-8 on its own.
        const QByteArray piece = lines[i].chopped(1);
        QCOMPARE(QString::fromUtf8(piece).toUtf8(), piece);
    }
    QVERIFY(lines.last().isEmpty());
    QVERIFY(bytes.contains("\r\n "));
}

// "Als Kalender exportieren": the diary of the plants the catalogue shows, and the plans.
void TestCalendarExport::chosenPlantsFromTheSettingsPage()
{
    AppFixture app;
    QTemporaryDir dir;
    app.exec("INSERT INTO Pflanzen (Nr, Namen) VALUES (7, 'Rosa canina'), (12, 'Minze')");
    app.exec("INSERT INTO Aktionen (Kenner, Bezeichnung) VALUES ('5', 'Schneiden')");
    app.exec("INSERT INTO Historie (PflanzenID, Datum, SortDatum, Aktion, Aktionkenner) VALUES "
             "('7', '01.03.2025', '2025-03-01 00:00:00', 'Schneiden', '5'), ('12', '02.03.2025', '2025-03-02 00:00:00', 'Schneiden', '5')");
    app.exec("INSERT INTO Pflegeplan (Kenner, Abstand, Einheit, Bereich) VALUES ('5', 1, 'Jahre', 'Alle')");
    QVERIFY(app.start());
    app.find<HauptansichtPage>("TabSheet1")->Edit33->setText("Minze");
    StammdatenPage *page = app.mainWindow()->stammdaten();
    app.mainWindow()->activatePage(page->objectName());
    const QString file = dir.filePath("Pflege.ics");
    app.prompter().queueFile(file);
    page->CalendarExportButton->click();
    QCOMPARE(app.prompter().messageTexts(), QStringList{QStringLiteral("Der Kalender wurde gespeichert:\n%1").arg(file)});
    const QJsonArray events = readWithIcalendar(file);
    QCOMPARE(events.size(), 2);
    QCOMPARE(events[0].toObject().value("summary").toString(), QStringLiteral("Schneiden: Nr. 12 Minze"));
    QCOMPARE(events[1].toObject().value("summary").toString(), QStringLiteral("Schneiden: alle Pflanzen"));

    // A place that cannot be written: said so, nothing claimed.
    app.prompter().clearRecords();
    app.prompter().queueFile(dir.filePath("fehlt/Pflege.ics"));
    page->CalendarExportButton->click();
    QVERIFY(app.prompter().messageTexts(MessageKind::Information).isEmpty());
    QCOMPARE(app.prompter().messageTexts(MessageKind::Error).size(), 1);
}

VINDEL_TEST_MAIN(TestCalendarExport)
#include "test_calendar_export.moc"
