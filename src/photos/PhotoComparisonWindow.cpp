/*
 * Shows two photos side by side, each centred in its half of a ComparisonView, at one common scale
 * so that their full sizes compare truly. compare sets the paths and date labels, clears the view,
 * shows the window and calls request. request asks the shared ThumbnailLoader for each side under
 * one of two reserved requester numbers, and onReady maps the requester back to its side and
 * stores the picture or a placeholder. A resize of the view restarts a 100 ms single-shot timer
 * that requests pictures for the new half size, and closing or destroying the window cancels both
 * loads.
 */
#include "photos/PhotoComparisonWindow.h"

#include "app/DesignLayout.h"
#include "app/Make.h"
#include "photos/PhotoServices.h"
#include "photos/Placeholders.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace vindel {

namespace {

// Design coordinates in which DesignLayout places every widget below.
const QSize kDesign{1000, 560};
constexpr int kGap = 8;

} // namespace

ComparisonView::ComparisonView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ComparisonView"));
    // Because the widget claims to be opaque, paintEvent must cover every pixel, which it does
    // with the window colour.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ComparisonView::setPicture(int side, const QImage &picture, QSize fullSize)
{
    // fullSize falls back to the picture's own size when it is invalid or empty, as for
    // placeholders passed with {}.
    m_sides[size_t(side)] = {picture, fullSize.isValid() && !fullSize.isEmpty() ? fullSize : picture.size()};
    update();
}

void ComparisonView::clear()
{
    m_sides = {};
    update();
}

QRect ComparisonView::half(int side) const
{
    // For a width of 984 each half is 488 wide, the right one starting at 496, leaving 8 between;
    // with 985 the right starts at 497 and the odd pixel joins the gap.
    const int w = (width() - kGap) / 2;
    return {side == 0 ? 0 : width() - w, 0, w, height()};
}

// A half's size in device pixels, so pictures are loaded at the screen's resolution.
QSize ComparisonView::halfFrame() const { return half(0).size() * devicePixelRatioF(); }

// The scale (shown pixels to full-size pixels) at which both full-size photos fit their halves.
double ComparisonView::commonScale() const
{
    double scale = 0;
    for (int side = 0; side < 2; ++side) {
        const Side &s = m_sides[size_t(side)];
        // 0 while either side lacks a picture or a full size, which drawnRect takes as fitting
        // each side on its own.
        if (s.picture.isNull() || s.fullSize.isEmpty())
            return 0;
        const QSize box = half(side).size();
        // With 488x470 halves, 4000x3000 fits at 0.122 and 3000x4000 at 0.1175; the common 0.1175
        // draws them 470x353 and 353x470.
        const double fits = std::min(double(box.width()) / s.fullSize.width(), double(box.height()) / s.fullSize.height());
        scale = side == 0 ? fits : std::min(scale, fits);
    }
    return scale;
}

QRect ComparisonView::drawnRect(int side) const
{
    const Side &s = m_sides[size_t(side)];
    if (s.picture.isNull())
        return {};
    const double scale = commonScale();
    // Until both are there, each fits its own half.
    const QSize size = scale > 0 ? QSize(qMax(1, qRound(s.fullSize.width() * scale)), qMax(1, qRound(s.fullSize.height() * scale)))
                                 : s.fullSize.scaled(half(side).size(), Qt::KeepAspectRatio);
    QRect r(QPoint(0, 0), size);
    r.moveCenter(half(side).center());
    return r;
}

double ComparisonView::drawnScale(int side) const
{
    const Side &s = m_sides[size_t(side)];
    const QRect r = drawnRect(side);
    // 0 when the side draws nothing.
    return s.fullSize.isEmpty() || r.isEmpty() ? 0 : double(r.width()) / s.fullSize.width();
}

void ComparisonView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int side = 0; side < 2; ++side)
        if (!m_sides[size_t(side)].picture.isNull())
            p.drawImage(drawnRect(side), m_sides[size_t(side)].picture);
}

void ComparisonView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Feeds the reframe timer of the window.
    emit resized();
}

PhotoComparisonWindow::PhotoComparisonWindow(AppContext &context)
    : AppWindow(context, QStringLiteral("PhotoComparisonWindow"), QStringLiteral("Fotos vergleichen"), kDesign),
      m_loader(photoServices(context).loader()), m_firstRequester(m_loader.reserveRequesters(2))
{
    auto *layout = new DesignLayout(designArea(), kDesign);
    View = new ComparisonView;
    layout->place(View, {8, 8, 984, 470}, AnchorAll);
    QFont big = font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    LeftDateLabel = make::label("LeftDateLabel");
    LeftDateLabel->setFont(big);
    LeftDateLabel->setAlignment(Qt::AlignCenter);
    layout->place(LeftDateLabel, {8, 484, 488, 28}, AnchorLeft | AnchorBottom);
    RightDateLabel = make::label("RightDateLabel");
    RightDateLabel->setFont(big);
    RightDateLabel->setAlignment(Qt::AlignCenter);
    layout->place(RightDateLabel, {504, 484, 488, 28}, AnchorRight | AnchorBottom);
    CloseButton = make::button("CloseButton", QStringLiteral("Schließen"));
    layout->place(CloseButton, {862, 520, 130, 30}, AnchorRight | AnchorBottom);
    setDefaultButton(CloseButton);
    connect(CloseButton, &QPushButton::clicked, this, [this] { close(); });
    // The close box cancels both outstanding loads before the window closes.
    setCloseBoxHandler([this] {
        for (int side = 0; side < 2; ++side)
            m_loader.cancel(m_firstRequester + side);
        closeAndReturn();
    });

    connect(&m_loader, &ThumbnailLoader::ready, this, &PhotoComparisonWindow::onReady);
    // The pictures are made for the size they are shown at; a new size gets new ones.
    m_reframe.setSingleShot(true);
    // Each resize restarts the timer, so a burst of resizes leads to one request 100 ms after the
    // last.
    m_reframe.setInterval(100);
    connect(&m_reframe, &QTimer::timeout, this, [this] { request(); });
    connect(View, &ComparisonView::resized, &m_reframe, qOverload<>(&QTimer::start));
}

PhotoComparisonWindow::~PhotoComparisonWindow()
{
    for (int side = 0; side < 2; ++side)
        m_loader.cancel(m_firstRequester + side);
}

void PhotoComparisonWindow::compare(const TimelinePhoto &left, const TimelinePhoto &right, const QString &plantTitle,
                                    QWidget *opener)
{
    setWindowTitle(QStringLiteral("Fotos vergleichen: ") + plantTitle);
    m_paths = {left.path, right.path};
    LeftDateLabel->setText(timelineDateText(left));
    RightDateLabel->setText(timelineDateText(right));
    LeftDateLabel->setToolTip(timelineDescription(left));
    RightDateLabel->setToolTip(timelineDescription(right));
    View->clear();
    showOver(opener);
    request();
}

void PhotoComparisonWindow::request()
{
    // A hidden window requests nothing; compare shows the window before calling this.
    if (!isVisible())
        return;
    for (int side = 0; side < 2; ++side) {
        // A side without a path gets the placeholder at once, with no load.
        if (m_paths[size_t(side)].isEmpty())
            View->setPicture(side, placeholderImage(Placeholder::PhotoMissing), {});
        else
            m_loader.request(m_firstRequester + side, m_paths[size_t(side)], View->halfFrame(), FitMode::Stretch);
    }
}

void PhotoComparisonWindow::onReady(int requester, quint64, const PhotoLoadResult &result)
{
    const int side = requester - m_firstRequester;
    // The loader is shared, so ready also arrives for other requesters; those are ignored.
    if (side < 0 || side > 1)
        return;
    if (result.ok())
        View->setPicture(side, result.image, result.fullSize);
    else
        View->setPicture(side, placeholderImage(Placeholder::PhotoMissing), {});
}

} // namespace vindel
