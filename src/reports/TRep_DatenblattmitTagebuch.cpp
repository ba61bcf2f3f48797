/*
 * Builds the data sheet with diary. A title band holds the sender lines. A detail band holds the
 * plant's fields, five long texts and its own photos. A group header and one band per diary entry
 * follow. The plant is the report's record source, and the diary is a second source read by its
 * own query on Historie. Before each print the diary is reloaded for the printed plant's number,
 * and the sender labels and plant photos are filled. Before each entry band, that entry's photo is
 * chosen.
 */
#include "reports/TRep_DatenblattmitTagebuch.h"

#include "reports/DataSheetParts.h"
#include "reports/PrintedPhotos.h"

namespace vindel {

using namespace parts;

namespace {
// The three title labels that take the sender's data. The same list goes to the title band and to
// fillSenderLabels, so both name the same elements.
const QStringList kSender{QStringLiteral("QRLabel28"), QStringLiteral("QRLabel29"), QStringLiteral("QRLabel30")};
} // namespace

TRep_DatenblattmitTagebuch::TRep_DatenblattmitTagebuch(AppContext &context)
    : PrintedReport(context, QStringLiteral("TRep_DatenblattmitTagebuch"), QStringLiteral("Pflanzendatenblatt mit Tagebuch")),
      m_plant(context.tables.Tab_Pflanzen_test,
              sheet::chosenOrCurrentPlant(context.tables.Tab_Pflanzen_test, m_row)),
      m_diary(context.tables.db, QStringLiteral("Historie"))
{
    // The plant drives the main report. The entry band below reads m_diary instead.
    m_report.source = &m_plant;
    m_report.addBand(sheet::titleBand(QStringLiteral("QRBand1"), 91, kSender));

    report::Band detail{QStringLiteral("QRBand2"), report::BandKind::Detail, 808};
    sheet::addPlantRows(detail, {{"Name:", "Namen"},
                                 {"Kategorie:", "Kategorie"},
                                 {"Bezeichnung", "Bezeichnung"},
                                 {"Mundartlich:", "Mundart"},
                                 {"Gattung:", "Familie"},
                                 {"Im Bestand:", "Bestand"},
                                 {"Herkunft:", "Herkunft"},
                                 {"Kaufpreis:", "Kaufpreis"},
                                 {"Standort Sommer:", "Sommer"},
                                 {"Standort Winter:", "Winter"}});
    const std::pair<const char *, const char *> texts[] = {{"Beschreibung", "Beschreibung"},
                                                           {"Pflegehinweise:", "Pflege"},
                                                           {"Vermehrung:", "Vermehrung"},
                                                           {"Düngung:", "Düngung"},
                                                           {"Boden:", "Boden"}};
    // Each text gets a heading at y and its memo 19 below, with blocks 48 apart. The headings land
    // at 270, 318, 366, 414 and 462.
    int y = 270;
    for (const auto &[heading, column] : texts) {
        const QString c = QString::fromUtf8(column);
        detail.add(caption(c + QStringLiteral("Heading"), QString::fromUtf8(heading), {0, y, 300, 17}, arial(10, true, true)));
        detail.add(memo(c + QStringLiteral("Text"), c, {0, y + 19, kWidth, 20}, true));
        y += 48;
    }
    // Own photos start at y 620, below the last text block.
    sheet::addOwnPhotos(detail, 620, {209, 153}, true);
    m_report.addBand(detail);

    report::Band header{QStringLiteral("GroupHeaderBand1"), report::BandKind::GroupHeader, 72};
    header.add(caption(QStringLiteral("DiaryTitle"), QStringLiteral("Tagebuch"), {0, 6, 150, 24}, arial(14, true)));
    header.add(caption(QStringLiteral("DiaryOfCaption"), QStringLiteral("von:"), {160, 12, 40, 17}));
    header.add(field(QStringLiteral("DiaryOf"), QStringLiteral("Namen"), {200, 12, 300, 17}));
    header.add(caption(QStringLiteral("DiaryNrCaption"), QStringLiteral("Nr.:"), {520, 12, 40, 17}));
    header.add(field(QStringLiteral("DiaryNr"), QStringLiteral("Nr"), {560, 12, 120, 17}, arial(10, true)));
    header.add(caption(QStringLiteral("HeadDate"), QStringLiteral("Datum"), {0, 46, 100, 17}, arial(10, true)));
    header.add(caption(QStringLiteral("HeadText"), QStringLiteral("Beschreibung"), {110, 46, 300, 17}, arial(10, true)));
    header.add(caption(QStringLiteral("HeadPhoto"), QStringLiteral("Bild"), {530, 46, 100, 17}, arial(10, true)));
    header.add(rule(68));
    m_report.addBand(header);

    // The entry band reads m_diary and is tied to GroupHeaderBand1, so the "Tagebuch" heading and
    // column captions precede the entries.
    report::Band entries = sheet::diaryEntries(
        {136, {0, 6, 100, 17}, {110, 6, 401, 100}, QStringLiteral("QRImage5"), {530, 6, 133, 105}}, &m_diary,
        QStringLiteral("GroupHeaderBand1"));
    entries.beforePrint = [this](report::Band &b) { QRSubDetail1BeforePrint(b); };
    m_report.addBand(entries);

    m_report.beforePrint = [this] { QuickRep1BeforePrint(); };
}

void TRep_DatenblattmitTagebuch::QuickRep1BeforePrint()
{
    DataTables &t = ctx.tables;
    // The diary of the plant printed: entries are keyed by its number; they come in the order the
    // diary page last showed.
    m_diary.load(QStringLiteral("PflanzenID = ?"), {m_plant.value(QStringLiteral("Nr"))}, t.Tab_Historie.sort());
    // The settings table is opened before the sender labels read its fields.
    t.Tab_Stammdaten.open();
    fillSenderLabels(m_report, kSender, t.Tab_Stammdaten);
    // Plant photos are filled per print because the plant can differ from one print to the next,
    // for example during a run.
    sheet::fillPhotos(m_report, ctx.state.PhotoDir, m_plant);
}

void TRep_DatenblattmitTagebuch::QRSubDetail1BeforePrint(report::Band &band)
{
    // This runs before each entry band, so every entry shows the picture named in its own Bild
    // column from the photo directory.
    band.element(QStringLiteral("QRImage5")).picture =
        printedPhoto(ctx.state.PhotoDir, m_diary.value(QStringLiteral("Bild")), Placeholder::ForeignPhoto,
                     Placeholder::PhotoMissing);
}

} // namespace vindel
