/*
 * Gives each test a program folder of its own in a temporary directory, optionally holding a fresh
 * Pflanzen.mdb, and starts the real Program there with the fixture's prompter. exec and select
 * reach that database file directly, each opening and closing a Database of its own, so a test can
 * prepare or check data around the running program. windows() returns an empty list until start
 * has created the program. The destructor tears the program down before the folder goes away.
 */
#include "support/AppFixture.h"

#include "app/UserSettings.h"
#include "data/Database.h"
#include "data/NewDatabase.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <stdexcept>

namespace vindel::test {

AppFixture::AppFixture() : AppFixture(Options{}) {}

// Throws when the temporary folder could not be made, so no test runs without a folder. The
// database is created only when options ask for it.
AppFixture::AppFixture(Options options) : m_options(options)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    if (options.createDatabase)
        createDatabase(databasePath());
}

AppFixture::~AppFixture()
{
    // Destroys the program first and then handles events still pending. This happens in the body,
    // so both run before members such as the temporary folder are destroyed.
    m_program.reset();
    QCoreApplication::processEvents();
}

QString AppFixture::programDir() const { return m_dir.path() + QStringLiteral("/"); }

QString AppFixture::databasePath() const { return programDir() + QStringLiteral("Pflanzen.mdb"); }

// Each call opens its own connection and closes it again, so nothing stays open between calls or
// while the program uses the file.
void AppFixture::exec(const QString &sql, const QVariantList &params)
{
    Database db;
    db.open(databasePath());
    db.exec(sql, params);
    db.close();
}

std::vector<std::vector<QVariant>> AppFixture::select(const QString &sql, const QVariantList &params)
{
    Database db;
    db.open(databasePath());
    auto rows = db.select(sql, params);
    db.close();
    return rows;
}

void AppFixture::dropColumn(const QString &table, const QString &column)
{
    // Both names are quoted, so a table or column with spaces or reserved words still forms valid
    // SQL.
    exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(Schema::quoteIdentifier(table), Schema::quoteIdentifier(column)));
}

void AppFixture::installImportHelper()
{
    const QString target = programDir() + QStringLiteral("vindel-mdb-import");
    // An existing helper is kept, so a second call does nothing. A failed copy throws instead of
    // returning.
    if (!QFile::exists(target) && !QFile::copy(QStringLiteral(VINDEL_IMPORT_HELPER), target))
        throw std::runtime_error("cannot copy the import helper");
}

bool AppFixture::start()
{
    // Every test starts with the window where the program puts it the first time.
    userSettings()->remove(QStringLiteral("Fenster"));
    m_program = std::make_unique<Program>(m_prompter, programDir());
    // The installed option decides whether the program offers to create a new database.
    m_program->context().offerNewDatabase = m_options.installed;
    m_program->onEnded = [this] { m_ended = true; };
    // m_started is set only after a successful start. A failed start returns false without waiting
    // for any window.
    if (!m_program->start())
        return false;
    m_started = true;
    return QTest::qWaitForWindowActive(mainWindow());
}

std::vector<AppWindow *> AppFixture::windows() const
{
    return m_program ? m_program->windows() : std::vector<AppWindow *>{};
}

bool AppFixture::activate(QWidget *window)
{
    // A hidden window is shown first, since only a visible window can become active.
    if (!window->isVisible())
        window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

bool AppFixture::returnToMainWindow() { return activate(mainWindow()); }

} // namespace vindel::test
