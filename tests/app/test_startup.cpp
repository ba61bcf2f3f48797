// Start-up of the program end to end: the windows, the main window's pages, the missing database,
// an older database without colour settings, and what the start-up leaves in the shared state.
#include "app/Colours.h"
#include "frame/ProgramFolder.h"
#include "frame/WindowFactory.h"
#include "catalogue/HauptansichtPage.h"
#include "settings/StammdatenPage.h"
#include "support/AppFixture.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <stdexcept>

using namespace vindel;
using namespace vindel::test;

namespace {

// Copies the combo box's item texts in their shown order; an empty box gives an empty list.
QStringList comboItems(const QComboBox *c)
{
    QStringList items;
    for (int i = 0; i < c->count(); ++i)
        items << c->itemText(i);
    return items;
}

// The exact wording, with its three spaces, is compared whole where the database is missing, and
// must be absent where an installed program starts without one.
const QString kMissingDatabase = QStringLiteral(
    "Die Datenbankdatei fehlt!   Bitte kopieren Sie die \"Pflanzen.mdb\" ins Programmverzeichnis.");

} // namespace

// Each slot builds its own AppFixture, so no database, window or prompter record carries from one
// test to the next.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void windowsInOrderWithCaptions();
    void mainWindowFrame();
    void pagesAndTabCaptions();
    void missingDatabaseStopsBeforeAnyWindow();
    void firstStartOfAnInstalledProgram_data();
    void firstStartOfAnInstalledProgram();
    void programFolder_data();
    void programFolder();
    void unusableDatabaseFileStops_data();
    void unusableDatabaseFileStops();
    void currentDatabaseShowsNoMessage();
    void categoryListsAndCounts();
    void oldDatabaseWithoutColoursGetsDefaults();
    void coloursAppliedAtStart();
    void unreadableColourIsWhite();
    void photoDirDefault();
    void showSetsCalendarYearAndDiaryCaption();
    void closingEndsTheProgram();
    void databaseErrorInAHandlerIsReported();
    void damagedDatabaseIsToldInGermanOnly();
};

// Checks the windows as the start-up makes them: same order, object name, class in the vindel
// namespace, title, and the same order in the factory's list of class names.
void TestStartup::windowsInOrderWithCaptions()
{
    AppFixture app;
    QVERIFY(app.start());
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("VindelV40"));

    const QList<QPair<QString, QString>> expected{
        {"TPflanzendatenbank", "Pflanzen - Datenbank V 4.0"},
        {"TFotozeigen", "Fotos"},
        {"TRep_druckansicht", "Druckansicht"},
        {"TEtikettgestaltung", "Etikettgestaltung"},
        {"TRep_SonderlisteLang", "Rep_SonderlisteLang"},
        {"TRep_Historie", "Rep_Historie"},
        {"TDruckauswahl", "Druckauswahl"},
        {"TRep_DatenblattmitTagebuch", "Rep_DatenblattmitTagebuch"},
        {"TRep_Druckalle", "Rep_Druckalle"},
        {"TAktionen", "Aktionen"},
        {"TGattung", "Gattung"},
        {"TNr", "Nummer ändern"},
        {"TRep_SonderListe", "Rep_SonderListe"},
        {"TKalender", "Kalender"},
        {"TListe", "Meine Listen"},
        {"TAufListe", "Listen"},
        {"TTagebuchneu", "Neuer Tagebucheintrag"},
        {"TInfo", "Informationen"},
        {"TRep_Listekurz", "Rep_Listekurz"},
        {"TRep_Etikettendruck", "Rep_Etikettendruck"},
        {"TSortieren", "Sortieren"},
        {"TRep_Liste", "Rep_Liste"},
        {"TWarten", "Warten"},
        {"TKategorie", "Kategorie"},
        // Beyond those: the photo timeline and its comparison, the import of plants, the care plan
        // and what it makes due.
        {"PhotoTimelineWindow", "Zeitleiste"},
        {"PhotoComparisonWindow", "Fotos vergleichen"},
        {"PlantImportWindow", "Pflanzen importieren"},
        {"CarePlanWindow", "Pflegeplan"},
        {"DueCareWindow", "Fällige Pflege"},
        {"HelpWindow", "Handbuch"},
    };
    const auto windows = app.windows();
    QCOMPARE(int(windows.size()), expected.size());
    // The factory's class-name list must have one entry per window, so a window added to one list
    // but not the other fails here before the loop.
    QCOMPARE(int(WindowFactory::classNames().size()), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(windows[size_t(i)]->objectName(), expected[i].first);
        // The class name comes back as bytes with its namespace, so the expected value is built as
        // "vindel::" plus the object name and turned to Latin-1 to compare.
        QCOMPARE(windows[size_t(i)]->metaObject()->className(), ("vindel::" + expected[i].first).toLatin1());
        QCOMPARE(windows[size_t(i)]->windowTitle(), expected[i].second);
        QCOMPARE(WindowFactory::classNames()[size_t(i)], expected[i].first);
        // Only the main window is on the screen after the start.
        QCOMPARE(windows[size_t(i)]->isVisible(), i == 0);
    }
    // The help window is looked up by name and must be the last one created.
    QVERIFY(app.find<QWidget>("HelpWindow") == windows.back());
}

void TestStartup::mainWindowFrame()
{
    AppFixture app;
    QVERIFY(app.start());
    TPflanzendatenbank *main = app.mainWindow();
    // The main window opens at its designed size before any resize.
    QCOMPARE(main->size(), QSize(1020, 797));
    QVERIFY(main->isActiveWindow());
    auto *info = app.find<QPushButton>("BitBtn36");
    QVERIFY(info);
    QCOMPARE(info->text(), QStringLiteral("Info"));
    // The page control fills the window below the title and grows with it.
    QTabWidget *pages = main->pageControl();
    QCOMPARE(pages->objectName(), QStringLiteral("PageControl1"));
    const QRect before = pages->geometry();
    main->resize(1200, 900);
    // Growing the window from 1020 × 797 to 1200 × 900 adds 180 × 103, and the page control must
    // grow by exactly that much.
    QCOMPARE(pages->geometry().size(), before.size() + QSize(180, 103));
    // The Info button keeps its right edge 11 pixels inside the window's right border after the
    // resize.
    QCOMPARE(info->geometry().right(), main->width() - 11);

    // "Info" disables the main window and shows the information window; closing it returns.
    info->click();
    AppWindow *infoWindow = app.find<AppWindow>("TInfo");
    QVERIFY(infoWindow->isVisible());
    QVERIFY(!main->isEnabled());
    infoWindow->close();
    QVERIFY(!infoWindow->isVisible());
    QVERIFY(main->isEnabled());
}

void TestStartup::pagesAndTabCaptions()
{
    AppFixture app;
    QVERIFY(app.start());
    QTabWidget *pages = app.mainWindow()->pageControl();
    // The tab captions keep their trailing spaces, so they are compared exactly as the program
    // sets them.
    const QList<QPair<QString, QString>> expected{
        {"TabSheet1", "Hauptansicht          "},
        {"TabSheet2", "Details                 "},
        {"TabSheet3", "Tagbuch ( 0 )   "}, // the show handler put the diary count in
        {"TabSheet4", "Neue Pflanze anlegen      "},
        {"TabSheet8", "Statistik        "},
        {"TabSheet6", "Fotoalbum                                  "},
        {"TabSheet7", "Kontakte             "},
        {"TabSheet5", "Stammdaten            "},
    };
    QCOMPARE(pages->count(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(pages->widget(i)->objectName(), expected[i].first);
        QCOMPARE(pages->tabText(i), expected[i].second);
    }
    // The page's own caption differs from its tab text, which the show handler replaced with the
    // diary count.
    QCOMPARE(app.mainWindow()->page("TabSheet3")->caption(), QStringLiteral("Tagebuch         "));
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSheet1"));
}

void TestStartup::missingDatabaseStopsBeforeAnyWindow()
{
    // The fixture is made without a database file, so the start meets the missing-database case.
    AppFixture app(AppFixture::Options{false});
    const QStringList before = QDir(app.programDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QVERIFY(!app.start());
    QVERIFY(app.stopped());
    QCOMPARE(app.prompter().messages().size(), 1);
    QCOMPARE(app.prompter().messages()[0].kind, MessageKind::Information);
    QCOMPARE(app.prompter().messages()[0].text, kMissingDatabase);
    QVERIFY(app.windows().empty());
    QVERIFY(app.mainWindow() == nullptr);
    // No top-level widget may be visible, not only none of the program's windows.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    QCOMPARE(QDir(app.programDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

void TestStartup::firstStartOfAnInstalledProgram_data()
{
    // With "new" the prompter answers yes to the offer of a new catalogue; otherwise it answers no
    // and hands over a file, or none to cancel.
    QTest::addColumn<QString>("answer"); // "new", a fixture file to take, or "" to cancel
    QTest::addColumn<bool>("started");
    QTest::addColumn<int>("plants");
    QTest::newRow("a new, empty catalogue") << "new" << true << 0;
    QTest::newRow("an old Access file, converted") << "pflanzen-v4.mdb" << true << 12;
    QTest::newRow("cancelled") << "" << false << 0;
}

// An installed program finds no database at its first start: it offers a new one or takes an
// existing file into the user's data folder, instead of ending with the message for a missing file.
void TestStartup::firstStartOfAnInstalledProgram()
{
    QFETCH(QString, answer);
    QFETCH(bool, started);
    QFETCH(int, plants);
    // Without a database and with the fixture's second option set, so the start takes the path of
    // a first start rather than ending with the missing-file message.
    AppFixture app(AppFixture::Options{false, true});
    app.installImportHelper();
    if (answer == "new") {
        app.prompter().answerYes();
    } else {
        app.prompter().answerNo();
        // An empty answer queues no file, which the start treats as a cancelled file choice;
        // otherwise the fixture file from the test data is offered.
        app.prompter().queueFile(answer.isEmpty() ? std::optional<QString>()
                                                  : QStringLiteral(VINDEL_TEST_DATA "/access/") + answer);
    }
    const bool start = app.start();
    const QStringList messages = app.prompter().messageTexts();
    // On failure the joined messages are printed, so a wrong path shows what the user was told.
    QVERIFY2(start == started, qPrintable(messages.join('|')));
    QVERIFY2(messages.value(0).startsWith("Willkommen! Es gibt noch keine Pflanzen-Datenbank."), qPrintable(messages.join('|')));
    QVERIFY(!messages.contains(kMissingDatabase));
    if (!started) {
        QVERIFY(messages.last().startsWith("Ohne Datenbank kann das Programm nicht arbeiten"));
        // A cancelled first start must leave no database file behind.
        QVERIFY(!QFile::exists(app.databasePath()));
        return;
    }
    QCOMPARE(app.tables().db.path(), app.databasePath());
    // The new catalogue has no plants; the converted Access file brings its 12.
    QCOMPARE(app.select("SELECT count(*) FROM Pflanzen")[0][0].toInt(), plants);
    // Only a taken file is converted, so only then does the message about the new database format
    // appear.
    if (answer != "new")
        QVERIFY(messages.join('|').contains("in das neue Datenbankformat übernommen"));
}

void TestStartup::programFolder_data()
{
    QTest::addColumn<QStringList>("besideProgram");
    QTest::addColumn<bool>("installed");
    QTest::newRow("build folder") << QStringList{"VindelV40", "vindel-build-folder"} << false;
    QTest::newRow("database beside the program") << QStringList{"VindelV40", "Pflanzen.mdb"} << false;
    QTest::newRow("installed") << QStringList{"VindelV40"} << true;
}

// A program folder counts as installed only when nothing beside the executable marks a build
// folder or holds the database; then its data goes into the data folder's VindelV40 subfolder.
void TestStartup::programFolder()
{
    QFETCH(QStringList, besideProgram);
    QFETCH(bool, installed);
    QTemporaryDir bin, data;
    // Writes each named file with one byte of content beside the program, since only their
    // presence matters to the choice.
    for (const QString &name : besideProgram)
        writeFile(bin.filePath(name), "x");
    const ProgramFolder folder = ProgramFolder::choose(bin.path() + "/", data.path() + "/");
    QCOMPARE(folder.installed, installed);
    // Installed gives data/VindelV40/, the two other rows give the program's own folder, both with
    // a trailing slash.
    QCOMPARE(folder.path, installed ? data.path() + "/VindelV40/" : bin.path() + "/");
}

void TestStartup::unusableDatabaseFileStops_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says");
    // A truncated Access file must be reported as damaged by the import helper.
    const QByteArray damagedAccess = readFile(QStringLiteral(VINDEL_TEST_DATA "/access/damaged-truncated.mdb"));
    QTest::newRow("damaged Access file, read by the helper")
        << damagedAccess << QStringLiteral("Die Access-Datei ist beschädigt");
    QByteArray foreignAccess = readFile(QStringLiteral(VINDEL_TEST_DATA "/access/pflanzen-v2.mdb"));
    // Both names have ten characters, so their UTF-16 bytes are twenty long each and the
    // replacement leaves every offset in the file unchanged.
    const QString from = QStringLiteral("Kategorien"), to = QStringLiteral("Rezeptbuch");
    // The table name is replaced in the byte form the Access file stores it in, so the file still
    // reads as Access but lacks the catalogue's categories table.
    foreignAccess.replace(QByteArray(reinterpret_cast<const char *>(from.utf16()), from.size() * 2),
                          QByteArray(reinterpret_cast<const char *>(to.utf16()), to.size() * 2));
    QTest::newRow("Access file of another application")
        << foreignAccess << QStringLiteral("keine Pflanzen-Datenbank dieses Programms");
    // An empty file gets the longer sentence that names both causes.
    QTest::newRow("empty file") << QByteArray()
                                << QStringLiteral("ist beschädigt oder keine Pflanzen-Datenbank dieses Programms");
}

// A file that cannot be the catalogue stops the start with a German message and stays exactly as
// it was; nothing is created beside it.
void TestStartup::unusableDatabaseFileStops()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    AppFixture app(AppFixture::Options{false});
    app.installImportHelper();
    // The unusable bytes are written where the start looks for the database, before the folder
    // listing is taken.
    writeFile(app.databasePath(), bytes);
    const QStringList before = QDir(app.programDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QVERIFY(!app.start());
    QCOMPARE(app.prompter().messages().size(), 1);
    QCOMPARE(app.prompter().messages()[0].kind, MessageKind::Error);
    QVERIFY2(app.prompter().messages()[0].text.contains(says), qPrintable(app.prompter().messages()[0].text));
    QVERIFY(app.windows().empty());
    // The file must still hold exactly the bytes written, so no repair or conversion touched it.
    QCOMPARE(readFile(app.databasePath()), bytes);
    QCOMPARE(QDir(app.programDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

void TestStartup::currentDatabaseShowsNoMessage()
{
    AppFixture app;
    QVERIFY(app.start());
    QCOMPARE(app.prompter().messageTexts(), QStringList());
    QVERIFY(app.tables().db.isOpen());
    QCOMPARE(app.tables().db.path(), app.databasePath());
    QCOMPARE(app.tables().ADOQuery_Stammdaten.tag, 0);
    // Each of these tables must be open and active after a normal start.
    for (Table *t : {&app.tables().Tab_Stammdaten, &app.tables().Tab_Kate_test, &app.tables().Tab_Pflanzen_test,
                     &app.tables().Tab_Gattung, &app.tables().Tab_Aktion, &app.tables().Tab_Combobox,
                     &app.tables().Tab_Kontakte, &app.tables().Tab_Historie})
        QVERIFY2(t->active(), qPrintable(t->tableName()));
}

void TestStartup::categoryListsAndCounts()
{
    AppFixture app;
    // "Kakteen" is inserted twice; the combo boxes below still list it once, sorted, and without
    // the " Alle" row the table cursor stands on.
    for (const char *name : {"Stauden", "Kakteen", "Bäume", "Kakteen"})
        app.exec("INSERT INTO Kategorien (Namen) VALUES (?)", {QString::fromUtf8(name)});
    app.exec("INSERT INTO Gattung (Familie, Kategorie) VALUES ('Aloe', 'Kakteen')");
    app.exec("INSERT INTO Gattung (Familie, Kategorie) VALUES ('Agave', 'Kakteen')");
    // The numbers and names run opposite: Nr 3 gets "Pflanze 1", Nr 1 "Pflanze 3", Nr 2 "Pflanze
    // 2". The cursor sorted by name stands on "Pflanze 1", so the current number is 3, not 1.
    for (int nr : {3, 1, 2})
        app.exec("INSERT INTO Pflanzen (Nr, Namen, Kategorie, Familie) VALUES (?, ?, 'Kakteen', 'Aloe')",
                 {nr, QStringLiteral("Pflanze %1").arg(4 - nr)});
    QVERIFY(app.start());

    const QStringList expected{QStringLiteral("Bäume"), QStringLiteral("Kakteen"), QStringLiteral("Stauden")};
    QCOMPARE(comboItems(app.find<QComboBox>("ComboBox1")), expected);
    QCOMPARE(comboItems(app.find<QComboBox>("ComboBox2")), expected);
    // The first combo box selects the first sorted entry, "Bäume".
    QCOMPARE(app.find<QComboBox>("ComboBox1")->currentText(), QStringLiteral("Bäume"));
    QCOMPARE(app.find<QComboBox>("ComboBox2")->currentIndex(), 0);

    // After the first activation: plants, categories and genera counted.
    QCOMPARE(app.find<QLabel>("Label16")->text(), QStringLiteral("3 Einträge gefunden!"));
    QCOMPARE(app.find<QLabel>("Label6")->text(), QStringLiteral("5 Kategorien"));
    QCOMPARE(app.find<QLabel>("Label75")->text(), QStringLiteral("2 Gattungen"));

    // The cursors stand on the first category (" Alle"), genus and plant by name.
    DataTables &t = app.tables();
    QCOMPARE(t.Tab_Kate_test.text("Namen"), QStringLiteral(" Alle"));
    // The current and the saved category are both the ID of the row the cursor stands on.
    QCOMPARE(app.state().CurrentCategoryId, int(t.Tab_Kate_test.integer("ID")));
    QCOMPARE(app.state().SavedCategoryId, app.state().CurrentCategoryId);
    QCOMPARE(t.Tab_Gattung.text("Familie"), QStringLiteral(" Alle"));
    QCOMPARE(app.state().CurrentGenusId, int(t.Tab_Gattung.integer("ID")));
    QCOMPARE(t.Tab_Pflanzen_test.text("Namen"), QStringLiteral("Pflanze 1"));
    QCOMPARE(app.state().CurrentPlantId, int(t.Tab_Pflanzen_test.integer("ID")));
    QCOMPARE(app.state().CurrentPlantNr, 3);
    QCOMPARE(app.state().CurrentPlantNrText, QStringLiteral("3"));
    QCOMPARE(t.Tab_Kate_test.tag + t.Tab_Gattung.tag + t.Tab_Pflanzen_test.tag, 0);
}

void TestStartup::oldDatabaseWithoutColoursGetsDefaults()
{
    AppFixture app;
    for (const char *name : {"Stauden", "Kakteen"})
        app.exec("INSERT INTO Kategorien (Namen) VALUES (?)", {QString::fromUtf8(name)});
    // Dropping the three colour columns makes the database look like an older one; the start adds
    // each back with one information message, in this order.
    for (const char *column : {"Formfarbe", "Tabsheetfarbe", "Groupboxfarbe"})
        app.dropColumn("Stammdaten", column);
    QVERIFY(app.start());

    const QStringList expected{
        QStringLiteral("Neue Software - Version 3.0\n\nTabelle \"Stammdaten\" hat das Feld \"Formfarbe\" bekommen "),
        QStringLiteral("Neue Software - Version 3.0\n\nTabelle \"Stammdaten\" hat das Feld \"Tabsheetfarbe\" bekommen "),
        QStringLiteral("Neue Software - Version 3.0\n\nTabelle \"Stammdaten\" hat das Feld \"Groupboxfarbe\" bekommen "),
    };
    QCOMPARE(app.prompter().messageTexts(), expected);
    for (const ShownMessage &m : app.prompter().messages())
        QCOMPARE(m.kind, MessageKind::Information);
    QCOMPARE(app.tables().ADOQuery_Stammdaten.tag, 0);

    // The defaults are stored and applied.
    const auto rows = app.select("SELECT Formfarbe, Tabsheetfarbe, Groupboxfarbe FROM Stammdaten");
    QCOMPARE(rows.size(), size_t(1));
    // The colours are stored as decimal text: 10484695 is 0x9FFBD7, 6879679 is 0x68F9BF and
    // 11468799 is 0xAEFFFF, so the stored values and the state below are the same numbers.
    QCOMPARE(rows[0][0].toString(), QStringLiteral("10484695"));
    QCOMPARE(rows[0][1].toString(), QStringLiteral("6879679"));
    QCOMPARE(rows[0][2].toString(), QStringLiteral("11468799"));
    QCOMPARE(app.state().FormColor, 0x9FFBD7);
    QCOMPARE(app.state().TabSheetColor, 0x68F9BF);
    QCOMPARE(app.state().GroupBoxColor, 0xAEFFFF);
    QCOMPARE(backgroundOf(app.mainWindow()), 0x9FFBD7);
    QCOMPARE(backgroundOf(app.find("TabSheet1")), 0x68F9BF);
    QCOMPARE(backgroundOf(app.find("GroupBox4")), 0xAEFFFF);
    // The page control takes the group box colour, not the tab sheet colour.
    QCOMPARE(backgroundOf(app.find("PageControl1")), 0xAEFFFF);
    // Windows created after the main window take the new background.
    QCOMPARE(backgroundOf(app.find("TKategorie")), 0x9FFBD7);

    // The start-up ran twice; the lists hold each category once.
    const QStringList categories{QStringLiteral("Kakteen"), QStringLiteral("Stauden")};
    QCOMPARE(comboItems(app.find<QComboBox>("ComboBox1")), categories);
    QCOMPARE(comboItems(app.find<QComboBox>("ComboBox2")), categories);
}

void TestStartup::coloursAppliedAtStart()
{
    AppFixture app;
    // Colours are written as decimal text, the way the start reads them; 0x102030 becomes
    // "1056816".
    app.exec("UPDATE Stammdaten SET Formfarbe = ?, Tabsheetfarbe = ?, Groupboxfarbe = ?",
             {QString::number(0x102030), QString::number(0x405060), QString::number(0x708090)});
    QVERIFY(app.start());
    QCOMPARE(backgroundOf(app.mainWindow()), 0x102030);
    // The form colour goes to the main window and Shape4, the tab sheet colour to every page,
    // Shape2 and both radio groups, and the group box colour to the widgets in the next list.
    QCOMPARE(backgroundOf(app.find("Shape4")), 0x102030);
    for (const char *page : {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4", "TabSheet5", "TabSheet6", "TabSheet7",
                             "TabSheet8", "Shape2", "RadioGroup1", "RadioGroup2"})
        QVERIFY2(backgroundOf(app.find(page)) == 0x405060, page);
    for (const char *name : {"GroupBox1", "GroupBox2", "GroupBox3", "GroupBox4", "GroupBox5", "GroupBox6", "GroupBox7",
                             "GroupBox8", "GroupBox9", "Shape1", "Shape3", "Shape5", "Shape6", "Shape7", "Shape8",
                             "Shape15", "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5"}) {
        QWidget *w = app.find(name);
        QVERIFY2(w, name);
        QVERIFY2(backgroundOf(w) == 0x708090, name);
        // The colour is only drawn when the widget fills its own background; otherwise the
        // parent's colour shows through.
        QVERIFY2(w->autoFillBackground(), name);
    }
    // The group boxes of the activation, found by their captions.
    QStringList titles;
    for (int i = 1; i <= 7; ++i)
        titles << app.find<QGroupBox>(QStringLiteral("GroupBox%1").arg(i))->title();
    QCOMPARE(titles, (QStringList{"Kategorien", "Gattung", "Pflanzenliste", "Pflanze", "Suche nach:", "Alle Kontakte",
                                  "Kontaktdetails"}));
    // Every window, the main window included, takes the form colour.
    for (AppWindow *w : app.windows())
        QVERIFY2(backgroundOf(w) == 0x102030, qPrintable(w->objectName()));
}

void TestStartup::unreadableColourIsWhite()
{
    AppFixture app;
    // Text that is no number, an empty string and NULL each end up white, and none of them raises
    // a message.
    app.exec("UPDATE Stammdaten SET Formfarbe = 'grün', Tabsheetfarbe = '', Groupboxfarbe = NULL");
    QVERIFY(app.start());
    QCOMPARE(app.state().FormColor, 0xFFFFFF);
    QCOMPARE(app.state().TabSheetColor, 0xFFFFFF);
    QCOMPARE(app.state().GroupBoxColor, 0xFFFFFF);
    QCOMPARE(backgroundOf(app.mainWindow()), 0xFFFFFF);
    QCOMPARE(app.prompter().messageTexts(), QStringList());
}

void TestStartup::photoDirDefault()
{
    AppFixture app;
    // An empty photo path falls back to the program folder's "Fotos/" subfolder, which is shown in
    // Edit36 and written back to the database.
    app.exec("UPDATE Stammdaten SET Speicherpfad = ''");
    QVERIFY(app.start());
    QCOMPARE(app.state().ProgramDir, app.programDir());
    QCOMPARE(app.state().PhotoDir, app.programDir() + QStringLiteral("Fotos/"));
    QCOMPARE(app.find<QLineEdit>("Edit36")->text(), app.state().PhotoDir);
    QCOMPARE(app.select("SELECT Speicherpfad FROM Stammdaten")[0][0].toString(), app.state().PhotoDir);

    AppFixture kept;
    // A path that is set is taken as it is, not joined to the program folder.
    kept.exec("UPDATE Stammdaten SET Speicherpfad = '/srv/bilder/'");
    QVERIFY(kept.start());
    QCOMPARE(kept.state().PhotoDir, QStringLiteral("/srv/bilder/"));
}

void TestStartup::showSetsCalendarYearAndDiaryCaption()
{
    AppFixture app;
    app.exec("INSERT INTO Pflanzen (Nr, Namen) VALUES (7, 'Aloe vera')");
    // Three diary rows belong to the plant "7" and one to "8"; the diary tab counts only the
    // three, so it shows ( 3 ), not ( 4 ).
    for (int i = 0; i < 3; ++i)
        app.exec("INSERT INTO Historie (PflanzenID, Datum, Aktion) VALUES ('7', '01.05.2020', 'Beobachtung')");
    app.exec("INSERT INTO Historie (PflanzenID, Datum, Aktion) VALUES ('8', '01.05.2020', 'Beobachtung')");
    // The prompter's date sets the calendar's year, so the spin box shows 2031 whatever the real
    // date is.
    app.prompter().setToday(QDate(2031, 3, 4));
    QVERIFY(app.start());
    QVERIFY(app.mainWindow()->wheelHookInstalled());
    QCOMPARE(app.find<QWidget>("TKalender")->findChild<QSpinBox *>("SpinEdit1")->value(), 2031);
    QCOMPARE(app.mainWindow()->pageControl()->tabText(2), QStringLiteral("Tagbuch ( 3 )   "));
    // Counting the diary must not leave the diary table filtered.
    QVERIFY(!app.tables().Tab_Historie.filtered());
}

void TestStartup::closingEndsTheProgram()
{
    AppFixture app;
    QVERIFY(app.start());
    QVERIFY(!app.ended());
    // Closing the main window must be accepted and must end the program without a message.
    QVERIFY(app.mainWindow()->close());
    QVERIFY(app.ended());
    QCOMPARE(app.prompter().messageTexts(), QStringList());
}

namespace {
// An event handler whose database operation fails.
class FailingHandler : public QObject {
public:
    // Throws a DatabaseError for the first user event type and a standard library error for the
    // next; every other event goes to QObject as usual.
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw DatabaseError(QStringLiteral("Die Tabelle »Pflanzen« ist nicht geöffnet."));
        if (e->type() == QEvent::Type(QEvent::User + 1))
            throw std::out_of_range("vector::at");
        return QObject::event(e);
    }
};
} // namespace

void TestStartup::databaseErrorInAHandlerIsReported()
{
    AppFixture app;
    QVERIFY(app.start());
    FailingHandler handler;
    QEvent event(QEvent::User);
    // The exception leaves the handler through the application's event delivery, where it must
    // become an error message while the main window stays open.
    QCoreApplication::sendEvent(&handler, &event);
    QCOMPARE(app.prompter().messageTexts(MessageKind::Error),
             QStringList{QStringLiteral("Die Tabelle »Pflanzen« ist nicht geöffnet.")});
    QVERIFY(app.mainWindow()->isVisible());

    // Any other failure of a handler ends that operation with a message, not the program.
    app.prompter().clearRecords();
    QEvent other(QEvent::Type(QEvent::User + 1));
    // Registered before the send, since it only covers warnings emitted after it; the test fails
    // if no warning with the error's text arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unerwarteter Fehler: .*vector::at"));
    QCoreApplication::sendEvent(&handler, &other);
    QCOMPARE(app.prompter().messageTexts(MessageKind::Error),
             QStringList{QStringLiteral("Die Aktion wurde wegen eines unerwarteten Fehlers abgebrochen.")});
    QVERIFY(app.mainWindow()->isVisible());
}

// A database whose action table is broken: the user reads a German sentence; what SQLite said and
// the statement go to the log, not into the box.
void TestStartup::damagedDatabaseIsToldInGermanOnly()
{
    AppFixture app;
    // The Aktionen table's first page and the page size give the byte offset to overwrite: with
    // root 5 and 4096-byte pages it is 4 × 4096 = 16384.
    const int root = app.select("SELECT rootpage FROM sqlite_master WHERE name = 'Aktionen'")[0][0].toInt();
    const int pageSize = app.select("PRAGMA page_size")[0][0].toInt();
    // Root page 1 holds the database header and schema, so requiring root > 1 damages only the
    // table, and the file still opens.
    QVERIFY(root > 1 && pageSize > 0);
    {
        QFile file(app.databasePath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(qint64(root - 1) * pageSize));
        file.write(QByteArray(pageSize, '\xA5'));
    }
    // The logged warning holds the SQLite text and the statement, which may span lines, so the
    // pattern lets "." match line breaks.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Datenbankfehler: .*SQLite: .*Aktionen", QRegularExpression::DotMatchesEverythingOption));
    QVERIFY(!app.start());
    const QStringList errors = app.prompter().messageTexts(MessageKind::Error);
    // The user sees only the German sentence; the SQLite detail is in the log warning expected
    // above.
    QCOMPARE(errors, QStringList{QStringLiteral("Die Datenbank ist beschädigt; bitte spielen Sie Ihre letzte "
                                                "Datensicherung zurück.")});
}

VINDEL_TEST_MAIN(TestStartup)
#include "test_startup.moc"
