#pragma once

#include "app/TypedInput.h"
#include "app/UnsavedInput.h"
#include "catalogue/SuggestionBox.h"

#include <QObject>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vindel {

class AppContext;

// The main view's controls that its editing mode works on.
struct PlantBoxControls {
    QWidget *box = nullptr;               // GroupBox4, "Pflanze"
    QLabel *number = nullptr;             // Label125
    QLineEdit *numberField = nullptr;     // Edit46
    QLineEdit *categoryField = nullptr;   // Edit16
    QComboBox *category = nullptr;        // ComboBox2
    QCheckBox *numbered = nullptr;        // CheckBox1
    QCheckBox *labelled = nullptr;        // CheckBox2
    QComboBox *listPhoto = nullptr;       // ComboBox7
    QLineEdit *name = nullptr;            // Edit15
    QLineEdit *remark = nullptr;          // Edit8, Bezeichnung
    QLineEdit *dialect = nullptr;         // Edit17, Mundart
    QLineEdit *flowering = nullptr;       // Edit13, Blüte
    QLineEdit *sowing = nullptr;          // Edit12, Aussaat
    QLineEdit *price = nullptr;           // Edit11, Kaufpreis
    QLineEdit *pots = nullptr;            // Edit10, Töpfe
    QLineEdit *fieldNumber = nullptr;     // Edit49
    QLineEdit *inStock = nullptr;         // Edit24, Bestand
    QLineEdit *origin = nullptr;          // Edit9, Herkunft
    QLineEdit *summer = nullptr;          // Edit14
    QLineEdit *winter = nullptr;          // Edit27
    QLineEdit *habitat = nullptr;         // Edit25, Vorkommen
    QLineEdit *genus = nullptr;           // Edit34, Familie
    QLineEdit *species = nullptr;         // Edit4, Art
    QLineEdit *variant = nullptr;         // Edit30, Variante
    std::vector<QWidget *> grids;         // categories, genera, plants
    std::vector<QWidget *> calendarIcons; // beside "Aussaat:" and "Blütezeit:"
    QWidget *calendar = nullptr;          // MonthCalendar3
};

// The editing mode of the plant box on the main view, and its buttons: "Daten ändern" /
// "Speichern", "Abbrechen", "Löschen", "Duplizieren". It works on the main view's read-only
// fields and lays its own editing boxes exactly over them.
class PlantEditing : public QObject, public UnsavedInput {
    Q_OBJECT
public:
    // parent: the Hauptansicht page, whose plant box holds the controls.
    PlantEditing(AppContext &context, const PlantBoxControls &controls, QObject *parent);

    void BitBtn3Click();  // "Daten ändern" / "Speichern"
    void BitBtn4Click();  // "Abbrechen"
    void BitBtn5Click();  // "Löschen"
    void BitBtn22Click(); // "Duplizieren"
    void Edit15Change();  // name check while editing
    void Edit46Click();   // opens the number dialog

    // Suggestion lists of the editing boxes.
    void ComboBox12DropDown();
    void ComboBox10DropDown();
    void ComboBox11DropDown();
    void ComboBox18DropDown();
    void ComboBox17DropDown();
    void ComboBox22DropDown();
    void ComboBox23DropDown();

    bool editing() const;
    bool duplicating() const; // the plant box keeps the fields being copied

    // UnsavedInput: the fields typed into in the editing mode.
    bool hasUnsavedInput() const override;
    bool saveInput() override;
    void discardInput() override { BitBtn4Click(); }

    QPushButton *BitBtn3;  // tag 1 while editing
    QPushButton *BitBtn4;
    QPushButton *BitBtn5;
    QPushButton *BitBtn22; // tag 1 while a duplication runs
    SuggestionBox *ComboBox12; // Herkunft, over Edit9
    SuggestionBox *ComboBox10; // Sommer, over Edit14
    SuggestionBox *ComboBox11; // Winter, over Edit27
    SuggestionBox *ComboBox18; // Vorkommen, over Edit25
    SuggestionBox *ComboBox17; // Familie, over Edit34
    SuggestionBox *ComboBox22; // Art, over Edit4
    SuggestionBox *ComboBox23; // Variante, over Edit30

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SuggestionBox *overlay(const char *name, QLineEdit *under, const char *column);
    void keepOver(QWidget *box, QWidget *under);
    void setBrowsing();
    void setEditing();
    void writeFields();

    AppContext &ctx;
    PlantBoxControls m_box;
    qint64 m_editedId = 0;          // the plant the editing mode began on
    std::vector<QLineEdit *> m_editable;          // fields typed into directly
    std::vector<std::pair<QWidget *, QWidget *>> m_overlays; // box, field under it
    TypedInput m_typed;
};

} // namespace vindel
