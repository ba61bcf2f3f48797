/*
 * Builds the main window, which holds a title, an Info button, the care notice and a tab control
 * with eight pages, all placed in design coordinates. The window also drives the start-up
 * sequence, which opens or creates the database, converts an old Access file and loads colours and
 * the photo folder. It registers itself and the catalogue page in the shared context, so pages can
 * switch tabs through it. After the first show, each return from another program window runs
 * FormActivate, which picks the page from the flags that window left. Closing settles unsaved
 * input on every page, stores the window geometry and emits programEnded.
 */
#include "frame/TPflanzendatenbank.h"

#include "app/Colours.h"
#include "app/DataGrid.h"
#include "app/DesignLayout.h"
#include "app/LayeredTitle.h"
#include "app/Page.h"
#include "app/ProgressWindow.h"
#include "app/ScrollGuard.h"
#include "app/Tag.h"
#include "app/UserSettings.h"
#include "frame/PageControl.h"
#include "catalogue/DetailsPage.h"
#include "data/NewDatabase.h"
#include "data/SchemaUpgrade.h"
#include "settings/DataBackup.h"
#include "settings/RestoreSwap.h"
#include "data/StartupData.h"
#include "import/LegacyImport.h"
#include "catalogue/HauptansichtPage.h"
#include "catalogue/NeuePflanzePage.h"
#include "diary/CareNotice.h"
#include "contacts/KontaktePage.h"
#include "diary/TagebuchPage.h"
#include "photos/FotoalbumPage.h"
#include "settings/StammdatenPage.h"
#include "stats/StatistikPage.h"
#include "diary/TKalender.h"
#include "reports/TRep_Historie.h"
#include "reports/TRep_Liste.h"
#include "reports/TRep_druckansicht.h"
#include "stats/TInfo.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSettings>
#include <QWindow>
#include <QScopedValueRollback>
#include <utility>

namespace vindel {

namespace {
const QString kPlaceKey = QStringLiteral("Fenster/Hauptfenster");
} // namespace

TPflanzendatenbank::TPflanzendatenbank(AppContext &context)
    : AppWindow(context, QStringLiteral("TPflanzendatenbank"), QStringLiteral("Pflanzen - Datenbank V 4.0"),
                kDesignSize)
{
    // Pages reach page switching and captions through ctx.frame; the destructor clears it only
    // while it still points here.
    ctx.frame = this;
    m_layout = new DesignLayout(designArea(), kDesignSize);

    QFont titleFont(QStringLiteral("Verdana"));
    titleFont.setPixelSize(37);
    titleFont.setBold(true);
    titleFont.setItalic(true);
    m_title = new LayeredTitle(QStringLiteral("Title"), QStringLiteral("Pflanzen - Datenbank"), titleFont, {4, 1});
    // Design coordinates are in the 1020×797 design size; the title spans the full width above the
    // pages.
    m_layout->place(m_title, {0, 2, 1020, 50}, AnchorLeft | AnchorTop | AnchorRight);

    m_info = new QPushButton(QStringLiteral("Info"));
    m_info->setObjectName(QStringLiteral("BitBtn36"));
    // 926 + 84 = 1010 leaves 10 design pixels to the right edge, kept as the window widens because
    // of the right anchor.
    m_layout->place(m_info, {926, 12, 84, 30}, AnchorTop | AnchorRight);

    // What care is due, in the title row left of the title.
    m_careNotice = new CareNotice(ctx);
    m_layout->place(m_careNotice, {8, 14, 250, 28}, AnchorLeft | AnchorTop);

    m_pages = new PageControl;
    // 54 + 743 = 797, so the tabs fill the design height below the title row and follow every
    // edge.
    m_layout->place(m_pages, {0, 54, 1020, 743}, AnchorAll);

    m_hauptansicht = new HauptansichtPage(ctx);
    m_details = new DetailsPage(ctx);
    m_tagebuch = new TagebuchPage(ctx);
    m_neuePflanze = new NeuePflanzePage(ctx);
    m_statistik = new StatistikPage(ctx);
    m_fotoalbum = new FotoalbumPage(ctx);
    m_kontakte = new KontaktePage(ctx);
    m_stammdaten = new StammdatenPage(ctx);
    // This order sets the tab order and the order in which Escape and the closing check visit the
    // pages.
    m_pageList = {m_hauptansicht, m_details, m_tagebuch, m_neuePflanze,
                  m_statistik,    m_fotoalbum, m_kontakte, m_stammdaten};
    for (Page *p : m_pageList)
        m_pages->addTab(p, p->caption());
    // currentChanged is connected only further down, so the tab that became current on the first
    // addTab is recorded here by hand.
    m_currentPage = m_hauptansicht;
    ctx.catalogue = m_hauptansicht;
    const DesignScale scale = m_layout->scale();
    // At a scale of 1 the tabs must fit 1020 − 4 = 1016 pixels.
    m_pages->fitTabs(scale.apply(kDesignSize).width() - 4);

    // Pages are designed for the area they get at the window's design size.
    ensurePolished();
    // Polishing first lets the style and font used by pageRectFor be the final ones. The page rect
    // is asked for the scaled design rect of the tabs and converted back to design units, so each
    // page gets the size of its content area.
    m_pages->ensurePolished();
    const QSize pageSize =
        scale.designFor(m_pages->pageRectFor(scale.apply(m_layout->designRect(m_pages)).size()).size());
    for (Page *p : m_pageList)
        p->design()->setDesignSize(pageSize);

    connect(m_pages, &QTabWidget::currentChanged, this, &TPflanzendatenbank::pageChanged);
    addShortcuts();
    // Clicking the title does what the new-plant page's Image5Click does.
    connect(m_title, &LayeredTitle::clicked, this, [this] { ctx.run([this] { m_neuePflanze->Image5Click(); }); });
    connect(m_info, &QPushButton::clicked, this, [this] {
        if (auto *info = ctx.window<TInfo>())
            info->showOver(this);
    });
    // The window does not use the activation event; focusWindowChanged decides when FormActivate
    // runs.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &TPflanzendatenbank::focusWindowChanged);
    // Key preview and the plant box's resizing both need to see events of other widgets.
    qApp->installEventFilter(this);

    // This centring holds only until placeOnScreen applies the stored or design placement.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

TPflanzendatenbank::~TPflanzendatenbank()
{
    // The application object may already be gone when the window is destroyed after it.
    if (qApp)
        qApp->removeEventFilter(this);
    if (ctx.frame == this)
        ctx.frame = nullptr;
    // Cleared only while the context still points at this window's page, so a later owner is left
    // alone.
    if (ctx.catalogue == m_hauptansicht)
        ctx.catalogue = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Start-up

void TPflanzendatenbank::FormCreate()
{
    // Program answers programEnded by calling its onEnded once, so a stopped start-up ends the
    // program before anything is shown.
    if (startUp() == StartupResult::Stopped)
        emit programEnded();
}

TPflanzendatenbank::StartupResult TPflanzendatenbank::startUp()
{
    // A restore that the journal records is finished (or undone) around the start-up.
    const bool ready = ctx.service<RestoreAtStart>().startUp(ctx.state.ProgramDir, ctx.prompter, [this] {
        return runStartup() == StartupResult::Ready;
    });
    // runStartup reads this flag after a nested start-up that it triggered itself.
    m_startupStopped = !ready;
    return m_startupStopped ? StartupResult::Stopped : StartupResult::Ready;
}

TPflanzendatenbank::StartupResult TPflanzendatenbank::runStartup()
{
    DataTables &t = ctx.tables;
    try {
        // Closing an open database lets the sequence run again from the top, as the recursive call
        // below and the colour reset do.
        if (t.db.isOpen())
            t.closeAll();
        if (!databaseFilePresent()) {
            if (ctx.offerNewDatabase)
                return provideDatabase() ? runStartup() : StartupResult::Stopped;
            ctx.prompter.information(QStringLiteral("Die Datenbankdatei fehlt!   Bitte kopieren Sie die "
                                                    "\"Pflanzen.mdb\" ins Programmverzeichnis."));
            return StartupResult::Stopped;
        }
        // Runs before the catalogue is opened. NotJet and Imported go on, and Failed stops the
        // start-up.
        if (!convertAccessDatabase())
            return StartupResult::Stopped;
        StartupData::openCatalogue(t, ctx.state.ProgramDir + QStringLiteral("Pflanzen.mdb"),
                                   [this](const QString &message) { ctx.prompter.information(message); });
        StartupData::ensurePhotoDir(t, ctx.state.ProgramDir);
        // The settings table must be open before loadColours and loadPhotoDir read their fields
        // from it.
        t.Tab_Stammdaten.open();
        loadColours();
        applyStartColours();
        activatePage(QStringLiteral("TabSheet1"));
        loadPhotoDir();
        m_hauptansicht->prepareAtStart();
        m_hauptansicht->recordThumbnailBaseline();
        // Setting the default colours calls startUp again, which sets m_startupStopped, so that
        // flag and not a return value tells this run whether to stop.
        if (t.ADOQuery_Stammdaten.tag == 1) {
            // Runs this sequence again with the default colours stored.
            m_stammdaten->BitBtn34Click();
            if (m_startupStopped)
                return StartupResult::Stopped;
        }
        StartupData::ensureObservationAction(t);
        StartupData::completeDiary(t);
    } catch (const DatabaseError &e) {
        e.log();
        ctx.prompter.error(e.message());
        return StartupResult::Stopped;
    }
    return StartupResult::Ready;
}

bool TPflanzendatenbank::databaseFilePresent()
{
    // False both when the file is missing and when a folder of that name stands there.
    return QFileInfo(ctx.state.ProgramDir + QStringLiteral("Pflanzen.mdb")).isFile();
}

// The first start of an installed program: a new, empty catalogue, or an existing
// "Pflanzen.mdb" (an old Access file included, which the start-up then converts), copied into
// the user's data folder.
bool TPflanzendatenbank::provideDatabase()
{
    const QString folder = ctx.state.ProgramDir;
    const QString target = folder + QStringLiteral("Pflanzen.mdb");
    // The folder must exist before a file can be created or copied into it.
    QDir().mkpath(folder);
    if (ctx.prompter.confirm(QStringLiteral(
            "Willkommen! Es gibt noch keine Pflanzen-Datenbank.\n\nSoll eine neue, leere Datenbank angelegt "
            "werden?\n\nMit „Nein“ wählen Sie eine vorhandene „Pflanzen.mdb“ aus, zum Beispiel die Ihrer "
            "bisherigen Programmversion; eine alte Access-Datei wird dabei übernommen."))) {
        createDatabase(target);
        return true;
    }
    const std::optional<QString> chosen =
        ctx.prompter.openFile(QStringLiteral("Vorhandene Pflanzen-Datenbank auswählen"), QDir::homePath(),
                              QStringLiteral("Pflanzen-Datenbank (*.mdb *.MDB);;Alle Dateien (*)"));
    // Nothing is overwritten here, since QFile::copy refuses an existing target and this path runs
    // only when the file is missing.
    if (chosen && QFile::copy(*chosen, target))
        return true;
    // One message for a failed copy, with both paths filled in, and another for a cancelled file
    // choice.
    ctx.prompter.information(
        chosen ? QStringLiteral("Die Datei „%1“ konnte nicht nach „%2“ kopiert werden.\n\nOhne Datenbank kann das "
                                "Programm nicht arbeiten; es wird beendet.")
                     .arg(*chosen, folder)
               : QStringLiteral("Ohne Datenbank kann das Programm nicht arbeiten; es wird beendet.\n\nBeim nächsten "
                                "Start können Sie eine Datenbank anlegen oder auswählen."));
    return false;
}

// A Pflanzen.mdb that is still an Access file is converted once, before the connection.
bool TPflanzendatenbank::convertAccessDatabase()
{
    ProgressWindow progress(QStringLiteral("Datenbank übernehmen"));
    const LegacyImport::Outcome outcome = importLegacyDatabase(ctx.state.ProgramDir, progress);
    // The progress window goes before any message box is shown.
    progress.hide();
    switch (outcome.result) {
    case LegacyImport::Result::NotJet:
        return true;
    case LegacyImport::Result::Imported:
        ctx.prompter.information(outcome.message);
        return true;
    case LegacyImport::Result::Failed:
        ctx.prompter.error(outcome.message);
        return false;
    }
    // Reached only by a value outside the three results, which stops the start-up.
    return false;
}

void TPflanzendatenbank::loadColours()
{
    Table &s = ctx.tables.Tab_Stammdaten;
    ctx.state.FormColor = StartupData::colourOrWhite(s.text(QStringLiteral("Formfarbe")));
    ctx.state.TabSheetColor = StartupData::colourOrWhite(s.text(QStringLiteral("Tabsheetfarbe")));
    ctx.state.GroupBoxColor = StartupData::colourOrWhite(s.text(QStringLiteral("Groupboxfarbe")));
}

void TPflanzendatenbank::loadPhotoDir()
{
    ctx.state.PhotoDir = ctx.tables.Tab_Stammdaten.text(QStringLiteral("Speicherpfad"));
    // The folder is stored in the shared state and also shown on the settings page.
    m_stammdaten->showPhotoDir();
}

// ---------------------------------------------------------------------------------------------
// Colours

// The main window takes FormColor; each page paints its own surfaces as the colours are loaded.
void TPflanzendatenbank::applyStartColours()
{
    setBackground(this, ctx.state.FormColor);
    // At start-up the pages colour themselves through the coloursChanged event; on activation they
    // are called directly with the Activation moment.
    emit ctx.events.coloursChanged();
}

void TPflanzendatenbank::applyActivationColours()
{
    setBackground(this, ctx.state.FormColor);
    for (Page *p : m_pageList)
        p->applyColours(Page::ColourMoment::Activation);
}

// ---------------------------------------------------------------------------------------------
// Show, activation, resizing, keys, close

void TPflanzendatenbank::FormShow()
{
    // The wheel hook goes in on the first show only, since showEvent calls this once.
    m_wheelHook.install();
    if (auto *calendar = ctx.window<TKalender>())
        calendar->showYear(ctx.prompter.today().year());
    m_hauptansicht->Pflanzezeigen();
}

void TPflanzendatenbank::FormActivate()
{
    DataTables &t = ctx.tables;
    // Between closing and reopening the database (a restore) there is nothing to show.
    if (!t.db.isOpen())
        return;
    SharedState &s = ctx.state;
    // The windows a return comes from leave their flag raised.
    auto raised = [](const AppWindow *w) { return w && w->tag == Tag::kSet; };
    AppWindow *sheet = ctx.window<TRep_druckansicht>();
    AppWindow *diaryReport = ctx.window<TRep_Historie>();
    AppWindow *listReport = ctx.window<TRep_Liste>();
    AppWindow *calendar = ctx.window<TKalender>();
    QPushButton *printButton = m_hauptansicht->BitBtn20;
    // The print button's own tag marks a return from the data sheets it opened.
    const bool fromPrintButton = Tag::of(printButton) == Tag::kSet;

    applyActivationColours();

    // For example, after the list report the window keeps its page and moves focus to the grid,
    // instead of jumping to the first tab.
    const bool reportFlag = raised(sheet) || raised(diaryReport) || raised(listReport) || fromPrintButton;
    // Returning from the photo viewer the album opened: the album stays.
    const QString stay = std::exchange(m_stayOnPage, QString());
    if (s.PhotoCode != LiteraturePhotoCode && s.PhotoCode != DiaryPhotoCode && !reportFlag && stay.isEmpty())
        activatePage(QStringLiteral("TabSheet1"));
    // Returning from a literature photo reopens the plants table, moves to the current plant,
    // resets the photo code and shows the details page.
    if (s.PhotoCode == LiteraturePhotoCode) {
        t.Tab_Pflanzen_test.open();
        t.Tab_Pflanzen_test.locate(QStringLiteral("Nr"), s.CurrentPlantNr);
        s.PhotoCode = NoPhotoCode;
        activatePage(QStringLiteral("TabSheet2"));
    }
    if (raised(diaryReport) || raised(calendar))
        activatePage(QStringLiteral("TabSheet3"));
    if (raised(listReport) || fromPrintButton)
        m_hauptansicht->DBGrid1->setFocus();
    // The calendar's flag is used once too; left set, every later return would show the diary.
    for (AppWindow *w : {diaryReport, listReport, calendar})
        if (w)
            w->tag = Tag::kClear;
    Tag::set(printButton, Tag::kClear);

    // Runs on every activation, whatever page was chosen.
    m_hauptansicht->resynchronise();

    // PhotoCode is read after the literature branch above may have reset it.
    if (s.PhotoCode < LiteraturePhotoCode)
        m_hauptansicht->TabSheet1Show();
    else if (s.PhotoCode == LiteraturePhotoCode)
        m_details->pageShown();
    else if (s.PhotoCode == DiaryPhotoCode)
        m_tagebuch->pageShown();
}

void TPflanzendatenbank::FormResize() { m_hauptansicht->layoutThumbnails(); }

void TPflanzendatenbank::FormKeyDown(int key)
{
    if (key != Qt::Key_Escape)
        return;
    // Every page is told, not only the current one.
    for (Page *p : m_pageList)
        p->escapePressed();
}

// Null when no page is current.
UnsavedInput *TPflanzendatenbank::unsavedInput() { return m_currentPage ? m_currentPage->unsavedInput() : nullptr; }

// Ctrl+F the search box, Ctrl+N a new plant, Ctrl+P the data sheets of the plant shown, Ctrl+Q
// the end of the program (with the reminder of the backup).
void TPflanzendatenbank::addShortcuts()
{
    // Each shortcut belongs to this window and runs its action through ctx.run, as other page
    // operations do here.
    const auto shortcut = [this](const QKeySequence &keys, std::function<void()> action) {
        auto *s = new QShortcut(keys, this);
        connect(s, &QShortcut::activated, this, [this, action] { ctx.run(action); });
    };
    shortcut(QKeySequence::Find, [this] {
        activatePage(QStringLiteral("TabSheet1"));
        // The search box gets focus only if the switch happened; the current page may have refused
        // to be left.
        if (m_currentPage == m_hauptansicht)
            m_hauptansicht->focusSearch();
    });
    shortcut(QKeySequence::New, [this] { activatePage(QStringLiteral("TabSheet4")); });
    shortcut(QKeySequence::Print, [this] { m_hauptansicht->BitBtn20->click(); });
    // close() goes through closeEvent, so unsaved input is still settled.
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
    m_pages->setTabToolTip(m_pages->indexOf(m_neuePflanze), QStringLiteral("Eine neue Pflanze anlegen (Strg+N)"));
    m_info->setToolTip(QStringLiteral("Informationen zum Programm. Das Handbuch öffnet F1."));
}

void TPflanzendatenbank::placeOnScreen()
{
    const std::unique_ptr<QSettings> settings = userSettings();
    // restoreGeometry fails when nothing is stored or the stored data is unusable. In that case
    // the design size is centred on the window's own screen.
    if (!restoreGeometry(settings->value(kPlaceKey).toByteArray())) {
        resize(m_layout->sizeHint());
        if (const QScreen *s = screen())
            move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    // Runs on both paths, so a stored place from a larger or missing screen is pulled back into
    // view.
    fitIntoScreen();
}

void TPflanzendatenbank::FormClose()
{
    // The place is saved before the backup reminder, which may show a dialog.
    userSettings()->setValue(kPlaceKey, saveGeometry());
    ctx.run([this] { DataBackup(ctx).remindOnClosing(); });
    emit programEnded();
}

bool TPflanzendatenbank::eventFilter(QObject *watched, QEvent *event)
{
    // Key presses to any widget in this window, page controls included, reach FormKeyDown.
    // Returning false lets the event go on to its target.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this)
        FormKeyDown(static_cast<QKeyEvent *>(event)->key());
    return false;
}

void TPflanzendatenbank::showEvent(QShowEvent *event)
{
    AppWindow::showEvent(event);
    // Later activations come through focusWindowChanged, not through showing.
    if (m_shown)
        return;
    m_shown = true;
    // The first appearance counts as an activation, with or without a window manager.
    m_lastActiveWindow = this;
    ctx.run([this] { FormShow(); });
    ctx.run([this] { FormActivate(); });
}

void TPflanzendatenbank::resizeEvent(QResizeEvent *event)
{
    AppWindow::resizeEvent(event);
    FormResize();
}

void TPflanzendatenbank::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open on the page that asked.
    if (!settleUnsavedInput()) {
        event->ignore();
        return;
    }
    event->accept();
    FormClose();
}

// Text typed on any page and not stored yet is stored or thrown away as the user says before the
// program ends; "Abbrechen" keeps the program open on that page.
bool TPflanzendatenbank::settleUnsavedInput()
{
    // The page on show first, so that switching to another one never asks twice.
    std::vector<Page *> pages{m_currentPage};
    // The other pages follow in tab order.
    for (Page *p : m_pageList)
        if (p != m_currentPage)
            pages.push_back(p);
    for (Page *p : pages) {
        UnsavedInput *input = p ? p->unsavedInput() : nullptr;
        if (!input || !input->hasUnsavedInput())
            continue;
        // The page with unsaved text is shown before the user is asked about it.
        m_pages->setCurrentWidget(p);
        bool settled = false;
        // settled starts false, so anything short of a true answer keeps the program open.
        ctx.run([&] { settled = vindel::settleUnsavedInput(ctx.prompter, *input); });
        if (!settled)
            return false;
    }
    return true;
}

// The main window counts as activated when it becomes active after another window of the
// program was; message boxes, pop-ups and other applications in between do not count.
void TPflanzendatenbank::focusWindowChanged(QWindow *window)
{
    // Focus leaving the program gives a null window, and nothing counts before the first show.
    if (!window || !m_shown)
        return;
    AppWindow *active = nullptr;
    // Message boxes and pop-ups match no program window, leave active null and do not change
    // m_lastActiveWindow. For example, main → report → message box → main still counts as a return
    // from the report.
    for (AppWindow *w : ctx.windows())
        if (w->windowHandle() == window)
            active = w;
    if (!active)
        return;
    const bool returning = active == this && m_lastActiveWindow != this;
    m_lastActiveWindow = active;
    if (returning)
        ctx.run([this] { FormActivate(); });
}

// ---------------------------------------------------------------------------------------------
// Pages

Page *TPflanzendatenbank::page(const QString &pageName) const
{
    // Pages are matched by object name, and an unknown name gives null.
    for (Page *p : m_pageList)
        if (p->objectName() == pageName)
            return p;
    return nullptr;
}

QTabWidget *TPflanzendatenbank::pageControl() const { return m_pages; }

void TPflanzendatenbank::activatePage(const QString &pageName)
{
    if (Page *p = page(pageName))
        m_pages->setCurrentWidget(p);
}

QString TPflanzendatenbank::activePageName() const
{
    // Empty when the tab control has no current page.
    return m_pages->currentWidget() ? m_pages->currentWidget()->objectName() : QString();
}

void TPflanzendatenbank::setPageCaption(const QString &pageName, const QString &caption)
{
    // Setting a tab's text lays out and repaints the tabs even when it stays the same, and the
    // caption is set for every plant shown.
    if (Page *p = page(pageName); p && m_pages->tabText(m_pages->indexOf(p)) != caption)
        m_pages->setTabText(m_pages->indexOf(p), caption);
}

void TPflanzendatenbank::runPageShown(const QString &pageName)
{
    if (Page *p = page(pageName))
        ctx.run([p] { p->pageShown(); });
}

void TPflanzendatenbank::stayOnPage(const QString &pageName)
{
    m_stayOnPage = pageName;
    // Selecting the tab that is already current emits no currentChanged, so pageShown is run
    // directly.
    if (activePageName() == pageName)
        runPageShown(pageName);
    else
        activatePage(pageName);
}

void TPflanzendatenbank::pageChanged(int index)
{
    Page *previous = m_currentPage;
    Page *next = qobject_cast<Page *>(m_pages->widget(index));
    // A bounce back to a page that kept the user, or a change to the same page, runs no leave or
    // show.
    if (m_returningToPage || previous == next)
        return;
    // A page with typed text may keep the user: the tab goes back to it.
    bool mayLeave = true;
    if (previous)
        ctx.run([&] { mayLeave = previous->mayLeave(); });
    if (!mayLeave) {
        // setCurrentWidget emits currentChanged at once. The rollback keeps the flag raised for
        // that nested call and clears it on return.
        const QScopedValueRollback returning(m_returningToPage, true);
        m_pages->setCurrentWidget(previous);
        return;
    }
    // Set before pageLeft and pageShown run, so that code already sees the new page as current.
    m_currentPage = next;
    if (previous && previous != m_currentPage)
        ctx.run([previous] { previous->pageLeft(); });
    if (m_currentPage)
        ctx.run([this] { m_currentPage->pageShown(); });
}

// Only the tab control's background is set here; the pages keep their own colours.
void TPflanzendatenbank::paintPageControl(int colour) { setBackground(m_pages, colour); }

} // namespace vindel
