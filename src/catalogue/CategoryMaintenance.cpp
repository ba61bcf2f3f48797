// The "+", "-" and "?" buttons of the category and genus boxes, and the category lists.
#include "app/AppWindow.h"
#include "app/DataGrid.h"
#include "app/ScrollGuard.h"
#include "app/Tag.h"
#include "catalogue/HauptansichtPage.h"
#include "catalogue/PlantCursor.h"
#include "catalogue/TGattung.h"
#include "catalogue/TKategorie.h"

#include <QComboBox>
#include <QPushButton>
#include <optional>

namespace vindel {

namespace {

// The leading space is part of the name; a row with exactly this name may not be renamed or
// deleted.
const QString kAll = QStringLiteral(" Alle");

// The dialog learns its mode from the tags of the two buttons it is handed.
template <class Dialog> void showDialog(AppContext &ctx, QPushButton *add, QPushButton *rename, QWidget *opener)
{
    if (auto *dialog = ctx.window<Dialog>())
        dialog->openWith(add, rename, opener);
}

// The current name of the table, or nothing (after the error box) where it is " Alle", which the
// system needs. `what` is "Kategorie" or "Gattung", `done` the refused "geändert" or "gelöscht".
std::optional<QString> changeableName(AppContext &ctx, Table &table, const QString &column, const QString &what,
                                      const QString &done)
{
    table.open();
    const QString name = table.text(column);
    if (name == kAll) {
        ctx.prompter.error(QStringLiteral("Die ") + what + QStringLiteral(" \"") + name + QStringLiteral("\"\n\nkann nicht ")
                           + done + QStringLiteral(" werden, sie ist für das System notwendig!"));
        return std::nullopt;
    }
    return name;
}

} // namespace

void HauptansichtPage::BitBtn41Click()
{
    // The raised tag on the "+" button tells the dialog to add. The rename handler raises the
    // other button's tag instead.
    Tag::set(BitBtn41, Tag::kSet);
    showDialog<TKategorie>(ctx, BitBtn41, BitBtn42, window());
}

void HauptansichtPage::BitBtn42Click()
{
    // Only the refusal of " Alle" matters here; the returned name itself is not used.
    if (!changeableName(ctx, ctx.tables.Tab_Kate_test, QStringLiteral("Namen"), QStringLiteral("Kategorie"),
                        QStringLiteral("geändert")))
        return;
    Tag::set(BitBtn42, Tag::kSet);
    showDialog<TKategorie>(ctx, BitBtn41, BitBtn42, window());
}

void HauptansichtPage::BitBtn40Click()
{
    DataTables &t = ctx.tables;
    Table &categories = t.Tab_Kate_test;
    Table &plants = t.Tab_Pflanzen_test;
    const std::optional<QString> current = changeableName(ctx, categories, QStringLiteral("Namen"),
                                                          QStringLiteral("Kategorie"), QStringLiteral("gelöscht"));
    if (!current)
        return;
    const QString &name = *current;
    // Stops without asking or deleting when no row holds the name.
    if (!categories.locate(QStringLiteral("Namen"), name))
        return;
    if (ctx.prompter.confirm(QStringLiteral("Die Kategorie \"") + name
                             + QStringLiteral("\" wirklich löschen? \n\nHinweis: \n\nEs wird bei den Pflanzen der "
                                              "gelöschten Kategorie ein leeres Feld eingetragen ! "))) {
        {
            // Emptying the plants' category and deleting the row succeed or fail together.
            ScrollGuard guard{&categories, &plants};
            plants.open();
            // Kept so that a failure restores the filter the plants had; after success the filter
            // stays off.
            const bool wasFiltered = plants.filtered();
            try {
                Transaction transaction(t.db);
                // Switched off so that plants of every category are reached, not only those the
                // filter lets through.
                plants.setFiltered(false);
                plants.first();
                // Every plant whose Kategorie equals the deleted name gets an empty category, as
                // the question warned.
                replaceColumnValues(plants, QStringLiteral("Kategorie"), name, QStringLiteral(""));
                plants.first();
                categories.remove();
                transaction.commit();
            } catch (...) {
                plants.setFiltered(wasFiltered);
                // Rethrown after the filter is restored, so the caller still sees the failure.
                throw;
            }
            // Sorted by name again and announced only after the commit, so listeners see the
            // category list without the deleted row.
            categories.setIndexFieldNames(QStringLiteral("Namen"));
            emit ctx.events.categoriesChanged();
        }
        categories.first(); // the catalogue shows the first category
        ctx.prompter.information(QStringLiteral("Kategorie wurde gelöscht! "));
    }
    // The focus returns to the plant grid whether or not the user confirmed.
    DBGrid1->setFocus();
}

void HauptansichtPage::BitBtn29Click()
{
    Tag::set(BitBtn29, Tag::kSet);
    showDialog<TGattung>(ctx, BitBtn29, BitBtn7, window());
}

void HauptansichtPage::BitBtn7Click()
{
    // Same check as for categories, but a genus keeps its name in the column Familie.
    if (!changeableName(ctx, ctx.tables.Tab_Gattung, QStringLiteral("Familie"), QStringLiteral("Gattung"),
                        QStringLiteral("geändert")))
        return;
    Tag::set(BitBtn7, Tag::kSet);
    showDialog<TGattung>(ctx, BitBtn29, BitBtn7, window());
}

void HauptansichtPage::BitBtn30Click()
{
    Table &genera = ctx.tables.Tab_Gattung;
    const std::optional<QString> current = changeableName(ctx, genera, QStringLiteral("Familie"),
                                                          QStringLiteral("Gattung"), QStringLiteral("gelöscht"));
    if (!current)
        return;
    const QString &name = *current;
    // The question also names the genus's category, read from the same current row.
    if (ctx.prompter.confirm(QStringLiteral("Die Gattung \"") + name + QStringLiteral("\"\n\naus der Kategorie \"")
                             + genera.text(QStringLiteral("Kategorie")) + QStringLiteral("\"\n\nwirklich löschen? "))) {
        // Unlike a category, deleting a genus changes no plants here and opens no transaction.
        genera.remove();
        DBGrid1->setFocus();
    }
}

} // namespace vindel
