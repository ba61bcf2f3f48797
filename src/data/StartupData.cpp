/*
 * Runs the start-up steps on a catalogue file. openCatalogue opens the connection, upgrades the
 * schema, adds indexes and opens the core table objects, in that order. catalogueProblem runs the
 * same sequence on a throwaway DataTables and turns a DatabaseError into its message. The ensure
 * and complete functions fill in rows and values that older catalogues left empty, and
 * colourOrWhite reads a stored colour.
 */
#include "data/StartupData.h"

#include "data/Schema.h"
#include "data/ShortDate.h"

namespace vindel::StartupData {

void openCatalogue(DataTables &t, const QString &path, const SchemaUpgrade::MessageSink &message)
{
    t.db.open(path, Schema::requiredTableNames());
    SchemaUpgrade(t).run(message);
    // Indexes come after the upgrade because Historie_Aktion names Aktionkenner and SortDatum,
    // columns the upgrade adds to older files.
    ensureIndexes(t);
    for (Table *table : {&t.Tab_Stammdaten, &t.Tab_Kate_test, &t.Tab_Pflanzen_test, &t.Tab_Gattung, &t.Tab_Aktion,
                         &t.Tab_Combobox, &t.Tab_Kontakte, &t.Tab_Historie})
        table->open();
}

QString catalogueProblem(const QString &path)
{
    DataTables t;
    try {
        openCatalogue(t, path, [](const QString &) {});
        // The tables the pages open later must be readable too, the whole diary included.
        for (Table *table : {&t.Tab_Liste, &t.Tab_Listeninhalt, &t.Tab_Etikett, &t.Tab_ListeallerFotos})
            table->open();
        t.Tab_Historie.recordCount();
    } catch (const DatabaseError &e) {
        // closeAll runs on both the failing and the succeeding path, so the local tables are
        // closed before t goes out of scope.
        t.closeAll();
        return e.message();
    }
    t.closeAll();
    return {};
}

void ensurePhotoDir(DataTables &t, const QString &programDir)
{
    Table &s = t.Tab_Stammdaten;
    s.open();
    if (!s.text(QStringLiteral("Speicherpfad")).isEmpty())
        return;
    s.edit(); // appends the one row when the table is empty
    s.setValue(QStringLiteral("Speicherpfad"), programDir + QStringLiteral("Fotos/"));
    s.post();
}

void ensureObservationAction(DataTables &t)
{
    Table &a = t.Tab_Aktion;
    a.open();
    if (a.locate(QStringLiteral("Kenner"), QStringLiteral("0"), LocateOption::CaseInsensitive))
        return;
    a.append();
    a.setValue(QStringLiteral("Bezeichnung"), QStringLiteral("Beobachtung"));
    a.setValue(QStringLiteral("Kenner"), QStringLiteral("0"));
    a.setValue(QStringLiteral("Bemerkung"), QStringLiteral("Meine Beobachtung"));
    a.setValue(QStringLiteral("Farbe"), QStringLiteral("255"));
    a.post();
}

void completeDiary(DataTables &t)
{
    Table &h = t.Tab_Historie;
    h.open();
    h.setFiltered(false);
    // Walking every entry of a large diary costs; the database tells at once whether one lacks
    // its action.
    if (t.db.select(QStringLiteral("SELECT 1 FROM Historie WHERE Aktion IS NULL OR Aktion = '' LIMIT 1")).empty())
        return;
    // One transaction covers every edit in the walk and is committed only after the last row.
    Transaction tx(t.db);
    h.first();
    while (!h.eof()) {
        if (h.text(QStringLiteral("Aktion")).isEmpty()) {
            h.edit();
            h.setValue(QStringLiteral("Aktion"), QStringLiteral("Beobachtung"));
            h.setValue(QStringLiteral("Aktionkenner"), QStringLiteral("0"));
            // A date that fails to parse leaves Jahr as it was.
            if (const auto date = ShortDate::parse(h.text(QStringLiteral("Datum"))))
                h.setValue(QStringLiteral("Jahr"), QString::number(date->year()));
        }
        h.next();
    }
    h.edit();
    h.post();
    tx.commit();
    h.setFiltered(false);
}

void ensureIndexes(DataTables &t)
{
    for (const QString &index : Schema::createIndexSql())
        t.db.exec(index);
}

// " 255 " gives 255, and "" or "abc" give 0xFFFFFF. "0" is a valid number and gives 0, not white.
int colourOrWhite(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0xFFFFFF;
}

} // namespace vindel::StartupData
