#pragma once

#include "app/AppWindow.h"
#include "catalogue/PlantImport.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace vindel {

// "Pflanzen importieren": a CSV file's rows as plants. The file's dialect is found by itself and
// can be changed; each column of the file goes to a plant field or is not taken; every row is
// checked first, then all accepted rows are written at once.
class PlantImportWindow : public AppWindow {
    Q_OBJECT
public:
    explicit PlantImportWindow(AppContext &context);

    // Shown over the opener; a file is chosen at once.
    void start(QWidget *opener);
    // Reads this file (the dialect found by itself).
    void load(const QString &path);
    void chooseFile();   // "Datei wählen …"
    void runImport();    // "Prüfen und übernehmen"
    void saveReport();   // "Bericht speichern …"

    // The field each file column goes to now (empty: "nicht übernehmen").
    QStringList mapping() const;
    void setMapping(int fileColumn, const QString &field);

    QLineEdit *FileField;
    QPushButton *ChooseFileButton;
    QComboBox *EncodingBox;
    QComboBox *SeparatorBox;
    QCheckBox *HeaderCheckBox;
    QTableWidget *MappingTable;
    QTableWidget *PreviewTable;
    QRadioButton *SkipNumberRadio;
    QRadioButton *NextNumberRadio;
    QPushButton *ImportButton;
    QPushButton *SaveReportButton;
    QPushButton *CloseButton;
    QPlainTextEdit *ResultText;

private:
    void reread();
    void showFile();
    void rememberMapping();
    QString rememberedField(const QString &header, bool *known) const;

    QString m_path;
    QByteArray m_bytes;
    PlantImport::File m_file;
    bool m_filling = false;
};

} // namespace vindel
