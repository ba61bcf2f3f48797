/*
 * Holds a report window's report and shows it in the preview, which builds the pages on demand by
 * laying the report out with the prompter's date for today.
 */
#include "reports/PrintedReport.h"

#include "engine/PreviewJob.h"

#include "reports/PrintedPhotos.h"
#include "engine/ReportLayout.h"

namespace vindel {

PrintedReport::PrintedReport(AppContext &context, const QString &className, const QString &previewTitle)
    : ReportWindow(context, className)
{
    m_report.name = className;
    m_report.title = previewTitle;
}

report::Document PrintedReport::build() { return report::layOut(m_report, ctx.prompter.today()); }

void PrintedReport::preview()
{
    // The destructor runs afterPreview on every exit from preview, also when showReportPreview
    // throws. A DatabaseError from the handler is reported instead of leaving the destructor.
    struct AfterPreview {
        report::Report &report;
        ~AfterPreview()
        {
            try {
                if (report.afterPreview)
                    report.afterPreview();
            } catch (const DatabaseError &e) {
                AppContext::reportError(e);
            }
        }
    } afterPreview{m_report};
    report::PreviewJob job;
    job.title = m_report.title;
    // Building is passed as a callback, so the preview lays out the pages when it needs them.
    job.build = [this] { return build(); };
    job.afterPrint = m_report.afterPrint;
    job.pictures = std::make_shared<PhotoPictureLoader>();
    ctx.prompter.showReportPreview(job);
}

} // namespace vindel
