/*
 * Builds the single-plant data sheet. A title band holds the sender labels. A detail band holds
 * thirteen field rows and the own photos. Five sub-detail sections follow, one per long-text
 * column, all built from kSections. Before each print, every section is reset to enabled at full
 * height. Before each section prints, it hides its text and shrinks to heading height when the
 * text is blank. The Boden section is dropped when it is empty and the height above it already
 * exceeds kFullPage.
 */
#include "reports/TRep_druckansicht.h"

#include "app/LastChange.h"
#include "reports/DataSheetParts.h"

namespace vindel {

using namespace parts;

namespace {

const QStringList kSender{QStringLiteral("QRLabel22"), QStringLiteral("QRLabel23"), QStringLiteral("QRLabel24")};

struct Section {
    const char *band;
    const char *heading;
    const char *column;
};
// One table drives both the band construction and the reset in QuickRep1BeforePrint, so both reach
// the same bands by name.
const Section kSections[] = {{"QRSubDetail1", "Beschreibung:", "Beschreibung"},
                             {"QRSubDetail2", "Pflege:", "Pflege"},
                             {"QRSubDetail3", "Vermehrung:", "Vermehrung"},
                             {"QRSubDetail4", "Düngung:", "Düngung"},
                             {"QRSubDetail5", "Boden:", "Boden"}};

} // namespace

TRep_druckansicht::TRep_druckansicht(AppContext &context)
    : PrintedReport(context, QStringLiteral("TRep_druckansicht"), QStringLiteral("Pflanzendatenblatt")),
      m_plant(context.tables.Tab_Pflanzen_test)
{
    setWindowTitle(QStringLiteral("Druckansicht"));
    m_report.source = &m_plant;
    m_report.addBand(sheet::titleBand(QStringLiteral("QRBand1"), kTitleHeight, kSender));

    report::Band detail{QStringLiteral("QRBand2"), report::BandKind::Detail, kDetailHeight};
    // Field number and variant print in the sans serif the old sheet used for them.
    const QFont sansSerif = report::font(QStringLiteral("MS Sans Serif"), 10);
    sheet::addPlantRows(detail, {{"Name:", "Namen"},
                                 {"Kategorie:", "Kategorie"},
                                 {"Bezeichnung:", "Bezeichnung"},
                                 {"Mundartlich:", "Mundart"},
                                 {"Gattung:", "Familie"},
                                 {"Art:", "Art"},
                                 {"Feld Nr.:", "Feldnummer", sansSerif},
                                 {"Variante:", "Variante", sansSerif},
                                 {"Im Bestand:", "Bestand"},
                                 {"Herkunft:", "Herkunft"},
                                 {"Kaufpreis:", "Kaufpreis"},
                                 {"Standort Sommer:", "Sommer"},
                                 {"Standort Winter:", "Winter"}});
    sheet::addOwnPhotos(detail, 330, {210, 153}, true);
    m_report.addBand(detail);

    for (const Section &s : kSections) {
        report::Band band{QLatin1String(s.band), report::BandKind::SubDetail, kSectionHeight};
        band.bottomRule = true;
        band.add(caption(QLatin1String(s.band) + QStringLiteral("Heading"), QString::fromUtf8(s.heading), {0, 4, 300, 17},
                         arial(10, true, true)));
        band.add(memo(QLatin1String(s.band) + QStringLiteral("Text"), QString::fromUtf8(s.column), {0, 24, kWidth, 20}, true));
        const QString column = QString::fromUtf8(s.column);
        // The column is captured by value because the lambda outlives this loop iteration.
        band.beforePrint = [this, column](report::Band &b) { sectionBeforePrint(b, column); };
        m_report.addBand(band);
    }

    m_report.beforePrint = [this] { QuickRep1BeforePrint(); };
}

void TRep_druckansicht::QuickRep1BeforePrint()
{
    DataTables &t = ctx.tables;
    // Each print starts from the sections as designed.
    for (const Section &s : kSections) {
        // sectionBeforePrint changes enabled and height on the stored bands. Without this reset,
        // the sections shrunk for one plant would stay shrunk for the next print.
        report::Band &band = m_report.band(QLatin1String(s.band));
        band.enabled = true;
        band.height = kSectionHeight;
    }
    t.Tab_Stammdaten.open();
    fillSenderLabels(m_report, kSender, t.Tab_Stammdaten);
    sheet::fillPhotos(m_report, ctx.state.PhotoDir, m_plant);
}

// A section prints its heading alone when its text is empty; "Boden:" then leaves a page that is
// full already.
void TRep_druckansicht::sectionBeforePrint(report::Band &band, const QString &column)
{
    // Text made only of whitespace counts as empty.
    const bool empty = m_plant.value(column).trimmed().isEmpty();
    band.element(band.name + QStringLiteral("Text")).enabled = !empty;
    band.height = empty ? kHeadingOnlyHeight : kSectionHeight;
    if (band.name != QLatin1String("QRSubDetail5") || !empty)
        return;
    // Worked example: the title and detail give 91 + 520 = 611. Four full sections give 611 + 224
    // = 835 > 750, so Boden is dropped. Four heading-only sections give 611 + 128 = 739, so Boden
    // stays.
    int h = kTitleHeight + kDetailHeight;
    for (int i = 1; i <= 4; ++i)
        h += m_report.band(QStringLiteral("QRSubDetail%1").arg(i)).height;
    if (h > kFullPage)
        band.enabled = false;
}

} // namespace vindel
