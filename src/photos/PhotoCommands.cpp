/*
 * Carries out the plant photo menu: choosing the slot it acts on, picking a file and checking it,
 * writing it into the photo folder and naming it in the plant row, and showing, printing or
 * deleting a slot's photo. PopupMenu1Popup and showSlotPhoto call takeSlot first, which sets
 * m_slot and CurrentPhotoPath; each menu command runs inside ctx.run. The shared PhotoCode is set
 * to m_slot when the menu hides, and most commands reset it to NoPhotoCode; chooseDiaryPhoto sets
 * DiaryPhotoCode only while its dialog is open. After a change to the plant row, redisplay asks
 * the catalogue to redraw the plant.
 */
#include "photos/PhotoCommands.h"

#include "app/AppContext.h"
#include "app/AppWindow.h"
#include "photos/JpegDecoder.h"
#include "photos/PhotoLoader.h"
#include "photos/PhotoServices.h"
#include "photos/PhotoSlots.h"
#include "photos/PhotoTimelineWindow.h"
#include "photos/TFotozeigen.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QPrinter>

namespace vindel {

namespace {

const QString kFilter = QStringLiteral("Alle  (*.jpg;*.jpeg;*.bmp;)|*.jpg;*.jpeg;*.bmp|JPEG-Grafikdatei (*.jpeg)|*.jpeg|"
                                       "Bitmaps (*.bmp)|*.bmp|JPEG-Grafikdatei (*.jpg)|*.jpg");

// A failed open returns an empty array with error set; an empty file also returns empty but leaves
// error untouched, which readChosen uses to choose its message.
QByteArray readAll(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return {};
    }
    return f.readAll();
}

} // namespace

PlantPhotoCommands::PlantPhotoCommands(AppContext &context) : ctx(context)
{
    PopupMenu1 = new QMenu;
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // One helper for all six actions: the member-function pointer lets one lambda run any command
    // through ctx.run.
    auto item = [this](const char *name, const QString &text, void (PlantPhotoCommands::*command)()) {
        QAction *a = PopupMenu1->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, command] { ctx.run([this, command] { (this->*command)(); }); });
        return a;
    };
    Fotoanzeigen1 = item("Fotoanzeigen1", QStringLiteral("Foto anzeigen"), &PlantPhotoCommands::Fotoanzeigen1Click);
    Fotoladen1 = item("Fotoladen1", QStringLiteral("Foto laden/ändern"), &PlantPhotoCommands::Fotoladen1Click);
    Drucken1 = item("Drucken1", QStringLiteral("Drucken"), &PlantPhotoCommands::Drucken1Click);
    Fotolschen1 = item("Fotolschen1", QStringLiteral("Foto löschen"), &PlantPhotoCommands::Fotolschen1Click);
    TimelineAction = item("TimelineAction", QStringLiteral("Zeitleiste"), &PlantPhotoCommands::showTimeline);
    Abbrechen1 = item("Abbrechen1", QStringLiteral("Abbrechen"), &PlantPhotoCommands::Abbrechen1Click);
    // The chosen command acts on the slot the menu was opened for; closing it without a choice
    // leaves that slot named too, as the menu's closing always does.
    connect(PopupMenu1, &QMenu::aboutToHide, this, [this] { ctx.state.PhotoCode = m_slot; });
}

PlantPhotoCommands::~PlantPhotoCommands() { delete PopupMenu1; }

// The plant table column of the current slot, taken from photoSlot.
QString PlantPhotoCommands::column() const { return QLatin1String(photoSlot(m_slot).column); }

bool PlantPhotoCommands::takeSlot(int slot)
{
    SharedState &s = ctx.state;
    Table &plants = ctx.tables.Tab_Pflanzen_test;
    plants.open();
    m_slot = slot;
    // CurrentPhotoPath is set even when the column is empty, and is then just the folder; the
    // result is true only when the column names a file the store contains.
    const QString name = plants.text(column());
    s.CurrentPhotoPath = s.PhotoDir + name;
    return !name.isEmpty() && PhotoStore(s.PhotoDir).contains(name);
}

void PlantPhotoCommands::PopupMenu1Popup(int slot, QPoint globalPos)
{
    const bool there = takeSlot(slot);
    // Without its photo, the slot shows the placeholder, and show, delete and print are disabled;
    // load, timeline and cancel stay available.
    if (!there)
        photoServices(ctx).currentPlant().showPlaceholder(slot);
    for (QAction *a : {Fotoanzeigen1, Fotolschen1, Drucken1})
        a->setEnabled(there);
    // Cleared while the menu is open; aboutToHide sets it to the slot again.
    ctx.state.PhotoCode = NoPhotoCode;
    PopupMenu1->popup(globalPos);
}

void PlantPhotoCommands::showSlotPhoto(int slot)
{
    if (!takeSlot(slot))
        return;
    ctx.state.PhotoCode = slot; // as the closing menu leaves it
    Fotoanzeigen1Click();
}

void PlantPhotoCommands::Abbrechen1Click() { ctx.state.PhotoCode = NoPhotoCode; }

// The default folder is made when it is missing; when that needs its parents made too, the user
// hears of it.
void PlantPhotoCommands::ensureDefaultFolder()
{
    const QString folder = ctx.state.ProgramDir + QStringLiteral("Fotos");
    // When the folder exists or one mkdir makes it, nothing is said; mkdir fails when a parent is
    // missing, and only the mkpath that then makes the whole chain is reported. A failing mkpath
    // is silent.
    if (QFileInfo::exists(folder) || QDir().mkdir(folder))
        return;
    if (QDir().mkpath(folder))
        ctx.prompter.information(QStringLiteral("Verzeichnis wurde erstellt !"));
}

std::optional<PlantPhotoCommands::Chosen> PlantPhotoCommands::chooseFile()
{
    ensureDefaultFolder();
    Table &settings = ctx.tables.Tab_Stammdaten;
    settings.open();
    const std::optional<QString> file = ctx.prompter.openFile(QStringLiteral("Öffnen der Fotos für Datensammlung"),
                                                             settings.text(QStringLiteral("Fotopfad")), kFilter);
    if (!file)
        return std::nullopt;
    // The chosen file's extension decides the format; anything but BMP or JPG is refused with a
    // message.
    const std::optional<PhotoFormat> format = PhotoNaming::formatOfChosenFile(*file);
    if (!format) {
        ctx.prompter.information(QStringLiteral("Das Bild hat nicht das richtige Format von \".BMP\" oder \".JPG\"!"));
        return std::nullopt;
    }
    return Chosen{*file, *format};
}

bool writeChosenPhoto(const PhotoStore &store, const ChosenPhoto &photo, const QString &name, QString *message)
{
    QString error;
    // The folder is made first; a JPEG is stored byte for byte, a bitmap written anew from the
    // picture. The message is built only on failure and only when a pointer is given.
    const bool written = store.ensureFolder(&error)
                         && (photo.format == PhotoFormat::Jpeg ? store.writeJpegData(photo.jpeg, name, &error)
                                                               : store.writeBitmap(photo.picture, name, &error));
    if (!written && message)
        *message = QStringLiteral("Das Foto kann nicht im Fotoordner „%1“ gespeichert werden.\n\n%2")
                       .arg(QDir::toNativeSeparators(store.folder()), error);
    return written;
}

std::optional<ChosenPhoto> PlantPhotoCommands::readChosen(const Chosen &chosen)
{
    ChosenPhoto photo;
    photo.format = chosen.format;
    QString error;
    const QByteArray bytes = readAll(chosen.path, &error);
    // An empty read, from a failed open or an empty file, skips loadPhotoData and keeps a
    // default-constructed result.
    const PhotoLoadResult loaded = bytes.isEmpty() ? PhotoLoadResult{} : loadPhotoData(bytes);
    if (!loaded.ok()) {
        // After the file name comes the open error if there was one, else the loader's error, else
        // nothing.
        ctx.prompter.error(QStringLiteral("Das Bild „%1“ kann nicht gelesen werden.%2")
                               .arg(QDir::toNativeSeparators(chosen.path),
                                    error.isEmpty() && loaded.error.isEmpty()
                                        ? QString()
                                        : QStringLiteral("\n\n") + (error.isEmpty() ? loaded.error : error)));
        return std::nullopt;
    }
    // A file with a JPEG extension whose bytes are not JPEG is refused even when it decodes, since
    // its bytes would be stored unchanged under a JPEG name.
    if (chosen.format == PhotoFormat::Jpeg && !isJpegData(bytes)) {
        ctx.prompter.error(QStringLiteral("Die Datei „%1“ ist kein JPEG-Bild.").arg(QDir::toNativeSeparators(chosen.path)));
        return std::nullopt;
    }
    photo.picture = loaded.image;
    if (chosen.format == PhotoFormat::Jpeg)
        photo.jpeg = bytes;
    return photo;
}

void PlantPhotoCommands::Fotoladen1Click()
{
    DataTables &t = ctx.tables;
    SharedState &s = ctx.state;
    // The slot is captured before PhotoCode is reset.
    const int slot = m_slot;
    s.PhotoCode = NoPhotoCode;
    t.Tab_Stammdaten.open();
    Table &plants = t.Tab_Pflanzen_test;
    plants.open();
    // Without a plant row there is nothing to attach the photo to.
    if (plants.isEmpty())
        return;
    const std::optional<Chosen> chosen = chooseFile();
    if (!chosen)
        return;
    const std::optional<ChosenPhoto> photo = readChosen(*chosen);
    if (!photo)
        return;

    // The file is written first; the column names it only once it is there.
    const QString name = PhotoNaming::plantPhoto(int(plants.integer(QStringLiteral("ID"))),
                                                 int(plants.integer(QStringLiteral("Nr"))), slot,
                                                 plants.text(QStringLiteral("Namen")), photo->format);
    QString message;
    if (!writeChosenPhoto(PhotoStore(s.PhotoDir), *photo, name, &message)) {
        ctx.prompter.error(message);
        return;
    }
    plants.edit();
    plants.setValue(QLatin1String(photoSlot(slot).column), name);
    if (slot == 1)
        plants.setValue(QStringLiteral("FotoListe"), QStringLiteral("Bild1"));
    // A failed post cancels the edit so the row does not stay in edit mode, then rethrows to
    // ctx.run; the file already written stays in the folder.
    try {
        plants.post();
    } catch (...) {
        plants.cancel();
        throw;
    }
    redisplay();
}

std::optional<ChosenPhoto> PlantPhotoCommands::chooseDiaryPhoto()
{
    // Marks the diary photo only while the dialog is open; it is cleared again on every path out.
    ctx.state.PhotoCode = DiaryPhotoCode;
    std::optional<ChosenPhoto> photo;
    if (const std::optional<Chosen> chosen = chooseFile())
        photo = readChosen(*chosen);
    ctx.state.PhotoCode = NoPhotoCode;
    return photo;
}

void PlantPhotoCommands::Fotoanzeigen1Click()
{
    DataTables &t = ctx.tables;
    SharedState &s = ctx.state;
    const int slot = m_slot;
    Table &plants = t.Tab_Pflanzen_test;
    plants.open();
    // Records the plant Nr and, when the category table is open, its ID in shared state before the
    // viewer opens.
    s.CurrentPlantNr = int(plants.integer(QStringLiteral("Nr")));
    if (t.Tab_Kate_test.active())
        s.SavedCategoryId = int(t.Tab_Kate_test.integer(QStringLiteral("ID")));
    // resolve yields nothing for an absent file; then, or without a viewer window, nothing opens.
    const std::optional<QString> path = PhotoStore(s.PhotoDir).resolve(plants.text(column()));
    auto *viewer = ctx.window<TFotozeigen>();
    if (!viewer || !path)
        return;
    TFotozeigen::Showing showing;
    showing.caption = (slot == kLiteratureSlot ? QStringLiteral("Literaturfoto von Nr.: ")
                                               : QStringLiteral("Eigenes Foto von Nr.: "))
                      + plants.text(QStringLiteral("Nr")) + QLatin1Char(' ') + plants.text(QStringLiteral("Namen"));
    showing.path = *path;
    // The literature slot opens with editMode -1; the others pass their slot number.
    showing.editMode = slot == kLiteratureSlot ? -1 : slot;
    s.PhotoCode = slot;
    viewer->open(showing, ctx.frame ? ctx.frame->mainWindow() : nullptr);
}

void PlantPhotoCommands::showTimeline()
{
    ctx.state.PhotoCode = NoPhotoCode;
    showPlantTimeline(ctx, ctx.frame ? ctx.frame->mainWindow() : nullptr);
}

void PlantPhotoCommands::Fotolschen1Click()
{
    DataTables &t = ctx.tables;
    SharedState &s = ctx.state;
    t.Tab_Stammdaten.open();
    Table &plants = t.Tab_Pflanzen_test;
    plants.open();
    s.PhotoCode = NoPhotoCode;
    if (plants.isEmpty())
        return;
    // As in takeSlot, an empty column or an absent file ends the command before anything is asked.
    const QString name = plants.text(column());
    s.CurrentPhotoPath = s.PhotoDir + name;
    const PhotoStore store(s.PhotoDir);
    if (name.isEmpty() || !store.contains(name))
        return;
    if (!ctx.prompter.confirm(QStringLiteral("Wollen Sie das Bild wirklich Löschen?")))
        return;
    // Only the column is cleared here; the file is handled after the post succeeds.
    plants.edit();
    plants.setValue(column(), QString());
    try {
        plants.post();
    } catch (...) {
        plants.cancel();
        throw;
    }
    // The file goes once no row names it any more (another plant or an entry may share it).
    if (!PhotoStore::stillNamed(t.db, name))
        store.remove(name);
    redisplay();
}

void PlantPhotoCommands::Drucken1Click()
{
    SharedState &s = ctx.state;
    Table &plants = ctx.tables.Tab_Pflanzen_test;
    plants.open();
    const int slot = m_slot;
    s.PhotoCode = NoPhotoCode;
    QPrinter printer(QPrinter::HighResolution);
    if (!ctx.prompter.printSetup(printer))
        return;
    // The picture the slot shows, whole: one picture pixel per printer dot, at the top left.
    QImage picture;
    const QString name = plants.text(QLatin1String(photoSlot(slot).column));
    // Three cases: an empty column prints the Empty picture, a present file the loaded photo with
    // its load state, and a name without a file the Missing picture.
    if (name.isEmpty()) {
        picture = slotPicture(slot, SlotState::Empty);
    } else if (const auto path = PhotoStore(s.PhotoDir).resolve(name)) {
        const PhotoLoadResult r = loadPhoto(*path);
        picture = slotPicture(slot, slotStateFor(r), r.image);
    } else {
        picture = slotPicture(slot, SlotState::Missing);
    }
    QPainter painter(&printer);
    // An inactive painter, when printing could not start, draws nothing.
    if (painter.isActive())
        painter.drawImage(QPoint(0, 0), picture);
}

void PlantPhotoCommands::redisplay()
{
    // Without a catalogue there is nothing to redraw.
    if (ctx.catalogue)
        ctx.catalogue->Pflanzezeigen();
}

} // namespace vindel
