#include "app/UnsavedInput.h"

#include "app/Prompter.h"

namespace vindel {

// Asks only when there is something to lose, and turns the answer into whether the caller may go
// on.
bool settleUnsavedInput(Prompter &prompter, UnsavedInput &input)
{
    if (!input.hasUnsavedInput())
        return true;
    switch (prompter.askToSave(kAskToSave)) {
    case SaveAnswer::Save:
        return input.saveInput();
    case SaveAnswer::Discard:
        input.discardInput();
        return true;
    case SaveAnswer::Cancel:
        break;
    }
    return false;
}

} // namespace vindel
