/*
 * Window that shows one plant's photos in a TimelineStrip. showPlant gathers the photos, applies
 * the camera dates CameraDates already knows, shows the strip at once, and hands the unknown paths
 * to a one-thread pool. That job posts its results back to datesRead, which applies them and
 * reorders the strip. m_generation and m_reading let datesRead drop results from a read that was
 * stopped or replaced, and the shared cancel flag stops a running job between files. openPhoto and
 * compareChosen pass the strip's ordered photos to the viewer and the comparison window.
 */
#include "photos/PhotoTimelineWindow.h"

#include "app/DesignLayout.h"
#include "app/Make.h"
#include "photos/PhotoComparisonWindow.h"
#include "photos/PhotoServices.h"
#include "photos/TFotozeigen.h"
#include "photos/TimelineStrip.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>

namespace vindel {

namespace {

const QSize kDesign{900, 320};

} // namespace

PhotoTimelineWindow::PhotoTimelineWindow(AppContext &context)
    : AppWindow(context, QStringLiteral("PhotoTimelineWindow"), QStringLiteral("Zeitleiste"), kDesign)
{
    auto *layout = new DesignLayout(designArea(), kDesign);
    PlantLabel = make::label("PlantLabel");
    QFont bold = PlantLabel->font();
    bold.setBold(true);
    PlantLabel->setFont(bold);
    layout->place(PlantLabel, {10, 8, 880, 22}, AnchorLeft | AnchorTop | AnchorRight);
    Strip = new TimelineStrip(photoServices(ctx).loader());
    layout->place(Strip, {8, 36, 884, 232}, AnchorAll);
    NoPhotosLabel = make::label("NoPhotosLabel", QStringLiteral("Diese Pflanze hat noch keine Fotos."));
    NoPhotosLabel->setAlignment(Qt::AlignCenter);
    layout->place(NoPhotosLabel, {8, 130, 884, 24}, AnchorLeft | AnchorRight);
    NoPhotosLabel->hide();

    constexpr int bottomLeft = AnchorLeft | AnchorBottom;
    ShowPhotoButton = make::button("ShowPhotoButton", QStringLiteral("Foto anzeigen"),
                                   QStringLiteral("Das gewählte Foto groß zeigen (Doppelklick)"));
    layout->place(ShowPhotoButton, {8, 280, 130, 30}, bottomLeft);
    setDefaultButton(ShowPhotoButton);
    CompareButton = make::button("CompareButton", QStringLiteral("Vergleichen"),
                                 QStringLiteral("Zwei gewählte Fotos (Strg+Klick) nebeneinander zeigen"));
    layout->place(CompareButton, {146, 280, 130, 30}, bottomLeft);
    CloseButton = make::button("CloseButton", QStringLiteral("Schließen"));
    layout->place(CloseButton, {762, 280, 130, 30}, AnchorRight | AnchorBottom);

    connect(ShowPhotoButton, &QPushButton::clicked, this,
            [this] { ctx.run([this] { openPhoto(Strip->currentPosition()); }); });
    connect(CompareButton, &QPushButton::clicked, this, handler(&PhotoTimelineWindow::compareChosen));
    connect(CloseButton, &QPushButton::clicked, this, [this] { close(); });
    connect(Strip, &TimelineStrip::photoOpened, this, [this](int position) { ctx.run([=, this] { openPhoto(position); }); });
    // The show button depends on the current item and the compare button on the chosen set, so
    // both signals update the buttons.
    connect(Strip->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { updateButtons(); });
    connect(Strip->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { updateButtons(); });
    setCloseBoxHandler([this] {
        // Stopping before the close means a result still on its way is ignored, because datesRead
        // returns once m_reading is false.
        stopReading();
        closeAndReturn();
    });
    // One thread means one read job at a time: the job of a new showPlant waits until a cancelled
    // one returns.
    m_datePool.setMaxThreadCount(1);
}

PhotoTimelineWindow::~PhotoTimelineWindow()
{
    // The cancel flag is set first, so a running job returns before its next file and waitForDone
    // does not wait for the whole list.
    stopReading();
    m_datePool.waitForDone();
}

void PhotoTimelineWindow::stopReading()
{
    if (m_cancelReading)
        m_cancelReading->store(true);
    // The job holds its own copy of the flag, which stays true for it; the next read gets a fresh
    // flag.
    m_cancelReading.reset();
    m_reading = false;
}

void PhotoTimelineWindow::showPlant(qint64 plantId, QWidget *opener)
{
    stopReading();
    const std::vector<SqlRow> plant =
        ctx.tables.db.select(QStringLiteral("SELECT Nr, Namen FROM Pflanzen WHERE ID = ?"), {plantId});
    // Gives "Nr. <Nr> <Namen>", or an empty title when no row has the ID.
    m_plantTitle = plant.empty() ? QString()
                                 : QStringLiteral("Nr. ") + plant.front().at(0).toString() + QLatin1Char(' ')
                                       + plant.front().at(1).toString();
    m_photos = gatherPlantPhotos(ctx.tables.db, ctx.state.PhotoDir, plantId);
    setWindowTitle(QStringLiteral("Zeitleiste: ") + m_plantTitle);

    // What is known of the cameras' dates counts at once; the rest is read in the background.
    const std::shared_ptr<CameraDates> dates = photoServices(ctx).cameraDates();
    QStringList unread;
    for (TimelinePhoto &p : m_photos) {
        if (!p.fileThere)
            continue;
        // Only files that exist are looked up. Paths are listed once, since several photos can
        // share a file.
        if (const std::optional<QDateTime> known = dates->known(p.path, p.stamp)) {
            p.cameraTime = *known;
            p.cameraRead = true;
        } else if (!unread.contains(p.path)) {
            unread << p.path;
        }
    }
    Strip->setPhotos({});
    showOrdered();
    if (!isVisible())
        showOver(opener);
    Strip->setFocus();
    // If nothing is current after the refill, the first position is chosen so that the show button
    // can act.
    if (Strip->currentPosition() < 0 && !m_photos.empty())
        Strip->choose({0});
    updateButtons();

    if (unread.isEmpty())
        return;
    m_reading = true;
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    m_cancelReading = cancel;
    // Each read gets a new number, so a result from an earlier showPlant carries an older one and
    // is dropped.
    const quint64 generation = ++m_generation;
    m_datePool.start([this, dates, unread, cancel, generation] {
        QHash<QString, QDateTime> read;
        for (const QString &path : unread) {
            // A cancelled job neither saves nor posts anything.
            if (cancel->load())
                return;
            read.insert(path, dates->read(path));
        }
        dates->save();
        // The window waits for this pool before it goes, so it is there to take the dates.
        QMetaObject::invokeMethod(this, [this, generation, read] { datesRead(generation, read); }, Qt::QueuedConnection);
    });
}

void PhotoTimelineWindow::datesRead(quint64 generation, const QHash<QString, QDateTime> &dates)
{
    if (generation != m_generation || !m_reading)
        return;
    m_reading = false;
    // Matched by path, so every photo that shares a file gets the same camera time.
    for (TimelinePhoto &p : m_photos)
        if (const auto it = dates.constFind(p.path); it != dates.cend()) {
            p.cameraTime = *it;
            p.cameraRead = true;
        }
    showOrdered();
}

void PhotoTimelineWindow::showOrdered()
{
    // Sorts a copy, so m_photos keeps the gathered order that the ids refer to.
    std::vector<TimelinePhoto> ordered = m_photos;
    orderTimeline(ordered);
    Strip->setPhotos(std::move(ordered));
    const int count = int(m_photos.size());
    PlantLabel->setText(m_plantTitle + QStringLiteral(" – ")
                        + (count == 1 ? QStringLiteral("1 Foto") : QStringLiteral("%1 Fotos").arg(count)));
    NoPhotosLabel->setVisible(count == 0);
    updateButtons();
}

void PhotoTimelineWindow::updateButtons()
{
    ShowPhotoButton->setEnabled(Strip->currentPosition() >= 0);
    CompareButton->setEnabled(Strip->chosen().size() == 2);
}

void PhotoTimelineWindow::openPhoto(int position)
{
    const std::vector<TimelinePhoto> &photos = Strip->photos();
    // position indexes the strip's ordered list, as does sequenceAt, so the viewer starts at that
    // photo and steps through the photos in timeline order.
    if (position < 0 || position >= int(photos.size()))
        return;
    TFotozeigen::Showing showing;
    showing.caption = QStringLiteral("Zeitleiste: ") + m_plantTitle;
    showing.editMode = 8; // the photo shown
    for (const TimelinePhoto &p : photos) {
        const QString what = timelineDescription(p);
        showing.sequence.push_back({p.path, what, timelineDateText(p)});
    }
    showing.sequenceAt = position;
    ctx.state.PhotoCode = NoPhotoCode;
    if (auto *viewer = ctx.window<TFotozeigen>())
        viewer->open(showing, this);
}

void PhotoTimelineWindow::compareChosen()
{
    const std::vector<TimelinePhoto> chosen = Strip->chosen();
    if (chosen.size() != 2)
        return;
    if (auto *comparison = ctx.window<PhotoComparisonWindow>())
        comparison->compare(chosen[0], chosen[1], m_plantTitle, this);
}

void showPlantTimeline(AppContext &ctx, QWidget *opener)
{
    Table &plants = ctx.tables.Tab_Pflanzen_test;
    // Nothing happens when the plant table is not active or has no rows; otherwise the timeline
    // opens for the table's current row's ID.
    if (!plants.active() || plants.isEmpty())
        return;
    if (auto *timeline = ctx.window<PhotoTimelineWindow>())
        timeline->showPlant(plants.integer(QStringLiteral("ID")), opener);
}

} // namespace vindel
