/*
 * Turns the rows of a CSV file into plant records for the Pflanzen table. read decodes and splits
 * the bytes and gives every column a header name, while fields and fieldForHeader supply the
 * target fields and guess a field from a header. check compares every row with the numbers,
 * categories and genera already stored and builds a Plan of accepted rows, skipped lines with
 * reasons, new categories and genera, and photo files to copy, writing nothing. write applies a
 * Plan in one transaction, and report turns it into the summary text, so the calls go read,
 * mapping chosen, check, write, report.
 */
#include "catalogue/PlantImport.h"

#include "catalogue/NameCheck.h"
#include "data/Database.h"
#include "data/Schema.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace vindel::PlantImport {

namespace {

// How the program names the fields where it shows them.
const QHash<QString, QString> &captions()
{
    // Keys are Pflanzen column names and values the captions shown to the user; a column not
    // listed here keeps its own name as caption (see fields).
    static const QHash<QString, QString> c{
        {QStringLiteral("Nr"), QStringLiteral("Nummer")},
        {QStringLiteral("Namen"), QStringLiteral("Name")},
        {QStringLiteral("Familie"), QStringLiteral("Gattung")},
        {QStringLiteral("Bezeichnung"), QStringLiteral("Bemerkung")},
        {QStringLiteral("Mundart"), QStringLiteral("Mundartlich")},
        {QStringLiteral("Töpfe"), QStringLiteral("Topfgröße")},
        {QStringLiteral("Blüte"), QStringLiteral("Blütezeit")},
        {QStringLiteral("Bild1"), QStringLiteral("Foto 1")},
        {QStringLiteral("Bild2"), QStringLiteral("Foto 2")},
        {QStringLiteral("Bild3"), QStringLiteral("Foto 3")},
        {QStringLiteral("Bild4"), QStringLiteral("Foto 4")},
        {QStringLiteral("Bild5"), QStringLiteral("Foto 5")},
        {QStringLiteral("Bild6"), QStringLiteral("Foto 6")},
        {QStringLiteral("Bild7"), QStringLiteral("Literaturfoto")},
        {QStringLiteral("Pflege"), QStringLiteral("Pflegehinweise")},
        {QStringLiteral("Sommer"), QStringLiteral("Standort Sommer")},
        {QStringLiteral("Winter"), QStringLiteral("Standort Winter")},
        {QStringLiteral("Bestand"), QStringLiteral("Im Bestand seit")},
        {QStringLiteral("FotoListe"), QStringLiteral("Bild für Listendruck")},
        {QStringLiteral("Tagebuch"), QStringLiteral("Tagebucheinträge")},
        {QStringLiteral("Vorkommen"), QStringLiteral("Habitat")},
        {QStringLiteral("Webseite1"), QStringLiteral("Webseite 1")},
        {QStringLiteral("Webseite2"), QStringLiteral("Webseite 2")},
        {QStringLiteral("Webseite3"), QStringLiteral("Webseite 3")},
    };
    return c;
}

// Normalises a header or caption for comparison: whitespace collapsed, every blank and dot
// dropped, lowercased; for example "Im Bestand seit." gives "imbestandseit". An all-blank text
// gives an empty key.
QString key(const QString &text) { return text.simplified().remove(QLatin1Char(' ')).remove(QLatin1Char('.')).toLower(); }

// Null for a name that is not a column of Pflanzen, so callers test the pointer before use.
const ColumnDef *columnDef(const QString &column)
{
    return Schema::table(QStringLiteral("Pflanzen"))->column(column);
}

// True only for "Bild1" to "Bild7"; "Bild8", "Bild10" or "Bild" are not photo fields.
bool isPhotoField(const QString &column)
{
    return column.size() == 5 && column.startsWith(QLatin1String("Bild")) && column[4] >= QLatin1Char('1')
           && column[4] <= QLatin1Char('7');
}

} // namespace

const std::vector<Field> &fields()
{
    // Built once on the first call, in the schema's column order; the auto-number column is left
    // out, so a file can never set the ID.
    static const std::vector<Field> all = [] {
        std::vector<Field> f;
        for (const ColumnDef &c : Schema::table(QStringLiteral("Pflanzen"))->columns)
            if (c.kind != ColumnKind::AutoNumber)
                f.push_back({c.name, captions().value(c.name, c.name)});
        return f;
    }();
    return all;
}

QString fieldForHeader(const QString &header)
{
    // A header matches a field by its column name or by its caption, and the first match in table
    // order wins; "Foto 1" and "bild 1" both give "Bild1". A blank header maps to nothing.
    const QString wanted = key(header);
    if (wanted.isEmpty())
        return {};
    for (const Field &f : fields())
        if (key(f.column) == wanted || key(f.caption) == wanted)
            return f.column;
    return {};
}

File read(const QByteArray &bytes, const csv::Dialect &dialect, bool hasHeader)
{
    File file;
    file.dialect = dialect;
    std::vector<QStringList> rows = csv::parse(csv::decode(bytes, dialect.encoding), dialect.separator);
    // The widest row decides the column count, so ragged rows still get a header entry for every
    // field they use.
    qsizetype columns = 0;
    for (const QStringList &r : rows)
        columns = std::max(columns, r.size());
    if (hasHeader && !rows.empty()) {
        file.header = rows.front();
        rows.erase(rows.begin());
    } else {
        file.firstLine = 1;
    }
    // A short header row is padded with 1-based names: three names and a five-field row give
    // "Spalte 4" and "Spalte 5"; blank names get the same treatment for their own position.
    for (qsizetype i = file.header.size(); i < columns; ++i)
        file.header << QStringLiteral("Spalte %1").arg(i + 1);
    for (qsizetype i = 0; i < file.header.size(); ++i)
        if (file.header[i].trimmed().isEmpty())
            file.header[i] = QStringLiteral("Spalte %1").arg(i + 1);
    file.rows = std::move(rows);
    return file;
}

Plan check(Database &db, const File &file, const QStringList &mapping, NumberRule numbers, const QString &folder)
{
    Plan plan;
    QSet<qint64> taken;
    qint64 highest = 0;
    // taken and highest start from every number already stored, so file numbers are measured
    // against the whole catalogue.
    for (const SqlRow &r : db.select(QStringLiteral("SELECT Nr FROM Pflanzen WHERE Nr IS NOT NULL"))) {
        const qint64 n = r.at(0).toLongLong();
        taken.insert(n);
        highest = std::max(highest, n);
    }
    // Keys are trimmed and lowercased so "Kakteen " and "kakteen" meet one entry; the value keeps
    // the catalogue's own spelling.
    QHash<QString, QString> categories, genera; // by key: as spelt in the catalogue
    for (const SqlRow &r : db.select(QStringLiteral("SELECT Namen FROM Kategorien")))
        categories.insert(r.at(0).toString().trimmed().toLower(), r.at(0).toString());
    for (const SqlRow &r : db.select(QStringLiteral("SELECT Familie FROM Gattung")))
        genera.insert(r.at(0).toString().trimmed().toLower(), r.at(0).toString());

    // The numbers the file gives rightly are kept for their rows; a row whose number is missing,
    // wrong or taken gets one after all of them, so that it never takes a later row's number.
    const int numberColumn = int(mapping.indexOf(QStringLiteral("Nr")));
    QSet<qint64> reserved;
    // Valid means a whole number from 1 to 2147483647 after trimming; "0", "-3" and "12a" all
    // fail.
    auto validNumber = [](const QString &text, qint64 *n) {
        bool ok = false;
        *n = text.trimmed().toLongLong(&ok);
        return ok && *n > 0 && *n <= 2147483647;
    };
    // First pass: each valid free number is reserved in file order, a repeated one only once, and
    // highest is raised past them. With 1 to 10 stored and rows numbered 5, blank and 40, the 40
    // keeps 40 while the 5 and the blank row later get 41 and 42.
    if (numberColumn >= 0)
        for (const QStringList &row : file.rows) {
            qint64 n = 0;
            if (validNumber(row.value(numberColumn), &n) && !taken.contains(n) && !reserved.contains(n)) {
                reserved.insert(n);
                highest = std::max(highest, n);
            }
        }
    // Numbers given out in the second pass, assigned ones included, so a later row repeating one
    // is refused.
    QSet<qint64> used;

    // The columns a photo's file is named in, beside the photo column ("Bild1_Datei").
    QHash<QString, int> photoFileColumn;
    // A header "Bild1_Datei" records its index under "Bild1"; the lookup later uses the header of
    // the column mapped to the photo field.
    for (int j = 0; j < file.header.size(); ++j)
        if (file.header[j].endsWith(QLatin1String("_Datei")))
            photoFileColumn.insert(file.header[j].chopped(6), j);

    for (size_t r = 0; r < file.rows.size(); ++r) {
        const QStringList &row = file.rows[r];
        const int line = file.firstLine + int(r);
        // An all-blank row is passed over silently and does not count as skipped.
        if (std::all_of(row.begin(), row.end(), [](const QString &v) { return v.trimmed().isEmpty(); }))
            continue; // an empty line is no plant
        QHash<QString, QString> values;
        QHash<QString, int> sourceColumn;
        // Columns past the mapping or past the row are ignored. When two columns map to one field,
        // a later one replaces the earlier only if its cell is not empty, so a blank duplicate
        // column cannot wipe a filled one.
        for (int j = 0; j < mapping.size() && j < row.size(); ++j)
            if (!mapping[j].isEmpty() && (!values.contains(mapping[j]) || !row[j].isEmpty())) {
                values.insert(mapping[j], row[j]);
                sourceColumn.insert(mapping[j], j);
            }
        auto skip = [&](const QString &why) { plan.skipped.push_back({line, why}); };

        const QString name = values.value(QStringLiteral("Namen")).trimmed();
        if (name.isEmpty()) {
            skip(QStringLiteral("Der Name fehlt."));
            continue;
        }
        // The rejected character is quoted as two code units when it begins a surrogate pair, so a
        // character outside the Basic Multilingual Plane is shown whole.
        if (const int bad = NameCheck::firstRejected(name); bad >= 0) {
            skip(QStringLiteral("Der Name „%1“ enthält das Zeichen „%2“, das in Namen nicht erlaubt ist.")
                     .arg(name, name.mid(bad, name.at(bad).isHighSurrogate() ? 2 : 1)));
            continue;
        }
        QString tooLong;
        // Only text columns with a positive width are checked, by UTF-16 length; the first
        // too-long value found skips the row, and with several the one reported follows hash
        // order.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            const ColumnDef *c = columnDef(it.key());
            if (c && c->kind == ColumnKind::Text && c->width > 0 && it.value().size() > c->width) {
                tooLong = QStringLiteral("„%1“ ist länger als %2 Zeichen.").arg(captions().value(c->name, c->name)).arg(c->width);
                break;
            }
        }
        if (!tooLong.isEmpty()) {
            skip(tooLong);
            continue;
        }

        const QString numberText = values.value(QStringLiteral("Nr")).trimmed();
        qint64 number = 0;
        QString numberProblem;
        // Tested in this order: missing, not a valid number, already stored or already given to an
        // earlier accepted row.
        if (numberText.isEmpty())
            numberProblem = QStringLiteral("Die Nummer fehlt.");
        else if (!validNumber(numberText, &number))
            numberProblem = QStringLiteral("„%1“ ist keine gültige Nummer.").arg(numberText);
        else if (taken.contains(number) || used.contains(number))
            numberProblem = QStringLiteral("Die Nummer %1 ist schon vergeben.").arg(number);
        // Under Skip the row is dropped with its reason; under NextFree it gets the number after
        // highest, which lies above every stored and reserved number.
        if (!numberProblem.isEmpty()) {
            if (numbers == NumberRule::Skip) {
                skip(numberProblem);
                continue;
            }
            number = ++highest;
        }
        used.insert(number);

        std::vector<std::pair<QString, QVariant>> plant;
        plant.emplace_back(QStringLiteral("Nr"), number);
        // Category and genus as the catalogue spells them; new ones are made (the genus in the
        // row's category).
        QString category = values.value(QStringLiteral("Kategorie")).trimmed();
        // A new category is recorded once per lowercase key, in the spelling of the first row that
        // names it; later rows get that spelling.
        if (!category.isEmpty()) {
            const QString k = category.toLower();
            if (!categories.contains(k)) {
                categories.insert(k, category);
                plan.newCategories << category;
            }
            category = categories.value(k);
        }
        QString genus = values.value(QStringLiteral("Familie")).trimmed();
        if (!genus.isEmpty()) {
            const QString k = genus.toLower();
            // A new genus is paired by index with the category of the first row naming it, which
            // may be empty or itself new; both lists always grow together.
            if (!genera.contains(k)) {
                genera.insert(k, genus);
                plan.newGenera << genus;
                plan.newGenusCategories << category;
            }
            genus = genera.value(k);
        }
        // Nr is already first in the record; the name is stored trimmed and category and genus in
        // the catalogue's spelling, while other values stay as the file has them.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (it.key() == QLatin1String("Nr"))
                continue;
            QString value = it.value();
            if (it.key() == QLatin1String("Namen"))
                value = name;
            else if (it.key() == QLatin1String("Kategorie") && !category.isEmpty())
                value = category;
            else if (it.key() == QLatin1String("Familie") && !genus.isEmpty())
                value = genus;
            plant.emplace_back(it.key(), value);
            // A photo the file brings along, in a column beside it.
            if (isPhotoField(it.key()) && !value.trimmed().isEmpty() && !folder.isEmpty()) {
                const int header = int(photoFileColumn.value(file.header.value(sourceColumn.value(it.key())), -1));
                const QString relative = header >= 0 ? row.value(header).trimmed() : QString();
                if (!relative.isEmpty() && QFileInfo(QDir(folder).filePath(relative)).isFile())
                    plan.photos.emplace_back(value.trimmed(), QDir(folder).filePath(relative));
            }
        }
        plan.plants.push_back(std::move(plant));
        plan.lines.push_back(line);
    }
    return plan;
}

void write(Database &db, const Plan &plan)
{
    // Categories go in before genera and genera before plants, since genera name their category;
    // commit is reached only after every insert has succeeded.
    Transaction tx(db);
    for (const QString &c : plan.newCategories)
        db.exec(QStringLiteral("INSERT INTO Kategorien (Namen) VALUES (?)"), {c});
    for (int i = 0; i < plan.newGenera.size(); ++i)
        db.exec(QStringLiteral("INSERT INTO Gattung (Familie, Kategorie) VALUES (?, ?)"),
                {plan.newGenera[i], plan.newGenusCategories.value(i)});
    for (const auto &plant : plan.plants) {
        QStringList columns;
        QVariantList values;
        // Each plant builds its own column list, because rows can carry different fields; names
        // are quoted by the schema and values are bound, one "?" per column.
        for (const auto &[column, value] : plant) {
            columns << Schema::quoteIdentifier(column);
            values << value;
        }
        db.exec(QStringLiteral("INSERT INTO Pflanzen (") + columns.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
                    + QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')'),
                values);
    }
    tx.commit();
}

QString report(const Plan &plan, int written)
{
    // written comes from the caller, so it can differ from plan.plants when nothing was written.
    // For example: "3 Pflanzen übernommen, 1 übersprungen:", a blank line, then "Zeile 7: Der Name
    // fehlt."
    const int skipped = int(plan.skipped.size());
    QString text = (written == 1 ? QStringLiteral("1 Pflanze übernommen, ") : QStringLiteral("%1 Pflanzen übernommen, ").arg(written))
                   + QStringLiteral("%1 übersprungen").arg(skipped);
    if (!plan.skipped.empty()) {
        text += QStringLiteral(":\n");
        for (const Skipped &s : plan.skipped)
            text += QStringLiteral("\nZeile %1: %2").arg(s.line).arg(s.why);
    }
    return text;
}

} // namespace vindel::PlantImport
