// The photo timeline: the order of a plant's photos (camera date, diary date, file time, ties),
// photos without or with damaged EXIF and missing files, the window reached from the main page,
// its menu and the diary, the viewer stepping in the timeline's order, and the comparison.
#include "PhotoPageSupport.h"
#include "diary/TagebuchPage.h"
#include "photos/PhotoComparisonWindow.h"
#include "photos/PhotoServices.h"
#include "photos/PhotoTimelineWindow.h"
#include "photos/TFotozeigen.h"
#include "photos/TimelineStrip.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <utime.h>

using namespace phototest;

Q_DECLARE_METATYPE(std::vector<vindel::TimelinePhoto>)

namespace {

QDateTime at(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC); }

// A photo for the ordering rules: the dates it has (invalid: none).
TimelinePhoto photo(int id, const QString &name, const QDateTime &camera, const QDateTime &diary, const QDateTime &file)
{
    TimelinePhoto p;
    p.id = id;
    p.name = name;
    p.source = diary.isValid() ? TimelinePhoto::Source::Diary : TimelinePhoto::Source::Slot;
    p.cameraTime = camera;
    p.cameraRead = true;
    p.diaryDate = diary;
    p.fileTime = file;
    p.fileThere = file.isValid();
    return p;
}

QStringList namesOf(const std::vector<TimelinePhoto> &photos)
{
    QStringList names;
    for (const TimelinePhoto &p : photos)
        names << p.name;
    return names;
}

// Sets a file's modification time (local time, as a file manager shows it).
void touch(const QString &path, const QDateTime &local)
{
    const struct utimbuf times {local.toSecsSinceEpoch(), local.toSecsSinceEpoch()};
    QVERIFY(::utime(QFile::encodeName(path).constData(), &times) == 0);
}

QByteArray cameraJpeg(QColor colour, const QByteArray &taken, QSize size = {320, 240})
{
    return withCameraExif(solidJpeg(colour, size), 1, taken);
}

PhotoTimelineWindow *timeline(AppFixture &app) { return app.find<PhotoTimelineWindow>("PhotoTimelineWindow"); }

// Iris with three slot photos and three diary entries, two of them with photos:
//   eins.JPG   slot 1, camera 2021-06-01
//   zwei.JPG   slot 2, no EXIF, file time 2020-03-01
//   sieben.JPG slot 7, damaged EXIF, file time 2023-01-01
//   knospe.JPG entry of 2022-04-10 "Beobachtung", camera 2019-05-05 (the camera wins)
//   bluete.JPG entry of 2021-06-01 "Gießen" (same day as eins.JPG's camera date, at midnight)
//   fehlt.JPG  slot 3, no file
void addPhotographedIris(AppFixture &app)
{
    addIris(app, {"eins.JPG", "zwei.JPG", "fehlt.JPG", "", "", "", "sieben.JPG"});
    const QString folder = photoFolder(app);
    writeFile(folder + "eins.JPG", cameraJpeg(Qt::red, "2021:06:01 09:30:00"));
    writeFile(folder + "zwei.JPG", solidJpeg(Qt::green));
    touch(folder + "zwei.JPG", QDateTime(QDate(2020, 3, 1), QTime(12, 0)));
    QByteArray damaged = cameraJpeg(Qt::blue, "2018:01:01 00:00:00");
    damaged[2 + 4 + 10] = char(0x7F); // the first directory lies outside the segment
    writeFile(folder + "sieben.JPG", damaged);
    touch(folder + "sieben.JPG", QDateTime(QDate(2023, 1, 1), QTime(8, 0)));
    writeFile(folder + "knospe.JPG", cameraJpeg(Qt::yellow, "2019:05:05 07:00:00", {240, 320}));
    writeFile(folder + "bluete.JPG", solidJpeg(Qt::magenta, {640, 480}));
    app.exec("INSERT INTO Historie (PflanzenID, Datum, SortDatum, Aktion, Inhalt1, Bild) VALUES "
             "('15', '10.04.2022', '2022-04-10 00:00:00', 'Beobachtung', 'Erste Knospe, noch geschlossen', 'knospe.JPG'),"
             "('15', '01.06.2021', '2021-06-01 00:00:00', 'Gießen', 'Blüht', 'bluete.JPG'),"
             "('15', '02.06.2021', '2021-06-02 00:00:00', 'Gießen', 'ohne Foto', ''),"
             "('16', '01.01.2000', '2000-01-01 00:00:00', 'Gießen', 'andere Pflanze', 'fremd.JPG')");
}

// Opens the timeline from the main page and waits until the cameras' dates are read.
PhotoTimelineWindow *openTimeline(AppFixture &app)
{
    app.find<QPushButton>("TimelineButton")->click();
    PhotoTimelineWindow *w = timeline(app);
    if (!w || !w->isVisible())
        return nullptr;
    if (!QTest::qWaitFor([&] { return !w->readingDates(); }, 5000))
        return nullptr;
    return w;
}

} // namespace

class TestTimeline : public QObject {
    Q_OBJECT
private slots:
    void orderOfPhotos_data();
    void orderOfPhotos();
    void plantPhotosAreGathered();
    void timelineShowsEveryPhotoInOrder();
    void cameraDatesAreReadOnce();
    void viewerStepsInTheTimelinesOrder();
    void twoPhotosCompareAtTheSameScale();
    void reachedFromTheMenuAndTheDiary();
};

void TestTimeline::orderOfPhotos_data()
{
    QTest::addColumn<std::vector<TimelinePhoto>>("photos"); // in the order gathered
    QTest::addColumn<QStringList>("expected");
    const QDateTime none;
    QTest::newRow("camera date first, then diary date, then file time")
        << std::vector<TimelinePhoto>{photo(0, "datei", none, none, at(2020, 5, 1)),
                                      photo(1, "tagebuch", none, at(2019, 5, 1), at(2024, 1, 1)),
                                      photo(2, "kamera", at(2018, 5, 1), at(2025, 1, 1), at(2025, 1, 1))}
        << QStringList{"kamera", "tagebuch", "datei"};
    QTest::newRow("the camera's date beats its entry's")
        << std::vector<TimelinePhoto>{photo(0, "früh eingetragen", none, at(2021, 1, 1), none),
                                      photo(1, "spät eingetragen", at(2020, 6, 1), at(2022, 1, 1), none)}
        << QStringList{"spät eingetragen", "früh eingetragen"};
    QTest::newRow("same time: as gathered")
        << std::vector<TimelinePhoto>{photo(0, "b", at(2021, 6, 1, 9), none, none), photo(1, "a", at(2021, 6, 1, 9), none, none),
                                      photo(2, "c", none, at(2021, 6, 1), none)}
        << QStringList{"c", "b", "a"};
    QTest::newRow("midnight of a diary day before the camera's morning")
        << std::vector<TimelinePhoto>{photo(0, "morgens", at(2021, 6, 1, 9, 30), none, none),
                                      photo(1, "tagebuch", none, at(2021, 6, 1), none)}
        << QStringList{"tagebuch", "morgens"};
    QTest::newRow("across a year's end")
        << std::vector<TimelinePhoto>{photo(0, "neujahr", at(2024, 1, 1, 0, 5), none, none),
                                      photo(1, "silvester", none, none, at(2023, 12, 31, 23, 55))}
        << QStringList{"silvester", "neujahr"};
    QTest::newRow("leap day")
        << std::vector<TimelinePhoto>{photo(0, "märz", none, at(2024, 3, 1), none), photo(1, "schalttag", none, at(2024, 2, 29), none)}
        << QStringList{"schalttag", "märz"};
    QTest::newRow("without any date: last, as gathered")
        << std::vector<TimelinePhoto>{photo(0, "fehlt", none, none, none), photo(1, "fehlt auch", none, none, none),
                                      photo(2, "datiert", none, none, at(2030, 1, 1))}
        << QStringList{"datiert", "fehlt", "fehlt auch"};
}

void TestTimeline::orderOfPhotos()
{
    QFETCH(std::vector<TimelinePhoto>, photos);
    QFETCH(QStringList, expected);
    orderTimeline(photos);
    QCOMPARE(namesOf(photos), expected);
}

// Slots first, then the entries with photos, once each; the plant's own entries only; a name
// that is not a file in the folder and a file that is gone are kept (they show the placeholder).
void TestTimeline::plantPhotosAreGathered()
{
    AppFixture app;
    addPhotographedIris(app);
    app.exec("UPDATE Pflanzen SET Bild4 = 'bluete.JPG', Bild5 = '../passwd' WHERE ID = 3");
    QVERIFY(app.start());
    const std::vector<TimelinePhoto> photos = gatherPlantPhotos(app.tables().db, app.state().PhotoDir, 3);
    QCOMPARE(namesOf(photos), (QStringList{"eins.JPG", "zwei.JPG", "fehlt.JPG", "bluete.JPG", "../passwd", "sieben.JPG",
                                           "knospe.JPG"}));
    const TimelinePhoto &shared = photos[3];
    QCOMPARE(shared.source, TimelinePhoto::Source::Diary); // the entry tells more than the slot
    QCOMPARE(shared.action, QStringLiteral("Gießen"));
    QVERIFY(shared.fileThere);
    QVERIFY(!photos[2].fileThere);
    QVERIFY(!photos[2].path.isEmpty());
    QVERIFY(photos[4].path.isEmpty());
    QCOMPARE(photos[1].fileTime, at(2020, 3, 1, 12));
    QCOMPARE(photos[6].diaryDate, at(2022, 4, 10));
    QCOMPARE(photos[6].slot, 0);
    QCOMPARE(photos[5].slot, 7);
    QVERIFY(gatherPlantPhotos(app.tables().db, app.state().PhotoDir, 99).empty());
}

void TestTimeline::timelineShowsEveryPhotoInOrder()
{
    AppFixture app;
    addPhotographedIris(app);
    QVERIFY(app.start());
    PhotoTimelineWindow *w = openTimeline(app);
    QVERIFY(w);
    QVERIFY(!app.mainWindow()->isEnabled());
    QCOMPARE(w->windowTitle(), QStringLiteral("Zeitleiste: Nr. 15 Iris"));
    QCOMPARE(w->PlantLabel->text(), QStringLiteral("Nr. 15 Iris – 6 Fotos"));
    // knospe 2019 (camera), zwei 2020 (file), bluete 2021-06-01 00:00 (diary), eins 2021-06-01
    // 09:30 (camera), sieben 2023 (damaged EXIF: file time), fehlt (no date).
    const std::vector<TimelinePhoto> &shown = w->Strip->photos();
    QCOMPARE(namesOf(shown), (QStringList{"knospe.JPG", "zwei.JPG", "bluete.JPG", "eins.JPG", "sieben.JPG", "fehlt.JPG"}));
    QCOMPARE(shown[0].dated(), TimelinePhoto::Dated::Camera);
    QCOMPARE(shown[4].dated(), TimelinePhoto::Dated::File);
    QCOMPARE(timelineDateText(shown[0]), QStringLiteral("05.05.2019"));
    QCOMPARE(timelineDescription(shown[0]), QStringLiteral("Beobachtung: Erste Knospe, noch geschlossen"));
    QCOMPARE(timelineDescription(shown[4]), QStringLiteral("Literaturfoto"));
    QCOMPARE(timelineDateText(shown[5]), QStringLiteral("ohne Datum"));

    // Every picture in sight arrives; the missing file shows the placeholder, without a message.
    for (int position = 0; position < int(shown.size()); ++position) {
        w->Strip->scrollTo(w->Strip->model()->index(position, 0));
        QTRY_VERIFY(!w->Strip->shownPicture(shown[size_t(position)].id).isNull());
    }
    QCOMPARE(w->Strip->shownPicture(shown[5].id), placeholderImage(Placeholder::PhotoMissing));
    QVERIFY(w->Strip->shownPicture(shown[0].id).height() > w->Strip->shownPicture(shown[0].id).width()); // upright
    QCOMPARE(app.prompter().messageTexts(), QStringList{});

    w->CloseButton->click();
    QVERIFY(!w->isVisible());
    QVERIFY(app.mainWindow()->isEnabled());

    // A plant without photos says so.
    app.tables().Tab_Pflanzen_test.edit();
    for (int slot = 1; slot <= 7; ++slot)
        app.tables().Tab_Pflanzen_test.setValue(QStringLiteral("Bild%1").arg(slot), QString());
    app.tables().Tab_Pflanzen_test.post();
    app.select("DELETE FROM Historie");
    w = openTimeline(app);
    QVERIFY(w);
    QVERIFY(w->NoPhotosLabel->isVisible());
    QVERIFY(!w->ShowPhotoButton->isEnabled() && !w->CompareButton->isEnabled());
    w->close();
}

// The dates are read from the files once and kept; a file that changes is read again.
void TestTimeline::cameraDatesAreReadOnce()
{
    AppFixture app;
    addPhotographedIris(app);
    QVERIFY(app.start());
    CameraDates &dates = *photoServices(app.context()).cameraDates();
    const int before = dates.filesRead();
    PhotoTimelineWindow *w = openTimeline(app);
    QVERIFY(w);
    QCOMPARE(dates.filesRead() - before, 5); // every file there
    w->close();
    w = openTimeline(app);
    QVERIFY(w);
    QCOMPARE(dates.filesRead() - before, 5);
    w->close();

    // A new camera date for "zwei.JPG": read again, and it moves to its place.
    writeFile(photoFolder(app) + "zwei.JPG", cameraJpeg(Qt::green, "2024:07:01 10:00:00"));
    touch(photoFolder(app) + "zwei.JPG", QDateTime(QDate(2024, 7, 2), QTime(9, 0)));
    w = openTimeline(app);
    QVERIFY(w);
    QCOMPARE(dates.filesRead() - before, 6);
    QCOMPARE(namesOf(w->Strip->photos()), (QStringList{"knospe.JPG", "bluete.JPG", "eins.JPG", "sieben.JPG",
                                                       "zwei.JPG", "fehlt.JPG"}));
    w->close();

    // Kept on disk: another start reads nothing.
    dates.save();
    CameraDates again(CameraDates::defaultFile());
    for (const TimelinePhoto &p : w->Strip->photos())
        if (p.fileThere)
            QVERIFY2(again.known(p.path, p.stamp).has_value(), qPrintable(p.name));
    QCOMPARE(again.known(photoFolder(app) + "zwei.JPG", stampFile(photoFolder(app) + "zwei.JPG")).value(),
             at(2024, 7, 1, 10));
}

void TestTimeline::viewerStepsInTheTimelinesOrder()
{
    AppFixture app;
    addPhotographedIris(app);
    QVERIFY(app.start());
    PhotoTimelineWindow *w = openTimeline(app);
    QVERIFY(w);
    auto *viewer = app.find<TFotozeigen>("TFotozeigen");
    const QString folder = photoFolder(app);

    // A double click on the second photo.
    const QRect second = w->Strip->visualRect(w->Strip->model()->index(1, 0));
    QTest::mouseClick(w->Strip->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(w->Strip->viewport(), Qt::LeftButton, {}, second.center());
    QVERIFY(viewer->isVisible());
    QVERIFY(viewer->sequenceMode());
    QVERIFY(!w->isEnabled());
    QCOMPARE(viewer->shownPath(), folder + "zwei.JPG");
    QCOMPARE(viewer->Label2->text(), QStringLiteral("01.03.2020"));
    QVERIFY(viewer->BitBtn1->isVisible() && viewer->BitBtn2->isVisible());
    viewer->BitBtn1->click();
    QCOMPARE(viewer->shownPath(), folder + "bluete.JPG");
    QCOMPARE(viewer->Label1->text(), QStringLiteral("Gießen: Blüht"));
    viewer->BitBtn1->click();
    viewer->BitBtn1->click();
    viewer->BitBtn1->click();
    QCOMPARE(viewer->shownPath(), folder + "fehlt.JPG");
    QTRY_COMPARE(viewer->Image1->state(), SlotState::Missing);
    viewer->BitBtn1->click(); // at the end it stays
    QCOMPARE(viewer->shownPath(), folder + "fehlt.JPG");
    for (int i = 0; i < 7; ++i)
        viewer->BitBtn2->click();
    QCOMPARE(viewer->shownPath(), folder + "knospe.JPG");
    QTRY_COMPARE(viewer->Image1->state(), SlotState::Photo);
    QCOMPARE(app.prompter().messageTexts(), QStringList{});

    // Closing the viewer returns to the timeline; the album's stepping is untouched.
    viewer->close();
    QVERIFY(w->isEnabled());
    QVERIFY(w->isVisible());
    QVERIFY(!viewer->sequenceMode());
    w->close();
}

// Before and after: two chosen photos side by side, the larger one shown at the smaller one's
// scale, each with its date.
void TestTimeline::twoPhotosCompareAtTheSameScale()
{
    AppFixture app;
    addPhotographedIris(app);
    QVERIFY(app.start());
    PhotoTimelineWindow *w = openTimeline(app);
    QVERIFY(w);
    QVERIFY(!w->CompareButton->isEnabled());
    w->Strip->choose({1, 2}); // zwei.JPG 320 × 240, bluete.JPG 640 × 480
    QVERIFY(w->CompareButton->isEnabled());
    w->Strip->choose({0, 1, 2});
    QVERIFY(!w->CompareButton->isEnabled());
    w->Strip->choose({1, 2});
    w->CompareButton->click();
    auto *comparison = app.find<PhotoComparisonWindow>("PhotoComparisonWindow");
    QVERIFY(comparison->isVisible());
    QVERIFY(!w->isEnabled());
    QCOMPARE(comparison->LeftDateLabel->text(), QStringLiteral("01.03.2020"));
    QCOMPARE(comparison->RightDateLabel->text(), QStringLiteral("01.06.2021"));
    ComparisonView *view = comparison->View;
    QTRY_VERIFY(view->drawnScale(0) > 0 && view->drawnScale(1) > 0);
    QTRY_VERIFY(qAbs(view->drawnScale(0) - view->drawnScale(1)) < 0.01);
    QVERIFY(view->drawnRect(1).width() > view->drawnRect(0).width() * 1.9); // twice as many pixels
    QVERIFY(view->rect().contains(view->drawnRect(1)));
    QVERIFY(!view->drawnRect(0).intersects(view->drawnRect(1)));
    comparison->CloseButton->click();
    QVERIFY(w->isEnabled());
    w->close();
}

void TestTimeline::reachedFromTheMenuAndTheDiary()
{
    AppFixture app;
    addPhotographedIris(app);
    QVERIFY(app.start());
    choose(app, 3, &PlantPhotoCommands::TimelineAction);
    QVERIFY(timeline(app)->isVisible());
    QCOMPARE(timeline(app)->PlantLabel->text(), QStringLiteral("Nr. 15 Iris – 6 Fotos"));
    timeline(app)->close();
    QVERIFY(app.returnToMainWindow());

    app.mainWindow()->activatePage("TabSheet3");
    app.find<QPushButton>("DiaryTimelineButton")->click();
    QVERIFY(timeline(app)->isVisible());
    QCOMPARE(timeline(app)->windowTitle(), QStringLiteral("Zeitleiste: Nr. 15 Iris"));
    timeline(app)->close();
}

VINDEL_TEST_MAIN(TestTimeline)
#include "test_timeline.moc"
