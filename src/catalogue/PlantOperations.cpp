/*
 * Runs the plant operations that reach past a single row: numbering, deleting and duplicating the
 * current plant, and carrying a changed plant number over to diary and list entries. Delete and
 * duplicate both start from PlantAtWork, which opens the plant table and holds its scroll
 * position. Each writes its rows inside one transaction and only touches photo files around it.
 * Diary and list rows point at a plant by its number (PflanzenID), not by its ID. That is why
 * otherPlantHasNumber decides whether those rows are deleted or renumbered.
 */
#include "catalogue/PlantOperations.h"

#include "app/AppContext.h"
#include "app/ScrollGuard.h"
#include "catalogue/PlantCursor.h"
#include "photos/PhotoStore.h"

#include <QFileInfo>
#include <QImage>

#include <optional>

namespace vindel {

namespace {

const QString kId = QStringLiteral("ID");
const QString kNr = QStringLiteral("Nr");

// Yields the seven photo columns Bild1 … Bild7 that a plant row may name files in.
QStringList photoColumns()
{
    QStringList columns;
    for (int slot = 1; slot <= 7; ++slot)
        columns << QStringLiteral("Bild%1").arg(slot);
    return columns;
}

// The plant table opened on its current plant and held behind its scroll guard while an
// operation works on that plant; empty when there is no plant.
class PlantAtWork {
public:
    explicit PlantAtWork(Table &plants)
    {
        // The table is opened before the check so that isEmpty looks at loaded rows; the guard is
        // released only when the operation returns.
        plants.open();
        if (!plants.isEmpty())
            m_guard.emplace(plants, ScrollGuard::OnExit::Restore);
    }
    bool empty() const { return !m_guard.has_value(); }

private:
    std::optional<ScrollGuard> m_guard;
};

bool isJpegName(const QString &name)
{
    // Only the extension decides, case-insensitively: "a.JPG" and "a.jpeg" count, "a.png" does
    // not.
    const QString suffix = QFileInfo(name).suffix().toLower();
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
}

} // namespace

int PlantOperations::nextPlantNumber()
{
    Table &plants = m_ctx.tables.Tab_Pflanzen_test;
    // The scope widens the table to all plants, so the number is the highest overall rather than
    // the highest of the current filter; with Nr 3, 12 and 41 the result is 42, and with no rows
    // it is 1.
    AllPlantsScope all(plants);
    plants.setIndexFieldNames(kNr);
    if (plants.isEmpty())
        return 1;
    plants.last();
    return int(plants.integer(kNr)) + 1;
}

bool PlantOperations::otherPlantHasNumber(int nr, qint64 plantId)
{
    // True when some row other than plantId already uses nr; plantId itself is excluded so a plant
    // never clashes with its own number.
    return !m_ctx.tables.db
                .select(QStringLiteral("SELECT 1 FROM Pflanzen WHERE Nr = ? AND ID <> ? LIMIT 1"), {nr, plantId})
                .empty();
}

PlantOperations::Deleted PlantOperations::deleteCurrentPlant()
{
    DataTables &t = m_ctx.tables;
    SharedState &s = m_ctx.state;
    Table &plants = t.Tab_Pflanzen_test;
    Table &diary = t.Tab_Historie;
    Deleted result;
    const PlantAtWork plant(plants);
    if (plant.empty())
        return result;

    const qint64 id = plants.integer(kId);
    const int nr = int(plants.integer(kNr));
    // Photo names are read before the row is removed; after removal they can no longer be read.
    QStringList names;
    for (const QString &column : photoColumns()) {
        const QString name = plants.text(column);
        if (!name.isEmpty())
            names << name;
    }

    {
        Transaction transaction(t.db);
        diary.open();
        diary.setFiltered(false);
        // These two writes overwrite the shared filter state that other code reads, and leave it
        // pointing at the deleted plant's number.
        s.FilterValue = QString::number(nr);
        s.FilterText = QStringLiteral("(PflanzenID = ") + filterQuoted(s.FilterValue) + QStringLiteral(")");
        diary.setFilter(s.FilterText);
        diary.setFiltered(true);
        // Diary entries are tied to the number, so when another plant still has this number they
        // stay, and the count and diary photos stay untouched.
        if (!otherPlantHasNumber(nr, id)) {
            diary.first();
            // Each remove moves to the next filtered row, so the loop ends once the filter selects
            // nothing.
            while (!diary.isEmpty()) {
                const QString name = diary.text(QStringLiteral("Bild"));
                if (!name.isEmpty())
                    names << name;
                diary.remove();
                ++result.diaryEntries;
            }
        }
        plants.remove();
        stampLastChange(m_ctx);
        transaction.commit();
    }
    result.deleted = true;

    // Files go only once the rows are gone for good, and only files nothing else names.
    const PhotoStore store(s.PhotoDir);
    // A photo named by both the plant and a diary entry appears once, so it is checked and counted
    // once.
    names.removeDuplicates();
    for (const QString &name : names) {
        if (!store.contains(name))
            continue;
        // A file still named by any remaining row is kept and reported instead of removed.
        if (PhotoStore::stillNamed(t.db, name)) {
            result.keptFiles << name;
            continue;
        }
        if (store.remove(name))
            result.removedFiles << name;
    }

    // Reopening and refreshing reloads both tables after rows were deleted underneath them.
    diary.close();
    diary.open();
    diary.refresh();
    plants.close();
    plants.open();
    plants.refresh();
    return result;
}

PlantOperations::Duplicated PlantOperations::duplicateCurrentPlant()
{
    DataTables &t = m_ctx.tables;
    SharedState &s = m_ctx.state;
    Table &plants = t.Tab_Pflanzen_test;
    Duplicated result;
    const PlantAtWork plant(plants);
    if (plant.empty())
        return result;

    // Twenty-two columns are copied; ID, Nr and the photo columns Bild1 … Bild6 are not, and Bild7
    // is handled separately below.
    static const char *const kCopied[] = {"Namen",   "Bezeichnung", "Herkunft",     "Töpfe",  "Kaufpreis", "Bestand",
                                          "Vorkommen", "Sommer",    "Winter",       "Kategorie", "Aussaat", "Blüte",
                                          "Familie", "Mundart",     "Düngung",      "Boden",  "Beschreibung",
                                          "Pflege",  "Vermehrung",  "Art",          "Variante", "Feldnummer"};
    std::vector<std::pair<QString, QString>> values;
    // All values are read before append, which moves the cursor off the source row.
    for (const char *column : kCopied) {
        const QString name = QString::fromUtf8(column);
        values.emplace_back(name, plants.text(name));
    }
    const QString plantName = plants.text(QStringLiteral("Namen"));
    const QString sourcePhoto = plants.text(QStringLiteral("Bild7"));
    const bool wasFiltered = plants.filtered();

    s.NextPlantNr = nextPlantNumber();
    const PhotoStore store(s.PhotoDir);
    QString written; // a file this operation wrote, removed again when the rows are not stored
    try {
        Transaction transaction(t.db);
        // The filter is lifted so the appended row can stay current even if it would not match.
        plants.setFiltered(false);
        plants.append();
        plants.setValue(kNr, s.NextPlantNr);
        for (const auto &[column, value] : values)
            plants.setValue(column, value);
        plants.post();
        result.id = plants.integer(kId);
        result.nr = s.NextPlantNr;

        if (!sourcePhoto.isEmpty()) {
            // The name is derived from the new number, so it differs from the source's Bild7 name.
            QString name = PhotoNaming::literaturePhoto(result.nr, plantName, sourcePhoto);
            if (store.contains(sourcePhoto)) {
                const QString sourcePath = *store.resolve(sourcePhoto);
                QString error;
                bool ok;
                if (isJpegName(sourcePhoto)) {
                    ok = store.copyJpeg(sourcePath, name, &error);
                } else {
                    const QImage picture(sourcePath);
                    // Non-JPEG sources are decoded and written again as a bitmap; an unreadable
                    // file gives the message below instead of the store's error.
                    ok = !picture.isNull() && store.writeBitmap(picture, name, &error);
                    if (picture.isNull())
                        error = QStringLiteral("Die Datei ist kein lesbares Bild.");
                }
                if (ok) {
                    result.photoCopied = true;
                    written = name;
                } else {
                    result.photoError = error;
                    // A failed copy clears the name, so Bild7 of the copy stays empty instead of
                    // naming a file that was not written.
                    name.clear();
                }
            }
            // A literature photo whose file is missing keeps its name, as the original did.
            if (!name.isEmpty()) {
                plants.edit();
                plants.setValue(QStringLiteral("Bild7"), name);
                plants.post();
                result.literaturePhoto = name;
            }
        }
        stampLastChange(m_ctx);
        transaction.commit();
    } catch (...) {
        // Removes a copied photo again when the rows were not committed, so no unnamed file is
        // left behind.
        if (!written.isEmpty())
            store.remove(written);
        // The filter is restored best-effort; a failure here is swallowed so that the original
        // exception is the one rethrown.
        try {
            plants.setFiltered(wasFiltered);
        } catch (...) {
        }
        throw;
    }
    result.created = true;

    plants.close();
    plants.open();
    plants.refresh();
    plants.setFiltered(wasFiltered);
    // The list is sorted by name again and the cursor moved to the new plant by its ID.
    plants.setIndexFieldNames(QStringLiteral("Namen"));
    plants.locate(kId, result.id);
    return result;
}

int PlantOperations::carryNumber(int oldNr, int newNr, qint64 plantId)
{
    // Nothing moves when the number is unchanged, or when another plant still has the old number
    // and so still owns its entries.
    if (oldNr == newNr || otherPlantHasNumber(oldNr, plantId))
        return 0;
    Database &db = m_ctx.tables.db;
    // Historie's PflanzenID is passed as text here, matching the quoted text filter used on
    // Historie when a plant is deleted.
    db.exec(QStringLiteral("UPDATE Historie SET PflanzenID = ? WHERE PflanzenID = ?"),
            {QString::number(newNr), QString::number(oldNr)});
    int changed = db.changes();
    db.exec(QStringLiteral("UPDATE Listeninhalt SET PflanzenID = ? WHERE PflanzenID = ?"), {newNr, oldNr});
    // The result adds the rows changed in both tables: 3 diary entries and 2 list entries give 5.
    changed += db.changes();
    return changed;
}

void PlantOperations::refreshReferences()
{
    // Only tables already open are refreshed; closed ones load fresh data when they are next
    // opened.
    for (Table *table : {&m_ctx.tables.Tab_Historie, &m_ctx.tables.Tab_Listeninhalt})
        if (table->active())
            table->refresh();
}

} // namespace vindel
