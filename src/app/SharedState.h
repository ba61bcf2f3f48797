#pragma once

#include <QString>

namespace vindel {

// Values of PhotoCode beyond the six thumbnails of the main view (1 to 6).
enum PhotoCodeValue : int {
    NoPhotoCode = 0,
    LiteraturePhotoCode = 7, // the large photo of the details page
    DiaryPhotoCode = 8,      // a diary photo
};

// State that several windows read and write. Paths use "/" and folders end with "/".
struct SharedState {
    QString ProgramDir;
    QString PhotoDir;

    // Colours as Windows colour values 0xBBGGRR.
    int FormColor = 0xFFFFFF;
    int TabSheetColor = 0xFFFFFF;
    int GroupBoxColor = 0xFFFFFF;

    int CurrentPlantNr = 0;
    QString CurrentPlantNrText;
    int CurrentPlantId = 0;
    int CurrentCategoryId = 0;
    int CurrentGenusId = 0;
    int SavedCategoryId = 0;

    QString FilterText;
    QString GenusFilter;
    QString FilterValue;
    QString TypeAheadText;
    QString NameValid;
    QString CurrentPhotoPath;
    int NextPlantNr = 0;
    QString CurrentDiaryId;
    int SelectedGridRow = 0;
    int SelectedGridCol = 0;
    int PhotoFileCount = 0;

    // Photo slot last clicked: 1 to 6 the thumbnails of the main view, or a PhotoCodeValue. The
    // activation of the main window reads it.
    int PhotoCode = 0;
};

} // namespace vindel
