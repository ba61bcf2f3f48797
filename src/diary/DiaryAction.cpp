/*
 * Writes one diary row per plant in a single transaction: either one action for every plant the
 * plant cursor holds, or a list of actions each tied to its own plant. Both paths parse their
 * dates before writing anything and stamp the last change. If an exception is thrown, the pending
 * diary record is cancelled and the error is passed on. HeldNotifications defers the diary's grid
 * updates until the writing is finished.
 */
#include "diary/DiaryAction.h"

#include "app/AppContext.h"
#include "app/LastChange.h"
#include "app/Progress.h"
#include "app/ScrollGuard.h"
#include "data/ShortDate.h"

namespace vindel {

namespace {

// The action's date as a date; a text that is none is refused before anything is written.
QDate actionDay(AppContext &ctx, const DiaryAction &action)
{
    // Relative short dates are read against the prompter's today.
    const std::optional<QDate> day = ShortDate::parse(action.dateText, ctx.prompter.today());
    if (!day)
        throw DatabaseError(QStringLiteral("Kein richtiges Datum eingetragen!"));
    return *day;
}

void appendEntry(Table &diary, const QString &plantNumber, const DiaryAction &action, const QDate &day)
{
    diary.append();
    diary.setValue(QStringLiteral("PflanzenID"), plantNumber);
    diary.setValue(QStringLiteral("Datum"), action.dateText);
    // The sort date and the year come from the parsed day, while Datum keeps the text as the user
    // wrote it.
    diary.setValue(QStringLiteral("SortDatum"), ShortDate::wallClock(day));
    diary.setValue(QStringLiteral("Aktion"), action.name);
    diary.setValue(QStringLiteral("Jahr"), QString::number(day.year()));
    diary.setValue(QStringLiteral("Aktionkenner"), action.number);
    diary.setValue(QStringLiteral("Inhalt1"), action.text);
    diary.post();
}

} // namespace

int enterActionForPlants(AppContext &ctx, const DiaryAction &action, Progress &progress)
{
    DataTables &t = ctx.tables;
    Table &plants = t.Tab_Pflanzen_test;
    Table &diary = t.Tab_Historie;
    plants.open();
    diary.open();
    // The date is checked before the transaction begins, so a bad date throws with nothing
    // written.
    const QDate day = actionDay(ctx, action);

    // The progress reaches 1 now, one more step per plant, and a final step after the commit:
    // plants + 2 in all.
    progress.setMaximum(plants.recordCount() + 2);
    progress.setValue(1);
    int written = 0;
    {
        // The catalogue shows only the last plant, not each one the walk passes.
        ScrollGuard guard(plants);
        // Grids on the diary are reset once at the end, not after every entry.
        const HeldNotifications held(diary);
        plants.setIndexFieldNames(QStringLiteral("ID"));
        const int number = plants.columnIndex(QStringLiteral("Nr"));
        Transaction transaction(t.db);
        try {
            for (int r = 0; r < plants.recordCount(); ++r) {
                appendEntry(diary, plants.valueAt(r, number).toString(), action, day);
                ++written;
                progress.advance();
            }
            stampLastChange(ctx);
            transaction.commit();
        } catch (...) {
            diary.cancel();
            throw;
        }
    }
    progress.advance();
    // Moved only after the ScrollGuard is released, so the catalogue shows just this last plant.
    if (!plants.isEmpty())
        plants.last();
    return written;
}

int enterActions(AppContext &ctx, const std::vector<PlantAction> &actions)
{
    DataTables &t = ctx.tables;
    Table &diary = t.Tab_Historie;
    diary.open();
    std::vector<QDate> days;
    // Every date is parsed before the transaction, so one bad date among many throws before any
    // entry is written.
    for (const PlantAction &a : actions)
        days.push_back(actionDay(ctx, a.action));
    int written = 0;
    const HeldNotifications held(diary);
    Transaction transaction(t.db);
    try {
        for (size_t i = 0; i < actions.size(); ++i) {
            appendEntry(diary, QString::number(actions[i].plantNumber), actions[i].action, days[i]);
            ++written;
        }
        stampLastChange(ctx);
        transaction.commit();
    } catch (...) {
        diary.cancel();
        throw;
    }
    return written;
}

} // namespace vindel
