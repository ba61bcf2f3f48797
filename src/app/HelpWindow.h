#pragma once

#include "app/AppWindow.h"

class QPushButton;
class QTextBrowser;

namespace vindel {

// "Handbuch": the program's German handbook, read offline from the program itself. F1 opens it at
// the page or window in use.
class HelpWindow : public AppWindow {
    Q_OBJECT
public:
    explicit HelpWindow(AppContext &context);

    // The handbook's file for a page's or window's object name ("index.html" for the rest).
    static QString topicFile(const QString &objectName);
    // Shows the topic of the page or window; the help window opens over `from`.
    void showTopic(const QString &objectName, QWidget *from);

    QTextBrowser *HelpBrowser;
    QPushButton *ContentsButton;
    QPushButton *BackButton;
    QPushButton *CloseButton;
};

} // namespace vindel
