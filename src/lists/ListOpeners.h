#pragma once

#include "app/ListOperations.h"

namespace vindel {

class AppContext;

// The plant lists' windows as other modules open them.
class ListOpeners : public ListOperations {
public:
    explicit ListOpeners(AppContext &context) : ctx(context) {}
    void openLists(QWidget *opener) override;
    void openListsOfPlant(QWidget *opener) override;

private:
    AppContext &ctx;
};

} // namespace vindel
