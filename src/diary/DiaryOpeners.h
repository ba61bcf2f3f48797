#pragma once

#include "app/DiaryOperations.h"

namespace vindel {

class AppContext;

// The diary's windows as other modules open them.
class DiaryOpeners : public DiaryOperations {
public:
    explicit DiaryOpeners(AppContext &context) : ctx(context) {}
    void enterAction(QWidget *opener) override;
    void showDueCare(QWidget *opener) override;

private:
    AppContext &ctx;
};

} // namespace vindel
