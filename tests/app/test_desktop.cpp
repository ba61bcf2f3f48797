// At home on a laptop's screen (1366 × 768, this test's screen): the main window fits and
// scrolls its content when smaller than designed, and comes back where it was left; every window
// fits and opens inside the screen, with the keyboard in its first field; Escape closes each
// window as its "Schliessen" does, after hiding an open date picker; text on the program's own
// colours stays readable under a dark theme.
#include "app/AppWindow.h"
#include "app/Colours.h"
#include "app/HelpWindow.h"
#include "catalogue/HauptansichtPage.h"
#include "catalogue/TNr.h"
#include "engine/ReportPreview.h"
#include "diary/TAktionen.h"
#include "frame/TPflanzendatenbank.h"
#include "frame/WindowFactory.h"
#include "photos/TFotozeigen.h"
#include "support/AppFixture.h"
#include "support/TestMain.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace vindel;
using namespace vindel::test;

namespace {

void addPlants(AppFixture &app)
{
    app.exec("INSERT INTO Pflanzen (ID, Nr, Namen, Familie, Kategorie) VALUES (1, 10, 'Rosa canina', 'Rosa', 'Stauden'), "
             "(2, 11, 'Iris', 'Iris', 'Stauden')");
    app.exec("INSERT INTO Kategorien (Namen) VALUES ('Stauden')");
    app.exec("INSERT INTO Gattung (Familie) VALUES ('Rosa'), ('Iris')");
    app.exec("INSERT INTO Aktionen (Kenner, Bezeichnung) VALUES ('1', 'Gießen')");
    app.exec("INSERT INTO Liste (Nr, Liste) VALUES ('1', 'Balkon')");
}

// WCAG's contrast ratio of two colours.
double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour a widget is drawn on: its own filled background or the nearest filled parent's.
QColor drawnOn(const QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->backgroundRole());
    return Qt::white;
}

QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x2B, 0x2B, 0x2B));
    p.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    p.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    p.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    p.setColor(QPalette::Button, QColor(0x3A, 0x3A, 0x3A));
    p.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
    return p;
}


// Every window with the button Enter presses in it, and whether that button can be pressed as
// the window opens over the sample plants.
void everyWindow()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("defaultButton");
    QTest::addColumn<bool>("pressable");
    const struct {
        const char *window, *button;
        bool pressable;
    } rows[] = {{"TFotozeigen", "BitBtn1", true},
                {"TNr", "BitBtn2", false}, // until a number is typed
                {"TKalender", "BitBtn1", true},
                {"TAktionen", "BitBtn2", true},
                {"TListe", "BitBtn2", true},
                {"TAufListe", "BitBtn1", true},
                {"TTagebuchneu", "BitBtn2", true},
                {"TEtikettgestaltung", "BitBtn1", true},
                {"TInfo", "BitBtn2", true},
                {"TGattung", "SaveButton", false}, // until a name is typed
                {"TKategorie", "SaveButton", false},
                {"TSortieren", "BitBtn1", true},
                {"TDruckauswahl", "BitBtn1", true},
                {"PhotoTimelineWindow", "ShowPhotoButton", true},
                {"PhotoComparisonWindow", "CloseButton", true},
                {"PlantImportWindow", "ImportButton", false}, // no file chosen yet
                {"CarePlanWindow", "SavePlanButton", true},
                {"DueCareWindow", "DoneButton", false}, // nothing is due
                {"HelpWindow", "CloseButton", true}};
    for (const auto &row : rows)
        QTest::newRow(row.window) << QString::fromLatin1(row.window) << QString::fromLatin1(row.button) << row.pressable;
}

// Opens a window as the program does: the diary entry window for a new entry, the viewer for
// the album's photos.
AppWindow *openWindow(AppFixture &app, const QString &name)
{
    auto *w = app.find<AppWindow>(name);
    if (!w)
        return nullptr;
    if (name == QLatin1String("TTagebuchneu")) {
        app.mainWindow()->activatePage(QStringLiteral("TabSheet3"));
        app.find<QPushButton>("BitBtn13")->click();
    } else if (auto *viewer = qobject_cast<TFotozeigen *>(w)) {
        TFotozeigen::Showing album;
        album.album = true;
        viewer->open(album, app.mainWindow());
    } else {
        w->showOver(app.mainWindow());
    }
    return w;
}
} // namespace

class TestDesktop : public QObject {
    Q_OBJECT
private slots:
    void mainWindowFitsTheScreen();
    void windowsLargerThanTheScreenScroll();
    void mainWindowComesBackWhereItWasLeft();
    void everyWindowFitsAndHasTheFocus();
    void escapeClosesEveryWindow_data();
    void escapeClosesEveryWindow();
    void enterPressesEveryWindowsDefaultButton_data();
    void enterPressesEveryWindowsDefaultButton();
    void escapeHidesTheDatePickerFirst();
    void enterStoresWhatWasTyped();
    void previewShowsAWholePage();
    void helpOpensAtThePageInUse_data();
    void helpOpensAtThePageInUse();
    void everyTopicIsInTheHandbook();
    void shortcuts();
    void addressesOpenOnce();
    void readableTextOn_data();
    void readableTextOn();
    void darkThemeKeepsTextReadable();
    void textIsNotClipped_data();
    void textIsNotClipped();
};

// Smaller than designed, the content scrolls instead of being cut off; larger, it grows.
void TestDesktop::mainWindowFitsTheScreen()
{
    AppFixture app;
    QVERIFY(app.start());
    TPflanzendatenbank *main = app.mainWindow();
    const QRect free = main->screen()->availableGeometry();
    QCOMPARE(free.size(), QSize(1366, 768));
    QVERIFY(free.contains(main->geometry()));
    QVERIFY(main->height() <= 768 - 32);
    auto *scroll = main->findChild<QScrollArea *>("ScrollArea");
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0); // 797 designed
    // Every button of the main page can be scrolled to.
    scroll->ensureWidgetVisible(app.find<QWidget>("BitBtn28"));
    QVERIFY(scroll->viewport()->rect().contains(
        app.find<QWidget>("BitBtn28")->mapTo(scroll->viewport(), QPoint(0, 0))));

    main->resize(1280, 660);
    QVERIFY(scroll->verticalScrollBar()->maximum() >= 797 - 660);
    main->resize(1300, 900);
    QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
    QCOMPARE(main->findChild<QWidget *>("DesignArea")->size(), QSize(1300, 900));
}

// With a font half as large again the windows' designs grow beyond a 1366 × 768 screen: the
// windows open inside it and scroll their controls instead of pressing them together.
void TestDesktop::windowsLargerThanTheScreenScroll()
{
    const QFont desktop = QApplication::font();
    QFont larger = desktop;
    larger.setPointSizeF(desktop.pointSizeF() * 1.5);
    QApplication::setFont(larger);
    const auto restore = qScopeGuard([&] { QApplication::setFont(desktop); });
    AppFixture app;
    addPlants(app);
    QVERIFY(app.start());
    const QRect free = app.mainWindow()->screen()->availableGeometry();
    for (const char *name : {"TKalender", "TAktionen", "TListe"}) {
        AppWindow *w = openWindow(app, QString::fromLatin1(name));
        QVERIFY2(free.contains(w->geometry()), name);
        auto *area = w->findChild<QWidget *>("DesignArea");
        QVERIFY2(area->height() > w->height(), name);
        auto *scroll = w->findChild<QScrollArea *>("ScrollArea");
        QVERIFY2(scroll->verticalScrollBar()->maximum() > 0, name);
        // The lowest button is reached by scrolling, at its designed size.
        QPushButton *lowest = nullptr;
        for (QPushButton *b : area->findChildren<QPushButton *>())
            if (b->isVisible() && (!lowest || b->mapTo(area, QPoint()).y() > lowest->mapTo(area, QPoint()).y()))
                lowest = b;
        QVERIFY2(lowest && lowest->height() >= 30, name);
        scroll->ensureWidgetVisible(lowest);
        QVERIFY2(scroll->viewport()->rect().contains(QRect(lowest->mapTo(scroll->viewport(), QPoint()), lowest->size())), name);
        w->close();
    }
}

void TestDesktop::mainWindowComesBackWhereItWasLeft()
{
    AppFixture app;
    QVERIFY(app.start());
    TPflanzendatenbank *main = app.mainWindow();
    main->resize(1100, 650);
    QVERIFY(main->close());
    QVERIFY(app.ended());
    main->resize(600, 500);
    main->placeOnScreen();
    QCOMPARE(main->size(), QSize(1100, 650));
}

// Each window's least size fits the screen, and with the desktop's font its whole design does;
// opened, it stands wholly on the screen with the keyboard in one of its own fields.
void TestDesktop::everyWindowFitsAndHasTheFocus()
{
    AppFixture app;
    addPlants(app);
    QVERIFY(app.start());
    const QRect free = app.mainWindow()->screen()->availableGeometry();
    for (AppWindow *w : app.windows()) {
        const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
        QVERIFY2(least.width() <= free.width() && least.height() <= free.height(), qPrintable(w->objectName()));
        // The main window's design is taller than 768 and scrolls.
        if (auto *area = w->findChild<QWidget *>("DesignArea"); area && w != app.mainWindow()) {
            const QSize design = area->minimumSizeHint();
            QVERIFY2(design.width() <= free.width() && design.height() <= free.height() - 32, qPrintable(w->objectName()));
        }
    }
    for (const char *name : {"TNr", "TAktionen", "TListe", "CarePlanWindow", "DueCareWindow", "PlantImportWindow", "TKalender"}) {
        auto *w = app.find<AppWindow>(name);
        w->showOver(app.mainWindow());
        QVERIFY2(w->isVisible(), name);
        QVERIFY2(free.contains(w->geometry()), name);
        QVERIFY2(w->focusWidget() && w->isAncestorOf(w->focusWidget()), name);
        w->close();
        QVERIFY2(!w->isVisible(), name);
        QVERIFY(app.mainWindow()->isEnabled());
    }
    // "Nummer ändern" takes the number typed at once.
    auto *numbers = app.find<TNr>("TNr");
    numbers->showOver(app.mainWindow());
    QCOMPARE(numbers->focusWidget(), static_cast<QWidget *>(numbers->Edit1));
    numbers->close();
}


void TestDesktop::escapeClosesEveryWindow_data() { everyWindow(); }

// Escape, pressed where the keyboard is, closes the window and returns to the main window.
void TestDesktop::escapeClosesEveryWindow()
{
    QFETCH(QString, window);
    AppFixture app;
    addPlants(app);
    QVERIFY(app.start());
    AppWindow *w = openWindow(app, window);
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QWidget *target = w->focusWidget() && w->isAncestorOf(w->focusWidget()) ? w->focusWidget() : w;
    QTest::keyClick(target, Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    QVERIFY(app.mainWindow()->isEnabled());
    QVERIFY(app.prompter().unanswered().isEmpty());
}

void TestDesktop::enterPressesEveryWindowsDefaultButton_data() { everyWindow(); }

// Enter where the keyboard is as the window opens presses its default button once, and only when
// it can be pressed.
void TestDesktop::enterPressesEveryWindowsDefaultButton()
{
    QFETCH(QString, window);
    QFETCH(QString, defaultButton);
    QFETCH(bool, pressable);
    AppFixture app;
    addPlants(app);
    QVERIFY(app.start());
    AppWindow *w = openWindow(app, window);
    QVERIFY(w && w->isVisible());
    auto *button = w->findChild<QPushButton *>(defaultButton);
    QVERIFY(button);
    QVERIFY(button->isDefault());
    QCOMPARE(button->isEnabled(), pressable);
    QWidget *field = w->focusWidget();
    QVERIFY(field && w->isAncestorOf(field));
    const QSignalSpy pressed(button, &QPushButton::clicked);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(pressed.count(), pressable ? 1 : 0);
}

void TestDesktop::escapeHidesTheDatePickerFirst()
{
    AppFixture app;
    addPlants(app);
    QVERIFY(app.start());
    app.find<HauptansichtPage>("TabSheet1")->BitBtn28->click();
    auto *w = app.find<TAktionen>("TAktionen");
    QVERIFY(w->isVisible());
    w->Image16->click();
    QVERIFY(w->MonthCalendar1->isVisible());
    QTest::keyClick(w->Edit1, Qt::Key_Escape);
    QVERIFY(!w->MonthCalendar1->isVisible());
    QVERIFY(w->isVisible());
    QTest::keyClick(w->Edit1, Qt::Key_Escape);
    QVERIFY(!w->isVisible());
}

// The print preview opens inside the screen, and "Ganze Seite" shows all of an A4 page.
void TestDesktop::previewShowsAWholePage()
{
    report::Document document;
    document.pageSize = QSizeF(794, 1123);
    document.pages.resize(1);
    report::ReportPreview preview(report::PreviewJob{QStringLiteral("Liste"), {}, {}, {}}, document);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    const QRect free = preview.screen()->availableGeometry();
    QVERIFY(preview.width() <= free.width() && preview.height() <= free.height() - 32);
    auto *zoomPage = preview.findChild<QAction *>("zoomPage");
    QVERIFY(zoomPage);
    zoomPage->trigger();
    auto *pages = preview.findChild<report::PagesView *>();
    QVERIFY(pages);
    QCOMPARE(pages->verticalScrollBar()->maximum(), 0);
    QCOMPARE(pages->horizontalScrollBar()->maximum(), 0);
}

void TestDesktop::helpOpensAtThePageInUse_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("file");
    QTest::newRow("Hauptansicht") << "TabSheet1" << "hauptansicht.html";
    QTest::newRow("Details") << "TabSheet2" << "details.html";
    QTest::newRow("Tagebuch") << "TabSheet3" << "tagebuch.html";
    QTest::newRow("Neue Pflanze") << "TabSheet4" << "neue-pflanze.html";
    QTest::newRow("Statistik") << "TabSheet8" << "statistik.html";
    QTest::newRow("Fotoalbum") << "TabSheet6" << "fotos.html";
    QTest::newRow("Kontakte") << "TabSheet7" << "kontakte.html";
    QTest::newRow("Stammdaten") << "TabSheet5" << "stammdaten.html";
    QTest::newRow("window Aktionen") << "TAktionen" << "aktionen.html";
    QTest::newRow("window Fällige Pflege") << "DueCareWindow" << "pflegeplan.html";
}

// F1 opens the handbook at the page or window in use, beside it (the work stays usable).
void TestDesktop::helpOpensAtThePageInUse()
{
    QFETCH(QString, page);
    QFETCH(QString, file);
    AppFixture app;
    addPlants(app);
    QVERIFY(app.start());
    QWidget *where = app.mainWindow();
    if (page.startsWith(QLatin1String("TabSheet"))) {
        app.mainWindow()->activatePage(page);
        QCOMPARE(app.mainWindow()->activePageName(), page);
    } else {
        auto *w = app.find<AppWindow>(page);
        w->showOver(app.mainWindow());
        QVERIFY(QTest::qWaitForWindowActive(w));
        where = w;
    }
    QTest::keyClick(where->focusWidget() ? where->focusWidget() : where, Qt::Key_F1);
    auto *help = app.find<HelpWindow>("HelpWindow");
    QVERIFY(help->isVisible());
    QCOMPARE(help->HelpBrowser->source().fileName(), file);
    QVERIFY(help->HelpBrowser->toPlainText().size() > 200);
    QVERIFY(where->isEnabled());
    QTest::keyClick(help, Qt::Key_Escape);
    QVERIFY(!help->isVisible());
}

// Every page and window the help names has its page, every page's pictures and links are there.
void TestDesktop::everyTopicIsInTheHandbook()
{
    AppFixture app;
    QVERIFY(app.start());
    QStringList names;
    for (AppWindow *w : app.windows())
        names << w->objectName();
    for (int i = 0; i < app.mainWindow()->pageControl()->count(); ++i)
        names << app.mainWindow()->pageControl()->widget(i)->objectName();
    const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"#:]+)\""));
    for (const QString &name : names) {
        const QString file = QStringLiteral(":/handbuch/") + HelpWindow::topicFile(name);
        QVERIFY2(QFile::exists(file), qPrintable(name));
    }
    const QStringList pages = QDir(QStringLiteral(":/handbuch")).entryList({QStringLiteral("*.html")});
    QVERIFY(pages.size() >= 15);
    for (const QString &page : pages) {
        QFile f(QStringLiteral(":/handbuch/") + page);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = reference.globalMatch(text); m.hasNext();) {
            const QString target = m.next().captured(1);
            QVERIFY2(QFile::exists(QStringLiteral(":/handbuch/") + target), qPrintable(page + " → " + target));
        }
    }
}

void TestDesktop::shortcuts()
{
    AppFixture app;
    addPlants(app);
    QVERIFY(app.start());
    TPflanzendatenbank *main = app.mainWindow();
    main->activatePage(QStringLiteral("TabSheet3"));
    QTest::keyClick(main, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(main->activePageName(), QStringLiteral("TabSheet1"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(app.find<HauptansichtPage>("TabSheet1")->Edit33));
    QTest::keyClick(main, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(main->activePageName(), QStringLiteral("TabSheet4"));
    QVERIFY(main->pageControl()->tabToolTip(main->pageControl()->currentIndex()).contains(QStringLiteral("Strg+N")));
    QVERIFY(app.find<QWidget>("BitBtn20")->toolTip().contains(QStringLiteral("Strg+P")));

    // Ctrl+S stores what is typed in a window that edits.
    main->activatePage(QStringLiteral("TabSheet1"));
    auto *plans = app.find<AppWindow>("CarePlanWindow");
    plans->showOver(main);
    QVERIFY(QTest::qWaitForWindowActive(plans));
    auto *interval = plans->findChild<QLineEdit *>("IntervalField");
    interval->setText("3");
    QTest::keyClick(interval, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(app.select("SELECT Abstand FROM Pflegeplan")[0][0].toInt(), 3);
    QTest::keyClick(interval, Qt::Key_Escape);
    QVERIFY(!plans->isVisible());

    QVERIFY(QTest::qWaitForWindowActive(main));
    QTest::keyClick(main, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(app.ended());
}

// The mail address of the information window opens once on a double-click; without a program
// for it the user is told.
void TestDesktop::addressesOpenOnce()
{
    AppFixture app;
    QVERIFY(app.start());
    auto *info = app.find<AppWindow>("TInfo");
    info->showOver(app.mainWindow());
    QWidget *mail = info->findChild<QWidget *>("Label28");
    QVERIFY(mail);
    // As a desktop delivers a double-click: press, release, the second press as a double-click,
    // release.
    QTest::mouseClick(mail, Qt::LeftButton);
    QTest::mouseDClick(mail, Qt::LeftButton);
    QTest::mouseRelease(mail, Qt::LeftButton);
    int opened = 0;
    for (const DialogCall &call : app.prompter().dialogs())
        opened += call.dialog == QLatin1String("openUrl");
    QCOMPARE(opened, 1);
    QVERIFY(app.prompter().messages().isEmpty());

    app.prompter().desktopOpensUrls = false;
    QTest::mouseClick(mail, Qt::LeftButton);
    QCOMPARE(app.prompter().messageTexts().size(), 1);
    QVERIFY(app.prompter().messageTexts().front().contains(QStringLiteral("kein Programm")));
}

// Enter presses the window's default button from the field in use: a new list is made and
// named, a plan stored, a free number taken.
void TestDesktop::enterStoresWhatWasTyped()
{
    AppFixture app;
    addPlants(app);
    QVERIFY(app.start());
    TPflanzendatenbank *main = app.mainWindow();

    auto *lists = app.find<AppWindow>("TListe");
    lists->showOver(main);
    QTest::keyClick(lists->focusWidget(), Qt::Key_Return); // "Neue Liste"
    auto *name = lists->findChild<QLineEdit *>("Edit2");
    QVERIFY(name->isVisible());
    name->setFocus();
    name->setText(QStringLiteral("Kübel"));
    QTest::keyClick(name, Qt::Key_Enter); // "Speichern"
    QCOMPARE(app.select("SELECT COUNT(*) FROM Liste WHERE Liste = 'Kübel'")[0][0].toInt(), 1);
    QTest::keyClick(lists, Qt::Key_Escape);

    auto *plans = app.find<AppWindow>("CarePlanWindow");
    plans->showOver(main);
    auto *interval = plans->findChild<QLineEdit *>("IntervalField");
    interval->setText("4");
    QTest::keyClick(interval, Qt::Key_Return);
    QCOMPARE(app.select("SELECT Abstand FROM Pflegeplan")[0][0].toInt(), 4);
    QTest::keyClick(interval, Qt::Key_Escape);

    // "Nummer ändern": Enter takes a free number ("OK"), not one that is taken.
    auto *numbers = app.find<TNr>("TNr");
    numbers->showOver(main);
    numbers->Edit1->setText("11");
    QTest::keyClick(numbers->Edit1, Qt::Key_Return);
    QVERIFY(numbers->isVisible());
    numbers->Edit1->setText("77");
    QTest::keyClick(numbers->Edit1, Qt::Key_Return);
    QVERIFY(!numbers->isVisible());
    QVERIFY(main->isEnabled());
}

void TestDesktop::readableTextOn_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    QTest::newRow("pale page green") << QColor(0xC0, 0xFF, 0x80) << QColor(Qt::black);
    QTest::newRow("pale yellow") << QColor(0xFF, 0xFF, 0xC0) << QColor(Qt::black);
    QTest::newRow("dark blue action") << QColor(0, 0, 0x80) << QColor(Qt::white);
    QTest::newRow("pure blue action") << QColor(0, 0, 0xFF) << QColor(Qt::white);
    QTest::newRow("red action") << QColor(0xFF, 0, 0) << QColor(Qt::black);
    QTest::newRow("dark green") << QColor(0, 0x64, 0) << QColor(Qt::white);
}

void TestDesktop::readableTextOn()
{
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    QCOMPARE(vindel::readableTextOn(background), text);
    QVERIFY(contrast(background, text) >= 4.5);
}

// Under a dark palette every label on the main page is drawn in a colour that reads on the
// program's pale colours behind it.
void TestDesktop::darkThemeKeepsTextReadable()
{
    const QPalette before = QApplication::palette();
    QApplication::setPalette(darkPalette());
    {
        AppFixture app;
        addPlants(app);
        QVERIFY(app.start());
        int checked = 0;
        for (QLabel *label : app.mainWindow()->findChildren<QLabel *>()) {
            if (!label->isVisible() || label->text().trimmed().isEmpty() || !label->styleSheet().isEmpty())
                continue;
            const double ratio = contrast(label->palette().color(label->foregroundRole()), drawnOn(label));
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 „%2“: %3").arg(label->objectName(), label->text()).arg(ratio)));
            ++checked;
        }
        QVERIFY(checked > 20);
    }
    QApplication::setPalette(before);
}

namespace {
// The captions the user reads in one window or page that do not fit their controls, as
// "window/control width<needed".
QStringList clippedCaptions(QWidget *window)
{
    QStringList clipped;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->objectName().isEmpty() || qobject_cast<QToolButton *>(w)) // the date pickers' "…"
            continue;
        if (!(qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w)))
            continue;
        if (auto *l = qobject_cast<QLabel *>(w); l && (l->wordWrap() || !l->pixmap().isNull() || l->text().isEmpty()))
            continue;
        // A push button's least width is the style's; its caption is what must fit.
        auto *button = qobject_cast<QPushButton *>(w);
        const int needed = button ? w->fontMetrics().horizontalAdvance(button->text()) + 8 : w->sizeHint().width();
        const int neededHeight = button ? w->fontMetrics().height() : w->minimumSizeHint().height();
        if (w->width() < needed - 2 || w->height() < neededHeight - 2)
            clipped << QStringLiteral("%1/%2 %3×%4<%5×%6")
                           .arg(window->objectName(), w->objectName())
                           .arg(w->width())
                           .arg(w->height())
                           .arg(needed)
                           .arg(neededHeight);
    }
    return clipped;
}
} // namespace

void TestDesktop::textIsNotClipped_data()
{
    QTest::addColumn<qreal>("fontFactor");
    QTest::newRow("desktop font") << 1.0;
    QTest::newRow("font a quarter larger") << 1.25;
    QTest::newRow("font half as large again") << 1.5;
}

// Every caption of the main window's pages and of the windows fits its control with the desktop's
// font ("Sortier", "ummeriert", "nach Nur", "alphabetis" were cut off) and with a larger one: the
// designs grow with the font.
void TestDesktop::textIsNotClipped()
{
    QFETCH(qreal, fontFactor);
    const QFont desktop = QApplication::font();
    QFont larger = desktop;
    larger.setPointSizeF(desktop.pointSizeF() * fontFactor);
    QApplication::setFont(larger);
    const auto restore = qScopeGuard([&] { QApplication::setFont(desktop); });
    AppFixture app;
    addPlants(app);
    QVERIFY(app.start());
    TPflanzendatenbank *main = app.mainWindow();
    QStringList clipped;
    for (int i = 0; i < main->pageControl()->count(); ++i) {
        main->pageControl()->setCurrentIndex(i);
        QCoreApplication::processEvents();
        clipped << clippedCaptions(main->pageControl()->widget(i));
    }
    for (AppWindow *window : app.windows()) {
        if (window == main || window->objectName().startsWith(QLatin1String("TRep_")))
            continue;
        window->showOver(main);
        QCoreApplication::processEvents();
        clipped << clippedCaptions(window);
        window->close();
    }
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
}

VINDEL_TEST_MAIN(TestDesktop)
#include "test_desktop.moc"
