#pragma once

// A catalogue with a photo folder and backup settings, and what the backup and restore tests read
// back: the day's folder, the stored date, rows of a database file, folder entries by their bytes.

#include "settings/StammdatenPage.h"
#include "support/AppFixture.h"
#include "support/TestFiles.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace backuptest {

using namespace vindel;
using namespace vindel::test;

inline const QDate kToday(2026, 12, 8);

struct Setup {
    QTemporaryDir target;
    QString photoDir;
};

// A catalogue of two plants, a photo folder of 12 BMP and 8 JPEG files, the backup settings.
inline void prepare(AppFixture &app, Setup &s, const QString &photos = "j")
{
    s.photoDir = app.programDir() + "Fotos/";
    QDir().mkpath(s.photoDir);
    for (int i = 0; i < 12; ++i)
        writeFile(s.photoDir + QStringLiteral("bild%1.bmp").arg(i), QByteArray(100 + i, 'b'));
    for (int i = 0; i < 8; ++i)
        writeFile(s.photoDir + QStringLiteral("foto%1.JPG").arg(i), QByteArray(200 + i, 'j'));
    app.exec("INSERT INTO Pflanzen (ID, Nr, Namen) VALUES (1, 1, 'Rosa canina'), (2, 2, 'Tulipa')");
    app.exec("UPDATE Stammdaten SET Speicherpfad = ?, Sicherungspfad = ?, Fotossichern = ?, Datensicherung = 'j', "
             "DatensicherungTage = 21",
             {s.photoDir, s.target.path() + "/", photos});
    app.prompter().setToday(kToday);
}

inline StammdatenPage *settingsPage(AppFixture &app)
{
    app.mainWindow()->activatePage("TabSheet5");
    return app.find<StammdatenPage>("TabSheet5");
}

inline QString dayFolder(const Setup &s) { return s.target.path() + "/Datensicherung Tessaro 08.12.2026/"; }

inline QString storedBackupDate(AppFixture &app)
{
    return app.select("SELECT Letztesicherung FROM Stammdaten")[0][0].toString();
}

// The rows of a table in a database file, read with SQLite itself.
inline int rowsIn(const QString &file, const QString &table)
{
    sqlite3 *db = nullptr;
    int n = -1;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, ("SELECT COUNT(*) FROM " + table).toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return n;
}


// The entries of a folder as the file system holds their names, sorted; hidden ones included.
inline QList<QByteArray> rawNamesIn(const QString &folder)
{
    QList<QByteArray> names;
    if (DIR *dir = ::opendir(QFile::encodeName(folder).constData())) {
        while (const dirent *e = ::readdir(dir)) {
            const QByteArray name(e->d_name);
            if (name != "." && name != "..")
                names << name;
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Writes a file whose name is given as bytes (any bytes, as an old Windows copy left them).
inline void writeRawFile(const QString &folder, const QByteArray &name, const QByteArray &bytes)
{
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
        qFatal("cannot write %s", path.constData());
    ::close(fd);
}

inline QByteArray readRawFile(const QString &folder, const QByteArray &name)
{
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    QByteArray bytes;
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0)
        return bytes;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, n);
    ::close(fd);
    return bytes;
}

} // namespace backuptest
