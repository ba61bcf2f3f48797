/*
 * Runs the photo viewer window. open takes a Showing and picks one of three sources: a sequence
 * handed in by the opener, a picture held in memory, or a single file. Once the window is shown,
 * FormActivate fills the labels and stepping buttons from the photo tables. requestPicture asks
 * the shared ThumbnailLoader, under this window's own requester number, for a picture sized to the
 * view, and onReady puts the answer or a placeholder into Image1. The stepping buttons move
 * through the sequence or the photo list table, and FormClose cancels any load and sends the main
 * frame back to its page.
 */
#include "photos/TFotozeigen.h"

#include "app/Colours.h"
#include "app/DesignLayout.h"
#include "app/Make.h"
#include "app/Tag.h"
#include "photos/PhotoServices.h"
#include "photos/PhotoSlots.h"
#include "photos/PhotoStore.h"
#include "photos/PhotoView.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace vindel {

namespace {

const QSize kDesign{800, 680};

QFont labelFont()
{
    QFont f(QStringLiteral("Arial Narrow"));
    f.setPixelSize(24);
    f.setBold(true);
    return f;
}

} // namespace

// One requester number is reserved, so that results meant for other users of the same loader can
// be told apart in onReady.
TFotozeigen::TFotozeigen(AppContext &context)
    : AppWindow(context, QStringLiteral("TFotozeigen"), QStringLiteral("Fotos"), kDesign),
      m_loader(photoServices(context).loader()), m_requester(m_loader.reserveRequesters(1))
{
    auto *layout = new DesignLayout(designArea(), kDesign);
    Image1 = new PhotoView(QStringLiteral("Image1"), FitMode::Stretch);
    Image1->setFrameShape(QFrame::NoFrame);
    layout->place(Image1, {8, 44, 784, 574}, AnchorAll);
    Label2 = make::label("Label2");
    Label2->setFont(labelFont());
    layout->place(Label2, {12, 6, 380, 34});
    Label1 = make::label("Label1");
    Label1->setFont(labelFont());
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->place(Label1, {400, 6, 388, 34}, AnchorTop | AnchorRight);

    constexpr int bottom = AnchorLeft | AnchorBottom;
    BitBtn2 = make::button("BitBtn2", QStringLiteral("Vorheriges Foto"));
    layout->place(BitBtn2, {12, 630, 130, 32}, bottom);
    BitBtn1 = make::button("BitBtn1", QStringLiteral("Nächstes Foto"));
    layout->place(BitBtn1, {148, 630, 130, 32}, bottom);
    setDefaultButton(BitBtn1);
    CheckBox1 = make::checkBox("CheckBox1", QStringLiteral("Name anzeigen"));
    CheckBox1->setChecked(true);
    layout->place(CheckBox1, {300, 634, 140, 24}, bottom);
    CheckBox2 = make::checkBox("CheckBox2", QStringLiteral("Aufnahmedatum anzeigen"));
    CheckBox2->setChecked(true);
    layout->place(CheckBox2, {446, 634, 190, 24}, bottom);
    BitBtn3 = make::button("BitBtn3", QStringLiteral("Foto bearbeiten"));
    layout->place(BitBtn3, {650, 630, 138, 32}, AnchorRight | AnchorBottom);

    connect(BitBtn1, &QPushButton::clicked, this, handler(&TFotozeigen::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, handler(&TFotozeigen::BitBtn2Click));
    connect(CheckBox1, &QCheckBox::clicked, this, handler(&TFotozeigen::CheckBox1Click));
    connect(CheckBox2, &QCheckBox::clicked, this, handler(&TFotozeigen::CheckBox2Click));
    connect(BitBtn3, &QPushButton::clicked, this, handler(&TFotozeigen::BitBtn3Click));

    // The picture is made for the size it is shown at; a new size gets a new one.
    connect(&m_loader, &ThumbnailLoader::ready, this, &TFotozeigen::onReady);
    // Each resize restarts a 100 ms single-shot timer. Dragging a window edge therefore asks for
    // one new picture once it stops, not one per step.
    m_reframe.setSingleShot(true);
    m_reframe.setInterval(100);
    connect(&m_reframe, &QTimer::timeout, this, [this] { requestPicture(); });
    connect(Image1, &PhotoView::resized, &m_reframe, qOverload<>(&QTimer::start));
}

// Cancelling drops queued work and makes any result in flight stale, so nothing is delivered for
// this requester afterwards.
TFotozeigen::~TFotozeigen() { m_loader.cancel(m_requester); }

void TFotozeigen::open(const Showing &showing, QWidget *opener)
{
    m_album = showing.album;
    m_sequence = showing.sequence;
    // Clamped into the sequence: asking for index 7 of five photos shows the last one, index 4.
    // For an empty sequence the value is unused.
    m_sequenceAt = qBound(0, showing.sequenceAt, int(m_sequence.size()) - 1);
    if (!showing.caption.isEmpty())
        setWindowTitle(showing.caption);
    if (showing.editMode >= 0)
        Tag::set(BitBtn3, showing.editMode);
    // Only -1 hides the button; -2 keeps the tag but still shows it.
    BitBtn3->setVisible(showing.editMode != -1);
    if (!m_sequence.empty()) {
        m_memoryPicture = QImage();
        showSequencePhoto();
    } else if (!showing.picture.isNull()) {
        // A pending file load is cancelled and the path cleared, so that neither a late result nor
        // a resize replaces the picture from memory.
        m_loader.cancel(m_requester);
        m_path.clear();
        m_memoryPicture = showing.picture;
        Image1->setPicture(showing.picture, SlotState::Photo);
    } else {
        m_memoryPicture = QImage();
        showFile(showing.path);
    }
    // Hidden and shown again, so that it activates anew.
    hide();
    showOver(opener);
}

void TFotozeigen::showEvent(QShowEvent *event)
{
    AppWindow::showEvent(event);
    ctx.run([this] { FormActivate(); });
}

void TFotozeigen::FormActivate()
{
    DataTables &t = ctx.tables;
    SharedState &s = ctx.state;
    t.Tab_ListeallerFotos.open();
    setBackground(this, s.GroupBoxColor);
    applyLabels();
    // The main view puts its cursors back on these when the viewer closes.
    if (t.Tab_Kate_test.active())
        s.CurrentCategoryId = int(t.Tab_Kate_test.integer(QStringLiteral("ID")));
    if (t.Tab_Gattung.active())
        s.CurrentGenusId = int(t.Tab_Gattung.integer(QStringLiteral("ID")));
    if (t.Tab_Pflanzen_test.active())
        s.CurrentPlantId = int(t.Tab_Pflanzen_test.integer(QStringLiteral("ID")));

    Table &photos = t.Tab_ListeallerFotos;
    photos.first();
    // The current photo's file name is looked up in the photo list so that the date label matches
    // it; the branches below may overwrite both labels.
    photos.locate(QStringLiteral("Fotoname"), QFileInfo(s.CurrentPhotoPath).fileName());
    Label2->setText(photos.text(QStringLiteral("Fotodatum")));

    BitBtn1->setVisible(m_album || sequenceMode());
    BitBtn2->setVisible(m_album || sequenceMode());
    if (sequenceMode()) {
        const SequencePhoto &p = m_sequence[size_t(m_sequenceAt)];
        Label1->setText(p.title);
        Label2->setText(p.date);
    } else if (m_album) {
        // The number is the file name up to its first dot: "123.jpg" gives "Nr. 123".
        Label1->setText(QStringLiteral("Nr. ") + QFileInfo(m_path).fileName().section(QLatin1Char('.'), 0, 0));
    } else if (t.Tab_Pflanzen_test.active()) {
        Label1->setText(QStringLiteral("Nr. ") + t.Tab_Pflanzen_test.text(QStringLiteral("Nr")) + QLatin1Char(' ')
                        + t.Tab_Pflanzen_test.text(QStringLiteral("Namen")));
    }
    if (s.PhotoCode == LiteraturePhotoCode)
        BitBtn3->hide();
}

void TFotozeigen::applyLabels()
{
    Label1->setVisible(CheckBox1->isChecked());
    Label2->setVisible(CheckBox2->isChecked());
}

void TFotozeigen::CheckBox1Click() { applyLabels(); }
void TFotozeigen::CheckBox2Click() { applyLabels(); }

void TFotozeigen::showFile(const QString &path)
{
    m_path = path;
    requestPicture();
}

void TFotozeigen::requestPicture()
{
    // With no path there is nothing to ask for. Whatever the view already shows, such as a memory
    // picture or a placeholder, stays.
    if (m_path.isEmpty())
        return;
    // The blank loading state comes first, so the old photo does not stay on screen while the new
    // one is decoded at the view's device-pixel size.
    Image1->setPicture(QImage(), SlotState::Loading);
    m_loader.request(m_requester, m_path, Image1->frameInDevicePixels(), FitMode::Stretch);
}

void TFotozeigen::onReady(int requester, quint64, const PhotoLoadResult &result)
{
    // The loader's ready signal reaches every connected window; only answers for this window's
    // requester are taken.
    if (requester != m_requester)
        return;
    // A file that cannot be read shows the photo-missing placeholder, without a message.
    const SlotState state = slotStateFor(result);
    Image1->setPicture(state == SlotState::Photo ? result.image : placeholderImage(Placeholder::PhotoMissing), state);
}

void TFotozeigen::step(void (Dataset::*move)())
{
    Table &photos = ctx.tables.Tab_ListeallerFotos;
    photos.open();
    if (photos.isEmpty())
        return;
    (photos.*move)(); // at either end it stays on the end row, which is shown again
    applyLabels();
    const QString name = photos.text(QStringLiteral("Fotoname"));
    setWindowTitle(QStringLiteral("Nr.: ") + name);
    Label1->setText(QStringLiteral("Nr. ") + name);
    Label2->setText(photos.text(QStringLiteral("Fotodatum")));
    // The name may not resolve to a file. The current path is still set to the photo folder plus
    // the name, and an empty path below shows the missing placeholder instead of loading.
    const std::optional<QString> path = PhotoStore(ctx.state.PhotoDir).resolve(name);
    ctx.state.CurrentPhotoPath = ctx.state.PhotoDir + name;
    showFile(path.value_or(QString()));
    if (!path)
        Image1->setPicture(placeholderImage(Placeholder::PhotoMissing), SlotState::Missing);
}

// Through the opener's sequence; at either end the end photo stays, as in the album.
void TFotozeigen::stepSequence(int by)
{
    // Example: at the first photo, stepping by -1 stays at index 0.
    m_sequenceAt = qBound(0, m_sequenceAt + by, int(m_sequence.size()) - 1);
    applyLabels();
    showSequencePhoto();
}

void TFotozeigen::showSequencePhoto()
{
    const SequencePhoto &p = m_sequence[size_t(m_sequenceAt)];
    Label1->setText(p.title);
    Label2->setText(p.date);
    ctx.state.CurrentPhotoPath = p.path;
    showFile(p.path);
    if (p.path.isEmpty())
        Image1->setPicture(placeholderImage(Placeholder::PhotoMissing), SlotState::Missing);
}

void TFotozeigen::BitBtn1Click()
{
    if (sequenceMode())
        stepSequence(1);
    else
        step(&Dataset::next);
}

void TFotozeigen::BitBtn2Click()
{
    if (sequenceMode())
        stepSequence(-1);
    else
        step(&Dataset::prior);
}

void TFotozeigen::BitBtn3Click()
{
    DataTables &t = ctx.tables;
    t.Tab_Stammdaten.open();
    const QString editor = t.Tab_Stammdaten.text(QStringLiteral("Fotobearbeitung"));
    if (editor.isEmpty()) {
        ctx.prompter.error(QStringLiteral(
            "Es ist noch kein Programm zur Fotobearbeitung in den Stammdaten gespeichert!\n\nBitte gehen Sie zu den "
            "Stammdaten und speichern dort Ihr favorisiertes Programm für die Fotobearbeitung"));
        return;
    }
    const PhotoStore store(ctx.state.PhotoDir);
    std::optional<QString> photo;
    const int mode = Tag::of(BitBtn3);
    // The tag picks the file: 0 takes the photo list's current row, 1 to 6 the plant row's Bild1
    // to Bild6 column, and 8 the current photo path. Any other value, or an inactive table, leaves
    // no photo and ends in the error below.
    if (mode == 0 && t.Tab_ListeallerFotos.active())
        photo = store.resolve(t.Tab_ListeallerFotos.text(QStringLiteral("Fotoname")));
    else if (mode >= 1 && mode <= 6 && t.Tab_Pflanzen_test.active())
        photo = store.resolve(t.Tab_Pflanzen_test.text(QStringLiteral("Bild%1").arg(mode)));
    else if (mode == 8)
        photo = store.resolve(QFileInfo(ctx.state.CurrentPhotoPath).fileName());
    // The tag goes back to 0 after every press, so a later press uses the photo list unless open
    // sets a new mode.
    Tag::set(BitBtn3, 0);
    // The photo's path is one argument of its own; no shell comes between.
    if (!photo || !QFileInfo(*photo).isFile() || !ctx.prompter.startProgram(editor, {*photo}))
        ctx.prompter.error(QStringLiteral(
            "Es ist ein Fehler aufgetreten!\n\nDas Foto befindet sich nicht mehr im Ordner \"Fotos\""));
}

void TFotozeigen::closeEvent(QCloseEvent *event)
{
    event->accept();
    ctx.run([this] { FormClose(); });
}

void TFotozeigen::FormClose()
{
    // The flag keeps a close that arrives while closeAndReturn runs from running this again.
    if (m_closing)
        return;
    m_closing = true;
    m_loader.cancel(m_requester);
    BitBtn3->show();
    // This is read before the sequence is cleared, since clearing it makes sequenceMode false.
    const bool fromSequence = sequenceMode();
    m_sequence.clear();
    closeAndReturn();
    m_closing = false;
    // The page the viewer was opened from shows itself again.
    if (!ctx.frame || fromSequence)
        return;
    const int code = ctx.state.PhotoCode;
    // The album returns to its own page; otherwise the photo code picks the page. A code matching
    // none of these leaves the page as it is.
    if (m_album)
        ctx.frame->stayOnPage(QStringLiteral("TabSheet6"));
    else if (code > NoPhotoCode && code < LiteraturePhotoCode)
        ctx.frame->runPageShown(QStringLiteral("TabSheet1"));
    else if (code == LiteraturePhotoCode)
        ctx.frame->runPageShown(QStringLiteral("TabSheet2"));
    else if (code == DiaryPhotoCode)
        ctx.frame->runPageShown(QStringLiteral("TabSheet3"));
}

} // namespace vindel
