#include "data/CarePlans.h"

#include "data/Database.h"
#include "data/DatabaseError.h"

#include <QHash>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace vindel::care {

namespace {

const QStringList kScopeNames{QStringLiteral("Alle"), QStringLiteral("Kategorie"), QStringLiteral("Gattung"),
                              QStringLiteral("Liste")};
const QStringList kUnitKeys{QStringLiteral("Tage"), QStringLiteral("Wochen"), QStringLiteral("Monate"),
                            QStringLiteral("Jahre")};

struct StatementDeleter {
    void operator()(sqlite3_stmt *s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Rows as SQLite hands them out, without a value object per cell (the diary may hold a million).
Statement prepare(Database &db, const QString &sql)
{
    sqlite3_stmt *raw = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db.handle(), text.constData(), int(text.size()), &raw, nullptr) != SQLITE_OK)
        throw DatabaseError(QStringLiteral("Die Pflegepläne können nicht gelesen werden."), DatabaseError::Cause::Other,
                            QString::fromUtf8(sqlite3_errmsg(db.handle())) + QStringLiteral("\n") + sql);
    return Statement(raw);
}

QString textOf(sqlite3_stmt *s, int column)
{
    const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(s, column));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(s, column)) : QString();
}

// The first day of the season window that holds the day (the day in the season).
QDate windowStart(const Plan &plan, const QDate &day)
{
    const int year = day.month() >= plan.fromMonth ? day.year() : day.year() - 1;
    return QDate(year, plan.fromMonth, 1);
}

bool seasonal(const Plan &plan) { return plan.fromMonth >= 1 && plan.toMonth >= 1; }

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

QString monthName(int month) { return month >= 1 && month <= 12 ? monthNames()[month - 1] : QString(); }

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

Checked check(const Typed &typed)
{
    Checked c;
    if (typed.action.trimmed().isEmpty()) {
        c.problem = QStringLiteral("Bitte wählen Sie eine Aktion für den Plan.");
        return c;
    }
    bool ok = false;
    const int every = typed.every.trimmed().toInt(&ok);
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
    if (p.scope == Scope::All)
        p.choice.clear();
    c.plan = p;
    return c;
}

QString describeInterval(const Plan &plan)
{
    QString text;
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
        return QStringLiteral("Liste ") + plan.choice + (listName.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(listName));
    }
    return {};
}

std::vector<Plan> loadPlans(Database &db)
{
    std::vector<Plan> plans;
    if (!db.hasTable(QStringLiteral("Pflegeplan")))
        return plans;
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
    return plan.fromMonth <= plan.toMonth ? m >= plan.fromMonth && m <= plan.toMonth
                                          : m >= plan.fromMonth || m <= plan.toMonth; // over the new year
}

QDate firstInSeason(const Plan &plan, const QDate &day)
{
    if (inSeason(plan, day))
        return day;
    const QDate thisYear(day.year(), plan.fromMonth, 1);
    return thisYear > day ? thisYear : QDate(day.year() + 1, plan.fromMonth, 1);
}

QDate nextDue(const Plan &plan, const std::optional<QDate> &last, const QDate &today)
{
    QDate due = firstInSeason(plan, last ? addInterval(plan, *last) : today);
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
    for (QDate d = nextDue(plan, last, today); d.isValid() && d <= end; d = firstInSeason(plan, addInterval(plan, d)))
        if (d.year() == year)
            days.push_back(d);
    return days;
}

QString recurrenceRule(const Plan &plan)
{
    static const char *const freq[] = {"DAILY", "WEEKLY", "MONTHLY", "YEARLY"};
    QString rule = QStringLiteral("FREQ=%1;INTERVAL=%2").arg(QLatin1String(freq[int(plan.unit)])).arg(plan.every);
    if (seasonal(plan)) {
        QStringList months;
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
    for (const Plan &p : plans)
        if (p.scope == Scope::List && !c.listPlants.contains(p.choice)) {
            QSet<int> &members = c.listPlants[p.choice];
            for (const SqlRow &r : db.select(QStringLiteral("SELECT PflanzenID FROM Listeninhalt WHERE ListenNr = ?"), {p.choice}))
                members.insert(r.at(0).toInt());
        }
    return c;
}

// The day of the last diary entry of each action a plan names, per plant number.
QHash<QString, QHash<int, QDate>> lastDone(Database &db, const std::vector<Plan> &plans, const std::optional<int> &plant)
{
    QHash<QString, QHash<int, QDate>> last;
    QStringList actions;
    for (const Plan &p : plans)
        if (!actions.contains(p.action))
            actions << p.action;
    if (actions.isEmpty())
        return last;
    QString sql = QStringLiteral("SELECT Aktionkenner, CAST(PflanzenID AS INTEGER), "
                                 "CAST(julianday(substr(MAX(SortDatum), 1, 10)) + 0.5 AS INTEGER) FROM Historie "
                                 "WHERE Aktionkenner IN (")
                  + QStringList(actions.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    if (plant)
        sql += QStringLiteral(" AND PflanzenID = ?");
    sql += QStringLiteral(" GROUP BY Aktionkenner, PflanzenID");
    const Statement s = prepare(db, sql);
    int i = 1;
    QList<QByteArray> bound;
    for (const QString &a : actions) {
        bound << a.toUtf8();
        sqlite3_bind_text(s.get(), i++, bound.back().constData(), int(bound.back().size()), SQLITE_TRANSIENT);
    }
    if (plant)
        sqlite3_bind_text(s.get(), i, QByteArray::number(*plant).constData(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(s.get()) == SQLITE_ROW) {
        if (sqlite3_column_type(s.get(), 2) == SQLITE_NULL)
            continue;
        const QDate day = QDate::fromJulianDay(sqlite3_column_int64(s.get(), 2));
        if (day.isValid())
            last[textOf(s.get(), 0)].insert(sqlite3_column_int(s.get(), 1), day);
    }
    return last;
}

} // namespace

std::vector<LivePlan> livePlans(Database &db)
{
    const std::vector<Plan> plans = loadPlans(db);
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
    std::erase_if(plans, [&](const Plan &p) { return !catalogue.alive(p); });
    std::vector<Due> due;
    if (plans.empty())
        return due;
    const QHash<QString, QHash<int, QDate>> last = lastDone(db, plans, std::nullopt);
    QHash<QPair<int, QString>, size_t> byPlantAndAction;
    const Statement s = prepare(db, QStringLiteral("SELECT Nr, Namen, Kategorie, Familie FROM Pflanzen WHERE Nr IS NOT NULL"));
    while (sqlite3_step(s.get()) == SQLITE_ROW) {
        const int number = sqlite3_column_int(s.get(), 0);
        const QString category = textOf(s.get(), 2), genus = textOf(s.get(), 3);
        QString name;
        for (const Plan &p : plans) {
            if (!applies(p, category, genus, number, catalogue.listPlants.value(p.choice)))
                continue;
            const QHash<int, QDate> &doneFor = last.value(p.action);
            const auto it = doneFor.constFind(number);
            const std::optional<QDate> lastDay = it != doneFor.cend() ? std::optional<QDate>(*it) : std::nullopt;
            const QDate day = nextDue(p, lastDay, today);
            if (day > today)
                continue;
            if (name.isNull())
                name = textOf(s.get(), 1);
            const QPair<int, QString> key(number, p.action);
            if (const auto seen = byPlantAndAction.constFind(key); seen != byPlantAndAction.cend()) {
                if (due[*seen].due > day)
                    due[*seen].due = day, due[*seen].overdueDays = int(day.daysTo(today)), due[*seen].planId = p.id;
                continue;
            }
            byPlantAndAction.insert(key, due.size());
            due.push_back({number, name, category, p.action, catalogue.actions.value(p.action), day,
                           int(day.daysTo(today)), !lastDay, p.id});
        }
    }
    std::sort(due.begin(), due.end(), [](const Due &a, const Due &b) {
        return a.due != b.due ? a.due < b.due : a.plantNumber != b.plantNumber ? a.plantNumber < b.plantNumber : a.action < b.action;
    });
    return due;
}

std::vector<PlannedDay> plannedForPlant(Database &db, int plantNumber, const QDate &today, int year)
{
    std::vector<Plan> plans = loadPlans(db);
    const Catalogue catalogue = readCatalogue(db, plans);
    std::erase_if(plans, [&](const Plan &p) { return !catalogue.alive(p); });
    std::vector<PlannedDay> days;
    const std::vector<SqlRow> plant =
        db.select(QStringLiteral("SELECT Kategorie, Familie FROM Pflanzen WHERE Nr = ?"), {plantNumber});
    if (plans.empty() || plant.empty())
        return days;
    const QHash<QString, QHash<int, QDate>> last = lastDone(db, plans, plantNumber);
    for (const Plan &p : plans) {
        if (!applies(p, plant.front().at(0).toString(), plant.front().at(1).toString(), plantNumber,
                     catalogue.listPlants.value(p.choice)))
            continue;
        const QHash<int, QDate> &doneFor = last.value(p.action);
        const auto it = doneFor.constFind(plantNumber);
        for (const QDate &d : plannedDays(p, it != doneFor.cend() ? std::optional<QDate>(*it) : std::nullopt, today, year))
            days.push_back({d, p.action});
    }
    std::sort(days.begin(), days.end(), [](const PlannedDay &a, const PlannedDay &b) { return a.day < b.day; });
    return days;
}

} // namespace vindel::care
