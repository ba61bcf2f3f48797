/*
 * Builds a row of tool buttons from the kinds the caller chooses, in the order the caller lists
 * them. Each button is kept by its kind so that button() can hand it out later.
 */
#include "app/RecordNavigator.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace vindel {

RecordNavigator::RecordNavigator(const char *name, std::initializer_list<Button> buttons)
{
    setObjectName(QLatin1String(name));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // Indexed by the Button value, so its rows must stay in the enum's order: First, Prior, Next,
    // Last, Delete.
    static const struct {
        const char *name;
        const char *text;
        const char *hint;
    } kinds[] = {{"First", "|◀", "Erster Datensatz"},
                 {"Prior", "◀", "Vorheriger Datensatz"},
                 {"Next", "▶", "Nächster Datensatz"},
                 {"Last", "▶|", "Letzter Datensatz"},
                 {"Delete", "−", "Datensatz löschen"}};
    for (Button b : buttons) {
        auto *button = new QToolButton;
        // Named after the navigator, so that two navigators of one window keep their names apart.
        button->setObjectName(objectName() + QLatin1String(kinds[b].name));
        button->setText(QString::fromUtf8(kinds[b].text));
        button->setToolTip(QString::fromUtf8(kinds[b].hint));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        row->addWidget(button);
        // Kinds left out of the list keep the null the array starts with.
        m_buttons[b] = button;
    }
}

} // namespace vindel
