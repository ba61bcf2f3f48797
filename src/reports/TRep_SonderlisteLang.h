#pragma once

#include "reports/PrintedReport.h"
#include "reports/ReportSources.h"

namespace vindel {

// The long form of a user list: each entry's plant as the long list prints it.
class TRep_SonderlisteLang : public PrintedReport {
    Q_OBJECT
public:
    explicit TRep_SonderlisteLang(AppContext &context);

    void QRBand2BeforePrint(report::Band &band);

private:
    TableRecords m_entries;
    PlantByNumber m_plant; // the plant the current entry names
    OneRecord m_settings;
};

} // namespace vindel
