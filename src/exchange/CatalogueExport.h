#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace vindel {

class Database;
class Progress;

// An export that could not be written; the message is a German sentence for the user.
class ExportError : public std::runtime_error {
public:
    explicit ExportError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// Every record a user owns, out in open files: one CSV file per table (named after it, every
// column, the column names as the header row) in the dialect German spreadsheet programs open
// with a double click, the photos the records name in "Fotos/" beside them (with a column
// "<photo column>_Datei" holding each photo's path relative to the file), and on request the
// diary as an iCalendar file.
class CatalogueExport {
public:
    // The tables a user owns, in the order they are written (those the catalogue holds).
    static const QStringList &tableNames();

    CatalogueExport(Database &db, QString photoFolder);

    void setCalendar(bool on) { m_calendar = on; }

    struct Result {
        QString folder;          // the new folder
        int rows = 0;            // records written
        int photos = 0;          // photos copied
        QStringList missingPhotos; // named by a record, but not there (or not a plain file)
    };
    // Writes into a new folder "Pflanzen-Export <day>" in the target (a number added when that
    // exists). Everything is written under a temporary name first; a failure removes it and
    // throws ExportError, so that no half-written file is left under the final name.
    Result writeInto(const QString &target, const QDate &day, Progress &progress);

private:
    Database &m_db;
    QString m_photoFolder;
    bool m_calendar = false;
};

} // namespace vindel
