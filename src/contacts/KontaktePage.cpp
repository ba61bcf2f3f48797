/*
 * A page over the contacts table, with a searchable grid on the left and, on the right, one line
 * edit per column plus a remarks memo for the current row. The page is always in one of three
 * modes. In View the fields follow the table's cursor. New and Change make the fields editable,
 * disable the search and turn the pressed button into Speichern. saveContact writes the fields
 * into the row and returns to View, while BitBtn24Click drops the typing and any row made by New.
 * Moving away through the navigator, a grid click or a grid key goes through leaveEditing, so
 * typed text is settled first.
 */
#include "contacts/KontaktePage.h"

#include "app/Colours.h"
#include "app/DataGrid.h"
#include "app/LastChange.h"
#include "app/Make.h"
#include "app/RecordNavigator.h"
#include "data/RowFilter.h"
#include "data/ShortDate.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace vindel {

namespace {

const QColor kEditable(0xFC, 0xCA, 0xC9); // 0xC9CAFC as the program stores colours
const QString kNew = QStringLiteral("Neuer Kontakt");
const QString kChange = QStringLiteral("Daten ändern");
const QString kSave = QStringLiteral("Speichern");

// Gives a widget the editing tint, or the default palette's Base colour when it is read-only.
void tint(QWidget *w, bool editable)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, editable ? kEditable : QPalette().color(QPalette::Base));
    w->setPalette(p);
}

} // namespace

KontaktePage::KontaktePage(AppContext &context)
    : Page(context, QStringLiteral("TabSheet7"), QStringLiteral("Kontakte             "))
{
    GroupBox6 = new QGroupBox(QStringLiteral("Alle Kontakte"));
    GroupBox6->setObjectName(QStringLiteral("GroupBox6"));
    design()->place(GroupBox6, {8, 8, 420, 690}, AnchorLeft | AnchorTop | AnchorBottom);
    GroupBox7 = new QGroupBox(QStringLiteral("Kontaktdetails"));
    GroupBox7->setObjectName(QStringLiteral("GroupBox7"));
    design()->place(GroupBox7, {436, 8, 568, 690}, AnchorAll);

    auto *list = new DesignLayout(GroupBox6, {420, 690});
    list->place(new QLabel(QStringLiteral("Suche nach:")), {10, 26, 80, 22});
    ComboBox20 = make::comboBox("ComboBox20", {QStringLiteral("Nachname"), QStringLiteral("Vorname"), QStringLiteral("Firma"),
                                               QStringLiteral("Ort"), QStringLiteral("PLZ"), QStringLiteral("Branche")});
    list->place(ComboBox20, {90, 24, 120, 24});
    Edit26 = make::lineEdit("Edit26", QStringLiteral("Anfangsbuchstaben für die Suche eingeben!"));
    list->place(Edit26, {216, 24, 194, 24});
    DBGrid3 = new DataGrid(QStringLiteral("DBGrid3"));
    DBGrid3->installEventFilter(this);
    DBGrid3->viewport()->installEventFilter(this);
    list->place(DBGrid3, {10, 56, 400, 584}, AnchorAll);
    // Only the first, next, last and delete buttons; each is wired below so that it can settle any
    // editing first.
    auto *navigator = new RecordNavigator("DBNavigator3", {RecordNavigator::First, RecordNavigator::Next,
                                                           RecordNavigator::Last, RecordNavigator::Delete});
    DBNavigator3 = navigator;
    NavigatorFirst = navigator->button(RecordNavigator::First);
    NavigatorNext = navigator->button(RecordNavigator::Next);
    NavigatorLast = navigator->button(RecordNavigator::Last);
    NavigatorDelete = navigator->button(RecordNavigator::Delete);
    list->place(DBNavigator3, {10, 648, 200, 30}, AnchorLeft | AnchorBottom);

    // The details: one field per column, in two columns of the group.
    auto *details = new DesignLayout(GroupBox7, {568, 690});
    const struct {
        const char *caption;
        const char *column;
        int x, y, width;
    } fields[] = {{"Nachname:", "Nachname", 10, 30, 180},  {"Vorname:", "Vorname", 290, 30, 180},
                  {"Anrede:", "Anrede", 10, 66, 180},      {"Firma:", "Firma", 290, 66, 180},
                  {"Ort:", "Ort", 10, 102, 180},           {"PLZ:", "PLZ", 290, 102, 180},
                  {"Erstellt:", "Erstellt", 10, 138, 180}, {"Straße:", "Straße", 290, 138, 180},
                  {"Telefon:", "Telefon", 10, 174, 180},   {"Mobil:", "Mobil", 290, 174, 180},
                  {"Fax:", "Fax", 10, 210, 180},           {"E-Mail:", "Email", 290, 210, 180},
                  {"WEB:", "WEB", 10, 246, 180},           {"Branche:", "Branche", 290, 246, 180}};
    // Each entry yields a caption, a line edit named Kontakt plus the column, and a DetailField
    // tying the edit to its column; the edit sits 82 pixels right of its caption, so Nachname's
    // edit starts at x 92.
    for (const auto &f : fields) {
        details->place(new QLabel(QString::fromUtf8(f.caption)), {f.x, f.y + 2, 80, 20});
        auto *edit = make::lineEdit(qPrintable(QStringLiteral("Kontakt") + QString::fromUtf8(f.column)));
        details->place(edit, {f.x + 82, f.y, f.width, 24}, AnchorLeft | AnchorTop);
        m_fields.push_back({edit, QString::fromUtf8(f.column)});
    }
    ComboBox9 = make::comboBox("ComboBox9", {QStringLiteral("Frau"), QStringLiteral("Herr"), QStringLiteral("Familie"),
                                             QStringLiteral("Firma")});
    ComboBox9->setEditable(true);
    ComboBox9->hide();
    // Placed at 92,66, exactly over the Anrede line edit (10 + 82, 66), and shown only while
    // editing, so the salutation can be picked from the list or typed.
    details->place(ComboBox9, {92, 66, 180, 24});
    details->place(new QLabel(QStringLiteral("Bemerkungen:")), {10, 284, 100, 20});
    Bemerkungen = make::memo("Bemerkungen");
    Bemerkungen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    details->place(Bemerkungen, {10, 306, 548, 320}, AnchorAll);
    BitBtn25 = make::button("BitBtn25", kNew);
    details->place(BitBtn25, {10, 640, 150, 30}, AnchorLeft | AnchorBottom);
    BitBtn23 = make::button("BitBtn23", kChange);
    details->place(BitBtn23, {170, 640, 150, 30}, AnchorLeft | AnchorBottom);
    BitBtn24 = make::button("BitBtn24", QStringLiteral("Abbrechen"));
    details->place(BitBtn24, {330, 640, 150, 30}, AnchorLeft | AnchorBottom);

    Table &contacts = ctx.tables.Tab_Kontakte;
    DBGrid3->bind(contacts, {{QStringLiteral("ID"), {}, 25},
                             {QStringLiteral("Nachname"), {}, 110},
                             {QStringLiteral("Vorname"), {}, 77},
                             {QStringLiteral("Ort"), {}, 118},
                             {QStringLiteral("Firma")}});
    // Cursor moves and resets refresh the fields only in View; while editing they would overwrite
    // the typed text.
    connect(&contacts, &Dataset::currentChanged, this, [this] {
        if (m_mode == Mode::View)
            showContact();
    });
    connect(&contacts, &Dataset::rowsReset, this, [this] {
        if (m_mode == Mode::View)
            showContact();
    });
    connect(Edit26, &QLineEdit::textChanged, this, handler(&KontaktePage::Edit26Change));
    connect(BitBtn25, &QPushButton::clicked, this, handler(&KontaktePage::BitBtn25Click));
    connect(BitBtn23, &QPushButton::clicked, this, handler(&KontaktePage::BitBtn23Click));
    connect(BitBtn24, &QPushButton::clicked, this, handler(&KontaktePage::BitBtn24Click));
    connect(NavigatorFirst, &QToolButton::clicked, this, [this] { ctx.run([this] { goTo(&Dataset::first); }); });
    connect(NavigatorNext, &QToolButton::clicked, this, [this] { ctx.run([this] { goTo(&Dataset::next); }); });
    connect(NavigatorLast, &QToolButton::clicked, this, [this] { ctx.run([this] { goTo(&Dataset::last); }); });
    connect(NavigatorDelete, &QToolButton::clicked, this, handler(&KontaktePage::deleteContact));
    // The page starts in View, with every field read-only.
    setEditable(false);
}

void KontaktePage::applyColours(ColourMoment moment)
{
    Page::applyColours(moment);
    for (QGroupBox *box : {GroupBox6, GroupBox7})
        setBackground(box, ctx.state.GroupBoxColor);
}

// Linear search over the detail fields; null for a column without a field, such as Bemerkungen.
QLineEdit *KontaktePage::field(const QString &column) const
{
    for (const DetailField &f : m_fields)
        if (f.column == column)
            return f.edit;
    return nullptr;
}

QString KontaktePage::searchFilter(const QString &column, const QString &text)
{
    // Empty text or a lone asterisk means no filter at all.
    if (text.isEmpty() || text == QLatin1String("*"))
        return {};
    // Example: column Ort and text Ber build (Ort LIKE …) around filterQuoted of Ber*, the
    // trailing asterisk making it a prefix search.
    return QStringLiteral("(") + column + QStringLiteral(" LIKE ") + filterQuoted(text + QLatin1Char('*')) + QStringLiteral(")");
}

void KontaktePage::TabSheet7Show()
{
    Table &contacts = ctx.tables.Tab_Kontakte;
    contacts.open();
    contacts.setIndexFieldNames(QStringLiteral("Nachname"));
    showContact();
}

void KontaktePage::Edit26Change()
{
    Table &contacts = ctx.tables.Tab_Kontakte;
    // An empty combo text keeps the column chosen last in the shared FilterValue, and Nachname
    // serves when none was ever chosen.
    if (!ComboBox20->currentText().isEmpty())
        ctx.state.FilterValue = ComboBox20->currentText();
    const QString filter = searchFilter(ctx.state.FilterValue.isEmpty() ? QStringLiteral("Nachname") : ctx.state.FilterValue,
                                        Edit26->text());
    contacts.open();
    // Without a filter the table is switched to unfiltered rather than filtered by an empty
    // expression.
    if (filter.isEmpty()) {
        contacts.setFiltered(false);
        return;
    }
    contacts.setFilter(filter);
    contacts.setFiltered(true);
}

void KontaktePage::showContact()
{
    const Table &contacts = ctx.tables.Tab_Kontakte;
    // A closed or empty table clears every field instead of reading a row.
    const bool any = contacts.active() && !contacts.isEmpty();
    for (const DetailField &f : m_fields) {
        f.edit->setText(any ? contacts.text(f.column) : QString());
        // Long values show from their start.
        f.edit->setCursorPosition(0);
    }
    Bemerkungen->setPlainText(any ? contacts.text(QStringLiteral("Bemerkungen")) : QString());
}

void KontaktePage::setEditable(bool editable)
{
    for (const DetailField &f : m_fields) {
        f.edit->setReadOnly(!editable);
        tint(f.edit, editable);
    }
    Bemerkungen->setReadOnly(!editable);
    tint(Bemerkungen, editable);
    tint(ComboBox9, editable);
    ComboBox9->setVisible(editable);
    // Raised so the combo lies above the Anrede edit it covers.
    if (editable)
        ComboBox9->raise();
}

void KontaktePage::writeFields()
{
    Table &contacts = ctx.tables.Tab_Kontakte;
    // Anrede comes from the combo, not from its covered line edit.
    for (const DetailField &f : m_fields)
        if (f.column != QLatin1String("Anrede"))
            contacts.setValue(f.column, f.edit->text());
    contacts.setValue(QStringLiteral("Anrede"), ComboBox9->currentText());
    contacts.setValue(QStringLiteral("Bemerkungen"), Bemerkungen->toPlainText());
}

void KontaktePage::endEditing()
{
    setEditable(false);
    BitBtn25->setText(kNew);
    BitBtn23->setText(kChange);
    m_mode = Mode::View;
    // Forgets the widgets remembered in beginEditing, so nothing counts as typed in View.
    m_typed.forget();
    // The search would change the contact under the fields; it waits until the editing ends.
    Edit26->setEnabled(true);
    ComboBox20->setEnabled(true);
}

void KontaktePage::beginEditing(Mode mode)
{
    m_mode = mode;
    setEditable(true);
    Edit26->setEnabled(false);
    ComboBox20->setEnabled(false);
    // Every widget the user can type into is remembered in m_typed, whose changed() decides
    // hasUnsavedInput.
    std::vector<QWidget *> typed{ComboBox9, Bemerkungen};
    for (const DetailField &f : m_fields)
        typed.push_back(f.edit);
    m_typed.remember(typed);
}

// Input can be unsaved only in New or Change mode.
bool KontaktePage::hasUnsavedInput() const { return m_mode != Mode::View && m_typed.changed(); }

bool KontaktePage::saveInput()
{
    // Saving cannot be refused here, so true always follows.
    saveContact();
    return true;
}

bool KontaktePage::leaveEditing()
{
    if (m_mode == Mode::View)
        return true;
    // A false result means the user stays in the editing, and the move is cancelled.
    if (!settleUnsavedInput(ctx.prompter, *this))
        return false;
    if (m_mode != Mode::View)
        BitBtn24Click(); // nothing typed: the editing mode just ends
    return true;
}

void KontaktePage::goTo(void (Dataset::*move)())
{
    Table &contacts = ctx.tables.Tab_Kontakte;
    // No move on a closed table, or when the user chose to keep editing.
    if (!contacts.active() || !leaveEditing())
        return;
    (contacts.*move)();
}

// "Speichern" in either mode: the fields into the row, then back to viewing.
void KontaktePage::saveContact()
{
    Table &contacts = ctx.tables.Tab_Kontakte;
    // In New mode the row already exists, appended and posted by BitBtn25Click, so both modes edit
    // the current row.
    contacts.edit();
    writeFields();
    contacts.post();
    endEditing();
    showContact();
}

void KontaktePage::BitBtn25Click()
{
    Table &contacts = ctx.tables.Tab_Kontakte;
    contacts.open();
    // In New mode this button reads Speichern and saves.
    if (m_mode == Mode::New) {
        saveContact();
        return;
    }
    // In Change mode the button does nothing until that editing ends.
    if (m_mode != Mode::View)
        return;
    // The new contact is a row from the start; "Abbrechen" removes it again.
    const QString created = ShortDate::format(ctx.prompter.today());
    // The row is posted at once with only Erstellt set, to today's date in the short form.
    contacts.append();
    contacts.setValue(QStringLiteral("Erstellt"), created);
    contacts.post();
    showContact();
    // The salutation starts at Frau, the first entry.
    ComboBox9->setCurrentIndex(0);
    beginEditing(Mode::New);
    BitBtn25->setText(kSave);
    field(QStringLiteral("Nachname"))->setFocus();
    stampLastChange(ctx);
}

void KontaktePage::BitBtn23Click()
{
    Table &contacts = ctx.tables.Tab_Kontakte;
    contacts.open();
    if (m_mode == Mode::Change) {
        saveContact();
        return;
    }
    // An empty table has no contact to change.
    if (m_mode != Mode::View || contacts.isEmpty())
        return;
    // The combo starts from the stored Anrede, which, as the combo is editable, need not be one of
    // its four entries.
    ComboBox9->setCurrentText(contacts.text(QStringLiteral("Anrede")));
    beginEditing(Mode::Change);
    BitBtn23->setText(kSave);
}

// Typed changes are thrown away: the fields show the stored contact again.
void KontaktePage::BitBtn24Click()
{
    Table &contacts = ctx.tables.Tab_Kontakte;
    // Read before endEditing resets the mode to View.
    const bool wasNew = m_mode == Mode::New;
    endEditing();
    // Only the row appended by BitBtn25Click is removed again; a changed contact stays as it was
    // stored.
    if (wasNew && contacts.active() && !contacts.isEmpty())
        contacts.remove();
    showContact();
}

void KontaktePage::deleteContact()
{
    Table &contacts = ctx.tables.Tab_Kontakte;
    // No deletion while a contact is being edited or when there is no row.
    if (m_mode != Mode::View || !contacts.active() || contacts.isEmpty())
        return;
    if (!ctx.prompter.confirm(QStringLiteral("Datensatz löschen?")))
        return;
    contacts.remove();
    showContact();
}

bool KontaktePage::eventFilter(QObject *watched, QEvent *event)
{
    // Another contact chosen while one is edited: the typed text is settled first, then the
    // contact that was clicked (found by its ID, a new contact given up may have moved the rows).
    if (m_mode != Mode::View && watched == DBGrid3->viewport() && event->type() == QEvent::MouseButtonPress) {
        // A click outside any row, or a table without an ID column, yields an invalid id, and then
        // only the editing is settled.
        const QModelIndex at = DBGrid3->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        Table &contacts = ctx.tables.Tab_Kontakte;
        const int idColumn = contacts.columnIndex(QStringLiteral("ID"));
        const QVariant id = at.isValid() && idColumn >= 0 ? contacts.valueAt(at.row(), idColumn) : QVariant();
        ctx.run([&] {
            if (leaveEditing() && id.isValid())
                contacts.locate(QStringLiteral("ID"), id);
        });
        // The click is swallowed either way: the grid never sees it, and any move happens through
        // locate.
        return true;
    }
    if (m_mode != Mode::View && watched == DBGrid3 && event->type() == QEvent::KeyPress) {
        bool left = false;
        // A key in the grid while editing first settles the typing; if the user stays, the key is
        // swallowed.
        ctx.run([&] { left = leaveEditing(); });
        if (!left)
            return true;
    }
    if (watched == DBGrid3 && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl+Delete deletes through deleteContact, which itself refuses outside View.
        if (key->key() == Qt::Key_Delete && key->modifiers() & Qt::ControlModifier) {
            ctx.run([this] { deleteContact(); });
            return true;
        }
    }
    return Page::eventFilter(watched, event);
}

} // namespace vindel
