#pragma once

#include <QString>

class QWidget;

namespace vindel {

// Where a printed list takes its plants from.
enum class PrintSource {
    Catalogue, // the plants the catalogue shows
    UserList,  // the plants of the list the list window shows
};

// The diary entries a diary report prints: those of one plant, all or only actions or only
// observations, newest or oldest first.
struct DiarySelection {
    enum class Entries { All, ActionsOnly, ObservationsOnly };
    QString plantNumber;
    Entries entries = Entries::All;
    bool oldestFirst = false;
};

// The printed reports and their choice windows, as pages and windows open them; the reports
// module implements it.
class ReportOperations {
public:
    virtual ~ReportOperations() = default;

    // The data sheet of the current plant (details page, "Druckansicht").
    virtual void previewPlantSheet() = 0;
    // The diary of the current plant as the diary page shows it ("Tagebuch drucken").
    virtual void previewDiary(const DiarySelection &entries) = 0;
    // "Druckansicht" of the main view: which data sheets to print, over the opener.
    virtual void chooseDataSheets(QWidget *opener) = 0;
    // "Liste drucken": the long or the short list in a chosen order, over the opener.
    virtual void choosePrintOrder(PrintSource source, QWidget *opener) = 0;
};

} // namespace vindel
