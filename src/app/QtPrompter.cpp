/*
 * Implements Prompter with Qt's standard dialogs, each owned by the active window and titled with
 * the application name. Yes/No and save questions get German button labels; file filters in
 * "Description|patterns" form are converted; every chooser returns nullopt on cancel. The report
 * preview builds its pages under a wait cursor and sends PDF file choice and errors back through
 * this prompter.
 */
#include "app/QtPrompter.h"

#include "app/WheelHook.h"
#include "engine/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>

namespace vindel {

namespace {

// Can be null when no window is active; the dialog then has no parent.
QWidget *owner() { return QApplication::activeWindow(); }

// Boxes carry the application title, as the original platform's message boxes do.
QString boxTitle() { return QApplication::applicationName(); }

QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString &text)
{
    QMessageBox box(icon, boxTitle(), text, QMessageBox::Yes | QMessageBox::No, owner());
    // No mnemonics: a question that pops up while the user types must not be answered by the
    // next letter ("n" for "Nein").
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ja"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Nein"));
    // Enter answers Yes.
    box.setDefaultButton(QMessageBox::Yes);
    return QMessageBox::StandardButton(box.exec());
}

// The program writes file filters as pairs "Description|*.a;*.b|..."; Qt's dialogs read
// "Description (*.a *.b);;...". A filter without "|" is taken as it is.
QString qtFilter(const QString &filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Parts are read in pairs, and an unpaired last part is ignored. "Bilder
    // (*.jpg)|*.jpg;*.png|Alle|*.*" becomes "Bilder (*.jpg *.png);;Alle (*.*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts[i];
        // A parenthesised part already in the label is dropped, so the patterns are not shown
        // twice.
        if (const qsizetype open = label.indexOf(QLatin1Char('(')); open >= 0)
            label = label.left(open);
        const QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        out << label.trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

} // namespace

void QtPrompter::information(const QString &text) { QMessageBox::information(owner(), boxTitle(), text); }

void QtPrompter::error(const QString &text) { QMessageBox::critical(owner(), boxTitle(), text); }

void QtPrompter::warning(const QString &text) { QMessageBox::warning(owner(), boxTitle(), text); }

bool QtPrompter::confirm(const QString &text) { return ask(QMessageBox::Question, text) == QMessageBox::Yes; }

bool QtPrompter::warningYesNo(const QString &text) { return ask(QMessageBox::Warning, text) == QMessageBox::Yes; }

SaveAnswer QtPrompter::askToSave(const QString &text)
{
    QMessageBox box(QMessageBox::Question, boxTitle(), text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    owner());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ja"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Nein"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    box.setDefaultButton(QMessageBox::Yes);
    // Escape and closing the box give Cancel; the default branch maps any other result to Cancel
    // as well.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return SaveAnswer::Save;
    case QMessageBox::No:
        return SaveAnswer::Discard;
    default:
        return SaveAnswer::Cancel;
    }
}

std::optional<QString> QtPrompter::inputText(const QString &title, const QString &label, const QString &initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(owner(), title, label, QLineEdit::Normal, initial, &ok);
    // Only a cancel gives nullopt; an accepted empty text comes back as an empty string.
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> QtPrompter::openFile(const QString &title, const QString &startFolder, const QString &filter)
{
    const QString file = QFileDialog::getOpenFileName(owner(), title, startFolder, qtFilter(filter));
    // An empty name means the dialog was cancelled.
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

std::optional<QString> QtPrompter::saveFile(const QString &title, const QString &suggested, const QString &filter)
{
    const QString file = QFileDialog::getSaveFileName(owner(), title, suggested, filter);
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

std::optional<QString> QtPrompter::chooseFolder(const QString &title, const QString &startFolder)
{
    const QString folder = QFileDialog::getExistingDirectory(owner(), title, startFolder);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

std::optional<QColor> QtPrompter::colour(const QColor &initial)
{
    const QColor c = QColorDialog::getColor(initial, owner());
    // An invalid colour means the dialog was cancelled.
    if (!c.isValid())
        return std::nullopt;
    return c;
}

std::optional<QFont> QtPrompter::font(const QFont &initial)
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, owner());
    if (!ok)
        return std::nullopt;
    return f;
}

bool QtPrompter::printSetup(QPrinter &printer)
{
    QPrintDialog dialog(&printer, owner());
    return dialog.exec() == QDialog::Accepted;
}

void QtPrompter::showReportPreview(const report::PreviewJob &job)
{
    // If build throws, the cursor is restored before the rethrow so that the wait cursor does not
    // remain. A job without build gives an empty document.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    report::Document pages;
    try {
        pages = job.build ? job.build() : report::Document{};
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    report::ReportPreview preview(job, std::move(pages), owner());
    // Captures preview by reference, which holds because preview lives until this function
    // returns; the suggested name is the document's title plus ".pdf".
    preview.choosePdfFile = [this, &preview] {
        return saveFile(QStringLiteral("Als PDF speichern"), preview.document().title + QStringLiteral(".pdf"),
                        QStringLiteral("PDF-Dateien (*.pdf)"));
    };
    preview.showError = [this](const QString &text) { error(text); };
    markAsReportPreview(&preview);
    // Restored before exec, which blocks until the preview is closed.
    QApplication::restoreOverrideCursor();
    preview.exec();
}

bool QtPrompter::openUrl(const QUrl &url) { return QDesktopServices::openUrl(url); }

bool QtPrompter::startProgram(const QString &program, const QStringList &arguments)
{
    // Returns whether the program could be started; it runs on its own, independent of this
    // process.
    return QProcess::startDetached(program, arguments);
}

QDate QtPrompter::today() { return QDate::currentDate(); }

QDateTime QtPrompter::now() { return QDateTime::currentDateTime(); }

} // namespace vindel
