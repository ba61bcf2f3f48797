#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vindel {

class Database;

// The care plans: for an action, an interval, an optional season of months and the plants it
// applies to; and what is due from them, computed from the diary by SQL over indexed columns.
// Dates are calendar dates throughout.
namespace care {

enum class Unit { Days, Weeks, Months, Years };
enum class Scope { All, Category, Genus, List };

struct Plan {
    qint64 id = 0;       // 0 until stored
    QString action;      // the action's Kenner
    int every = 1;       // the interval, in units
    Unit unit = Unit::Weeks;
    int fromMonth = 0;   // the season, 1 to 12; 0: all year
    int toMonth = 0;
    Scope scope = Scope::All;
    QString choice;      // the category's or genus's name, or the list's Nr
};

// Units and months as the program names them.
QString unitName(Unit unit, int count);
const QStringList &unitNames();          // "Tage", "Wochen", "Monate", "Jahre"
const QStringList &monthNames();         // "Januar" ... "Dezember"
QString monthName(int month);
// 1 to 12 for a month's name (full, its first three letters, any case) or number; 0 otherwise.
int monthOf(const QString &text);

// A plan from what the user typed; a German sentence for what is wrong, nothing stored.
struct Typed {
    QString action;
    QString every;     // "2"
    int unit = 1;      // index into unitNames()
    bool seasonal = false;
    QString fromMonth; // "April" or "4"
    QString toMonth;
    Scope scope = Scope::All;
    QString choice;
    bool operator==(const Typed &) const = default;
};
struct Checked {
    std::optional<Plan> plan;
    QString problem;
};
Checked check(const Typed &typed);

// "alle 2 Wochen, April bis September" / "jedes Jahr, im März"
QString describeInterval(const Plan &plan);
// "alle Pflanzen" / "Kategorie Stauden" / "Gattung Rosa" / "Liste 3 (Balkon)"
QString describeScope(const Plan &plan, const QString &listName = {});

// What plans and the list of due care are chosen from, each in its order: the actions but the
// observation (its colour as stored), the category and genus names, the lists (Nr, name).
struct ActionChoice {
    QString kenner, name, remark, colour;
};
std::vector<ActionChoice> plannableActions(Database &db);
QStringList categoryNames(Database &db);
QStringList genusNames(Database &db);
std::vector<std::pair<QString, QString>> listChoices(Database &db);

// The table (made by the start-up's upgrade). Throws DatabaseError.
std::vector<Plan> loadPlans(Database &db);
// The plans whose action, category, genus or list still exist, with their action's name.
struct LivePlan {
    Plan plan;
    QString actionName;
    QString actionRemark;
    QString listName; // for a plan of a list
};
std::vector<LivePlan> livePlans(Database &db);
void store(Database &db, Plan &plan); // a new plan gets its id
void remove(Database &db, qint64 id);
// With the action or the list they belong to.
void removeForAction(Database &db, const QString &kenner);
void removeForList(Database &db, const QString &listNumber);

// Date rules.
QDate addInterval(const Plan &plan, const QDate &day);
bool inSeason(const Plan &plan, const QDate &day);
// The first day on or after the day inside the season.
QDate firstInSeason(const Plan &plan, const QDate &day);
// When the care is next due for a plant last cared for on `last` (never: nothing), seen on
// `today`: the last time plus the interval, moved into the season; never done, it is due now
// (at the start of the season). A due day of a season that has passed gives way to the next
// season's start; one before the current season's start is that start.
QDate nextDue(const Plan &plan, const std::optional<QDate> &last, const QDate &today);
// The plan as a recurrence rule of RFC 5545 ("FREQ=WEEKLY;INTERVAL=2;BYMONTH=4,5,6,7,8,9").
QString recurrenceRule(const Plan &plan);
// The days the care is planned in a year: from the next due day on, each interval after it.
std::vector<QDate> plannedDays(const Plan &plan, const std::optional<QDate> &last, const QDate &today, int year);

struct Due {
    int plantNumber = 0;
    QString plantName;
    QString category;
    QString action;      // Kenner
    QString actionName;  // Bezeichnung
    QDate due;
    int overdueDays = 0; // 0: due today
    bool neverDone = false;
    qint64 planId = 0;
};
// The care due on `today` (its due day today or before), one row per plant and action (the
// earliest), sorted by due day, then plant number. Plans whose action, category, genus or list
// no longer exists are left out.
std::vector<Due> dueCare(Database &db, const QDate &today);
// What the diary has done last, per plant number, for the action.
struct PlannedDay {
    QDate day;
    QString action;
};
// The planned care days of one plant in a year, for every plan that applies to it.
std::vector<PlannedDay> plannedForPlant(Database &db, int plantNumber, const QDate &today, int year);

} // namespace care

} // namespace vindel
