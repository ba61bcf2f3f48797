#pragma once

#include <QString>

namespace vindel {

class Prompter;

// Text typed into an editing mode and not stored yet. Pages and windows with an editing mode
// implement it; whatever would drop the text (moving to another record, leaving the page,
// closing the window or the program) settles it first.
class UnsavedInput {
public:
    virtual ~UnsavedInput() = default;
    virtual bool hasUnsavedInput() const = 0;
    // Stores the input and ends the editing mode; false when it could not be stored (the user
    // was told why and the input is still there).
    virtual bool saveInput() = 0;
    // Ends the editing mode without storing; the stored data is shown again.
    virtual void discardInput() = 0;
};

inline const QString kAskToSave = QStringLiteral("Änderungen speichern?");

// Asks "Änderungen speichern?" (Ja / Nein / Abbrechen) when there is typed text. True when the
// caller may go on: nothing was typed, it was stored, or the user threw it away.
bool settleUnsavedInput(Prompter &prompter, UnsavedInput &input);

} // namespace vindel
