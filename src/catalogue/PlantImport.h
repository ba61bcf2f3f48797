#pragma once

#include "exchange/Csv.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace vindel {

class Database;

// Plants from a CSV file a spreadsheet program wrote: the file read, its columns mapped onto
// plant fields, every row checked before anything is written, then all accepted rows in one
// transaction.
namespace PlantImport {

// A plant field a file column can go to: the table's column and its caption in the program.
struct Field {
    QString column;
    QString caption;
};
// Every field of a plant but its ID, in the order of the table.
const std::vector<Field> &fields();
// The field a header names by itself (the column's name, as our own export writes it, or its
// caption; case and blanks do not count), else an empty text.
QString fieldForHeader(const QString &header);

struct File {
    csv::Dialect dialect;
    QStringList header;              // the first row (column names), or "Spalte 1" ... without one
    std::vector<QStringList> rows;   // the rows after it
    int firstLine = 2;               // the file's line number of rows[0]
};
// Reads the bytes with the dialect (detected when not given).
File read(const QByteArray &bytes, const csv::Dialect &dialect, bool hasHeader);

enum class NumberRule { Skip, NextFree };

struct Skipped {
    int line;
    QString why;
};
struct Plan {
    std::vector<std::vector<std::pair<QString, QVariant>>> plants; // accepted rows: column, value
    std::vector<int> lines;                                          // their lines in the file
    std::vector<Skipped> skipped;
    QStringList newCategories;
    QStringList newGenera; // with their categories in newGenusCategories
    QStringList newGenusCategories;
    // Photos to copy into the photo folder: the stored name and the file beside the CSV file.
    std::vector<std::pair<QString, QString>> photos;
};
// mapping: for each file column the field column it goes to, or an empty text ("nicht
// übernehmen"). folder: where the file lies (the photos it names are relative to it).
Plan check(Database &db, const File &file, const QStringList &mapping, NumberRule numbers, const QString &folder = {});

// Creates the new categories and genera and writes the plants, all in one transaction: all or
// nothing. Throws DatabaseError.
void write(Database &db, const Plan &plan);

// "N Pflanzen übernommen, M übersprungen", then each skipped row and why.
QString report(const Plan &plan, int written);

} // namespace PlantImport

} // namespace vindel
