#pragma once

#include "app/AppWindow.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vindel {

class DesignLayout;

// What the category and the genus dialog share: a bold title, a name field, "Speichern" and
// "Abbrechen", centring over the main window, and the mode flags on the main view's buttons.
class NameDialog : public AppWindow {
    Q_OBJECT
public:
    virtual void FormActivate() = 0;
    virtual void SaveClick() = 0; // "Speichern"
    void CancelClick();           // "Abbrechen"

    // Shown by the main view's "+" or "?": the one of the two whose tag is 1 tells the mode; both
    // are cleared when the dialog closes.
    void openWith(QPushButton *addButton, QPushButton *renameButton, QWidget *opener);

    QLineEdit *Edit1;
    QPushButton *SaveButton;
    QPushButton *CancelButton;

protected:
    NameDialog(AppContext &context, const QString &className, const QString &caption);
    void showEvent(QShowEvent *event) override;
    // Enter saves, Escape cancels, wherever the focus is in the dialog.
    void keyPressEvent(QKeyEvent *event) override;

    bool renameMode() const; // opened by "?"
    void clearFlags();

    QLabel *titleLabel(const char *name, const QRect &rect);
    QLineEdit *nameField(const QRect &rect);
    // The two buttons at the foot of the dialog; they come last in the tab order.
    void addButtons();

    DesignLayout *m_layout;
    QString m_oldName;

private:
    QPointer<QPushButton> m_addButton;
    QPointer<QPushButton> m_renameButton;
};

} // namespace vindel
