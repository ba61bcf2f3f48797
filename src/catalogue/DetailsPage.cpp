/*
 * The details page of the catalogue shows the current plant: five long texts, three web link
 * fields, its name as a shadowed heading, the large literature photo, and a navigator that moves
 * the plant cursor. The plantShown event refills the fields. The "Bearbeiten" button toggles an
 * editing mode whose state lives in that button's tag. When the mode starts, TypedInput remembers
 * the field texts, so that leaving, navigating or discarding asks to save only when something
 * really changed. The photo comes from the shared PlantPhotoSlots; the page tells it the frame
 * size, and it sends pictures back through slotChanged.
 */
#include "catalogue/DetailsPage.h"

#include "app/Colours.h"
#include "app/Make.h"
#include "app/OpenAddress.h"
#include "app/RecordNavigator.h"
#include "app/Tag.h"
#include "catalogue/FieldColours.h"
#include "catalogue/PlantCursor.h"
#include "photos/PhotoCommands.h"
#include "photos/PhotoServices.h"
#include "photos/PhotoView.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>

namespace vindel {

namespace {

// Where the literature photo stands in its frame "Literaturfoto :".
const QRect kLiteratureDesign(8, 22, 364, 300);

// Every long text starts read-only; setEditable opens them only in the editing mode.
QPlainTextEdit *memo(const char *name)
{
    QPlainTextEdit *m = make::memo(name);
    m->setReadOnly(true);
    return m;
}

// The web addresses a link field may open: only web pages, whatever else the text names.
std::optional<QUrl> webAddress(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // fromUserInput turns a bare host name into an http address and a local path into a file URL,
    // which the scheme test below refuses.
    const QUrl url = QUrl::fromUserInput(trimmed);
    // An address without a host, such as a mailto: address, is refused here as well.
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return std::nullopt;
    return url;
}

} // namespace

DetailsPage::DetailsPage(AppContext &context)
    : Page(context, QStringLiteral("TabSheet2"), QStringLiteral("Details                 "))
{
    DesignLayout *page = design();

    QFont headingFont = font();
    headingFont.setPixelSize(24);
    headingFont.setBold(true);
    headingFont.setItalic(true);
    // The white Label53 sits 3 units right of and 1 unit below the black Label52 and is placed
    // first, so the black text lies over it as a shadow.
    Label53 = new QLabel;
    Label53->setObjectName(QStringLiteral("Label53"));
    Label53->setFont(headingFont);
    Label53->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    page->place(Label53, {13, 9, 600, 36});
    Label52 = new QLabel;
    Label52->setObjectName(QStringLiteral("Label52"));
    Label52->setFont(headingFont);
    Label52->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    page->place(Label52, {10, 8, 600, 36});

    page->place(new QLabel(QStringLiteral("Nr.:")), {620, 20, 36, 22});
    DetailsNumber = new QLabel;
    DetailsNumber->setObjectName(QStringLiteral("DetailsNumber"));
    page->place(DetailsNumber, {656, 20, 120, 22});

    // A long text with its caption just above it.
    auto memoWithCaption = [page](const QString &caption, const char *name, const QRect &rect) {
        // The caption is 18 units tall and ends where the text begins; for Memo3 at y 74 it spans
        // y 56 to 74.
        page->place(new QLabel(caption), {rect.x(), rect.y() - 18, 200, 18});
        QPlainTextEdit *m = memo(name);
        page->place(m, rect);
        return m;
    };
    Memo3 = memoWithCaption(QStringLiteral("Beschreibung :"), "Memo3", {10, 74, 295, 200});
    Memo4 = memoWithCaption(QStringLiteral("Pflegehinweise:"), "Memo4", {315, 74, 295, 200});
    Memo5 = memoWithCaption(QStringLiteral("Vermehrung :"), "Memo5", {10, 302, 295, 170});
    Memo1 = memoWithCaption(QStringLiteral("Düngung :"), "Memo1", {315, 302, 295, 170});
    Memo6 = memoWithCaption(QStringLiteral("Boden :"), "Memo6", {10, 500, 600, 130});

    GroupBox9 = make::groupBox("GroupBox9", QStringLiteral("Literaturfoto :"));
    page->place(GroupBox9, {620, 60, 380, 330});
    auto *literatureFrame = new DesignLayout(GroupBox9, {380, 330});
    Image9 = new PhotoView(QStringLiteral("Image9"), photoSlot(kLiteratureSlot).fit);
    literatureFrame->place(Image9, kLiteratureDesign, AnchorAll);
    Image9->setGeometry(kLiteratureDesign); // until the page is first laid out
    // Each resize lets requestLiteratureFrame decide whether a picture of a new size is needed.
    connect(Image9, &PhotoView::resized, this, [this] { requestLiteratureFrame(); });
    Image9->setToolTip(QStringLiteral("Klicken um Bild anzeigen!"));
    connect(Image9, &PhotoView::pressed, this, [this](Qt::MouseButton, const QPoint &at) {
        ctx.run([&] { ctx.service<PlantPhotoCommands>().PopupMenu1Popup(kLiteratureSlot, at); });
    });
    PlantPhotoSlots &photos = photoServices(ctx).currentPlant();
    // The slots get the starting frame size at once, so pictures are made for it before the first
    // resize arrives.
    photos.setFrameSize(kLiteratureSlot, Image9->frameInDevicePixels());
    connect(&photos, &PlantPhotoSlots::slotChanged, this, [this](int slot, const QImage &picture, SlotState state) {
        // All slots of the current plant share this signal; only the literature slot belongs on
        // this page.
        if (slot == kLiteratureSlot)
            Image9->setPicture(picture, state);
    });

    GroupBox8 = new QGroupBox(QStringLiteral("Links zu Webseiten:"));
    GroupBox8->setObjectName(QStringLiteral("GroupBox8"));
    page->place(GroupBox8, {620, 560, 380, 130});
    auto *links = new DesignLayout(GroupBox8, {380, 130});
    auto linkField = [this, links](const char *name, int top) {
        auto *e = new QLineEdit;
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        e->setMaxLength(255);
        e->setToolTip(QStringLiteral("Webseite aufrufen mit Doppelklick"));
        // The page's eventFilter turns double clicks on these read-only fields into opening their
        // address.
        e->installEventFilter(this);
        links->place(e, {8, top, 364, 24});
        return e;
    };
    Edit54 = linkField("Edit54", 24);
    Edit55 = linkField("Edit55", 56);
    Edit56 = linkField("Edit56", 88);

    auto *navigator = new RecordNavigator("DBNavigator1", {RecordNavigator::First, RecordNavigator::Prior,
                                                           RecordNavigator::Next, RecordNavigator::Last});
    DBNavigator1 = navigator;
    NavigatorFirst = navigator->button(RecordNavigator::First);
    NavigatorPrior = navigator->button(RecordNavigator::Prior);
    NavigatorNext = navigator->button(RecordNavigator::Next);
    NavigatorLast = navigator->button(RecordNavigator::Last);
    page->place(DBNavigator1, {10, 645, 200, 30});

    BitBtn6 = new QPushButton(QStringLiteral("Bearbeiten"));
    BitBtn6->setToolTip(QStringLiteral("Die Texte und Links ändern; danach speichern (Strg+S)"));
    BitBtn6->setObjectName(QStringLiteral("BitBtn6"));
    page->place(BitBtn6, {330, 645, 170, 30});
    BitBtn11 = new QPushButton(QStringLiteral("Abbrechen"));
    BitBtn11->setObjectName(QStringLiteral("BitBtn11"));
    BitBtn11->hide();
    page->place(BitBtn11, {510, 645, 100, 30});
    BitBtn12 = new QPushButton(QStringLiteral("Druckansicht"));
    BitBtn12->setObjectName(QStringLiteral("BitBtn12"));
    page->place(BitBtn12, {220, 645, 100, 30});

    // Each button's slot runs its handler inside ctx.run, just as the double clicks and the
    // plantShown handler do.
    auto handle = [this](auto method) { return [this, method] { ctx.run([this, method] { (this->*method)(); }); }; };
    connect(BitBtn6, &QPushButton::clicked, this, handle(&DetailsPage::BitBtn6Click));
    connect(BitBtn11, &QPushButton::clicked, this, handle(&DetailsPage::BitBtn11Click));
    connect(BitBtn12, &QPushButton::clicked, this, handle(&DetailsPage::BitBtn12Click));
    connect(NavigatorFirst, &QToolButton::clicked, this, handle(&DetailsPage::firstPlant));
    connect(NavigatorPrior, &QToolButton::clicked, this, handle(&DetailsPage::priorPlant));
    connect(NavigatorNext, &QToolButton::clicked, this, handle(&DetailsPage::nextPlant));
    connect(NavigatorLast, &QToolButton::clicked, this, handle(&DetailsPage::lastPlant));
    // The page starts outside the editing mode, with every text and link read-only.
    setEditable(false);
    connect(&ctx.events, &ContextEvents::plantShown, this, [this] { ctx.run([this] { showPlant(); }); });
}

// The fields of the plant the catalogue shows. Text typed for this very plant is kept when it is
// shown again (after a photo was loaded, say).
void DetailsPage::showPlant()
{
    const Table &plants = ctx.tables.Tab_Pflanzen_test;
    // Id 0 stands for no plant, whether the table is closed or empty.
    const qint64 id = plants.active() && !plants.isEmpty() ? plants.integer(QStringLiteral("ID")) : 0;
    // For example, a photo loaded for plant 17 during editing shows plant 17 again and the typed
    // changes survive. Moving to plant 18 refills the fields.
    const bool keepTyped = hasUnsavedInput() && id == m_shownId;
    m_shownId = id;
    if (!keepTyped) {
        const std::pair<QPlainTextEdit *, const char *> memos[] = {
            {Memo3, "Beschreibung"}, {Memo4, "Pflege"}, {Memo5, "Vermehrung"}, {Memo1, "Düngung"}, {Memo6, "Boden"}};
        for (const auto &[field, column] : memos)
            field->setPlainText(plants.text(QString::fromUtf8(column)));
        const std::pair<QLineEdit *, const char *> links[] = {
            {Edit54, "Webseite1"}, {Edit55, "Webseite2"}, {Edit56, "Webseite3"}};
        for (const auto &[field, column] : links) {
            field->setText(plants.text(QString::fromUtf8(column)));
            field->setCursorPosition(0);
        }
        // In the editing mode a freshly shown plant becomes the new starting point, so its own
        // texts do not count as typed.
        if (editing())
            m_typed.remember({Memo3, Memo4, Memo5, Memo1, Memo6, Edit54, Edit55, Edit56});
    }
    // The name and number are refreshed even when the typed texts are kept.
    const QString name = plants.text(QStringLiteral("Namen"));
    Label52->setText(name);
    Label53->setText(name);
    DetailsNumber->setText(plants.text(QStringLiteral("Nr")));
}

// The photo is made for the frame it is shown in; a frame that changed size gets a new one.
void DetailsPage::requestLiteratureFrame()
{
    PlantPhotoSlots &photos = photoServices(ctx).currentPlant();
    const QSize frame = Image9->frameInDevicePixels();
    // Frames narrower or lower than 32 device pixels, and a size the slot already has, cause no
    // new picture.
    if (frame.width() < 32 || frame.height() < 32 || frame == photos.frameSize(kLiteratureSlot))
        return;
    photos.setFrameSize(kLiteratureSlot, frame);
    photos.reshowSlot(kLiteratureSlot);
}

bool DetailsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == Edit54)
            ctx.run([this] { Edit54DblClick(); });
        else if (watched == Edit55)
            ctx.run([this] { Edit55DblClick(); });
        else if (watched == Edit56)
            ctx.run([this] { Edit56DblClick(); });
    }
    // Passed on in every case, so the base page still filters the event as usual.
    return Page::eventFilter(watched, event);
}

void DetailsPage::applyColours(ColourMoment moment)
{
    Page::applyColours(moment);
    // Group box backgrounds are set only at the Start moment; other moments leave them as they
    // are.
    if (moment == ColourMoment::Start)
        for (QGroupBox *box : {GroupBox8, GroupBox9})
            setBackground(box, ctx.state.GroupBoxColor);
}

// The mode lives in the tag of the "Bearbeiten" button: 1 while editing, 0 or never set otherwise.
bool DetailsPage::editing() const { return Tag::of(BitBtn6) == 1; }

void DetailsPage::setEditable(bool editable)
{
    for (QPlainTextEdit *m : {Memo3, Memo4, Memo5, Memo1, Memo6}) {
        m->setReadOnly(!editable);
        paintField(m, editable);
    }
    for (QLineEdit *e : {Edit54, Edit55, Edit56}) {
        e->setReadOnly(!editable);
        paintField(e, editable);
    }
}

void DetailsPage::TabSheet2Show()
{
    Table &plants = ctx.tables.Tab_Pflanzen_test;
    plants.open();
    // The current plant's number goes into the shared state each time the page is shown.
    ctx.state.CurrentPlantNr = int(plants.integer(QStringLiteral("Nr")));
    // While the main view edits a plant, the current plant must not change under it.
    DBNavigator1->setEnabled(!(ctx.catalogue && ctx.catalogue->editingPlant()));
}

void DetailsPage::TabSheet2Exit()
{
    Table &plants = ctx.tables.Tab_Pflanzen_test;
    // On leaving, the cursor goes back to the plant whose ID the shared state holds, in case the
    // navigator moved it.
    if (plants.active() && !plants.isEmpty())
        plants.locate(QStringLiteral("ID"), ctx.state.CurrentPlantId);
}

// "Druckansicht": the data sheet of the plant shown.
void DetailsPage::BitBtn12Click()
{
    // Without a reports module nothing is shown.
    if (ctx.reports)
        ctx.reports->previewPlantSheet();
}

void DetailsPage::BitBtn6Click()
{
    // The first click enters the editing mode and records the starting texts; the second click
    // stores them and leaves the mode.
    if (!editing()) {
        Tag::set(BitBtn6, 1);
        BitBtn6->setText(QStringLiteral("Änderungen speichern"));
        BitBtn11->show();
        setEditable(true);
        m_typed.remember({Memo3, Memo4, Memo5, Memo1, Memo6, Edit54, Edit55, Edit56});
        return;
    }
    Table &plants = ctx.tables.Tab_Pflanzen_test;
    plants.open();
    storeTexts();
    endEditing();
    // The message appears only when there was a plant to store into. storeTexts returns early on
    // an empty table, and the mode ends all the same.
    if (!plants.isEmpty())
        ctx.prompter.information(QStringLiteral("Daten wurden geändert"));
}

// The texts into the current plant; no plant, nothing to store into (editing an empty table
// would append one).
void DetailsPage::storeTexts()
{
    Table &plants = ctx.tables.Tab_Pflanzen_test;
    plants.open();
    if (plants.isEmpty())
        return;
    plants.edit();
    plants.setValue(QStringLiteral("Düngung"), Memo1->toPlainText());
    plants.setValue(QStringLiteral("Boden"), Memo6->toPlainText());
    plants.setValue(QStringLiteral("Beschreibung"), Memo3->toPlainText());
    plants.setValue(QStringLiteral("Pflege"), Memo4->toPlainText());
    plants.setValue(QStringLiteral("Vermehrung"), Memo5->toPlainText());
    plants.setValue(QStringLiteral("Webseite1"), Edit54->text());
    plants.setValue(QStringLiteral("Webseite2"), Edit55->text());
    plants.setValue(QStringLiteral("Webseite3"), Edit56->text());
    try {
        plants.post();
    } catch (...) {
        // A failed post drops the pending edit and passes the error on. Because the error leaves
        // BitBtn6Click before endEditing, the mode and the typed texts stay.
        plants.cancel();
        throw;
    }
    // Stamped only after a successful post.
    stampLastChange(ctx);
}

void DetailsPage::endEditing()
{
    Tag::set(BitBtn6, 0);
    BitBtn6->setText(QStringLiteral("Bearbeiten"));
    setEditable(false);
    BitBtn11->hide();
    m_typed.forget();
}

void DetailsPage::BitBtn11Click()
{
    // Ending the mode first makes hasUnsavedInput false. showPlant then reloads every field
    // instead of keeping the typed text.
    endEditing();
    // Show the stored texts again rather than what was typed and discarded.
    Table &plants = ctx.tables.Tab_Pflanzen_test;
    if (plants.active() && !plants.isEmpty())
        showPlant();
}

// Typed text counts only in the editing mode, and only when a remembered field differs from its
// starting text.
bool DetailsPage::hasUnsavedInput() const { return editing() && m_typed.changed(); }

bool DetailsPage::saveInput()
{
    // Returns true even when the table is empty and nothing was stored; a failed post throws out
    // of here instead.
    storeTexts();
    endEditing();
    return true;
}

// Discarding works like the "Abbrechen" button: the mode ends, then the stored texts are shown.
void DetailsPage::discardInput() { BitBtn11Click(); }

// False when the user cancels or the save fails, so the caller keeps the user on the page.
bool DetailsPage::mayLeave() { return settleUnsavedInput(ctx.prompter, *this); }

void DetailsPage::openWebLink(QLineEdit *field)
{
    // Text that is not an http or https address with a host is ignored without a message.
    if (const auto url = webAddress(field->text()))
        openAddress(ctx.prompter, *url);
}

void DetailsPage::Edit54DblClick() { openWebLink(Edit54); }
void DetailsPage::Edit55DblClick() { openWebLink(Edit55); }
void DetailsPage::Edit56DblClick() { openWebLink(Edit56); }

// Moving on while texts are typed asks first; without typed text the editing mode stays and shows
// the next plant's texts.
void DetailsPage::navigate(void (Dataset::*move)())
{
    Table &plants = ctx.tables.Tab_Pflanzen_test;
    plants.open();
    // An empty table has nothing to move to, and a cancelled question leaves the cursor where it
    // is.
    if (plants.isEmpty() || !settleUnsavedInput(ctx.prompter, *this))
        return;
    (plants.*move)();
}

// Each navigator button maps to one Dataset move through navigate.
void DetailsPage::firstPlant() { navigate(&Dataset::first); }
void DetailsPage::priorPlant() { navigate(&Dataset::prior); }
void DetailsPage::nextPlant() { navigate(&Dataset::next); }
void DetailsPage::lastPlant() { navigate(&Dataset::last); }

} // namespace vindel
