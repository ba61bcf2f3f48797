/*
 * Describes the catalogue's tables in memory and turns those descriptions into and out of SQLite
 * declarations. buildTables assembles the list once, and tables() keeps it in a function-local
 * static, so the TableDef and ColumnDef pointers and references handed out by table(), column()
 * and plantTable() stay valid for the rest of the program. Lookups of tables and columns ignore
 * case and return the first match. declaredType and columnFromDeclaration map a ColumnKind to a
 * declared type and back, and createTableSql and createIndexSql build statements whose identifiers
 * go through quoteIdentifier.
 */
#include "data/Schema.h"

#include <QRegularExpression>

namespace vindel {

// Scans in declaration order. The returned pointer points into this TableDef's own vector, and a
// name with no case-insensitive match gives nullptr.
const ColumnDef *TableDef::column(const QString &columnName) const
{
    for (const ColumnDef &c : columns)
        if (c.name.compare(columnName, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

namespace {

// Only Text carries a width; the other kinds are stored with width 0, which declaredType never
// reads for them.
ColumnDef autoNumber(const char *n) { return {QString::fromUtf8(n), ColumnKind::AutoNumber, 0}; }
ColumnDef integer(const char *n) { return {QString::fromUtf8(n), ColumnKind::Integer, 0}; }
ColumnDef text(const char *n, int width) { return {QString::fromUtf8(n), ColumnKind::Text, width}; }
ColumnDef memo(const char *n) { return {QString::fromUtf8(n), ColumnKind::Memo, 0}; }
ColumnDef dateTime(const char *n) { return {QString::fromUtf8(n), ColumnKind::DateTime, 0}; }

// The order of tables here is the order of tables() and requiredTableNames, and the order of
// columns is the column order createTableSql writes.
std::vector<TableDef> buildTables()
{
    std::vector<TableDef> t;
    t.push_back({"Kategorien", {autoNumber("ID"), text("Namen", 50)}});
    t.push_back({"Gattung", {autoNumber("ID"), text("Familie", 50), text("Kategorie", 50)}});

    TableDef plants{"Pflanzen",
                    {autoNumber("ID"), integer("Nr"), text("Namen", 255), text("Kategorie", 50),
                     text("Familie", 50), text("Art", 50), text("Variante", 50), text("Bezeichnung", 255),
                     text("Mundart", 50), memo("Beschreibung"), text("Töpfe", 20), text("Kaufpreis", 50),
                     text("Herkunft", 50), text("Aussaat", 50), text("Blüte", 50)}};
    // Bild1 to Bild7, each TEXT(100), land between Blüte and Pflege in the column order.
    for (int i = 1; i <= 7; ++i)
        plants.columns.push_back({QStringLiteral("Bild%1").arg(i), ColumnKind::Text, 100});
    for (ColumnDef c : {memo("Pflege"), memo("Vermehrung"), text("Sommer", 50), text("Winter", 50),
                        text("Bestand", 50), text("Nummeriert", 20), text("Beschriftet", 20),
                        text("FotoListe", 255), text("Tagebuch", 50), text("Feldnummer", 255), memo("Düngung"),
                        memo("Boden"), text("Etikett", 255), text("Vorkommen", 255), text("Webseite1", 255),
                        text("Webseite2", 255), text("Webseite3", 255)})
        plants.columns.push_back(c);
    t.push_back(plants);

    t.push_back({"Historie",
                 {autoNumber("ID"), text("PflanzenID", 50), text("Datum", 50), dateTime("SortDatum"),
                  memo("Inhalt1"), text("Aktion", 50), text("Aktionkenner", 255), text("Jahr", 50),
                  text("Bild", 255), text("Bildda", 50)}});
    t.push_back({"Aktionen", {text("Kenner", 255), text("Bezeichnung", 50), text("Bemerkung", 255), text("Farbe", 255)}});
    t.push_back({"ComboboxListe", {text("Herkunft", 50), text("Sommer", 50), text("Winter", 50)}});
    t.push_back({"Kontakte",
                 {autoNumber("ID"), text("Anrede", 50), text("Vorname", 50), text("Nachname", 50),
                  text("Firma", 255), text("Straße", 255), text("PLZ", 50), text("Ort", 50), text("Telefon", 50),
                  text("Mobil", 50), text("Fax", 50), text("Email", 255), text("WEB", 255), text("Branche", 50),
                  text("Erstellt", 50), text("Bemerkungen", 255)}});
    t.push_back({"Stammdaten",
                 {text("Vorname", 50), text("Nachname", 50), text("Straße", 255), text("PLZ", 50), text("Ort", 50),
                  text("Telefon", 50), text("EMail", 255), text("DruckName", 50), text("Speicherpfad", 255),
                  text("Fotopfad", 255), text("Formfarbe", 255), text("Tabsheetfarbe", 255),
                  text("Groupboxfarbe", 255), text("Datensicherung", 255), text("Fotossichern", 255),
                  integer("DatensicherungTage"), text("Sicherungspfad", 255), text("Letztesicherung", 255),
                  text("Fotobearbeitung", 255), dateTime("Letzte"), text("Pflegehinweis", 50)}});
    t.push_back({"Liste", {text("Nr", 50), text("Liste", 255), text("Erstellt", 50)}});
    t.push_back({"Listeninhalt",
                 {text("ListenNr", 50), text("Liste", 255), integer("PflanzenID"), text("Pflanze", 255),
                  text("Erstellt", 50)}});

    TableDef labels{"Etiketten", {text("EName", 50), integer("Breite")}};
    for (int i = 1; i <= 8; ++i)
        labels.columns.push_back({QStringLiteral("Combobox%1").arg(i), ColumnKind::Text, 50});
    labels.columns.push_back(text("Zeile1Name", 50));
    labels.columns.push_back(text("Zeile2Name", 50));
    // The property is the outer loop and the line the inner one, so the names run Zeile1Size,
    // Zeile2Size, Zeile1Heigth, Zeile2Heigth and so on through Color: eight Integer columns in
    // all.
    for (const char *prop : {"Size", "Heigth", "Charset", "Color"})
        for (int line = 1; line <= 2; ++line)
            labels.columns.push_back(
                {QStringLiteral("Zeile%1%2").arg(line).arg(QLatin1String(prop)), ColumnKind::Integer, 0});
    for (int line = 1; line <= 2; ++line)
        for (const char *style : {"Fett", "Kursiv", "FettKursiv"})
            labels.columns.push_back(
                {QStringLiteral("Zeile%1Style%2").arg(line).arg(QLatin1String(style)), ColumnKind::YesNo, 0});
    labels.columns.push_back({QStringLiteral("QRCode"), ColumnKind::YesNo, 0});
    t.push_back(labels);

    t.push_back({"ListeallerFotos",
                 {autoNumber("ID"), text("Fotoname", 255), text("Fotodatum", 255), integer("Nr")}});
    // Care plans: an action (Kenner), an interval in units, a season of months, the plants.
    t.push_back({"Pflegeplan",
                 {autoNumber("ID"), text("Kenner", 50), integer("Abstand"), text("Einheit", 50), integer("VonMonat"),
                  integer("BisMonat"), text("Bereich", 50), text("Auswahl", 255)}});
    return t;
}

} // namespace

namespace Schema {

const std::vector<TableDef> &tables()
{
    // Built on the first call under C++ static initialisation and never rebuilt, so the table list
    // is fixed for the program's lifetime.
    static const std::vector<TableDef> all = buildTables();
    return all;
}

const TableDef *table(const QString &name)
{
    for (const TableDef &t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// The names keep the order of tables(), with ListeallerFotos and Pflegeplan left out.
QStringList requiredTableNames()
{
    QStringList names;
    // The start-up's upgrade makes these when they are missing.
    for (const TableDef &t : tables())
        if (t.name != QLatin1String("ListeallerFotos") && t.name != QLatin1String("Pflegeplan"))
            names << t.name;
    return names;
}

// Dereferences table() without a check, which holds because buildTables always adds a table named
// Pflanzen.
const TableDef &plantTable() { return *table(QStringLiteral("Pflanzen")); }

QString declaredType(const ColumnDef &column)
{
    switch (column.kind) {
    case ColumnKind::AutoNumber:
        return QStringLiteral("INTEGER");
    case ColumnKind::Integer:
        return QStringLiteral("INTEGER");
    case ColumnKind::Text:
        // A width of zero or below falls back to 255, while text("Töpfe", 20) gives "TEXT(20)".
        return QStringLiteral("TEXT(%1)").arg(column.width > 0 ? column.width : 255);
    case ColumnKind::Memo:
        return QStringLiteral("LONGTEXT"); // TEXT affinity, told apart from TEXT(n) by its name
    case ColumnKind::DateTime:
        return QStringLiteral("DATETIME");
    case ColumnKind::YesNo:
        return QStringLiteral("BOOLEAN");
    }
    // Reached only when kind holds a value outside the listed enumerators.
    return QStringLiteral("TEXT(255)");
}

// Reads a declared type back into a ColumnDef, and the branch order matters. "INTEGER" on a
// primary key is tested before the INT prefix, so it becomes AutoNumber, while "INT" or "INTEGER"
// elsewhere become Integer. Both "DATETIME" and "DATE" match the DATE prefix. Anything unmatched
// is Text, with its width taken from the first number in parentheses: "varchar(40)" gives Text
// width 40, and "TEXT" gives 255.
ColumnDef columnFromDeclaration(const QString &name, const QString &declared, bool primaryKey)
{
    const QString t = declared.trimmed().toUpper();
    ColumnDef c{name, ColumnKind::Text, 255};
    // Compiled once; it captures the digits between the first pair of parentheses.
    static const QRegularExpression width(QStringLiteral("\\((\\d+)\\)"));
    if (t == QLatin1String("INTEGER") && primaryKey) {
        c = {name, ColumnKind::AutoNumber, 0};
    } else if (t.startsWith(QLatin1String("INT")) || t == QLatin1String("LONG")) {
        c = {name, ColumnKind::Integer, 0};
    } else if (t == QLatin1String("LONGTEXT") || t == QLatin1String("MEMO")) {
        c = {name, ColumnKind::Memo, 0};
    } else if (t.startsWith(QLatin1String("DATE"))) {
        c = {name, ColumnKind::DateTime, 0};
    } else if (t == QLatin1String("BOOLEAN") || t == QLatin1String("YESNO") || t == QLatin1String("BIT")) {
        c = {name, ColumnKind::YesNo, 0};
    } else {
        const auto m = width.match(t);
        c.width = m.hasMatch() ? m.captured(1).toInt() : 255;
    }
    return c;
}

// IF NOT EXISTS lets ensureIndexes run these on every start without error once the indexes exist.
// The last index leads with Aktionkenner, then PflanzenID, so a lookup by action and plant can
// read its rows already ordered by SortDatum.
QStringList createIndexSql()
{
    // The columns the program narrows, finds and joins by.
    return {QStringLiteral("CREATE INDEX IF NOT EXISTS Historie_PflanzenID ON Historie (PflanzenID)"),
            QStringLiteral("CREATE INDEX IF NOT EXISTS Listeninhalt_ListenNr ON Listeninhalt (ListenNr)"),
            QStringLiteral("CREATE INDEX IF NOT EXISTS Listeninhalt_PflanzenID ON Listeninhalt (PflanzenID)"),
            QStringLiteral("CREATE INDEX IF NOT EXISTS Pflanzen_Nr ON Pflanzen (Nr)"),
            // The last entry of an action per plant (what care is due).
            QStringLiteral("CREATE INDEX IF NOT EXISTS Historie_Aktion ON Historie (Aktionkenner, PflanzenID, SortDatum)")};
}

// Doubles every embedded double quote and wraps the result, so a"b becomes "a""b".
QString quoteIdentifier(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// An AutoNumber column becomes INTEGER PRIMARY KEY AUTOINCREMENT, which columnFromDeclaration
// reads back as AutoNumber; each table in buildTables has at most one. Kategorien gives CREATE
// TABLE "Kategorien" ("ID" INTEGER PRIMARY KEY AUTOINCREMENT, "Namen" TEXT(50)).
QString createTableSql(const TableDef &table)
{
    QStringList cols;
    for (const ColumnDef &c : table.columns) {
        QString def = quoteIdentifier(c.name) + QLatin1Char(' ') + declaredType(c);
        if (c.kind == ColumnKind::AutoNumber)
            def += QLatin1String(" PRIMARY KEY AUTOINCREMENT");
        cols << def;
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdentifier(table.name), cols.join(QLatin1String(", ")));
}

} // namespace Schema
} // namespace vindel
