/*
 * Builds the diary report for one plant. A title band holds the sender fields, the heading, the
 * date and the plant's name. A detail band holds the plant's main fields and its literature
 * picture. A column header and one band per diary entry follow. The plant and the settings are the
 * current rows of their tables. The entries come from a query on Historie that is rebuilt at every
 * print from the selection stored by setEntries. That selection must therefore be set before the
 * preview, or the previous plant number, filter and order are used.
 */
#include "reports/TRep_Historie.h"

#include "app/Tag.h"
#include "reports/DataSheetParts.h"
#include "reports/PrintedPhotos.h"
#include "reports/ReportParts.h"

namespace vindel {

using namespace parts;

TRep_Historie::TRep_Historie(AppContext &context)
    : PrintedReport(context, QStringLiteral("TRep_Historie"), QStringLiteral("Tagebuch")),
      m_plant(context.tables.Tab_Pflanzen_test), m_settings(context.tables.Tab_Stammdaten),
      m_diary(context.tables.db, QStringLiteral("Historie"))
{
    // The current plant is the report's record. The entry band reads m_diary.
    m_report.source = &m_plant;
    report::Band title{QStringLiteral("QRBand1"), report::BandKind::Title, 100};
    // Sender fields sit at the band's top left and read from the settings row.
    addSenderFields(title, &m_settings, {0, 0});
    title.add(caption(QStringLiteral("DiaryTitle"), QStringLiteral("Tagebuch"), {240, 4, 220, 28}, arial(16),
                      Qt::AlignHCenter | Qt::AlignTop));
    title.add(date(QStringLiteral("DiaryDate"), QStringLiteral("Stand vom : "), {500, 4, 199, 17}));
    title.add(field(QStringLiteral("DiaryPlant"), QStringLiteral("Namen"), {0, 60, kWidth, 22}, arial(12, true)));
    title.element(QStringLiteral("DiaryPlant")).alignment = Qt::AlignHCenter | Qt::AlignTop;
    title.add(rule(92));
    m_report.addBand(title);

    report::Band detail{QStringLiteral("QRBand2"), report::BandKind::Detail, 112};
    // The rule under the plant block separates it from the diary header.
    detail.bottomRule = true;
    // Only the number row is bold, with a narrow 40-wide caption and a 100-wide field.
    addRow(detail, QStringLiteral("PlantNr"), QStringLiteral("Nr."), QStringLiteral("Nr"), 0, 4, 40, 100, nullptr,
           arial(10, true));
    addRow(detail, QStringLiteral("PlantName"), QStringLiteral("Name:"), QStringLiteral("Namen"), 0, 24, 95, 210);
    addRow(detail, QStringLiteral("PlantDialect"), QStringLiteral("Mundartlich"), QStringLiteral("Mundart"), 0, 42, 95, 210);
    // The genus under "Gattung:".
    addRow(detail, QStringLiteral("PlantGenus"), QStringLiteral("Gattung:"), QStringLiteral("Familie"), 0, 60, 95, 210);
    addRow(detail, QStringLiteral("PlantStock"), QStringLiteral("Im Bestand:"), QStringLiteral("Bestand"), 0, 78, 95, 210);
    // The second column starts at x 315 with wider captions of 120 and narrower fields of 150.
    addRow(detail, QStringLiteral("PlantOrigin"), QStringLiteral("Herkunft:"), QStringLiteral("Herkunft"), 315, 24, 120, 150);
    addRow(detail, QStringLiteral("PlantPrice"), QStringLiteral("Kaufpreis:"), QStringLiteral("Kaufpreis"), 315, 42, 120, 150);
    addRow(detail, QStringLiteral("PlantWinter"), QStringLiteral("Standort Winter:"), QStringLiteral("Winter"), 315, 60, 120, 150);
    addRow(detail, QStringLiteral("PlantSummer"), QStringLiteral("Standort Sommer:"), QStringLiteral("Sommer"), 315, 78, 120, 150);
    detail.add(caption(QStringLiteral("LiteratureCaption"), QStringLiteral("Literaturbild"), {610, 4, 89, 17}));
    // The literature picture at the top right is filled before each print from the plant's Bild7
    // column.
    detail.add(picture(QStringLiteral("QRImage1"), {610, 24, 81, 57}));
    m_report.addBand(detail);

    report::Band header{QStringLiteral("GroupHeaderBand1"), report::BandKind::GroupHeader, 28};
    header.add(caption(QStringLiteral("HeadDate"), QStringLiteral("Datum"), {0, 4, 100, 17}, arial(10, true)));
    header.add(caption(QStringLiteral("HeadText"), QStringLiteral("Eintrag"), {110, 4, 300, 17}, arial(10, true)));
    header.add(caption(QStringLiteral("HeadPhoto"), QStringLiteral("Eigene Fotos in Historie"), {520, 4, 179, 17},
                       arial(10, true)));
    header.add(rule(25));
    m_report.addBand(header);

    report::Band entries = sheet::diaryEntries(
        {66, {0, 4, 100, 17}, {110, 4, 489, 57}, QStringLiteral("QRImage2"), {610, 4, 81, 57}}, &m_diary,
        QStringLiteral("GroupHeaderBand1"));
    entries.beforePrint = [this](report::Band &b) { QRSubDetail1BeforePrint(b); };
    m_report.addBand(entries);

    m_report.beforePrint = [this] { QuickRep1BeforePrint(); };
}

void TRep_Historie::QuickRep1BeforePrint()
{
    DataTables &t = ctx.tables;
    tag = Tag::kSet; // the main window shows the diary page again
    // The settings table is opened before the sender fields read it.
    t.Tab_Stammdaten.open();
    // The entries the diary page shows, in its order; an entry without an action number counts
    // as an action, as the page's filter sees it.
    QString where = QStringLiteral("PflanzenID = ?");
    if (m_selection.entries == DiarySelection::Entries::ActionsOnly)
        where += QStringLiteral(" AND coalesce(Aktionkenner, '') <> '0'");
    else if (m_selection.entries == DiarySelection::Entries::ObservationsOnly)
        where += QStringLiteral(" AND Aktionkenner = '0'");
    // The plant number binds to the single placeholder. Entries run oldest or newest first by
    // SortDatum.
    m_diary.load(where, {m_selection.plantNumber},
                 m_selection.oldestFirst ? QStringLiteral("SortDatum ASC") : QStringLiteral("SortDatum DESC"));
    // Both placeholder arguments are ForeignPhoto for the literature picture.
    m_report.element(QStringLiteral("QRImage1")).picture =
        printedPhoto(ctx.state.PhotoDir, m_plant.value(QStringLiteral("Bild7")), Placeholder::ForeignPhoto,
                     Placeholder::ForeignPhoto);
}

void TRep_Historie::QRSubDetail1BeforePrint(report::Band &band)
{
    // This runs before each entry band, so every entry shows its own Bild. The own-photo
    // placeholder is passed for both cases.
    band.element(QStringLiteral("QRImage2")).picture =
        printedPhoto(ctx.state.PhotoDir, m_diary.value(QStringLiteral("Bild")), Placeholder::OwnPhoto, Placeholder::OwnPhoto);
}

} // namespace vindel
