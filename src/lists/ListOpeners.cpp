/*
 * Opens the list window, or the lists-of-a-plant window, over the caller, and only when the
 * context supplies that window.
 */
#include "lists/ListOpeners.h"

#include "lists/TAufListe.h"
#include "lists/TListe.h"

namespace vindel {

void ListOpeners::openLists(QWidget *opener)
{
    if (auto *lists = ctx.window<TListe>())
        lists->showOver(opener);
}

void ListOpeners::openListsOfPlant(QWidget *opener)
{
    if (auto *lists = ctx.window<TAufListe>())
        lists->showOver(opener);
}

} // namespace vindel
