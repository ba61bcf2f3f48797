#pragma once

#include "app/LabelOperations.h"

namespace vindel {

class AppContext;

// The labels' windows as other modules open them.
class LabelOpeners : public LabelOperations {
public:
    explicit LabelOpeners(AppContext &context) : ctx(context) {}
    void designLabels(QWidget *opener) override;

private:
    AppContext &ctx;
};

} // namespace vindel
