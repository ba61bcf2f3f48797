#pragma once

#include "app/AppWindow.h"
#include "app/ReportOperations.h"

class QPushButton;

namespace vindel {

class RadioGroup;

// "Sortieren": the long or the short list, for the window it was opened from: the plants the
// catalogue shows, or the user list the list window shows.
class TSortieren : public AppWindow {
    Q_OBJECT
public:
    explicit TSortieren(AppContext &context);

    // What "Sortiert nach :" prints the main list by: its items and their plant columns.
    static QString printOrderColumn(int item);

    // Shows the window over the opener, to print the plants of the source.
    void openFor(PrintSource source, QWidget *opener);
    PrintSource source() const { return m_source; }

    void BitBtn1Click(); // " Start"
    void BitBtn2Click(); // "Abbruch"

    RadioGroup *RadioGroup1; // long or short
    RadioGroup *RadioGroup2; // "Sortiert nach :"
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void printCatalogueList(bool longForm);
    void printUserList(bool longForm);

    PrintSource m_source = PrintSource::Catalogue;
};

} // namespace vindel
