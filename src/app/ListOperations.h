#pragma once

class QWidget;

namespace vindel {

// The plant lists' windows as other modules open them; the lists module implements it.
class ListOperations {
public:
    virtual ~ListOperations() = default;

    // "Zu einer Liste hinzufügen": the lists, to put the current plant on one.
    virtual void openLists(QWidget *opener) = 0;
    // "Pflanze ist auf Liste ...": the lists the current plant is on.
    virtual void openListsOfPlant(QWidget *opener) = 0;
};

} // namespace vindel
