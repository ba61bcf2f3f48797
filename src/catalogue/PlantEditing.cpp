/*
 * Switches the catalogue's plant box between showing the current plant and editing it. In browsing
 * mode the line edits are read-only and the grids usable. setEditing, reached through "Daten
 * ändern", makes the fields writable, raises a category box and suggestion boxes over the
 * read-only fields, and records the typed state for the unsaved-input check. A second click on the
 * same button, now "Speichern", writes the fields, the number and the carried references in one
 * transaction and returns to browsing; "Abbrechen" returns without writing. The modes live in
 * button tags, the plant's ID at entry guards against saving onto a different plant, and "Löschen"
 * and "Duplizieren" hand the current plant to PlantOperations.
 */
#include "catalogue/PlantEditing.h"

#include "app/AppWindow.h"
#include "app/Colours.h"
#include "app/DesignLayout.h"
#include "app/Tag.h"
#include "catalogue/FieldColours.h"
#include "catalogue/NameCheck.h"
#include "catalogue/PlantCursor.h"
#include "catalogue/PlantOperations.h"
#include "catalogue/SuggestionLists.h"
#include "catalogue/TNr.h"
#include "data/Schema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace vindel {

namespace {

const QString kNr = QStringLiteral("Nr");
const QString kId = QStringLiteral("ID");

// Same rule as on the new-plant page: a text column's width, otherwise 0 for no limit.
int widthOf(const char *column)
{
    const ColumnDef *c = Schema::plantTable().column(QString::fromUtf8(column));
    return c && c->kind == ColumnKind::Text ? c->width : 0;
}

} // namespace

PlantEditing::PlantEditing(AppContext &context, const PlantBoxControls &controls, QObject *parent)
    : QObject(parent), ctx(context), m_box(controls)
{
    setObjectName(QStringLiteral("PlantEditing"));
    // The line edits that switch between read-only and writable with the mode.
    m_editable = {m_box.name,  m_box.remark, m_box.dialect,     m_box.flowering, m_box.sowing,
                  m_box.price, m_box.pots,   m_box.fieldNumber, m_box.inStock};

    // The category list may hold a category that is no longer listed; the box then shows it as text.
    m_box.category->setEditable(true);
    // Typed text is not added as a list item, and no completer rewrites it while typing.
    m_box.category->setInsertPolicy(QComboBox::NoInsert);
    m_box.category->setCompleter(nullptr);
    // The category box lies over the category field like the suggestion boxes, though overlay does
    // not create it.
    keepOver(m_box.category, m_box.categoryField);

    // Each suggestion box starts hidden over the read-only field of the same column. setEditing
    // copies the field's text into it, and writeFields reads the box, not the field.
    ComboBox12 = overlay("ComboBox12", m_box.origin, "Herkunft");
    ComboBox10 = overlay("ComboBox10", m_box.summer, "Sommer");
    ComboBox11 = overlay("ComboBox11", m_box.winter, "Winter");
    ComboBox18 = overlay("ComboBox18", m_box.habitat, "Vorkommen");
    ComboBox17 = overlay("ComboBox17", m_box.genus, "Familie");
    ComboBox22 = overlay("ComboBox22", m_box.species, "Art");
    ComboBox23 = overlay("ComboBox23", m_box.variant, "Variante");

    auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    BitBtn3 = button("BitBtn3", QStringLiteral("Daten ändern"));
    BitBtn3->setToolTip(QStringLiteral("Die Felder ändern; danach speichern (Strg+S)"));
    BitBtn4 = button("BitBtn4", QStringLiteral("Abbrechen"));
    BitBtn5 = button("BitBtn5", QStringLiteral("Löschen"));
    BitBtn22 = button("BitBtn22", QStringLiteral("Duplizieren"));
    // Editing mode starts off, so "Abbrechen" is hidden.
    BitBtn4->hide();
    // Without a DesignLayout the buttons are only reparented to the box, and no geometry is set
    // for them here.
    if (auto *box = qobject_cast<DesignLayout *>(m_box.box->layout())) {
        // "Abbrechen" shows only while editing, "Löschen" only while browsing: they share a place.
        // The row under the photos keeps its distance from the box's bottom.
        constexpr int anchors = AnchorLeft | AnchorBottom;
        box->place(BitBtn3, {24, 648, 120, 24}, anchors);
        box->place(BitBtn4, {150, 648, 100, 24}, anchors);
        box->place(BitBtn5, {150, 648, 100, 24}, anchors);
        box->place(BitBtn22, {256, 648, 100, 24}, anchors);
    } else {
        for (QPushButton *b : {BitBtn3, BitBtn4, BitBtn5, BitBtn22})
            b->setParent(m_box.box);
    }

    auto handle = [this](auto method) { return [this, method] { ctx.run([this, method] { (this->*method)(); }); }; };
    connect(BitBtn3, &QPushButton::clicked, this, handle(&PlantEditing::BitBtn3Click));
    connect(BitBtn4, &QPushButton::clicked, this, handle(&PlantEditing::BitBtn4Click));
    connect(BitBtn5, &QPushButton::clicked, this, handle(&PlantEditing::BitBtn5Click));
    connect(BitBtn22, &QPushButton::clicked, this, handle(&PlantEditing::BitBtn22Click));
    // Fires on every text change, also in browsing mode, where Edit15Change does nothing.
    connect(m_box.name, &QLineEdit::textChanged, this, handle(&PlantEditing::Edit15Change));
    // Clicks on the number field are caught in eventFilter.
    m_box.numberField->installEventFilter(this);

    // The species and variant lists depend on the current texts of the genus and species boxes at
    // the moment they are filled.
    ComboBox12->fillWith(ctx, this, &PlantEditing::ComboBox12DropDown);
    ComboBox10->fillWith(ctx, this, &PlantEditing::ComboBox10DropDown);
    ComboBox11->fillWith(ctx, this, &PlantEditing::ComboBox11DropDown);
    ComboBox18->fillWith(ctx, this, &PlantEditing::ComboBox18DropDown);
    ComboBox17->fillWith(ctx, this, &PlantEditing::ComboBox17DropDown);
    ComboBox22->fillWith(ctx, this, &PlantEditing::ComboBox22DropDown);
    ComboBox23->fillWith(ctx, this, &PlantEditing::ComboBox23DropDown);
}

SuggestionBox *PlantEditing::overlay(const char *name, QLineEdit *under, const char *column)
{
    auto *box = new SuggestionBox(QLatin1String(name));
    if (widthOf(column) > 0)
        box->lineEdit()->setMaxLength(widthOf(column));
    box->hide();
    keepOver(box, under);
    return box;
}

// The box lies exactly over the field, wherever the layout moves it.
void PlantEditing::keepOver(QWidget *box, QWidget *under)
{
    // Same parent as the field, so the field's geometry is in the box's coordinates too.
    box->setParent(under->parentWidget());
    box->setGeometry(under->geometry());
    // The filter on the field follows its moves and resizes; m_overlays pairs each box with the
    // field under it.
    under->installEventFilter(this);
    m_overlays.emplace_back(box, under);
}

bool PlantEditing::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        // Every pair whose field moved or resized gets the field's new geometry.
        for (const auto &[box, under] : m_overlays)
            if (under == watched)
                box->setGeometry(under->geometry());
    } else if (watched == m_box.numberField && event->type() == QEvent::MouseButtonPress) {
        // A press on the number field goes to Edit46Click, which acts only in editing mode.
        ctx.run([this] { Edit46Click(); });
    }
    // The event is never swallowed, so the field still receives it.
    return QObject::eventFilter(watched, event);
}

// Editing mode lives in BitBtn3's tag: setEditing sets it, and setBrowsing puts it back to 0.
bool PlantEditing::editing() const { return Tag::of(BitBtn3) == Tag::kSet; }

// BitBtn22's tag is set only for the duration of duplicateCurrentPlant in BitBtn22Click.
bool PlantEditing::duplicating() const { return Tag::of(BitBtn22) == Tag::kSet; }

// ---------------------------------------------------------------------------------------------
// Modes

void PlantEditing::setEditing()
{
    // Expects a current plant; BitBtn3Click returns before this on an empty table.
    Table &plants = ctx.tables.Tab_Pflanzen_test;
    Tag::set(BitBtn3, 1);
    // The ID at entry is compared on saving, to make sure the fields still belong to that plant.
    m_editedId = plants.integer(kId);
    ctx.state.CurrentPlantNr = int(plants.integer(kNr));
    BitBtn3->setText(QStringLiteral("Speichern"));
    BitBtn5->hide();
    BitBtn22->hide();
    BitBtn4->show();
    // The grids are disabled so the current plant cannot be changed from them while editing.
    for (QWidget *grid : m_box.grids)
        grid->setEnabled(false);

    const QString category = plants.text(QStringLiteral("Kategorie"));
    const int index = m_box.category->findText(category, Qt::MatchExactly);
    // A category that is not listed gives index -1, so nothing is selected and the stored text is
    // shown as edit text.
    m_box.category->setCurrentIndex(index);
    m_box.category->setEditText(category);
    m_box.category->show();
    m_box.category->raise();
    paintField(m_box.category, true);
    for (QLineEdit *e : m_editable) {
        e->setReadOnly(false);
        paintField(e, true);
    }
    // The number field is shown only while editing; setBrowsing hides it again.
    m_box.numberField->show();
    m_box.numberField->raise();
    for (QCheckBox *c : {m_box.numbered, m_box.labelled}) {
        c->setEnabled(true);
        setBackground(c, kEditableFieldColour);
    }
    m_box.listPhoto->setEnabled(true);
    for (QWidget *icon : m_box.calendarIcons)
        icon->show();

    for (const auto &[box, under] : m_overlays) {
        auto *suggestions = qobject_cast<SuggestionBox *>(box);
        if (!suggestions)
            continue;
        // The lists start empty and are filled when opened; the text is copied from the field
        // beneath.
        suggestions->setSuggestions({});
        suggestions->setEditText(static_cast<QLineEdit *>(under)->text());
        paintField(suggestions, true);
        suggestions->show();
        suggestions->raise();
    }

    std::vector<QWidget *> typed{m_box.category, m_box.numberField, m_box.numbered, m_box.labelled, m_box.listPhoto};
    typed.insert(typed.end(), m_editable.begin(), m_editable.end());
    for (const auto &[box, under] : m_overlays)
        typed.push_back(box);
    // The snapshot covers every control that can be typed into or ticked, and hasUnsavedInput
    // compares against it.
    m_typed.remember(typed);
}

// Browsing mode never has unsaved input, whatever the snapshot held.
bool PlantEditing::hasUnsavedInput() const { return editing() && m_typed.changed(); }

bool PlantEditing::saveInput()
{
    BitBtn3Click();
    // Success means that BitBtn3Click left editing mode.
    return !editing();
}

void PlantEditing::setBrowsing()
{
    // The snapshot is dropped first, so nothing counts as changed after leaving the mode.
    m_typed.forget();
    Tag::set(BitBtn3, 0);
    BitBtn3->setText(QStringLiteral("Daten ändern"));
    for (QLineEdit *e : m_editable) {
        e->setReadOnly(true);
        paintField(e, false);
    }
    m_box.numberField->hide();
    Tag::set(m_box.numberField, 0);
    for (QCheckBox *c : {m_box.numbered, m_box.labelled}) {
        c->setEnabled(false);
        setBackground(c, ctx.state.GroupBoxColor);
    }
    m_box.listPhoto->setEnabled(false);
    for (QWidget *icon : m_box.calendarIcons)
        icon->hide();
    // The calendar may be null; if it is present, it is hidden.
    if (m_box.calendar)
        m_box.calendar->hide();
    BitBtn4->hide();
    for (const auto &[box, under] : m_overlays)
        box->hide();
    BitBtn5->show();
    BitBtn22->show();
    for (QWidget *grid : m_box.grids)
        grid->setEnabled(true);
    // Focus goes to the last grid in the list.
    if (!m_box.grids.empty())
        m_box.grids.back()->setFocus();
}

// ---------------------------------------------------------------------------------------------
// "Daten ändern" / "Speichern", "Abbrechen"

void PlantEditing::writeFields()
{
    // Writes into the row being edited; the caller puts the table into edit state first and posts
    // it afterwards.
    Table &plants = ctx.tables.Tab_Pflanzen_test;
    const std::pair<const char *, QString> values[] = {
        {"Namen", m_box.name->text()},
        {"Bezeichnung", m_box.remark->text()},
        {"Art", ComboBox22->currentText()},
        {"Variante", ComboBox23->currentText()},
        {"Töpfe", m_box.pots->text()},
        {"Kaufpreis", m_box.price->text()},
        {"Bestand", m_box.inStock->text()},
        {"Sommer", ComboBox10->currentText()},
        {"Winter", ComboBox11->currentText()},
        {"Herkunft", ComboBox12->currentText()},
        {"Vorkommen", ComboBox18->currentText()},
        {"Kategorie", m_box.category->currentText()},
        {"Aussaat", m_box.sowing->text()},
        {"Blüte", m_box.flowering->text()},
        {"Familie", ComboBox17->currentText()},
        {"Mundart", m_box.dialect->text()},
        {"Feldnummer", m_box.fieldNumber->text()},
        {"FotoListe", m_box.listPhoto->currentText()},
        {"Nummeriert", m_box.numbered->isChecked() ? QStringLiteral("Ja") : QStringLiteral("Nein")},
        {"Beschriftet", m_box.labelled->isChecked() ? QStringLiteral("Ja") : QStringLiteral("Nein")},
    };
    // A null text is written as an empty string.
    for (const auto &[column, value] : values)
        plants.setValue(QString::fromUtf8(column), value.isNull() ? QStringLiteral("") : value);
}

void PlantEditing::BitBtn3Click()
{
    DataTables &t = ctx.tables;
    SharedState &s = ctx.state;
    Table &plants = t.Tab_Pflanzen_test;
    plants.open();
    // Tag 1 marks the plant table as held by this box. It stays 1 through editing mode and is
    // reset to 0 when the box returns to browsing or makes no edit.
    plants.tag = 1;
    if (t.Tab_Kate_test.active() && !t.Tab_Kate_test.isEmpty())
        s.SavedCategoryId = int(t.Tab_Kate_test.integer(kId));

    // The first click only enters editing mode; the second click, made in that mode, saves.
    if (!editing()) {
        // Nothing to edit without a plant (editing an empty table would append one).
        if (plants.isEmpty()) {
            plants.tag = 0;
            return;
        }
        setEditing();
        return;
    }

    const qint64 id = plants.integer(kId);
    if (plants.isEmpty() || id != m_editedId) {
        // Another page made another plant current meanwhile (a new plant was saved, say): the
        // fields no longer belong to the plant being edited, so nothing is written.
        setBrowsing();
        plants.tag = 0;
        if (ctx.catalogue)
            ctx.catalogue->Pflanzezeigen();
        ctx.prompter.information(QStringLiteral("Die Änderungen wurden nicht gespeichert, weil inzwischen eine "
                                                "andere Pflanze angezeigt wird."));
        return;
    }
    const int oldNr = int(plants.integer(kNr));
    bool ok = false;
    // The number field is read trimmed: " 57 " gives 57, while an empty or non-numeric text such
    // as "5a" keeps oldNr.
    const int newNr = m_box.numberField->text().trimmed().toInt(&ok);
    const int nr = ok ? newNr : oldNr;

    PlantOperations operations(ctx);
    {
        // The row, the carried references and the change stamp are committed together, and commit
        // is reached only when all three steps have returned.
        Transaction transaction(t.db);
        plants.edit();
        try {
            plants.setValue(kNr, nr);
            writeFields();
            plants.post();
        } catch (...) {
            plants.cancel(); // stays in the editing mode, the input kept
            throw;
        }
        // A new number takes the plant's diary and list entries with it.
        operations.carryNumber(oldNr, nr, id);
        stampLastChange(ctx);
        transaction.commit();
    }
    // References are refreshed only after the commit.
    operations.refreshReferences();
    s.CurrentPlantNr = nr;
    s.CurrentPlantNrText = QString::number(nr);

    setBrowsing();
    // The plant is located by ID again after the mode change, so the catalogue and the message
    // show the saved row.
    plants.locate(kId, id);
    plants.tag = 0;
    if (ctx.catalogue)
        ctx.catalogue->Pflanzezeigen();
    ctx.prompter.information(QStringLiteral("Daten von \n\"") + plants.text(QStringLiteral("Namen"))
                             + QStringLiteral("\"\nwurden geändert"));
}

void PlantEditing::BitBtn4Click()
{
    setBrowsing();
    Table &plants = ctx.tables.Tab_Pflanzen_test;
    plants.tag = 0;
    // The fields show the stored plant again, its own number included.
    if (plants.active() && !plants.isEmpty()) {
        // The number field gets the stored Nr back, dropping any number entered during editing.
        m_box.numberField->setText(QString::number(plants.integer(kNr)));
        if (ctx.catalogue)
            ctx.catalogue->Pflanzezeigen();
    }
}

void PlantEditing::Edit15Change()
{
    QLineEdit *name = m_box.name;
    // Only the writable name in editing mode is checked, so text set while browsing is not.
    if (editing() && !name->isReadOnly())
        checkNameField(ctx, name);
}

void PlantEditing::Edit46Click()
{
    if (!editing())
        return;
    Table &plants = ctx.tables.Tab_Pflanzen_test;
    // The stored number, not the field's text, is put into CurrentPlantNr before the TNr dialog
    // opens.
    ctx.state.CurrentPlantNr = int(plants.integer(kNr));
    if (auto *dialog = ctx.window<TNr>())
        dialog->showOver(ctx.frame ? ctx.frame->mainWindow() : m_box.box->window());
}

// ---------------------------------------------------------------------------------------------
// "Löschen", "Duplizieren"

void PlantEditing::BitBtn5Click()
{
    Table &plants = ctx.tables.Tab_Pflanzen_test;
    plants.open();
    // An empty table asks nothing.
    if (plants.isEmpty())
        return;
    if (!ctx.prompter.confirm(QStringLiteral("Diesen Datensatz wirklich löschen? Es werden auch die Bilder und das "
                                             "Tagebuch mit seinen Bildern gelöscht!")))
        return;
    PlantOperations(ctx).deleteCurrentPlant();
    // Focus goes back to the last grid, then the catalogue redisplays the plant and recounts.
    if (!m_box.grids.empty())
        m_box.grids.back()->setFocus();
    if (ctx.catalogue)
        ctx.catalogue->Pflanzezeigen();
    if (ctx.catalogue)
        ctx.catalogue->refreshPlantCount();
}

void PlantEditing::BitBtn22Click()
{
    Table &plants = ctx.tables.Tab_Pflanzen_test;
    plants.open();
    if (plants.isEmpty())
        return;
    if (!ctx.prompter.confirm(QStringLiteral("Diese Pflanzendaten (ohne Bilder) für eine neue Pflanze wirklich duplizieren?")))
        return;
    // The tag marks the duplication while it runs, and both the normal and the exception path
    // clear it, so duplicating() is true only inside the call.
    Tag::set(BitBtn22, 1);
    PlantOperations::Duplicated copy;
    try {
        copy = PlantOperations(ctx).duplicateCurrentPlant();
    } catch (...) {
        Tag::set(BitBtn22, 0);
        throw;
    }
    Tag::set(BitBtn22, 0);
    if (ctx.catalogue) {
        ctx.catalogue->refreshPlantCount(); // one more, and the order it is listed in
        ctx.catalogue->Pflanzezeigen();
    }
    // A failed photo copy does not undo the new plant: the error is shown, and the success message
    // follows.
    if (!copy.photoError.isEmpty())
        ctx.prompter.error(QStringLiteral("Das Literaturfoto konnte nicht kopiert werden:\n") + copy.photoError);
    ctx.prompter.information(QStringLiteral("Neue Pflanze wurde angelegt"));
}

// ---------------------------------------------------------------------------------------------
// Suggestion lists

void PlantEditing::ComboBox12DropDown()
{
    ComboBox12->setSuggestions(SuggestionLists(ctx.tables).fromComboboxListe(QStringLiteral("Herkunft")));
    // After the list is replaced, the box's text is set back to the field's stored value.
    ComboBox12->setEditText(m_box.origin->text());
}

void PlantEditing::ComboBox10DropDown()
{
    ComboBox10->setSuggestions(SuggestionLists(ctx.tables).fromComboboxListe(QStringLiteral("Sommer")));
    ComboBox10->setEditText(m_box.summer->text());
}

void PlantEditing::ComboBox11DropDown()
{
    ComboBox11->setSuggestions(SuggestionLists(ctx.tables).fromComboboxListe(QStringLiteral("Winter")));
    ComboBox11->setEditText(m_box.winter->text());
}

void PlantEditing::ComboBox18DropDown() { ComboBox18->setSuggestions(SuggestionLists(ctx.tables).habitats()); }

void PlantEditing::ComboBox17DropDown()
{
    // The genera come from shownGenera, not from a category as on the entry page.
    ComboBox17->setSuggestions(SuggestionLists(ctx.tables).shownGenera());
    ComboBox17->setEditText(m_box.genus->text());
}

// Species and varieties are offered from what is stored for the genus (and species) in the boxes;
// opening them leaves the genus box alone.
void PlantEditing::ComboBox22DropDown()
{
    // The genus box's current text is used, so a genus typed during editing already counts.
    ComboBox22->setSuggestions(SuggestionLists(ctx.tables).speciesOfGenus(ComboBox17->currentText()));
}

void PlantEditing::ComboBox23DropDown()
{
    // Variants need the current texts of both the genus box and the species box.
    ComboBox23->setSuggestions(
        SuggestionLists(ctx.tables).variantsOf(ComboBox17->currentText(), ComboBox22->currentText()));
}

} // namespace vindel
