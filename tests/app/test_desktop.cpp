// At home on a laptop's screen (1366 × 768, this test's screen): the main window fits and
// scrolls its content when smaller than designed, and comes back where it was left; every window
// fits and opens inside the screen, with the keyboard in its first field; Escape closes each
// window as its "Schliessen" does, after hiding an open date picker; text on the program's own
// colours stays readable under a dark theme.
#include "app/AppWindow.h"
#include "app/Colours.h"
#include "catalogue/HauptansichtPage.h"
#include "catalogue/TNr.h"
#include "diary/TAktionen.h"
#include "frame/TPflanzendatenbank.h"
#include "frame/WindowFactory.h"
#include "support/AppFixture.h"
#include "support/TestMain.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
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

} // namespace

class TestDesktop : public QObject {
    Q_OBJECT
private slots:
    void mainWindowFitsTheScreen();
    void mainWindowComesBackWhereItWasLeft();
    void everyWindowFitsAndHasTheFocus();
    void escapeClosesEveryWindow_data();
    void escapeClosesEveryWindow();
    void escapeHidesTheDatePickerFirst();
    void readableTextOn_data();
    void readableTextOn();
    void darkThemeKeepsTextReadable();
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
    auto *scroll = app.find<QScrollArea>("MainScrollArea");
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0); // 797 designed
    // Every button of the main page can be scrolled to.
    scroll->ensureWidgetVisible(app.find<QWidget>("BitBtn28"));
    QVERIFY(scroll->viewport()->rect().contains(
        app.find<QWidget>("BitBtn28")->mapTo(scroll->viewport(), QPoint(0, 0))));

    main->resize(1280, 660);
    QVERIFY(scroll->verticalScrollBar()->maximum() >= 797 - 660);
    main->resize(1300, 900);
    QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
    QCOMPARE(app.find<QWidget>("MainContent")->size(), QSize(1300, 900));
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

// Each window's least size fits the screen; opened, it stands wholly on the screen with the
// keyboard in one of its own fields.
void TestDesktop::everyWindowFitsAndHasTheFocus()
{
    AppFixture app;
    addPlants(app);
    QVERIFY(app.start());
    const QRect free = app.mainWindow()->screen()->availableGeometry();
    for (AppWindow *w : app.windows()) {
        const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
        QVERIFY2(least.width() <= free.width() && least.height() <= free.height(), qPrintable(w->objectName()));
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

void TestDesktop::escapeClosesEveryWindow_data()
{
    QTest::addColumn<QString>("window");
    for (const char *name : {"TFotozeigen", "TNr", "TKalender", "TAktionen", "TListe", "TAufListe", "TTagebuchneu",
                             "TEtikettgestaltung", "TInfo", "TGattung", "TKategorie", "TSortieren", "PhotoTimelineWindow",
                             "PlantImportWindow", "CarePlanWindow", "DueCareWindow"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Escape, pressed where the keyboard is, closes the window and returns to the main window.
void TestDesktop::escapeClosesEveryWindow()
{
    QFETCH(QString, window);
    AppFixture app;
    addPlants(app);
    QVERIFY(app.start());
    auto *w = app.find<AppWindow>(window);
    QVERIFY(w);
    if (window == QLatin1String("TTagebuchneu")) { // a new entry, as the diary page opens it
        app.mainWindow()->activatePage(QStringLiteral("TabSheet3"));
        app.find<QPushButton>("BitBtn13")->click();
    } else {
        w->showOver(app.mainWindow());
    }
    QVERIFY(w->isVisible());
    QWidget *target = w->focusWidget() && w->isAncestorOf(w->focusWidget()) ? w->focusWidget() : w;
    QTest::keyClick(target, Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    QVERIFY(app.mainWindow()->isEnabled());
    QVERIFY(app.prompter().unanswered().isEmpty());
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

VINDEL_TEST_MAIN(TestDesktop)
#include "test_desktop.moc"
