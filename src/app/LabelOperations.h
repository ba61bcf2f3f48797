#pragma once

class QWidget;

namespace vindel {

// The labels' windows as other modules open them; the labels module implements it.
class LabelOperations {
public:
    virtual ~LabelOperations() = default;

    // "Etiketten drucken": the label designer for the plants of the list shown.
    virtual void designLabels(QWidget *opener) = 0;
};

} // namespace vindel
