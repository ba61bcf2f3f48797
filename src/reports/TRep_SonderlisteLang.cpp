/*
 * Prints a user list in long form. The entries of Tab_Listeninhalt are the report's records, read
 * in the table's order. For each entry, a PlantByNumber source looks up the plant by the entry's
 * PflanzenID among all plants. The detail band prints that plant's data and photo. Before each
 * print, the settings and list tables are opened and the cached lookup is dropped.
 */
#include "reports/TRep_SonderlisteLang.h"

#include "reports/ReportParts.h"
#include "reports/TRep_Liste.h"

namespace vindel {

using namespace parts;

TRep_SonderlisteLang::TRep_SonderlisteLang(AppContext &context)
    : PrintedReport(context, QStringLiteral("TRep_SonderlisteLang"), QStringLiteral("Pflanzenliste")),
      m_entries(context.tables.Tab_Listeninhalt), m_plant(context.tables.db, [this] { return entryPlantNumber(m_entries); }),
      m_settings(context.tables.Tab_Stammdaten)
{
    m_report.source = &m_entries;
    // The list's name and number come from the entry current when a page begins.
    m_report.addBand(listHeader(QStringLiteral("QRBand1"), report::BandKind::PageHeader, &m_settings,
                                field(QStringLiteral("QRLabel15"), QStringLiteral("Liste"), {}, arial(10, true), nullptr,
                                      QStringLiteral("Liste: ")),
                                field(QStringLiteral("QRLabel23"), QStringLiteral("ListenNr"), {}, arial(10, true), nullptr,
                                      QStringLiteral("Listen Nr.: "))));
    report::Band detail = plantListDetail(QStringLiteral("QRBand2"), &m_plant);
    detail.beforePrint = [this](report::Band &b) { QRBand2BeforePrint(b); };
    m_report.addBand(detail);
    m_report.addBand(listSummary(QStringLiteral("QRBand3")));
    m_report.beforePrint = [this] {
        ctx.tables.Tab_Stammdaten.open();
        ctx.tables.Tab_Listeninhalt.open();
        // Without forget, a plant looked up in an earlier print could be reused when the first
        // entry names the same number.
        m_plant.forget();
    };
}

void TRep_SonderlisteLang::QRBand2BeforePrint(report::Band &band)
{
    // The photo comes from the looked-up plant, not from the list entry.
    band.element(QStringLiteral("QRImage1")).picture = listPhoto(m_plant, ctx.state.PhotoDir);
}

} // namespace vindel
