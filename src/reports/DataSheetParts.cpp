/*
 * Builds the report pieces shared by the plant data sheets: the title band, the plant field rows
 * with the literature photo, the diary-entry sub-detail band and the row of own photos. It also
 * fills the picture elements from a plant record and picks which plant row prints. fillPhotos
 * looks up the picture elements by the names QRImage1 to QRImage4, which addPlantRows and
 * addOwnPhotos give them. Positions are in the layout's units within parts::kWidth.
 */
#include "reports/DataSheetParts.h"

#include "data/Dataset.h"
#include "reports/PrintedPhotos.h"

namespace vindel::sheet {

using namespace parts;

report::Band titleBand(const QString &name, int height, const QStringList &senderLabels,
                       report::RecordSource *settingsFields)
{
    report::Band band{name, report::BandKind::Title, height};
    // Given settings fields, the sender prints straight from that record; otherwise it prints as
    // captions that the report fills before printing.
    if (settingsFields)
        addSenderFields(band, settingsFields, {0, 0});
    else
        addSenderLabels(band, senderLabels, {0, 0});
    band.add(caption(QStringLiteral("SheetTitle"), QStringLiteral("Pflanzendatenblatt"), {240, 10, 220, 28}, arial(16),
                     Qt::AlignHCenter | Qt::AlignTop));
    band.add(date(QStringLiteral("SheetDate"), QStringLiteral("Stand vom : "), {500, 4, 199, 17}));
    band.add(field(QStringLiteral("SheetNr"), QStringLiteral("Nr"), {500, 26, 199, 17}, arial(10, true), nullptr,
                   QStringLiteral("Nr.: ")));
    // The rule runs 6 units above the bottom of the band.
    band.add(rule(height - 6));
    return band;
}

void fillPhotos(report::Report &report, const QString &folder, const report::RecordSource &plant)
{
    // Reads a column of the plant's record by name.
    auto column = [&](const char *name) { return plant.value(QLatin1String(name)); };
    // QRImage1 takes Bild7 with the foreign-photo placeholder; QRImage2 to QRImage4 below take
    // Bild1 to Bild3 with the own-photo placeholder.
    report.element(QStringLiteral("QRImage1")).picture =
        printedPhoto(folder, column("Bild7"), Placeholder::ForeignPhoto, Placeholder::PhotoMissing);
    const char *own[] = {"Bild1", "Bild2", "Bild3"};
    for (int i = 0; i < 3; ++i)
        report.element(QStringLiteral("QRImage%1").arg(i + 2)).picture =
            printedPhoto(folder, column(own[i]), Placeholder::OwnPhoto, Placeholder::PhotoMissing);
}

void addPlantRows(report::Band &band, std::initializer_list<PlantRow> rows)
{
    // Rows are 22 units apart starting at 4, so the third row sits at y 48.
    int y = 4;
    for (const PlantRow &row : rows) {
        const QString column = QString::fromUtf8(row.column);
        // The Kaufpreis value is narrowed to 80 so that the Töpfe row fits beside it at x 215.
        const bool price = column == QLatin1String("Kaufpreis");
        addRow(band, QStringLiteral("Value") + column, QString::fromUtf8(row.caption), column, 0, y, 130, price ? 80 : 210,
               nullptr, row.font.value_or(arial(10)));
        if (price)
            addRow(band, QStringLiteral("ValueTöpfe"), QStringLiteral("Topfgröße:"), QStringLiteral("Töpfe"), 215, y, 80, 60);
        y += 22;
    }
    // The literature photo starts at x 360, right of the widest value column, which ends at 130 +
    // 210 = 340.
    band.add(caption(QStringLiteral("LiteratureCaption"), QStringLiteral("Literaturfoto:"), {360, 0, 200, 17}));
    band.add(picture(QStringLiteral("QRImage1"), {360, 20, 297, 241}));
}

report::Band diaryEntries(const EntryLayout &layout, report::RecordSource *entries, const QString &header)
{
    // Prints one entry per record of `entries` under the group header, with a rule below each
    // entry.
    report::Band band{QStringLiteral("QRSubDetail1"), report::BandKind::SubDetail, layout.height};
    band.source = entries;
    band.groupHeader = header;
    band.bottomRule = true;
    band.add(field(QStringLiteral("EntryDate"), QStringLiteral("Datum"), layout.date));
    band.add(memo(QStringLiteral("EntryText"), QStringLiteral("Inhalt1"), layout.text, false));
    band.add(picture(layout.pictureName, layout.picture));
    return band;
}

// The photos are spaced by their width plus 16; with a width of 200 they start at x 0, 216 and
// 432.
void addOwnPhotos(report::Band &band, int top, QSize size, bool underlinedHeading)
{
    band.add(caption(QStringLiteral("OwnPhotos"), QStringLiteral("Eigene Fotos:"), {0, top, 200, 17},
                     arial(10, true, underlinedHeading)));
    for (int i = 0; i < 3; ++i)
        band.add(picture(QStringLiteral("QRImage%1").arg(i + 2), {i * (size.width() + 16), top + 22, size.width(), size.height()}));
}

// Both arguments are captured by reference, so they must outlive the returned function. chosenRow
// is read at each call, so later changes count; an out-of-range value such as -1 falls back to the
// current row.
std::function<int()> chosenOrCurrentPlant(const Dataset &plants, const int &chosenRow)
{
    return [&plants, &chosenRow] {
        if (!plants.active() || plants.isEmpty())
            return -1;
        return chosenRow >= 0 && chosenRow < plants.recordCount() ? chosenRow : plants.currentRow();
    };
}

} // namespace vindel::sheet
