/*
 * Builds fonts sized in layout pixels, turns a page setup's millimetres into page pixels, and
 * finds or appends bands and elements by name. Each lookup returns the first match in vector order
 * and throws std::out_of_range when there is none. Each append returns a reference into a
 * std::vector, which a later push_back may invalidate.
 */
#include "engine/ReportModel.h"

#include <stdexcept>

namespace vindel::report {

QFont font(const QString &family, int points, bool bold, bool italic, bool underline)
{
    QFont f(family);
    // Points become pixels at 96 per inch, rounded to the nearest: 10 points gives 10 * 96 / 72 =
    // 13.33, so 13 pixels.
    f.setPixelSize(int(points * kLayoutDpi / 72.0 + 0.5));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    // Letters stay letters in the PDF ("fl", not a ligature), so its text can be searched and copied.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

QSizeF PageSetup::pagePixels() const
{
    // The page is read in millimetres and converted at 96 / 25.4 pixels each, so A4's 210 mm width
    // becomes about 793.7 pixels.
    const QSizeF mm = pageSize.size(QPageSize::Millimeter);
    return {fromMm(mm.width()), fromMm(mm.height())};
}

QRectF PageSetup::printableRect() const
{
    const QSizeF page = pagePixels();
    // Each margin is cut from its own edge, in the order left, top, right, bottom. With A4 and the
    // default 20/10/5/10 mm, the left edge is about 75.6 pixels and the right edge 205 mm, about
    // 774.8.
    return QRectF(QPointF(fromMm(marginsMm.left()), fromMm(marginsMm.top())),
                  QPointF(page.width() - fromMm(marginsMm.right()), page.height() - fromMm(marginsMm.bottom())));
}

Element &Band::element(const QString &elementName)
{
    for (Element &e : elements)
        if (e.name == elementName)
            return e;
    // The buffer behind qPrintable lives until the end of this full expression, long enough for
    // the exception to copy the message.
    throw std::out_of_range(qPrintable(QStringLiteral("no element %1 in band %2").arg(elementName, name)));
}

Element &Band::add(Element e)
{
    elements.push_back(std::move(e));
    return elements.back();
}

Band &Report::band(const QString &bandName)
{
    for (Band &b : bands)
        if (b.name == bandName)
            return b;
    throw std::out_of_range(qPrintable(QStringLiteral("no band %1 in report %2").arg(bandName, name)));
}

Band &Report::addBand(Band b)
{
    bands.push_back(std::move(b));
    return bands.back();
}

Element &Report::element(const QString &elementName)
{
    for (Band &b : bands)
        for (Element &e : b.elements)
            if (e.name == elementName)
                return e;
    throw std::out_of_range(qPrintable(QStringLiteral("no element %1 in report %2").arg(elementName, name)));
}

} // namespace vindel::report
