// Speed of the label preview for a list of 1,000 plants, driving the real designer offscreen:
// from "Drucken" to the first page painted, once with plain strips and once with QR codes.
//   build/tools/bench/bench_labels [plants=1000]
#include "BenchPrompter.h"
#include "BenchSupport.h"
#include "data/Database.h"
#include "data/NewDatabase.h"
#include "frame/Program.h"
#include "frame/TPflanzendatenbank.h"
#include "labels/TEtikettgestaltung.h"
#include "engine/ReportPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace vindel;
using namespace vindel::bench;

namespace {

// Builds a fresh Pflanzen.mdb with one list, 'Beet', that holds every plant; all plants share
// family, species, variant and field number, so only the number and the name differ from row to
// row.
void makeList(const QString &programDir, int plants)
{
    createDatabase(programDir + QStringLiteral("Pflanzen.mdb"));
    Database db;
    db.open(programDir + QStringLiteral("Pflanzen.mdb"));
    // Every insert runs inside this one Transaction, which is committed only after the loop.
    Transaction tx(db);
    db.exec(QStringLiteral("INSERT INTO Liste (Nr, Liste) VALUES ('1', 'Beet')"));
    for (int i = 1; i <= plants; ++i) {
        // The number is padded to five digits, so 7 becomes "Pflanze 00007" and the names sort as
        // text in numeric order.
        const QString name = QStringLiteral("Pflanze %1").arg(i, 5, 10, QLatin1Char('0'));
        db.exec(QStringLiteral("INSERT INTO Pflanzen (ID, Nr, Namen, Familie, Art, Variante, Feldnummer) "
                               "VALUES (?, ?, ?, 'Iris', 'germanica', 'Blau', 'B 7')"),
                {i, i, name});
        // Puts plant i on list '1' by its ID and name, so the list holds exactly the plants made
        // above.
        db.exec(QStringLiteral("INSERT INTO Listeninhalt (ListenNr, Liste, PflanzenID, Pflanze) VALUES ('1', 'Beet', ?, ?)"),
                {i, name});
    }
    tx.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    // Set before QApplication is built, and only when the caller has not already chosen a
    // platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A non-numeric argument makes atoi return 0, which is raised to 1.
    const int plants = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    QTemporaryDir dir;
    const QString programDir = dir.path() + QStringLiteral("/");
    makeList(programDir, plants);

    QuietPrompter prompter;
    report::PreviewJob lastJob;
    // The prompter stores the job instead of showing a preview; each BitBtn1Click overwrites
    // lastJob.
    prompter.onPreview = [&](const report::PreviewJob &job) { lastJob = job; };
    Program program(prompter, programDir);
    if (!program.start() || !QTest::qWaitForWindowActive(program.mainWindow()))
        return 1;
    program.context().tables.Tab_Listeninhalt.open();
    auto *designer = program.context().window<TEtikettgestaltung>();
    // 10 matches the "10 mm strips" in the printed result.
    designer->SpinEdit1->setValue(10);

    // The first pass uses plain strips and the second uses QR codes; CheckBox1 switches between
    // them.
    for (bool qr : {false, true}) {
        designer->CheckBox1->setChecked(qr);
        Figures total;
        int pages = 0;
        // Seven timed runs; the median, min and max are printed, and the page count comes from the
        // last run.
        for (int i = 0; i < 7; ++i) {
            QElapsedTimer t;
            t.start();
            // The timing covers the click, the layout, and the preview window up to its first
            // repaint.
            designer->BitBtn1Click();
            report::Document doc = lastJob.build();
            pages = doc.pageCount();
            // The document is moved into the preview, so every run builds a new one.
            report::ReportPreview preview(lastJob, std::move(doc));
            preview.resize(900, 1000);
            preview.show();
            QTest::qWaitForWindowExposed(&preview);
            preview.pages()->viewport()->repaint();
            total.add(msSince(t));
        }
        std::printf("label preview of %d plants, 10 mm strips%s (%d pages), from \"Drucken\" to the first page: "
                    "median %.0f ms (min %.0f, max %.0f; goal < 1000)\n",
                    plants, qr ? " with QR codes" : "", pages, total.median(), total.min(), total.max());
    }
    return 0;
}
