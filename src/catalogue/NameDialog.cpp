/*
 * A fixed-size name-entry dialog on a 416 by 264 design area. Callers build it with titleLabel,
 * nameField and addButtons, which place widgets through DesignLayout. openWith records the add and
 * rename buttons; the rename button's tag decides the mode. The buttons, Return/Enter and Escape
 * all run their handlers through ctx.run. Cancelling clears both buttons' tags before closing.
 */
#include "catalogue/NameDialog.h"

#include "app/DesignLayout.h"
#include "app/Tag.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vindel {

namespace {
// All placed rects use this coordinate space; for example, the buttons at y 200 with height 32 end
// at 232, inside the height of 264.
const QSize kDesignSize{416, 264};
} // namespace

NameDialog::NameDialog(AppContext &context, const QString &className, const QString &caption)
    : AppWindow(context, className, caption, kDesignSize)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_layout = new DesignLayout(designArea(), kDesignSize);
}

QLabel *NameDialog::titleLabel(const char *name, const QRect &rect)
{
    auto *title = new QLabel;
    title->setObjectName(QLatin1String(name));
    QFont f = title->font();
    f.setBold(true);
    f.setPixelSize(18);
    title->setFont(f);
    m_layout->place(title, rect);
    return title;
}

QLineEdit *NameDialog::nameField(const QRect &rect)
{
    Edit1 = new QLineEdit;
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(50);
    m_layout->place(Edit1, rect);
    return Edit1;
}

void NameDialog::addButtons()
{
    SaveButton = new QPushButton(QStringLiteral("Speichern"));
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    m_layout->place(SaveButton, {80, 200, 110, 32});
    CancelButton = new QPushButton(QStringLiteral("Abbrechen"));
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    m_layout->place(CancelButton, {226, 200, 110, 32});
    setDefaultButton(SaveButton);
    connect(SaveButton, &QPushButton::clicked, this, [this] { ctx.run([this] { SaveClick(); }); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { ctx.run([this] { CancelClick(); }); });
}

void NameDialog::openWith(QPushButton *addButton, QPushButton *renameButton, QWidget *opener)
{
    m_addButton = addButton;
    m_renameButton = renameButton;
    showOver(opener);
}

// Rename mode holds only while a rename button is set and its tag is kSet; otherwise the dialog is
// adding.
bool NameDialog::renameMode() const { return m_renameButton && Tag::of(m_renameButton) == Tag::kSet; }

void NameDialog::clearFlags()
{
    // Both tags are reset so that renameMode no longer reports kSet after a cancel; null buttons
    // are skipped.
    for (QPushButton *button : {m_addButton.data(), m_renameButton.data()})
        if (button)
            Tag::set(button, Tag::kClear);
}

void NameDialog::showEvent(QShowEvent *event)
{
    AppWindow::showEvent(event);
    centreOnMainWindow();
    ctx.run([this] { FormActivate(); });
}

void NameDialog::keyPressEvent(QKeyEvent *event)
{
    // The handled keys return without reaching the base class; all other keys go to it.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ctx.run([this] { SaveClick(); });
        return;
    case Qt::Key_Escape:
        ctx.run([this] { CancelClick(); });
        return;
    default:
        AppWindow::keyPressEvent(event);
    }
}

void NameDialog::CancelClick()
{
    clearFlags();
    closeAndReturn();
}

} // namespace vindel
