/*
 * Runs a dialog that creates a category or renames the current one. A rename carries the new name
 * into the "Kategorie" column of every plant and every genus inside one transaction. After a save,
 * a signal tells listeners that categories changed, and the catalogue shows its categories again.
 */
#include "catalogue/TKategorie.h"

#include "app/DesignLayout.h"
#include "app/ScrollGuard.h"
#include "catalogue/PlantCursor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace vindel {

namespace {
const QString kAll = QStringLiteral(" Alle");
} // namespace

TKategorie::TKategorie(AppContext &context)
    : NameDialog(context, QStringLiteral("TKategorie"), QStringLiteral("Kategorie"))
{
    Label1 = titleLabel("Label1", {20, 16, 376, 28});
    Label2 = new QLabel;
    Label2->setObjectName(QStringLiteral("Label2"));
    m_layout->place(Label2, {20, 66, 90, 22});
    nameField({112, 64, 280, 24});
    Label4 = new QLabel(QStringLiteral("Der geänderte Name der Kategorie wird bei allen Gattungen und Pflanzen dieser "
                                       "Kategorie entsprechend geändert!"));
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setWordWrap(true);
    Label4->hide();
    m_layout->place(Label4, {20, 104, 376, 70});
    addButtons();

    // Only enables; emptying the field again leaves saving possible, which SaveClick catches.
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!text.isEmpty())
            SaveButton->setEnabled(true);
    });
}

void TKategorie::FormActivate()
{
    Table &categories = ctx.tables.Tab_Kate_test;
    categories.open();
    // The name of the current category row is kept so SaveClick knows which values to replace.
    m_oldName = categories.text(QStringLiteral("Namen"));
    const bool renaming = renameMode();
    const QSignalBlocker blocker(Edit1);
    if (renaming) {
        Label1->setText(QStringLiteral("Kategorie ändern"));
        Label2->setText(QStringLiteral("Name:"));
        Label4->show();
        // The " Alle" entry is not offered for editing, so the field keeps its previous text.
        if (m_oldName != kAll)
            Edit1->setText(m_oldName);
    } else {
        Label1->setText(QStringLiteral("Neue Kategorie anlegen"));
        Label2->setText(QStringLiteral("Neuer Name:"));
        Label4->hide();
        Edit1->clear();
    }
    SaveButton->setEnabled(false);
    Edit1->setFocus();
}

void TKategorie::SaveClick()
{
    DataTables &t = ctx.tables;
    Table &categories = t.Tab_Kate_test;
    Table &genera = t.Tab_Gattung;
    Table &plants = t.Tab_Pflanzen_test;
    const bool renaming = renameMode();
    const QString newName = Edit1->text();
    // A category without a name would empty the category of every plant it is renamed with.
    if (newName.isEmpty()) {
        ctx.prompter.error(QStringLiteral("Bitte geben Sie einen Namen für die Kategorie ein!"));
        Edit1->setFocus();
        return;
    }
    {
        ScrollGuard guard{&categories, &genera, &plants};
        categories.open();
        genera.open();
        plants.open();
        const bool plantsFiltered = plants.filtered();
        const bool generaFiltered = genera.filtered();
        try {
            // The new name and every row that carries the old one change together, or not at all.
            Transaction transaction(t.db);
            // A rename edits the current category row in place, so the cursor must still be on it
            // here.
            if (!renaming)
                categories.append();
            categories.edit();
            categories.setValue(QStringLiteral("Namen"), newName);
            categories.post();
            categories.refresh();
            categories.close();
            categories.open();
            categories.setIndexFieldNames(QStringLiteral("Namen"));
            categories.first();

            // Filters are lifted so replacements reach rows hidden by them; each is restored both
            // on success and on error.
            plants.setFiltered(false);
            plants.first();
            if (renaming) {
                replaceColumnValues(plants, QStringLiteral("Kategorie"), m_oldName, newName);
                genera.setFiltered(false);
                genera.first();
                replaceColumnValues(genera, QStringLiteral("Kategorie"), m_oldName, newName);
                genera.setFiltered(generaFiltered);
            }
            plants.setFiltered(plantsFiltered);
            transaction.commit();
        } catch (...) {
            genera.setFiltered(generaFiltered);
            plants.setFiltered(plantsFiltered);
            throw;
        }
        // Sent only after the commit, so listeners read the stored names.
        emit ctx.events.categoriesChanged();
        // After a rename the old name is gone and the first category stays current.
        categories.first();
        // For a new category, the category that was current before becomes current again; after a
        // rename the old name is no longer found.
        categories.locate(QStringLiteral("Namen"), m_oldName);
    }
    clearFlags();
    // Runs only when the catalogue window exists.
    if (ctx.catalogue)
        ctx.catalogue->Kategoriezeigen();
    closeAndReturn();
}

} // namespace vindel
