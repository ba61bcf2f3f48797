#pragma once

#include "app/ReportOperations.h"

namespace vindel {

class AppContext;

// The reports and the choice windows of printing, as other modules open them.
class ReportOpeners : public ReportOperations {
public:
    explicit ReportOpeners(AppContext &context) : ctx(context) {}
    void previewPlantSheet() override;
    void previewDiary(const DiarySelection &entries) override;
    void chooseDataSheets(QWidget *opener) override;
    void choosePrintOrder(PrintSource source, QWidget *opener) override;

private:
    AppContext &ctx;
};

} // namespace vindel
