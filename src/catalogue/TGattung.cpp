/*
 * Runs a dialog that creates a genus under a category or renames the current genus. FormActivate
 * fills the fields from the current genus and category rows. The category box refills itself from
 * the category table each time it drops down. SaveClick writes the genus and, on a rename, the
 * plants' genus column in one transaction, then shows the catalogue again. The genus name is kept
 * in the column "Familie" of both the genus and the plant table.
 */
#include "catalogue/TGattung.h"

#include "app/DesignLayout.h"
#include "app/ScrollGuard.h"
#include "catalogue/PlantCursor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <functional>

namespace vindel {

namespace {

// Category name that stands for all categories; it is never offered or stored as a genus's
// category.
const QString kAll = QStringLiteral(" Alle");

// A combo box that refreshes its items right before it drops down.
class DropDownList : public QComboBox {
public:
    std::function<void()> beforeDropDown;
    void showPopup() override
    {
        if (beforeDropDown)
            beforeDropDown();
        QComboBox::showPopup();
    }
};

} // namespace

TGattung::TGattung(AppContext &context)
    : NameDialog(context, QStringLiteral("TGattung"), QStringLiteral("Gattung"))
{
    followWindowColour();
    TitleLabel = titleLabel("TitleLabel", {20, 14, 376, 28});
    auto *chooseCaption = new QLabel(QStringLiteral("Kategorie wählen:"));
    chooseCaption->setObjectName(QStringLiteral("CategoryLabel"));
    m_layout->place(chooseCaption, {20, 56, 120, 22});
    auto *list = new DropDownList;
    // The refill runs through ctx.run, so a database error ends it there instead of escaping from
    // the popup.
    list->beforeDropDown = [this] { ctx.run([this] { ComboBox1DropDown(); }); };
    ComboBox1 = list;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // Typed text stays as text and is never added to the list as an item.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    m_layout->place(ComboBox1, {142, 54, 250, 24});
    NameLabel = new QLabel;
    NameLabel->setObjectName(QStringLiteral("NameLabel"));
    m_layout->place(NameLabel, {20, 92, 120, 22});
    nameField({142, 90, 250, 24});
    NoteLabel = new QLabel(
        QStringLiteral("Der geänderte Name der Gattung wird bei allen Pflanzen dieser Gattung entsprechend geändert!"));
    NoteLabel->setObjectName(QStringLiteral("NoteLabel"));
    NoteLabel->setWordWrap(true);
    NoteLabel->hide();
    m_layout->place(NoteLabel, {20, 126, 376, 60});
    addButtons();

    connect(Edit1, &QLineEdit::textChanged, this, &TGattung::updateSaveButton);
    connect(ComboBox1, &QComboBox::currentTextChanged, this, &TGattung::updateSaveButton);
}

// Deleting the text again does not disable the button.
void TGattung::updateSaveButton()
{
    // Both the name and the category must be non-empty before saving becomes possible.
    if (!Edit1->text().isEmpty() && !ComboBox1->currentText().isEmpty())
        SaveButton->setEnabled(true);
}

void TGattung::FormActivate()
{
    Table &genera = ctx.tables.Tab_Gattung;
    Table &categories = ctx.tables.Tab_Kate_test;
    genera.open();
    categories.open();
    // The old name and ID are stored here because SaveClick needs them after the cursor may have
    // moved.
    m_oldName = genera.text(QStringLiteral("Familie"));
    m_genusId = int(genera.integer(QStringLiteral("ID")));
    const QString category = categories.text(QStringLiteral("Namen"));
    const bool renaming = renameMode();
    // Blocking keeps these programmatic texts from counting as the user's edits, so the button
    // stays disabled until the user types.
    const QSignalBlocker blockName(Edit1);
    const QSignalBlocker blockList(ComboBox1);
    if (renaming) {
        TitleLabel->setText(QStringLiteral("Gattung ändern"));
        NameLabel->setText(QStringLiteral("Name:"));
        NoteLabel->show();
        // Under " Alle" the genus's own category is shown, so that saving does not move it.
        ComboBox1->setEditText(category != kAll ? category : genera.text(QStringLiteral("Kategorie")));
        Edit1->setText(m_oldName);
    } else {
        TitleLabel->setText(QStringLiteral("Neue Gattung anlegen"));
        NameLabel->setText(QStringLiteral("Neuer Name:"));
        NoteLabel->hide();
        // With " Alle" current a new genus gets no preset category, and the box keeps whatever
        // text it had.
        if (category != kAll)
            ComboBox1->setEditText(category);
        Edit1->clear();
    }
    SaveButton->setEnabled(false);
    Edit1->setFocus();
}

void TGattung::ComboBox1DropDown()
{
    Table &categories = ctx.tables.Tab_Kate_test;
    // The guard holds the category table's position, so building the list does not change the
    // current category.
    ScrollGuard guard{&categories};
    categories.open();
    categories.setFiltered(false);
    categories.setIndexFieldNames(QStringLiteral("Namen"));
    // The typed text is saved first because clear() would drop it; the blocker keeps the clear
    // from triggering updateSaveButton.
    const QString text = ComboBox1->currentText();
    const QSignalBlocker blocker(ComboBox1);
    ComboBox1->clear();
    // Categories are listed sorted by name, from all rows regardless of any filter, without the "
    // Alle" entry.
    for (categories.first(); !categories.eof(); categories.next()) {
        const QString name = categories.text(QStringLiteral("Namen"));
        if (name != kAll)
            ComboBox1->addItem(name);
    }
    ComboBox1->setEditText(text);
}

void TGattung::SaveClick()
{
    DataTables &t = ctx.tables;
    Table &genera = t.Tab_Gattung;
    Table &plants = t.Tab_Pflanzen_test;
    const bool renaming = renameMode();
    const QString newName = Edit1->text();
    const QString category = ComboBox1->currentText();
    // Checked again here because clearing the fields leaves the button enabled.
    if (newName.isEmpty() || category.isEmpty()) {
        ctx.prompter.error(QStringLiteral("Bitte geben Sie die Kategorie und den Namen der Gattung ein!"));
        return;
    }
    {
        ScrollGuard guard{&genera, &plants};
        genera.open();
        plants.open();
        const bool plantsFiltered = plants.filtered();
        try {
            // The genus and the plants that carry its old name change together, or not at all.
            Transaction transaction(t.db);
            // A rename finds the genus by the stored ID, not by the current row; a new genus is
            // appended instead.
            if (renaming)
                genera.locate(QStringLiteral("ID"), m_genusId);
            else
                genera.append();
            genera.edit();
            genera.setValue(QStringLiteral("Kategorie"), category);
            genera.setValue(QStringLiteral("Familie"), newName);
            genera.post();
            genera.refresh();
            genera.close();
            genera.open();

            // The filter is lifted so the replacement reaches every plant, not just those
            // currently shown, and is restored before commit or on error.
            plants.setFiltered(false);
            plants.first();
            if (renaming)
                replaceColumnValues(plants, QStringLiteral("Familie"), m_oldName, newName);
            plants.setFiltered(plantsFiltered);
            transaction.commit();
        } catch (...) {
            plants.setFiltered(plantsFiltered);
            throw;
        }
        if (renaming)
            genera.locate(QStringLiteral("ID"), m_genusId);
    }
    clearFlags();
    // The plant list was filtered by the old name; it shows the renamed genus's plants now.
    if (renaming && ctx.catalogue)
        ctx.catalogue->Gattungzeigen();
    closeAndReturn();
}

} // namespace vindel
