#pragma once

class QWidget;

namespace vindel {

// The diary's windows as other modules open them; the diary module implements it.
class DiaryOperations {
public:
    virtual ~DiaryOperations() = default;

    // "Aktion eintragen": one action into the diary of every plant the catalogue shows.
    virtual void enterAction(QWidget *opener) = 0;
    // "Fällige Pflege": the care due by the plans, ticked off into the diary.
    virtual void showDueCare(QWidget *opener) = 0;
};

} // namespace vindel
