/*
 * Builds the handbook window: a text browser over handbook pages stored in the program's
 * resources, with buttons for the contents, going back and closing. topicFile maps a page's or
 * window's object name to a handbook file, and showTopic loads that file, centring the window over
 * the caller the first time it appears. The Back button's state follows the browser's history.
 */
#include "app/HelpWindow.h"

#include "app/DesignLayout.h"
#include "app/Make.h"

#include <QHash>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

namespace vindel {

namespace {

// The rectangles given to place below are in this 820×640 design frame.
const QSize kDesign{820, 640};
// Joined with a file name: "qrc:/handbuch/" + "index.html" is the resource
// ":/handbuch/index.html".
const QString kRoot = QStringLiteral("qrc:/handbuch/");

} // namespace

HelpWindow::HelpWindow(AppContext &context)
    : AppWindow(context, QStringLiteral("HelpWindow"), QStringLiteral("Handbuch"), kDesign)
{
    auto *layout = new DesignLayout(designArea(), kDesign);
    HelpBrowser = new QTextBrowser;
    HelpBrowser->setObjectName(QStringLiteral("HelpBrowser"));
    // Lets relative links and images in a page resolve inside the same resource folder.
    HelpBrowser->setSearchPaths({QStringLiteral(":/handbuch")});
    // Web links leave the handbook for the desktop's browser.
    HelpBrowser->setOpenExternalLinks(true);
    // The browser takes the top 590 pixels; the buttons share the strip from 600 to 630.
    layout->place(HelpBrowser, {0, 0, 820, 590}, AnchorAll);
    ContentsButton = make::button("ContentsButton", QStringLiteral("Inhalt"), QStringLiteral("Das Inhaltsverzeichnis des Handbuchs"));
    layout->place(ContentsButton, {10, 600, 130, 30}, AnchorLeft | AnchorBottom);
    BackButton = make::button("BackButton", QStringLiteral("Zurück"), QStringLiteral("Zur zuletzt gelesenen Seite"));
    layout->place(BackButton, {150, 600, 130, 30}, AnchorLeft | AnchorBottom);
    CloseButton = make::button("CloseButton", QStringLiteral("Schließen"));
    layout->place(CloseButton, {680, 600, 130, 30}, AnchorRight | AnchorBottom);
    setDefaultButton(CloseButton);
    connect(ContentsButton, &QPushButton::clicked, this,
            [this] { HelpBrowser->setSource(QUrl(kRoot + QStringLiteral("index.html"))); });
    connect(BackButton, &QPushButton::clicked, HelpBrowser, &QTextBrowser::backward);
    // Back is enabled only while the history holds an earlier page; it starts disabled because
    // nothing has been read yet.
    connect(HelpBrowser, &QTextBrowser::backwardAvailable, BackButton, &QPushButton::setEnabled);
    connect(CloseButton, &QPushButton::clicked, this, &HelpWindow::closeAndReturn);
    BackButton->setEnabled(false);
}

QString HelpWindow::topicFile(const QString &objectName)
{
    // Static, so the table is built once. Several names share a file: TKalender and TTagebuchneu
    // both give tagebuch.html.
    static const QHash<QString, QString> topics{
        {QStringLiteral("TabSheet1"), QStringLiteral("hauptansicht.html")},
        {QStringLiteral("TabSheet2"), QStringLiteral("details.html")},
        {QStringLiteral("TabSheet3"), QStringLiteral("tagebuch.html")},
        {QStringLiteral("TabSheet4"), QStringLiteral("neue-pflanze.html")},
        {QStringLiteral("TabSheet8"), QStringLiteral("statistik.html")},
        {QStringLiteral("TabSheet6"), QStringLiteral("fotos.html")},
        {QStringLiteral("TabSheet7"), QStringLiteral("kontakte.html")},
        {QStringLiteral("TabSheet5"), QStringLiteral("stammdaten.html")},
        {QStringLiteral("TAktionen"), QStringLiteral("aktionen.html")},
        {QStringLiteral("TKalender"), QStringLiteral("tagebuch.html")},
        {QStringLiteral("TTagebuchneu"), QStringLiteral("tagebuch.html")},
        {QStringLiteral("TListe"), QStringLiteral("listen.html")},
        {QStringLiteral("TAufListe"), QStringLiteral("listen.html")},
        {QStringLiteral("TEtikettgestaltung"), QStringLiteral("etiketten.html")},
        {QStringLiteral("TDruckauswahl"), QStringLiteral("drucken.html")},
        {QStringLiteral("TSortieren"), QStringLiteral("drucken.html")},
        {QStringLiteral("TFotozeigen"), QStringLiteral("fotos.html")},
        {QStringLiteral("PhotoTimelineWindow"), QStringLiteral("fotos.html")},
        {QStringLiteral("PhotoComparisonWindow"), QStringLiteral("fotos.html")},
        {QStringLiteral("CarePlanWindow"), QStringLiteral("pflegeplan.html")},
        {QStringLiteral("DueCareWindow"), QStringLiteral("pflegeplan.html")},
        {QStringLiteral("PlantImportWindow"), QStringLiteral("daten.html")},
    };
    // Any unlisted name, the empty one included, falls back to "index.html".
    return topics.value(objectName, QStringLiteral("index.html"));
}

void HelpWindow::showTopic(const QString &objectName, QWidget *from)
{
    // The page is loaded even when the window is already open, so F1 in another window switches
    // the topic.
    HelpBrowser->setSource(QUrl(kRoot + topicFile(objectName)));
    // Beside the work, not over it: the window it was called from stays usable.
    if (!isVisible()) {
        // Positioned only when the window first appears; an open window stays where the user put
        // it. The top-left corner is the centre of from's top-level window minus half this
        // window's size.
        if (from)
            move(from->window()->geometry().center() - QPoint(width() / 2, height() / 2));
        fitIntoScreen();
        show();
    }
    // Raised and activated in either case, so a help window hidden behind others comes forward.
    raise();
    activateWindow();
}

} // namespace vindel
