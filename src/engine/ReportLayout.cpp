/*
 * Turns a Report into a Document of pages. wrapLines breaks text into lines of a given pixel
 * width; Layouter walks the bands in print order (page and column headers on each new page, title
 * bands once, detail and sub-detail bands per record, summary bands at the end) and places each
 * element at page pixels. Memos that grow push the elements below them down, and a band that
 * overflows the printable area continues on a new page piece by piece. Layouter keeps the running
 * y, the top of the page's content and whether headers are being placed; layOut makes one Layouter
 * per call and runs it once.
 */
#include "engine/ReportLayout.h"

#include <QFontMetrics>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace vindel::report {

namespace {

// A paragraph is laid out a piece at a time, each piece beginning with the unfinished last line
// of the one before: breaking lines is greedy, so the lines come out as for the whole paragraph,
// while a long text without blanks (where finding a break looks far ahead) stays linear.
constexpr qsizetype kPieceLength = 4096;

// With a 10000-character paragraph the pieces are characters 0 to 4095, then the carried line plus
// 4096 to 8191, then the carried line plus 8192 to 9999; only the last piece emits all of its
// lines.
void wrapParagraph(const QString &paragraph, const QFont &font, int width, QStringList &out)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QString carried;
    qsizetype next = 0;
    for (;;) {
        const QString piece = carried + paragraph.mid(next, kPieceLength);
        next += kPieceLength;
        const bool lastPiece = next >= paragraph.size();
        QTextLayout layout(piece, font);
        layout.setTextOption(option);
        layout.beginLayout();
        std::vector<std::pair<int, int>> lines; // start, length
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // A width of 0 or less is raised to 1 so layout still proceeds.
            line.setLineWidth(std::max(1, width));
            lines.emplace_back(line.textStart(), line.textLength());
        }
        layout.endLayout();
        // The last line may go on in the next piece, unless this piece is the paragraph's end.
        const size_t finished = lastPiece ? lines.size() : lines.size() - 1;
        for (size_t i = 0; i < finished; ++i) {
            QString text = piece.mid(lines[i].first, lines[i].second);
            // A line broken at a blank keeps its trailing blanks, which are dropped from the
            // output.
            while (text.endsWith(QLatin1Char(' ')))
                text.chop(1);
            out << text;
        }
        if (lastPiece)
            return;
        // The next piece starts at the last line's first character; a piece that produced no lines
        // is carried whole.
        carried = lines.empty() ? piece : piece.mid(lines.back().first);
    }
}

} // namespace

QStringList wrapLines(const QString &text, const QFont &font, int width)
{
    // "\r\n" and a lone "\r" both become "\n", so every kind of line end splits a paragraph.
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList out;
    for (const QString &paragraph : normal.split(QLatin1Char('\n'))) {
        // An empty paragraph gives an empty line, so "a\n\nb" yields three lines with an empty
        // middle one and an empty text yields one empty line.
        if (paragraph.isEmpty())
            out << QString();
        else
            wrapParagraph(paragraph, font, width, out);
    }
    return out;
}

namespace {

// A part of a band that is placed as one: an element, or one line of a growing memo.
struct Piece {
    // Tops are relative to the band's top after growth; line is -1 except for the lines of a
    // growing memo, which put merges when line > 0.
    const Element *element;
    int top;    // in the grown band
    int height;
    QString text;
    int line = -1; // a memo's line number
};

class Layouter {
public:
    // The printable area is rounded to whole pixels; m_left is added to every element's x, m_top
    // starts each page and m_bottom limits it.
    Layouter(Report &report, const QDate &today) : m_report(report), m_today(today)
    {
        const QRectF area = report.setup.printableRect();
        m_left = int(std::lround(area.left()));
        m_top = int(std::lround(area.top()));
        m_bottom = int(std::lround(area.bottom()));
        m_doc.title = report.title;
        m_doc.pageSize = report.setup.pagePixels();
    }

    Document run()
    {
        // The report's handler runs before any record is read, once per layout.
        if (m_report.beforePrint)
            m_report.beforePrint();
        RecordSource *records = m_report.source;
        // have is false without a source or when the source has no first record.
        bool have = records && (records->reset(), records->next());
        // The first page exists before the titles, so its page headers print above them.
        startPage();
        for (Band *title : bandsOf(BandKind::Title))
            place(*title, records);
        // Set after the titles, so later pages repeat the column headers while the first page
        // places them below the titles.
        m_titleDone = true;
        placeColumnHeaders();
        // Without a source the detail bands print once with no record; a source with no rows
        // prints none.
        if (!records) {
            printRecord(nullptr);
        } else {
            while (have) {
                printRecord(records);
                have = records->next();
            }
        }
        for (Band *summary : bandsOf(BandKind::Summary))
            place(*summary, records);
        return std::move(m_doc);
    }

private:
    std::vector<Band *> bandsOf(BandKind kind)
    {
        std::vector<Band *> out;
        for (Band &b : m_report.bands)
            if (b.kind == kind)
                out.push_back(&b);
        return out;
    }

    Band *bandNamed(const QString &name)
    {
        for (Band &b : m_report.bands)
            if (b.name == name)
                return &b;
        return nullptr;
    }

    void printRecord(RecordSource *records)
    {
        // detailCount counts only detail bands that were placed, which DetailCount elements show.
        for (Band *detail : bandsOf(BandKind::Detail))
            if (place(*detail, records))
                ++m_doc.detailCount;
        for (Band *sub : bandsOf(BandKind::SubDetail)) {
            // The group header is found by name and placed before the sub-detail band each record,
            // even when that band's source has no rows.
            Band *header = sub->groupHeader.isEmpty() ? nullptr : bandNamed(sub->groupHeader);
            if (header)
                place(*header, records);
            // A sub-detail band without its own source prints once with the outer record.
            if (!sub->source) {
                place(*sub, records);
                continue;
            }
            // With its own source the band is placed once per row, reset for each outer record.
            sub->source->reset();
            while (sub->source->next())
                place(*sub, sub->source);
        }
    }

    void startPage()
    {
        m_doc.pages.emplace_back();
        m_y = m_top;
        // While headers are placed m_inHeader is true, so they never start another page.
        m_inHeader = true;
        for (Band *header : bandsOf(BandKind::PageHeader))
            place(*header, m_report.source);
        if (m_titleDone)
            placeColumnHeaders();
        m_inHeader = false;
        // A band starting at the content top never moves on, which stops a band taller than the
        // page from opening empty pages without end.
        m_contentTop = m_y;
    }

    void placeColumnHeaders()
    {
        // Called both from startPage, where m_inHeader is already true, and from run; the old
        // state is restored afterwards.
        const bool was = m_inHeader;
        m_inHeader = true;
        for (Band *header : bandsOf(BandKind::ColumnHeader))
            place(*header, m_report.source);
        m_inHeader = was;
        // Only outside startPage is the content top moved, so on the first page it lies below the
        // titles and column headers.
        if (!was)
            m_contentTop = m_y;
    }

    QString textOf(const Element &e, RecordSource *records) const
    {
        switch (e.kind) {
        case ElementKind::Caption: return e.text;
        case ElementKind::Field:
        case ElementKind::Memo: {
            RecordSource *from = e.source ? e.source : records;
            // The element's text is a prefix to the field's value, taken from the element's own
            // source before the band's record; with neither the prefix alone remains.
            return e.text + (from ? from->value(e.field) : QString());
        }
        case ElementKind::Date: return e.text + m_today.toString(QStringLiteral("dd.MM.yyyy"));
        // The page being filled is the last one, so its count is the current page number.
        case ElementKind::PageNumber: return e.text + QString::number(m_doc.pages.size());
        // The count of detail bands placed so far, not the final total.
        case ElementKind::DetailCount: return e.text + QString::number(m_doc.detailCount);
        default: return {};
        }
    }

    // Elements without a font of their own use the setup's base font.
    QFont fontOf(const Element &e) const { return e.font ? *e.font : m_report.setup.baseFont; }

    // The pieces of a band in the order they print, tops moved down by the memos above them
    // that grew.
    std::vector<Piece> piecesOf(const Band &band, RecordSource *records, int *height)
    {
        std::vector<const Element *> elements;
        for (const Element &e : band.elements)
            if (e.enabled)
                elements.push_back(&e);
        // Stable sorting keeps elements with the same top in their declared order.
        std::stable_sort(elements.begin(), elements.end(),
                         [](const Element *a, const Element *b) { return a->rect.top() < b->rect.top(); });
        struct Growth {
            int bottom;
            int by;
        };
        std::vector<Growth> growths;
        std::vector<Piece> pieces;
        // A growth counts for any element at or below the grown memo's original bottom; a memo at
        // top 10, height 20 needing 45 pixels records bottom 30 and 25, so an element at 30 moves
        // to 55 while one at 20 stays.
        auto shiftAt = [&growths](int top) {
            int by = 0;
            for (const Growth &g : growths)
                if (g.bottom <= top)
                    by += g.by;
            return by;
        };
        for (const Element *e : elements) {
            const int top = e->rect.top() + shiftAt(e->rect.top());
            if (e->kind != ElementKind::Memo) {
                pieces.push_back({e, top, e->rect.height(), e->kind == ElementKind::Picture ? QString()
                                                                                             : singleLine(textOf(*e, records))});
                continue;
            }
            const QFont font = fontOf(*e);
            const int lineHeight = QFontMetrics(font).lineSpacing();
            QStringList lines = wrapLines(textOf(*e, records), font, e->rect.width());
            if (lines.size() == 1 && lines.front().isEmpty())
                lines.clear();
            if (!e->grows) {
                // A memo of fixed size shows what its frame holds.
                const int fit = std::max(0, e->rect.height() / std::max(1, lineHeight));
                if (lines.size() > fit)
                    lines = lines.mid(0, fit);
                pieces.push_back({e, top, e->rect.height(), lines.join(QLatin1Char('\n'))});
                continue;
            }
            const int needed = int(lines.size()) * lineHeight;
            if (needed > e->rect.height())
                growths.push_back({e->rect.bottom() + 1, needed - e->rect.height()});
            // Each line becomes its own piece, so a page break can fall between the lines of one
            // memo.
            for (int i = 0; i < lines.size(); ++i)
                pieces.push_back({e, top + i * lineHeight, lineHeight, lines[i], i});
        }
        int grown = band.height;
        // The band grows by the sum of all growths recorded.
        for (const Growth &g : growths)
            grown += g.by;
        *height = grown;
        // Tops were shifted by growth, so pieces are sorted again into print order.
        std::stable_sort(pieces.begin(), pieces.end(), [](const Piece &a, const Piece &b) { return a.top < b.top; });
        return pieces;
    }

    static QString singleLine(QString text)
    {
        // Non-memo elements print on one line, each kind of line end becoming one blank.
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        return text;
    }

    // Places a band; false when it was switched off.
    bool place(Band &band, RecordSource *records)
    {
        // The band's handler runs before the enabled check, so it can switch the band off for this
        // record; a disabled band places nothing and leaves m_y as it was.
        if (band.beforePrint)
            band.beforePrint(band);
        if (!band.enabled)
            return false;
        int height = 0;
        const std::vector<Piece> pieces = piecesOf(band, records, &height);
        // A band that would overflow moves whole to a new page, unless it already starts at the
        // content top.
        if (!m_inHeader && m_y + height > m_bottom && m_y > m_contentTop)
            startPage();
        // From here the band's pieces go down the page; one that does not fit any more moves to
        // the next page with all that follows it.
        int origin = m_y; // where the band's top would be
        Page *page = &m_doc.pages.back();
        PlacedBand placed{band.name, m_y, 0, int(page->elements.size()), 0};
        int bandEnd = m_y;
        for (const Piece &piece : pieces) {
            int top = origin + piece.top;
            if (!m_inHeader && top + piece.height > m_bottom && top > m_contentTop) {
                placed.height = bandEnd - placed.top;
                placed.elementCount = int(page->elements.size()) - placed.firstElement;
                page->bands.push_back(placed);
                startPage();
                page = &m_doc.pages.back();
                // The origin is re-based so this piece lands at the new m_y and later pieces keep
                // their offsets: piece top 120 at new m_y 60 gives origin -60, and a piece at 135
                // lands at 75.
                origin = m_y - piece.top;
                top = m_y;
                placed = PlacedBand{band.name, m_y, 0, int(page->elements.size()), 0};
            }
            put(*page, band, piece, top);
            bandEnd = std::max(bandEnd, top + piece.height);
        }
        // The band ends at least at its grown height, so blank space at its bottom still counts.
        bandEnd = std::max(bandEnd, origin + height);
        if (band.bottomRule) {
            Placed rule;
            rule.kind = ElementKind::Rule;
            rule.band = band.name;
            // The rule is 1 pixel high at the band's last pixel row, across the printable width,
            // and belongs to the band's elements.
            rule.rect = QRect(m_left, bandEnd - 1, int(std::lround(m_report.setup.printableRect().width())), 1);
            page->elements.push_back(rule);
        }
        placed.height = bandEnd - placed.top;
        placed.elementCount = int(page->elements.size()) - placed.firstElement;
        page->bands.push_back(placed);
        // The next band starts where this one ended, on whichever page it finished.
        m_y = bandEnd;
        return true;
    }

    void put(Page &page, const Band &band, const Piece &piece, int top)
    {
        const Element &e = *piece.element;
        const QRect rect(m_left + e.rect.left(), top, e.rect.width(), piece.height);
        // The lines of one memo on one page stay one element.
        if (piece.line > 0 && !page.elements.empty()) {
            Placed &last = page.elements.back();
            if (last.kind == ElementKind::Memo && last.name == e.name && last.band == band.name
                && last.rect.bottom() + 1 == top) {
                last.text += QLatin1Char('\n') + piece.text;
                last.rect.setBottom(rect.bottom());
                return;
            }
        }
        Placed p;
        p.kind = e.kind;
        p.band = band.name;
        p.name = e.name;
        p.rect = rect;
        p.text = piece.text;
        p.font = fontOf(e);
        p.alignment = e.alignment;
        p.colour = e.colour;
        if (e.kind == ElementKind::Picture)
            p.picture = e.picture;
        page.elements.push_back(std::move(p));
    }

    Report &m_report;
    QDate m_today;
    Document m_doc;
    int m_left = 0, m_top = 0, m_bottom = 0;
    int m_y = 0;
    int m_contentTop = 0;
    bool m_titleDone = false;
    bool m_inHeader = false;
};

} // namespace

// A fresh Layouter per call means run happens once per layout, and every before-print handler runs
// again each time.
Document layOut(Report &report, const QDate &today) { return Layouter(report, today).run(); }

} // namespace vindel::report
