/*
 * Prints one label strip for each record of the list entries, laid out as the label designer says
 * at print time. Before each print, prepare reopens the entries, drops the cached plant, takes the
 * design from the designer window (or a default design when that window is absent) and sizes a
 * blank band for strips already used. Before each strip, QRBand2BeforePrint sets the strip height,
 * fills the fields the design chooses from the plant the entry names, and places the QR code. The
 * design read in prepare holds for every strip of that print.
 */
#include "labels/TRep_Etikettendruck.h"

#include "labels/QrCode.h"
#include "labels/TEtikettgestaltung.h"
#include "reports/ReportParts.h"

#include <QFontMetrics>

#include <cmath>

namespace vindel {

using namespace parts;

namespace {

// Caption positions inside a strip, in layout pixels; index i is the design's field i and matches
// kFieldNames[i].
constexpr QPoint kFieldPlace[LabelDesign::kFields] = {{8, 10},  {48, 10},  {46, 34}, {245, 34},
                                                      {46, 54}, {245, 55}, {46, 74}, {245, 75}};
// Element names by which QRBand2BeforePrint finds each field caption, in the same order as
// kFieldPlace.
const char *const kFieldNames[LabelDesign::kFields] = {"QRLabel2",  "QRLabel3",  "QRLabel18", "QRLabel19",
                                                       "QRLabel20", "QRLabel21", "QRLabel22", "QRLabel23"};
const QColor kButtonShadow(0x80, 0x80, 0x80);

// A designer's font (in points) as the report measures fonts (in layout pixels).
QFont printedFont(const QFont &designed)
{
    QFont f = designed;
    // The size in points comes from pointSizeF when it is set, otherwise from pixelSize at 96
    // pixels per inch.
    const double points = designed.pointSizeF() > 0 ? designed.pointSizeF() : designed.pixelSize() * 72.0 / 96.0;
    // For example, 12 pt becomes 12 × 96 / 72 = 16 px; the floor of 1 keeps a zero size out of
    // setPixelSize.
    f.setPixelSize(std::max(1, int(std::lround(points * 96.0 / 72.0))));
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

} // namespace

TRep_Etikettendruck::TRep_Etikettendruck(AppContext &context)
    : PrintedReport(context, QStringLiteral("TRep_Etikettendruck"), QStringLiteral("Etikettendruck")),
      m_entries(context.tables.Tab_Listeninhalt), m_plant(context.tables.db, [this] { return entryPlantNumber(m_entries); })
{
    m_report.setup.marginsMm = QMarginsF(10, 10, 10, 10);
    // Each record of the entries drives one detail band.
    m_report.source = &m_entries;
    report::Band title{QStringLiteral("QRBand1"), report::BandKind::Title, kTitleHeight};
    title.add(caption(QStringLiteral("QRLabel1"), QStringLiteral("Etikettendruck"), {0, 2, kStripWidth, 20}, arial(12, true),
                      Qt::AlignHCenter | Qt::AlignTop));
    title.add(field(QStringLiteral("QRLabel4"), QStringLiteral("Liste"), {0, 26, kStripWidth, 18}, arial(10), nullptr,
                    QStringLiteral("Von  Liste: ")));
    title.element(QStringLiteral("QRLabel4")).alignment = Qt::AlignHCenter | Qt::AlignTop;
    m_report.addBand(title);
    // The strips a used sheet has given already: left blank.
    m_report.addBand(report::Band{QStringLiteral("UsedStrips"), report::BandKind::Title, 0});

    // The 20 mm height is only a start; QRBand2BeforePrint gives each strip the design's height.
    report::Band strip{QStringLiteral("QRBand2"), report::BandKind::Detail, LabelDesign::stripPixels(20)};
    report::Element border = frame({0, 0, kStripWidth, strip.height});
    border.name = QStringLiteral("StripFrame");
    border.colour = kButtonShadow;
    strip.add(border);
    for (int i = 0; i < LabelDesign::kFields; ++i) {
        report::Element e = caption(QLatin1String(kFieldNames[i]), QString(),
                                    {kFieldPlace[i].x(), kFieldPlace[i].y(), kStripWidth - kFieldPlace[i].x() - 4, 20});
        // Every field starts disabled; only the fields the design chooses are switched on, strip
        // by strip.
        e.enabled = false;
        strip.add(e);
    }
    report::Element code = picture(QStringLiteral("QRCode"), {});
    code.enabled = false;
    strip.add(code);
    strip.beforePrint = [this](report::Band &b) { QRBand2BeforePrint(b); };
    m_report.addBand(strip);
    m_report.beforePrint = [this] { prepare(); };
}

// The design is read from the designer at every print.
void TRep_Etikettendruck::prepare()
{
    ctx.tables.Tab_Listeninhalt.open();
    m_plant.forget();
    auto *designer = ctx.window<TEtikettgestaltung>();
    m_design = designer ? designer->design() : LabelDesign{};
    // A first strip further down the sheet: the strips before it stay blank.
    const int strip = LabelDesign::stripPixels(m_design.stripMm);
    const QRectF area = m_report.setup.printableRect();
    // This is the number of strips that fit below the title, and at least 1. Clamping startStrip
    // to 1..fitting keeps the first strip on the first page. With an area of 1000 px, a title of
    // 51 and strips of 100, fitting is 9, and startStrip 4 gives 3 skipped strips, a blank band of
    // 300 px.
    const int fitting = std::max(1, int((area.height() - kTitleHeight) / std::max(1, strip)));
    const int skipped = std::clamp(m_design.startStrip, 1, fitting) - 1;
    report::Band &used = m_report.band(QStringLiteral("UsedStrips"));
    used.height = skipped * strip;
    used.enabled = skipped > 0;
}

void TRep_Etikettendruck::QRBand2BeforePrint(report::Band &band)
{
    const int height = LabelDesign::stripPixels(m_design.stripMm);
    band.height = height;
    band.element(QStringLiteral("StripFrame")).rect.setHeight(height);
    // Enabled states carry over from the previous strip, so every field is reset before this one
    // is filled.
    for (const char *name : kFieldNames)
        band.element(QLatin1String(name)).enabled = false;

    const std::optional<qint64> nr = entryPlantNumber(m_entries);
    // An entry whose plant is gone prints an empty strip, not another plant's values.
    const bool found = m_plant.count() > 0;
    // Only the first fieldsInUse(stripMm) fields are filled; the rest stay disabled.
    for (int i = 0; i < LabelDesign::fieldsInUse(m_design.stripMm); ++i) {
        const QString &choice = m_design.choices[size_t(i)];
        const QString column = LabelDesign::columnOf(choice);
        // A choice without a column leaves its field blank and disabled.
        if (column.isEmpty())
            continue;
        // A chosen column that the plant table lacks stops the print with a DatabaseError.
        if (!Schema::plantTable().column(column))
            throw DatabaseError(QStringLiteral("Das Feld '%1' wurde nicht gefunden").arg(choice));
        report::Element &e = band.element(QLatin1String(kFieldNames[i]));
        e.enabled = true;
        e.text = found ? m_plant.value(column) : QString();
        e.font = printedFont(m_design.fonts[size_t(i)]);
        e.colour = m_design.colours[size_t(i)];
        // The caption is as high as one line of its font, so larger fonts get taller captions.
        e.rect.setHeight(QFontMetrics(*e.font).height());
    }

    report::Element &code = band.element(QStringLiteral("QRCode"));
    code.enabled = m_design.qrCode && found;
    if (code.enabled) {
        // The code is a square 6 px smaller than the strip, 3 px inside the top and right edges; a
        // 100 px strip gives side 94 at x = 718 − 94 − 3 = 621.
        const int side = height - 6;
        code.rect = QRect(kStripWidth - side - 3, 3, side, side);
        // The plant number is encoded as decimal text.
        code.picture = {QString(), qrCodeImage(QString::number(*nr)), true};
    }
}

} // namespace vindel
