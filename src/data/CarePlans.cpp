/*
 * Care plans say that a diary action falls due every so many days, weeks, months or years,
 * optionally only within a month window, for all plants or for those of one category, genus or
 * list. Plans live in the Pflegeplan table with their units and scopes stored as German words.
 * check turns typed input into a Plan, and loadPlans and store read and write them. The date
 * helpers addInterval, inSeason, firstInSeason and nextDue compute the next due day from the last
 * diary entry of the plan's action. dueCare and plannedForPlant combine them with a Catalogue of
 * existing actions, categories, genera and lists, and with LastDone, which reads those last
 * entries from Historie.
 */
#include "data/CarePlans.h"

#include "data/Database.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>
#include <exception>
#include <string>
#include <thread>
#include <unordered_map>

namespace vindel::care {

namespace {

// Stored in Bereich and matched by position: the index in this list is the Scope value both when
// storing and when loading.
const QStringList kScopeNames{QStringLiteral("Alle"), QStringLiteral("Kategorie"), QStringLiteral("Gattung"),
                              QStringLiteral("Liste")};
// Plural unit words stored in Einheit; as with scopes, the position is the Unit value both ways.
const QStringList kUnitKeys{QStringLiteral("Tage"), QStringLiteral("Wochen"), QStringLiteral("Monate"),
                            QStringLiteral("Jahre")};

// The first day of the season window that holds the day (the day in the season).
QDate windowStart(const Plan &plan, const QDate &day)
{
    // Example: a window from October and the day 2024-03-15; March comes before October, so the
    // window opened on 2023-10-01, while for 2024-11-02 it is 2024-10-01.
    const int year = day.month() >= plan.fromMonth ? day.year() : day.year() - 1;
    return QDate(year, plan.fromMonth, 1);
}

// A plan with either month at 0 has no season and is due all year.
bool seasonal(const Plan &plan) { return plan.fromMonth >= 1 && plan.toMonth >= 1; }

// Category and genus compare the trimmed plant text case-insensitively with the choice; a list
// plan asks the list's member set.
bool applies(const Plan &plan, const QString &category, const QString &genus, int number, const QSet<int> &onList)
{
    switch (plan.scope) {
    case Scope::All: return true;
    case Scope::Category: return category.trimmed().compare(plan.choice, Qt::CaseInsensitive) == 0;
    case Scope::Genus: return genus.trimmed().compare(plan.choice, Qt::CaseInsensitive) == 0;
    case Scope::List: return onList.contains(number);
    }
    return false;
}

} // namespace

const QStringList &unitNames() { return kUnitKeys; }

QString unitName(Unit unit, int count)
{
    static const char *const one[] = {"Tag", "Woche", "Monat", "Jahr"};
    // Singular only for exactly one: unitName(Weeks, 1) is Woche, and any other count gives
    // Wochen.
    return count == 1 ? QString::fromUtf8(one[int(unit)]) : kUnitKeys[int(unit)];
}

const QStringList &monthNames()
{
    static const QStringList names{QStringLiteral("Januar"),   QStringLiteral("Februar"), QStringLiteral("März"),
                                   QStringLiteral("April"),    QStringLiteral("Mai"),     QStringLiteral("Juni"),
                                   QStringLiteral("Juli"),     QStringLiteral("August"),  QStringLiteral("September"),
                                   QStringLiteral("Oktober"),  QStringLiteral("November"), QStringLiteral("Dezember")};
    return names;
}

// A month outside 1 to 12 gives an empty string.
QString monthName(int month) { return month >= 1 && month <= 12 ? monthNames()[month - 1] : QString(); }

// Accepts a number from 1 to 12, a full name, three letters, or three letters and a dot, all
// case-insensitive; 0 means no month. Examples: 4 gives 4, 13 gives 0, Mär gives 3, Sep. gives 9,
// Ju gives 0, and Jun gives June because Juni is tried before Juli.
int monthOf(const QString &text)
{
    const QString t = text.trimmed();
    bool numeric = false;
    const int n = t.toInt(&numeric);
    if (numeric)
        return n >= 1 && n <= 12 ? n : 0;
    if (t.size() < 3)
        return 0;
    for (int m = 1; m <= 12; ++m) {
        const QString name = monthNames()[m - 1];
        if (t.compare(name, Qt::CaseInsensitive) == 0
            || (t.size() == 3 && name.startsWith(t, Qt::CaseInsensitive))
            || (t.size() == 4 && t.endsWith(QLatin1Char('.')) && name.startsWith(t.left(3), Qt::CaseInsensitive)))
            return m;
    }
    return 0;
}

// Checks run in order and return the first failure's message with no plan: the action, then an
// interval of 1–999, a unit of 0–3, both months when seasonal, and a choice for any scope but All.
Checked check(const Typed &typed)
{
    Checked c;
    if (typed.action.trimmed().isEmpty()) {
        c.problem = QStringLiteral("Bitte wählen Sie eine Aktion für den Plan.");
        return c;
    }
    bool ok = false;
    const int every = typed.every.trimmed().toInt(&ok);
    // Example: 0, 1000 and 2,5 fail, while 14 passes.
    if (!ok || every < 1 || every > 999) {
        c.problem = QStringLiteral("„%1“ ist kein gültiger Abstand.\n\nBitte geben Sie eine ganze Zahl von 1 bis 999 ein.")
                        .arg(typed.every.trimmed());
        return c;
    }
    if (typed.unit < 0 || typed.unit > 3) {
        c.problem = QStringLiteral("Bitte wählen Sie Tage, Wochen, Monate oder Jahre.");
        return c;
    }
    Plan p;
    p.action = typed.action.trimmed();
    p.every = every;
    p.unit = Unit(typed.unit);
    if (typed.seasonal) {
        for (const QString &text : {typed.fromMonth, typed.toMonth})
            if (monthOf(text) == 0) {
                c.problem = QStringLiteral("„%1“ ist kein Monat.\n\nBitte geben Sie einen Monat wie „April“ oder „4“ ein.")
                                .arg(text.trimmed());
                return c;
            }
        p.fromMonth = monthOf(typed.fromMonth);
        p.toMonth = monthOf(typed.toMonth);
    }
    p.scope = typed.scope;
    p.choice = typed.choice.trimmed();
    if (p.scope != Scope::All && p.choice.isEmpty()) {
        c.problem = QStringLiteral("Bitte wählen Sie, für welche %1 der Plan gilt.").arg(kScopeNames[int(p.scope)]);
        return c;
    }
    // An All plan keeps no choice, whatever was typed.
    if (p.scope == Scope::All)
        p.choice.clear();
    c.plan = p;
    return c;
}

QString describeInterval(const Plan &plan)
{
    QString text;
    // Example: every 1 week gives jede Woche; every 3 weeks from November to February gives alle 3
    // Wochen, November bis Februar; equal months give im plus the month.
    if (plan.every == 1)
        text = plan.unit == Unit::Days     ? QStringLiteral("jeden Tag")
               : plan.unit == Unit::Weeks  ? QStringLiteral("jede Woche")
               : plan.unit == Unit::Months ? QStringLiteral("jeden Monat")
                                           : QStringLiteral("jedes Jahr");
    else
        text = QStringLiteral("alle %1 %2").arg(plan.every).arg(unitName(plan.unit, plan.every));
    if (seasonal(plan))
        text += plan.fromMonth == plan.toMonth
                    ? QStringLiteral(", im ") + monthName(plan.fromMonth)
                    : QStringLiteral(", ") + monthName(plan.fromMonth) + QStringLiteral(" bis ") + monthName(plan.toMonth);
    return text;
}

QString describeScope(const Plan &plan, const QString &listName)
{
    switch (plan.scope) {
    case Scope::All: return QStringLiteral("alle Pflanzen");
    case Scope::Category: return QStringLiteral("Kategorie ") + plan.choice;
    case Scope::Genus: return QStringLiteral("Gattung ") + plan.choice;
    case Scope::List:
        // The list number is shown, with its name in brackets when one is known.
        return QStringLiteral("Liste ") + plan.choice + (listName.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(listName));
    }
    return {};
}

std::vector<ActionChoice> plannableActions(Database &db)
{
    std::vector<ActionChoice> actions;
    // The observation (0) is no care that falls due.
    for (const SqlRow &r : db.select(QStringLiteral("SELECT TRIM(Kenner), Bezeichnung, Bemerkung, Farbe FROM Aktionen "
                                                    "WHERE TRIM(Kenner) <> '0' ORDER BY Kenner")))
        actions.push_back({r.at(0).toString(), r.at(1).toString(), r.at(2).toString(), r.at(3).toString()});
    return actions;
}

namespace {
QStringList namesOf(Database &db, const QString &sql)
{
    QStringList names;
    for (const SqlRow &r : db.select(sql))
        names << r.at(0).toString();
    return names;
}
} // namespace

QStringList categoryNames(Database &db)
{
    return namesOf(db, QStringLiteral("SELECT DISTINCT TRIM(Namen) FROM Kategorien WHERE TRIM(Namen) <> '' ORDER BY 1"));
}

QStringList genusNames(Database &db)
{
    return namesOf(db, QStringLiteral("SELECT DISTINCT TRIM(Familie) FROM Gattung WHERE TRIM(Familie) <> '' ORDER BY 1"));
}

std::vector<std::pair<QString, QString>> listChoices(Database &db)
{
    std::vector<std::pair<QString, QString>> lists;
    for (const SqlRow &r : db.select(QStringLiteral("SELECT TRIM(Nr), Liste FROM Liste ORDER BY CAST(Nr AS INTEGER)")))
        lists.emplace_back(r.at(0).toString(), r.at(1).toString());
    return lists;
}

std::vector<Plan> loadPlans(Database &db)
{
    std::vector<Plan> plans;
    if (!db.hasTable(QStringLiteral("Pflegeplan")))
        return plans;
    // Rows come back in ID order, and the unit and scope words are turned back into enums by their
    // position in the key lists.
    for (const SqlRow &r : db.select(QStringLiteral(
             "SELECT ID, Kenner, Abstand, Einheit, VonMonat, BisMonat, Bereich, Auswahl FROM Pflegeplan ORDER BY ID"))) {
        Plan p;
        p.id = r.at(0).toLongLong();
        p.action = r.at(1).toString();
        p.every = r.at(2).toInt();
        const int unit = int(kUnitKeys.indexOf(r.at(3).toString()));
        const int scope = int(kScopeNames.indexOf(r.at(6).toString()));
        // A row that is not a plan (edited by hand) is no plan.
        if (p.every < 1 || unit < 0 || scope < 0)
            continue;
        p.unit = Unit(unit);
        p.fromMonth = r.at(4).toInt();
        p.toMonth = r.at(5).toInt();
        // A month outside 1–12 at either end makes this a plan without a season.
        if (p.fromMonth < 1 || p.fromMonth > 12 || p.toMonth < 1 || p.toMonth > 12)
            p.fromMonth = p.toMonth = 0;
        p.scope = Scope(scope);
        p.choice = r.at(7).toString();
        plans.push_back(p);
    }
    return plans;
}

void store(Database &db, Plan &plan)
{
    const QVariantList values{plan.action, plan.every, kUnitKeys[int(plan.unit)], plan.fromMonth, plan.toMonth,
                              kScopeNames[int(plan.scope)], plan.choice};
    // ID 0 marks a plan not yet stored: it is inserted and takes the new row ID, so a second store
    // updates that row.
    if (plan.id == 0) {
        db.exec(QStringLiteral("INSERT INTO Pflegeplan (Kenner, Abstand, Einheit, VonMonat, BisMonat, Bereich, Auswahl) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                values);
        plan.id = db.lastInsertId();
    } else {
        db.exec(QStringLiteral("UPDATE Pflegeplan SET Kenner = ?, Abstand = ?, Einheit = ?, VonMonat = ?, BisMonat = ?, "
                               "Bereich = ?, Auswahl = ? WHERE ID = ?"),
                QVariantList(values) << plan.id);
    }
}

void remove(Database &db, qint64 id) { db.exec(QStringLiteral("DELETE FROM Pflegeplan WHERE ID = ?"), {id}); }

// Removes every plan of the action; without a Pflegeplan table nothing happens.
void removeForAction(Database &db, const QString &kenner)
{
    if (db.hasTable(QStringLiteral("Pflegeplan")))
        db.exec(QStringLiteral("DELETE FROM Pflegeplan WHERE Kenner = ?"), {kenner});
}

void removeForList(Database &db, const QString &listNumber)
{
    if (db.hasTable(QStringLiteral("Pflegeplan")))
        db.exec(QStringLiteral("DELETE FROM Pflegeplan WHERE Bereich = 'Liste' AND Auswahl = ?"), {listNumber});
}

QDate addInterval(const Plan &plan, const QDate &day)
{
    switch (plan.unit) {
    case Unit::Days: return day.addDays(plan.every);
    // Weeks count as 7 days each, widened before the multiply.
    case Unit::Weeks: return day.addDays(7 * qint64(plan.every));
    case Unit::Months: return day.addMonths(plan.every);
    case Unit::Years: return day.addYears(plan.every);
    }
    return day;
}

bool inSeason(const Plan &plan, const QDate &day)
{
    if (!seasonal(plan))
        return true;
    const int m = day.month();
    // Example: November to February holds January (1 ≤ 2) and December (12 ≥ 11) but not June.
    return plan.fromMonth <= plan.toMonth ? m >= plan.fromMonth && m <= plan.toMonth
                                          : m >= plan.fromMonth || m <= plan.toMonth; // over the new year
}

QDate firstInSeason(const Plan &plan, const QDate &day)
{
    if (inSeason(plan, day))
        return day;
    // Example: April to June and the day 2024-08-10; this year's window start, 2024-04-01, is
    // past, so the result is 2025-04-01, while for 2024-02-10 it is 2024-04-01.
    const QDate thisYear(day.year(), plan.fromMonth, 1);
    return thisYear > day ? thisYear : QDate(day.year() + 1, plan.fromMonth, 1);
}

QDate nextDue(const Plan &plan, const std::optional<QDate> &last, const QDate &today)
{
    // A plan never done counts from today; otherwise it counts one interval after the last day,
    // pushed into the season.
    QDate due = firstInSeason(plan, last ? addInterval(plan, *last) : today);
    // An overdue seasonal plan does not stay due from a past season. Example: every 2 weeks, April
    // to June, last done 2023-05-01, today 2024-05-10; 2023-05-15 is past and today is in season,
    // so the due day becomes the window start 2024-04-01.
    if (seasonal(plan) && due < today) {
        if (!inSeason(plan, today))
            due = firstInSeason(plan, today); // that season passed: the next one
        else
            due = std::max(due, windowStart(plan, today));
    }
    return due;
}

std::vector<QDate> plannedDays(const Plan &plan, const std::optional<QDate> &last, const QDate &today, int year)
{
    std::vector<QDate> days;
    const QDate end(year, 12, 31);
    // Steps one interval at a time, each moved into the season, until past the year's end; an
    // overdue first day from an earlier year is dropped by the year test.
    for (QDate d = nextDue(plan, last, today); d.isValid() && d <= end; d = firstInSeason(plan, addInterval(plan, d)))
        if (d.year() == year)
            days.push_back(d);
    return days;
}

QString recurrenceRule(const Plan &plan)
{
    // Units map by position to the iCalendar FREQ values.
    static const char *const freq[] = {"DAILY", "WEEKLY", "MONTHLY", "YEARLY"};
    QString rule = QStringLiteral("FREQ=%1;INTERVAL=%2").arg(QLatin1String(freq[int(plan.unit)])).arg(plan.every);
    if (seasonal(plan)) {
        QStringList months;
        // Months run from the first to the last, wrapping from December to January: November to
        // February gives BYMONTH=11,12,1,2.
        for (int m = plan.fromMonth;; m = m % 12 + 1) {
            months << QString::number(m);
            if (m == plan.toMonth)
                break;
        }
        rule += QStringLiteral(";BYMONTH=") + months.join(QLatin1Char(','));
    }
    return rule;
}

namespace {

// What the database holds that plans refer to; a plan is alive only while its action exists and
// its choice still names an existing category, genus or list.
struct Catalogue {
    QHash<QString, QString> actions; // Kenner → Bezeichnung
    QHash<QString, QString> remarks; // Kenner → Bemerkung
    QHash<QString, QString> listNames;
    QSet<QString> categories, genera, lists;
    QHash<QString, QSet<int>> listPlants;
    bool alive(const Plan &p) const
    {
        if (!actions.contains(p.action))
            return false;
        switch (p.scope) {
        case Scope::All: return true;
        // Categories and genera are stored trimmed and lower-cased, so the choice is lower-cased
        // to match.
        case Scope::Category: return categories.contains(p.choice.toLower());
        case Scope::Genus: return genera.contains(p.choice.toLower());
        case Scope::List: return lists.contains(p.choice);
        }
        return false;
    }
};

Catalogue readCatalogue(Database &db, const std::vector<Plan> &plans)
{
    Catalogue c;
    for (const SqlRow &r : db.select(QStringLiteral("SELECT Kenner, Bezeichnung, Bemerkung FROM Aktionen"))) {
        c.actions.insert(r.at(0).toString().trimmed(), r.at(1).toString());
        c.remarks.insert(r.at(0).toString().trimmed(), r.at(2).toString());
    }
    for (const SqlRow &r : db.select(QStringLiteral("SELECT Namen FROM Kategorien")))
        c.categories.insert(r.at(0).toString().trimmed().toLower());
    for (const SqlRow &r : db.select(QStringLiteral("SELECT Familie FROM Gattung")))
        c.genera.insert(r.at(0).toString().trimmed().toLower());
    for (const SqlRow &r : db.select(QStringLiteral("SELECT Nr, Liste FROM Liste"))) {
        c.lists.insert(r.at(0).toString().trimmed());
        c.listNames.insert(r.at(0).toString().trimmed(), r.at(1).toString());
    }
    // Members are read once per list named by a List plan, and the map gets an entry even when the
    // list is empty.
    for (const Plan &p : plans)
        if (p.scope == Scope::List && !c.listPlants.contains(p.choice)) {
            QSet<int> &members = c.listPlants[p.choice];
            for (const SqlRow &r : db.select(QStringLiteral("SELECT PflanzenID FROM Listeninhalt WHERE ListenNr = ?"), {p.choice}))
                members.insert(r.at(0).toInt());
        }
    return c;
}

// The days of the last diary entries of the actions the plans name, per plant number. The
// covering index is read in order and the latest day kept here: SQLite's GROUP BY with MAX over
// it takes ten times as long.
class LastDone {
public:
    LastDone(Database &db, const std::vector<Plan> &plans, const std::optional<int> &plant)
    {
        // Each action is listed once, however many plans name it.
        for (const Plan &p : plans)
            if (!m_actions.contains(p.action))
                m_actions << p.action;
        // In text order: an action's index orders as its Kenner does.
        m_actions.sort();
        m_days.resize(size_t(m_actions.size()));
        m_byNumber.resize(size_t(m_actions.size()));
        if (m_actions.isEmpty())
            return;
        // Plant numbers are small and dense as a rule: a slot per number is far quicker than a
        // hash; numbers far off (or a single plant) go to the hash.
        if (!plant) {
            // Dense slots are sized to the highest plant number, one int per number and action,
            // for up to ten million numbers.
            const std::vector<SqlRow> highest = db.select(QStringLiteral("SELECT MAX(Nr) FROM Pflanzen"));
            const qint64 top = highest.empty() ? 0 : highest.front().front().toLongLong();
            if (top >= 0 && top <= kMaxDense)
                for (auto &dayByPlant : m_byNumber)
                    dayByPlant.assign(size_t(top) + 1, 0);
        }
        // One plant, or a single action, is read on this thread alone.
        if (plant || m_actions.size() < 2) {
            read(db, 0, 1, plant);
            return;
        }
        // Half the actions on a second core, through a reading connection of its own (nothing
        // is written meanwhile: the caller's connection is busy here).
        std::exception_ptr failed;
        std::thread helper([&] {
            try {
                Database reader;
                reader.openForReading(db.path());
                read(reader, 1, 2, std::nullopt);
            } catch (...) {
                failed = std::current_exception();
            }
        });
        // This thread takes the even action indexes and the helper the odd ones; each writes only
        // its own actions' slots.
        read(db, 0, 2, std::nullopt);
        helper.join();
        // Re-reading the odd actions after a partial helper run gives the same result, as every
        // slot keeps the maximum.
        if (failed) // no second connection (a database only in memory): the rest here
            read(db, 1, 2, std::nullopt);
    }

    int actionIndex(const QString &action) const { return int(m_actions.indexOf(action)); }

private:
    // One pass over the index per action (every `step`-th from `first`): no action text to read
    // and compare per row.
    void read(Database &db, size_t first, size_t step, const std::optional<int> &plant)
    {
        QString sql = QStringLiteral("SELECT PflanzenID, SortDatum FROM Historie WHERE Aktionkenner = ?");
        if (plant)
            sql += QStringLiteral(" AND PflanzenID = ?");
        // One query per action, with the action as the parameter and, for one plant, the plant
        // number as text.
        for (size_t a = first; a < size_t(m_actions.size()); a += step) {
            QVariantList params{m_actions[qsizetype(a)]};
            if (plant)
                params << QString::number(*plant);
            RowCursor rows = db.rows(sql, params);
            std::vector<int> &dayByPlant = m_byNumber[a];
            std::unordered_map<int, int> &beyond = m_days[a];
            while (rows.next()) {
                const int day = dayKey(rows.text(1), rows.bytes(1));
                if (day == 0)
                    continue; // an entry without a sort date is on no day
                const int number = rows.integer(0);
                // A number that fits the dense vector goes to its slot; others (negative, too
                // high, or any number when one plant is read) go to the hash.
                int &kept = number >= 0 && size_t(number) < dayByPlant.size() ? dayByPlant[size_t(number)] : beyond[number];
                kept = std::max(kept, day);
            }
        }
    }

public:
    std::optional<QDate> of(int action, int plant) const
    {
        const int day = keyOf(action, plant);
        if (day == 0)
            return std::nullopt;
        // Example: 20240501 gives 2024, 05 and 01.
        return QDate(day / 10000, day / 100 % 100, day % 100);
    }

    // The day as 20240501; 0: never.
    int keyOf(int action, int plant) const
    {
        const std::vector<int> &dayByPlant = m_byNumber[size_t(action)];
        int day = 0;
        // The same split as in read: the slot when the number fits, the hash otherwise, and 0 when
        // neither holds an entry.
        if (plant >= 0 && size_t(plant) < dayByPlant.size()) {
            day = dayByPlant[size_t(plant)];
        } else {
            const auto &days = m_days[size_t(action)];
            const auto it = days.find(plant);
            day = it != days.end() ? it->second : 0;
        }
        return day;
    }

private:
    // "2024-05-01 …" as 20240501, which orders as the days do; 0 when it is no date.
    static int dayKey(const char *text, int length)
    {
        // Needs at least ten characters, with dashes at positions 4 and 7.
        if (!text || length < 10 || text[4] != '-' || text[7] != '-')
            return 0;
        int value = 0;
        for (const int at : {0, 1, 2, 3, 5, 6, 8, 9}) {
            if (text[at] < '0' || text[at] > '9')
                return 0;
            value = value * 10 + (text[at] - '0');
        }
        // The digits must also form a real day, so 2023-02-30 yields 0.
        return QDate::isValid(value / 10000, value / 100 % 100, value % 100) ? value : 0;
    }

    static constexpr qint64 kMaxDense = 10'000'000;
    QStringList m_actions;
    std::vector<std::vector<int>> m_byNumber;         // per action: day key by plant number, 0: none
    std::vector<std::unordered_map<int, int>> m_days; // per action: the numbers beyond
};

// Which plans of a category or genus apply to a plant of that text: worked out once per text.
class ScopeMatcher {
public:
    ScopeMatcher(const std::vector<Plan> &plans, Scope scope) : m_plans(plans), m_scope(scope) {}

    struct Match {
        QString text;               // the text, shared by every row that names it
        std::vector<bool> applies;  // per plan: only plans of this scope can be true
    };

    // Results are cached by the raw bytes, so each distinct category or genus text is trimmed and
    // compared with the plans once; the returned reference stays valid because unordered_map keeps
    // its elements in place on rehash.
    const Match &operator()(const char *text, int length)
    {
        std::string key(text ? text : "", size_t(length));
        auto it = m_seen.find(key);
        if (it != m_seen.end())
            return it->second;
        Match m{QString::fromUtf8(text, length), std::vector<bool>(m_plans.size(), false)};
        const QString trimmed = m.text.trimmed();
        for (size_t i = 0; i < m_plans.size(); ++i)
            m.applies[i] = m_plans[i].scope == m_scope && trimmed.compare(m_plans[i].choice, Qt::CaseInsensitive) == 0;
        return m_seen.emplace(std::move(key), std::move(m)).first->second;
    }

private:
    // Refers to the caller's plans, which have to outlive the matcher.
    const std::vector<Plan> &m_plans;
    Scope m_scope;
    std::unordered_map<std::string, Match> m_seen;
};

} // namespace

std::vector<LivePlan> livePlans(Database &db)
{
    const std::vector<Plan> plans = loadPlans(db);
    // No plans are passed, so no list members are read; only the names are needed here.
    const Catalogue catalogue = readCatalogue(db, {});
    std::vector<LivePlan> live;
    for (const Plan &p : plans)
        if (catalogue.alive(p))
            live.push_back({p, catalogue.actions.value(p.action), catalogue.remarks.value(p.action),
                            catalogue.listNames.value(p.choice)});
    return live;
}

std::vector<Due> dueCare(Database &db, const QDate &today)
{
    std::vector<Plan> plans = loadPlans(db);
    const Catalogue catalogue = readCatalogue(db, plans);
    // Plans whose action or choice no longer exists are dropped before any other work.
    std::erase_if(plans, [&](const Plan &p) { return !catalogue.alive(p); });
    std::vector<Due> due;
    if (plans.empty())
        return due;
    const LastDone last(db, plans, std::nullopt);
    std::vector<int> actionOf;
    std::vector<const QSet<int> *> listOf;
    std::vector<QString> actionNames;
    for (const Plan &p : plans) {
        actionOf.push_back(last.actionIndex(p.action));
        // readCatalogue made an entry for every List plan's choice, so this lookup finds one.
        listOf.push_back(p.scope == Scope::List ? &*catalogue.listPlants.constFind(p.choice) : nullptr);
        actionNames.push_back(catalogue.actions.value(p.action));
    }
    ScopeMatcher categories(plans, Scope::Category), genera(plans, Scope::Genus);
    std::vector<std::unordered_map<int, QDate>> dueAfter(plans.size()); // per plan: last day → due day
    RowCursor rows = db.rows(QStringLiteral("SELECT Nr, Namen, Kategorie, Familie FROM Pflanzen WHERE Nr IS NOT NULL"));
    std::vector<std::pair<int, size_t>> ofThisPlant; // action index → row, the earliest due kept
    std::vector<int> actionOfRow;
    while (rows.next()) {
        const int number = rows.integer(0);
        const ScopeMatcher::Match &category = categories(rows.text(2), rows.bytes(2));
        const ScopeMatcher::Match &genus = genera(rows.text(3), rows.bytes(3));
        QString name;
        ofThisPlant.clear();
        for (size_t i = 0; i < plans.size(); ++i) {
            const Plan &p = plans[i];
            // A category or genus match can only be true for plans of that scope, so one test per
            // scope is enough.
            const bool applies = p.scope == Scope::All || category.applies[i] || genus.applies[i]
                                 || (listOf[i] && listOf[i]->contains(number));
            if (!applies)
                continue;
            // Many plants were cared for on the same day: each last day is worked out once a plan.
            const int lastKey = last.keyOf(actionOf[i], number);
            auto known = dueAfter[i].find(lastKey);
            if (known == dueAfter[i].end())
                known = dueAfter[i].emplace(lastKey, nextDue(p, last.of(actionOf[i], number), today)).first;
            const QDate day = known->second;
            // With no diary entry for the action, the plan is due from today on and flagged as
            // never done.
            const bool neverDone = lastKey == 0;
            if (day > today)
                continue;
            const auto seen = std::find_if(ofThisPlant.begin(), ofThisPlant.end(),
                                           [&](const auto &e) { return e.first == actionOf[i]; });
            // Two plans with the same action on one plant give one row, which keeps the earliest
            // day, its overdue count and that plan's ID.
            if (seen != ofThisPlant.end()) {
                Due &earlier = due[seen->second];
                if (earlier.due > day)
                    earlier.due = day, earlier.overdueDays = int(day.daysTo(today)), earlier.planId = p.id;
                continue;
            }
            // The name is read only for plants with something due.
            if (name.isNull())
                name = rows.string(1);
            ofThisPlant.emplace_back(actionOf[i], due.size());
            actionOfRow.push_back(actionOf[i]);
            // overdueDays counts from the due day to today, so it is 0 on the due day itself.
            due.push_back({number, name, category.text, p.action, actionNames[i], day, int(day.daysTo(today)), neverDone, p.id});
        }
    }
    // Sorted by one number per row (day, plant number, action), then moved once into that order.
    qint64 firstDay = std::numeric_limits<qint64>::max();
    for (const Due &d : due)
        firstDay = std::min(firstDay, d.due.toJulianDay());
    std::vector<std::pair<quint64, size_t>> keys;
    keys.reserve(due.size());
    for (size_t i = 0; i < due.size(); ++i)
        keys.emplace_back((quint64(due[i].due.toJulianDay() - firstDay) << 40)
                              | (quint64(quint32(due[i].plantNumber) ^ 0x80000000u) << 8) | quint64(actionOfRow[i] & 0xFF),
                          i);
    std::sort(keys.begin(), keys.end());
    std::vector<Due> sorted;
    sorted.reserve(due.size());
    for (const auto &[key, row] : keys)
        sorted.push_back(std::move(due[row]));
    return sorted;
}

std::vector<PlannedDay> plannedForPlant(Database &db, int plantNumber, const QDate &today, int year)
{
    std::vector<Plan> plans = loadPlans(db);
    const Catalogue catalogue = readCatalogue(db, plans);
    std::erase_if(plans, [&](const Plan &p) { return !catalogue.alive(p); });
    std::vector<PlannedDay> days;
    const std::vector<SqlRow> plant =
        db.select(QStringLiteral("SELECT Kategorie, Familie FROM Pflanzen WHERE Nr = ?"), {plantNumber});
    // With no live plan, or no plant with that number, there are no days.
    if (plans.empty() || plant.empty())
        return days;
    // Reads only this plant's diary entries, all of which go to the hash.
    const LastDone last(db, plans, plantNumber);
    for (const Plan &p : plans) {
        // The Kategorie and Familie of the one queried row decide the category and genus plans.
        if (!applies(p, plant.front().at(0).toString(), plant.front().at(1).toString(), plantNumber,
                     catalogue.listPlants.value(p.choice)))
            continue;
        for (const QDate &d : plannedDays(p, last.of(last.actionIndex(p.action), plantNumber), today, year))
            days.push_back({d, p.action});
    }
    // The days of all plans are merged and ordered by day.
    std::sort(days.begin(), days.end(), [](const PlannedDay &a, const PlannedDay &b) { return a.day < b.day; });
    return days;
}

} // namespace vindel::care
