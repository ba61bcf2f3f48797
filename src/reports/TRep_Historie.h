#pragma once

#include "app/ReportOperations.h"
#include "reports/PrintedReport.h"
#include "reports/ReportSources.h"


namespace vindel {

// The diary of the current plant as the diary page shows it: the plant's heading, then each entry
// with its date, text and photo.
class TRep_Historie : public PrintedReport {
    Q_OBJECT
public:
    explicit TRep_Historie(AppContext &context);

    // The entries to print: those the diary page shows, in its order.
    void setEntries(const DiarySelection &selection) { m_selection = selection; }

    void QuickRep1BeforePrint();
    void QRSubDetail1BeforePrint(report::Band &band);

private:
    OneRecord m_plant;
    OneRecord m_settings;
    QueryRecords m_diary;
    DiarySelection m_selection;
};

} // namespace vindel
