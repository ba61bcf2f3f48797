/*
 * Stands in for every dialog of the program in tests: answers come from queues filled beforehand,
 * and each message and dialog call is recorded for the test to inspect. Yes/No questions share one
 * queue of bools, save questions have their own, and openFile and saveFile both take from the file
 * queue, so paths must be queued in the order the program asks. A question that finds its queue
 * empty is listed in m_unanswered and refused with false, Cancel or nullopt. Print setups and
 * report previews write real PDFs into one temporary folder made on first need.
 */
#include "support/ScriptedPrompter.h"

#include <QPrinter>
#include <QTemporaryDir>

namespace vindel::test {

// Gives the label used in unanswered() entries. A value outside the listed kinds falls through to
// an empty string.
QString kindName(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QStringLiteral("information");
    case MessageKind::Error:
        return QStringLiteral("error");
    case MessageKind::Warning:
        return QStringLiteral("warning");
    case MessageKind::Confirmation:
        return QStringLiteral("confirmation");
    case MessageKind::WarningQuestion:
        return QStringLiteral("warning question");
    case MessageKind::SaveQuestion:
        return QStringLiteral("save question");
    }
    return {};
}

ScriptedPrompter::ScriptedPrompter()
{
}

// Zero or a negative count queues nothing.
void ScriptedPrompter::answerYes(int times)
{
    for (int i = 0; i < times; ++i)
        m_answers.enqueue(true);
}

// Uses the same queue as answerYes, so mixed Yes and No answers are used exactly in the order of
// the calls.
void ScriptedPrompter::answerNo(int times)
{
    for (int i = 0; i < times; ++i)
        m_answers.enqueue(false);
}

void ScriptedPrompter::answerSave(SaveAnswer answer) { m_saveAnswers.enqueue(answer); }

void ScriptedPrompter::queueText(const std::optional<QString> &text) { m_texts.enqueue(text); }
void ScriptedPrompter::queueFile(const std::optional<QString> &path) { m_files.enqueue(path); }
void ScriptedPrompter::queueFolder(const std::optional<QString> &path) { m_folders.enqueue(path); }
void ScriptedPrompter::queueColour(const std::optional<QColor> &colour) { m_colours.enqueue(colour); }
void ScriptedPrompter::queueFont(const std::optional<QFont> &font) { m_fonts.enqueue(font); }
void ScriptedPrompter::queuePrintSetup(bool accepted) { m_printSetups.enqueue(accepted); }

// Fixing the time at noon gives tests a whole day. For example, setToday(1 May) makes now() return
// 1 May 12:00.
void ScriptedPrompter::setToday(const QDate &date) { m_now = QDateTime(date, QTime(12, 0)); }
void ScriptedPrompter::setNow(const QDateTime &now) { m_now = now; }

QStringList ScriptedPrompter::messageTexts() const
{
    QStringList texts;
    for (const ShownMessage &m : m_messages)
        texts << m.text;
    return texts;
}

QStringList ScriptedPrompter::messageTexts(MessageKind kind) const
{
    QStringList texts;
    for (const ShownMessage &m : m_messages)
        if (m.kind == kind)
            texts << m.text;
    return texts;
}

int ScriptedPrompter::pendingAnswers() const
{
    // The sum of all eight queues. A test can expect 0 to check that every scripted answer was
    // used.
    return int(m_answers.size() + m_saveAnswers.size() + m_texts.size() + m_files.size() + m_folders.size() + m_colours.size()
               + m_fonts.size() + m_printSetups.size());
}

// Empties the records only. Queued answers, printed and preview files, and the time set with
// setNow stay.
void ScriptedPrompter::clearRecords()
{
    m_messages.clear();
    m_dialogs.clear();
    m_unanswered.clear();
}

// Records the question before looking for an answer, so messages() lists it either way. An empty
// queue gives false and an entry such as "confirmation: text".
bool ScriptedPrompter::takeAnswer(MessageKind kind, const QString &text)
{
    m_messages.append({kind, text});
    if (m_answers.isEmpty()) {
        m_unanswered << kindName(kind) + QStringLiteral(": ") + text;
        return false;
    }
    return m_answers.dequeue();
}

// An empty queue gives nullopt, the same value as a queued Cancel. Only the entry in m_unanswered
// tells the two apart.
template <class T> std::optional<T> ScriptedPrompter::take(QQueue<std::optional<T>> &queue, const QString &what)
{
    if (queue.isEmpty()) {
        m_unanswered << what;
        return std::nullopt;
    }
    return queue.dequeue();
}

// Plain messages need no answer, so they are recorded and never take from a queue.
void ScriptedPrompter::information(const QString &text) { m_messages.append({MessageKind::Information, text}); }
void ScriptedPrompter::error(const QString &text) { m_messages.append({MessageKind::Error, text}); }
void ScriptedPrompter::warning(const QString &text) { m_messages.append({MessageKind::Warning, text}); }
bool ScriptedPrompter::confirm(const QString &text) { return takeAnswer(MessageKind::Confirmation, text); }
bool ScriptedPrompter::warningYesNo(const QString &text) { return takeAnswer(MessageKind::WarningQuestion, text); }

// Works like takeAnswer but has a queue of its own, and it defaults to Cancel when that queue is
// empty.
SaveAnswer ScriptedPrompter::askToSave(const QString &text)
{
    m_messages.append({MessageKind::SaveQuestion, text});
    if (m_saveAnswers.isEmpty()) {
        m_unanswered << kindName(MessageKind::SaveQuestion) + QStringLiteral(": ") + text;
        return SaveAnswer::Cancel;
    }
    return m_saveAnswers.dequeue();
}

// The initial text is ignored. The dialog record holds title and label, while an unanswered entry
// names the label only.
std::optional<QString> ScriptedPrompter::inputText(const QString &title, const QString &label, const QString &)
{
    m_dialogs.append({QStringLiteral("inputText"), title + QStringLiteral(": ") + label});
    return take(m_texts, QStringLiteral("inputText: ") + label);
}

// Records the start folder, while an unanswered call is listed by its title. The filter is
// ignored.
std::optional<QString> ScriptedPrompter::openFile(const QString &title, const QString &startFolder, const QString &)
{
    m_dialogs.append({QStringLiteral("openFile"), startFolder});
    return take(m_files, QStringLiteral("openFile: ") + title);
}

std::optional<QString> ScriptedPrompter::chooseFolder(const QString &title, const QString &startFolder)
{
    m_dialogs.append({QStringLiteral("chooseFolder"), startFolder});
    return take(m_folders, QStringLiteral("chooseFolder: ") + title);
}

std::optional<QColor> ScriptedPrompter::colour(const QColor &initial)
{
    m_dialogs.append({QStringLiteral("colour"), initial.name()});
    return take(m_colours, QStringLiteral("colour"));
}

std::optional<QFont> ScriptedPrompter::font(const QFont &initial)
{
    m_dialogs.append({QStringLiteral("font"), initial.family()});
    return take(m_fonts, QStringLiteral("font"));
}

// Its queue holds plain bools, so it checks emptiness itself. An empty queue is recorded and
// refused, a queued false refuses without a record, and true redirects the printer to a PDF file.
bool ScriptedPrompter::printSetup(QPrinter &printer)
{
    m_dialogs.append({QStringLiteral("printSetup"), QString()});
    if (m_printSetups.isEmpty()) {
        m_unanswered << QStringLiteral("printSetup");
        return false;
    }
    if (!m_printSetups.dequeue())
        return false;
    if (!m_printDir)
        m_printDir = std::make_unique<QTemporaryDir>();
    // Numbering follows the count printed so far: print-1.pdf, then print-2.pdf, one file per
    // accepted setup.
    const QString file = m_printDir->filePath(QStringLiteral("print-%1.pdf").arg(m_printedFiles.size() + 1));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    m_printedFiles << file;
    return true;
}

// Takes from the same queue as openFile. The suggested name goes into the record, and the filter
// is ignored.
std::optional<QString> ScriptedPrompter::saveFile(const QString &title, const QString &suggested, const QString &)
{
    m_dialogs.append({QStringLiteral("saveFile"), suggested});
    return take(m_files, QStringLiteral("saveFile: ") + title);
}

void ScriptedPrompter::showReportPreview(const report::PreviewJob &job)
{
    m_dialogs.append({QStringLiteral("reportPreview"), job.title});
    // Builds the document only when job.build is set; otherwise the preview gets an empty
    // Document.
    report::ReportPreview preview(job, job.build ? job.build() : report::Document{});
    // The preview's print, PDF and error actions lead back into this prompter, so they use the
    // same queues and records as the program's own dialogs.
    preview.setupPrinter = [this](QPrinter &printer) { return printSetup(printer); };
    preview.choosePdfFile = [this, title = job.title] { return saveFile(title, title + QStringLiteral(".pdf"), QStringLiteral("PDF")); };
    preview.showError = [this](const QString &text) { error(text); };
    // This is the same lazily made folder as printSetup uses. Preview files have their own
    // numbering, preview-1.pdf and onwards.
    if (!m_printDir)
        m_printDir = std::make_unique<QTemporaryDir>();
    const QString file = m_printDir->filePath(QStringLiteral("preview-%1.pdf").arg(m_previewFiles.size() + 1));
    // Writing the pages runs their painting even though no preview window is shown. The handler
    // then acts on the built preview.
    report::Renderer(job.pictures).writePdf(preview.document(), file);
    m_previews.push_back(preview.document());
    m_previewFiles << file;
    if (previewHandler)
        previewHandler(preview);
}

bool ScriptedPrompter::openUrl(const QUrl &url)
{
    m_dialogs.append({QStringLiteral("openUrl"), url.toString()});
    // Nothing is opened; the call is recorded and answered with desktopOpensUrls.
    return desktopOpensUrls;
}

bool ScriptedPrompter::startProgram(const QString &program, const QStringList &arguments)
{
    // Program and arguments are joined with '|' into one detail, for example "soffice|--headless".
    m_dialogs.append({QStringLiteral("startProgram"), (QStringList{program} + arguments).join(QLatin1Char('|'))});
    return startProgramSucceeds;
}

QDate ScriptedPrompter::today() { return now().date(); }

// Without setNow or setToday the real clock is used, so today() follows it too.
QDateTime ScriptedPrompter::now() { return m_now ? *m_now : QDateTime::currentDateTime(); }

} // namespace vindel::test
