// A control's name belongs to that one control: in every window, no two controls share a name,
// so that finding a control by its name finds the one meant.
#include "support/AppFixture.h"
#include "support/TestMain.h"

#include <QAction>
#include <QMap>

using namespace vindel;
using namespace vindel::test;

class TestControlNames : public QObject {
    Q_OBJECT
private slots:
    void namesAreUniqueInEveryWindow();
};

void TestControlNames::namesAreUniqueInEveryWindow()
{
    AppFixture app;
    QVERIFY(app.start());
    QStringList shared;
    for (AppWindow *w : app.windows()) {
        QMap<QString, int> uses;
        // Widgets and menu entries; Qt's own inner parts carry names of their own ("qt_...").
        for (QObject *o : w->findChildren<QObject *>()) {
            if (!o->isWidgetType() && !qobject_cast<QAction *>(o))
                continue;
            const QString name = o->objectName();
            if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
                ++uses[name];
        }
        for (auto it = uses.cbegin(); it != uses.cend(); ++it)
            if (it.value() > 1)
                shared << w->objectName() + QLatin1Char('/') + it.key() + QStringLiteral(" ×%1").arg(it.value());
    }
    QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QStringLiteral(", "))));
}

VINDEL_TEST_MAIN(TestControlNames)
#include "test_control_names.moc"
