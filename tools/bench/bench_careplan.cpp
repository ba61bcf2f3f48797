// Speed of the care due:
//   build/tools/bench/bench_careplan [folder=/tmp/vindel-careplan] [runs=5]
// On a catalogue of 100,000 plants with 500,000 diary entries of seven actions and seven plans
// (all plants, a category, a genus, a list of 1,000 plants, seasons, days to years):
// 1. what is due, computed (care::dueCare), against the plain SQLite query of the last entry of
//    each action per plant on the same connection, runs in turn;
// 2. "Fällige Pflege" through the window: from the click until the table is filled and painted.
// The catalogue is made (once) with bench_startup in the folder and given actions and plans.
#include "BenchPrompter.h"
#include "BenchSupport.h"
#include "data/CarePlans.h"
#include "data/Database.h"
#include "diary/DueCareWindow.h"
#include "frame/Program.h"
#include "frame/TPflanzendatenbank.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <sqlite3.h>

using namespace vindel;
using namespace vindel::bench;

namespace {

QString sibling(const char *name) { return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name); }

bool makeOnce(const QString &folder)
{
    const QString path = folder + QStringLiteral("Pflanzen.mdb");
    if (QFileInfo::exists(path))
        return true;
    std::printf("making %s (100,000 plants, 500,000 diary entries, 7 plans) ...\n", qPrintable(folder));
    std::fflush(stdout);
    if (QProcess::execute(sibling("bench_startup"), {QStringLiteral("make"), folder, QStringLiteral("100000"), QStringLiteral("5")}) != 0)
        return false;
    Database db;
    db.open(path);
    Transaction tx(db);
    // Seven actions on days spread over a year.
    db.exec(QStringLiteral("UPDATE Historie SET Aktionkenner = CAST(ID % 7 + 1 AS TEXT), "
                           "SortDatum = date('2024-01-01', '+' || (ID % 365) || ' days') || ' 00:00:00'"));
    const char *names[] = {"Gießen", "Düngen", "Schneiden", "Umtopfen", "Spritzen", "Mulchen", "Teilen"};
    for (int a = 0; a < 7; ++a)
        db.exec(QStringLiteral("INSERT INTO Aktionen (Kenner, Bezeichnung, Bemerkung, Farbe) VALUES (?, ?, '', ?)"),
                {QString::number(a + 1), QString::fromUtf8(names[a]), QString::number(0x202020 * (a + 1))});
    db.exec(QStringLiteral("INSERT INTO Liste (Nr, Liste) VALUES ('1', 'Gewächshaus')"));
    db.exec(QStringLiteral("INSERT INTO Listeninhalt (ListenNr, Liste, PflanzenID, Pflanze) "
                           "SELECT '1', 'Gewächshaus', Nr, Namen FROM Pflanzen WHERE Nr % 100 = 0"));
    db.exec(QStringLiteral(
        "INSERT INTO Pflegeplan (Kenner, Abstand, Einheit, VonMonat, BisMonat, Bereich, Auswahl) VALUES "
        "('1', 1, 'Wochen', 0, 0, 'Alle', ''), ('2', 2, 'Wochen', 4, 9, 'Kategorie', 'Stauden'), "
        "('3', 1, 'Jahre', 3, 3, 'Gattung', 'Gattung 5'), ('4', 2, 'Jahre', 3, 4, 'Liste', '1'), "
        "('5', 10, 'Tage', 5, 8, 'Alle', ''), ('6', 1, 'Monate', 0, 0, 'Kategorie', 'Farne'), "
        "('7', 3, 'Jahre', 0, 0, 'Alle', '')"));
    tx.commit();
    return true;
}

// The plain query: the last entry of each planned action per plant, every row read.
double plainQueryMs(Database &db, int *rows)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db.handle(),
                       "SELECT Aktionkenner, PflanzenID, MAX(SortDatum) FROM Historie "
                       "WHERE Aktionkenner IN ('1','2','3','4','5','6','7') GROUP BY Aktionkenner, PflanzenID",
                       -1, &s, nullptr);
    *rows = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        sqlite3_column_text(s, 0);
        sqlite3_column_int(s, 1);
        sqlite3_column_text(s, 2);
        ++*rows;
    }
    sqlite3_finalize(s);
    return msSince(t);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/vindel-careplan")).absolutePath()
                           + QLatin1Char('/');
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    if (!makeOnce(folder)) {
        std::fprintf(stderr, "the catalogue could not be made\n");
        return 1;
    }
    const QDate today(2025, 6, 15);

    QuietPrompter prompter;
    prompter.fixedToday = today;
    Program program(prompter, folder);
    if (!program.start() || !QTest::qWaitForWindowActive(program.mainWindow())) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    AppContext &ctx = program.context();
    Database &db = ctx.tables.db;

    Figures plain, due, window;
    int plainRows = 0;
    size_t dueRows = 0;
    int shownRows = 0;
    auto *w = ctx.window<DueCareWindow>();
    for (int i = 0; i < runs; ++i) {
        plain.add(plainQueryMs(db, &plainRows));
        QElapsedTimer t;
        t.start();
        dueRows = care::dueCare(db, today).size();
        due.add(msSince(t));

        t.restart();
        ctx.diary->showDueCare(program.mainWindow());
        QCoreApplication::processEvents(); // laid out and painted
        window.add(msSince(t));
        shownRows = w->DueTable->model()->rowCount();
        w->CloseButton->click();
        QCoreApplication::processEvents();
    }
    std::printf("\n%d runs of each, in turn; medians (max).\n", runs);
    std::printf("last entry per action and plant, plain SQLite: %.1f ms (%.1f), %d rows\n", plain.median(), plain.max(), plainRows);
    std::printf("care due, computed: %.1f ms (%.1f), %zu rows: %.2fx the plain query\n", due.median(), due.max(), dueRows,
                due.median() / plain.median());
    std::printf("\"Fällige Pflege\" shown: %.1f ms (%.1f), %d rows (goal <= 200 ms): %.2fx the plain query\n", window.median(),
                window.max(), shownRows, window.median() / plain.median());
    return 0;
}
