#pragma once

#include "app/AppContext.h"
#include "app/DesignLayout.h"
#include "app/UnsavedInput.h"

#include <QWidget>

namespace vindel {

// A tab page of the main window. Its object name is its page name ("TabSheet1" ...); it builds its
// controls at design coordinates and implements its own handlers.
class Page : public QWidget {
    Q_OBJECT
public:
    // The size pages are designed for; the main window sets the real one before it is shown.
    static constexpr QSize kDesignSize{1012, 710};

    Page(AppContext &context, const QString &pageName, const QString &caption);

    QString caption() const { return m_caption; }
    DesignLayout *design() const { return m_design; }

    // The page became the active page / stopped being it.
    virtual void pageShown() {}
    virtual void pageLeft() {}
    // When the colours are applied: as loaded (start-up, a change on the settings page), or each
    // time the main window becomes active again. Every page paints its own surfaces; the base
    // paints the page in TabSheetColor.
    enum class ColourMoment { Start, Activation };
    virtual void applyColours(ColourMoment moment);
    // Escape was pressed in the main window: an open date picker of the page closes.
    virtual void escapePressed() {}

    // Asked before the page is left; false keeps it (the user chose to stay with typed text).
    virtual bool mayLeave() { return true; }
    // The page's editing mode, when it has one; closing the program settles it.
    virtual UnsavedInput *unsavedInput() { return nullptr; }

protected:
    // A slot that runs a handler of this window; a database error ends it with the error box.
    template <class Self> auto handler(void (Self::*method)())
    {
        return [this, method] { ctx.run([this, method] { (static_cast<Self *>(this)->*method)(); }); };
    }
    AppContext &ctx;

private:
    QString m_caption;
    DesignLayout *m_design;
};

} // namespace vindel
