/*
 * Unit tests of PhotoNaming and PhotoStore: the file names built for plant, literature and diary
 * photos, the extension rule for chosen files, how a stored name resolves to a path directly
 * inside one folder, and writing, copying and removing photos there. Each test builds its
 * PhotoStore on a QTemporaryDir, so no files outlive the test. Names built by PhotoNaming are
 * handed back to PhotoStore::resolve to show that they land in the folder itself. The write tests
 * check that a failed write neither replaces the old file nor leaves a partial one.
 */
#include "PhotoTestData.h"

#include "photos/PhotoLoader.h"
#include "photos/PhotoStore.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>
#include <csignal>
#include <sys/resource.h>

using namespace vindel;
using namespace phototest;

// Lets std::optional<PhotoFormat> serve as a QTest column and be read with QFETCH.
Q_DECLARE_METATYPE(std::optional<vindel::PhotoFormat>)

class StoreTest : public QObject {
    Q_OBJECT

private slots:
    void plantPhotoNames_data();
    void plantPhotoNames();
    void otherNames();
    void longNamesFit();
    void chosenFileFormat_data();
    void chosenFileFormat();
    void resolution_data();
    void resolution();
    void nothingOutsideTheFolder();
    void jpegIsCopiedByteForByte();
    void bitmapIsWrittenAnew();
    void failedWriteKeepsOldFile();
    void removeDeletesOnlyStoredFile();
};

// Names follow "<id> Nr <nr> Bild<slot> <plant name>.<JPG or bmp>", for example 12, 7, 2, "Rosa
// canina" giving "12 Nr 7 Bild2 Rosa canina.JPG"; slashes, backslashes, control characters and : *
// ? " < > | become "_", while umlauts, apostrophes and dots are kept.
void StoreTest::plantPhotoNames_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("nr");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("plantName");
    QTest::addColumn<bool>("bitmap");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("jpeg") << 12 << 7 << 2 << "Rosa canina" << false << "12 Nr 7 Bild2 Rosa canina.JPG";
    QTest::newRow("bitmap") << 3 << 15 << 4 << "Iris" << true << "3 Nr 15 Bild4 Iris.bmp";
    QTest::newRow("literature slot") << 3 << 15 << 7 << "Iris" << false << "3 Nr 15 Bild7 Iris.JPG";
    QTest::newRow("umlauts kept") << 5 << 9 << 1 << "Gänseblümchen Größe ß" << false
                                  << "5 Nr 9 Bild1 Gänseblümchen Größe ß.JPG";
    QTest::newRow("apostrophe and dots kept") << 5 << 9 << 1 << "Rosa 'Ännchen' sp." << false
                                              << "5 Nr 9 Bild1 Rosa 'Ännchen' sp..JPG";
    QTest::newRow("slash replaced") << 1 << 2 << 3 << "Malus/Pyrus" << false << "1 Nr 2 Bild3 Malus_Pyrus.JPG";
    QTest::newRow("climbing out replaced") << 1 << 2 << 3 << "../../etc/passwd" << false
                                           << "1 Nr 2 Bild3 .._.._etc_passwd.JPG";
    // The prefix makes ".." part of a longer plain name, so it stays: ".." plus ".JPG" gives
    // "...JPG".
    QTest::newRow("name is just dots") << 1 << 2 << 3 << ".." << false << "1 Nr 2 Bild3 ...JPG";
    QTest::newRow("backslash replaced") << 1 << 2 << 3 << "a\\b" << true << "1 Nr 2 Bild3 a_b.bmp";
    // The NUL is appended as a QChar because a string literal would end there; it becomes the
    // final "_".
    QTest::newRow("control characters replaced") << 1 << 2 << 3 << QString("Tab\there\nNUL") + QChar(0) << false
                                                 << "1 Nr 2 Bild3 Tab_here_NUL_.JPG";
    QTest::newRow("reserved elsewhere replaced") << 1 << 2 << 3 << "a:b*c?d\"e<f>g|h" << false
                                                 << "1 Nr 2 Bild3 a_b_c_d_e_f_g_h.JPG";
    QTest::newRow("empty name") << 1 << 2 << 3 << "" << false << "1 Nr 2 Bild3 .JPG";
}

void StoreTest::plantPhotoNames()
{
    QFETCH(int, id);
    QFETCH(int, nr);
    QFETCH(int, slot);
    QFETCH(QString, plantName);
    QFETCH(bool, bitmap);
    QFETCH(QString, fileName);
    const QString typed = plantName;
    const QString name = PhotoNaming::plantPhoto(id, nr, slot, plantName, bitmap ? PhotoFormat::Bitmap : PhotoFormat::Jpeg);
    QCOMPARE(name, fileName);
    QCOMPARE(plantName, typed); // the plant name itself is not touched

    // Every name we build is usable and lies directly in the folder.
    QTemporaryDir dir;
    const PhotoStore store(dir.path());
    const auto path = store.resolve(name);
    QVERIFY(path);
    // The parent of the resolved path is the temporary folder itself, so no built name climbs out
    // of it or into a subfolder.
    QCOMPARE(QFileInfo(*path).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    QCOMPARE(QFileInfo(*path).fileName(), name);
}

void StoreTest::otherNames()
{
    // The extension comes from the file name passed last, ".JPG" or ".bmp", and the result has the
    // form "<number> Bild7 <name>", without "Nr".
    QCOMPARE(PhotoNaming::literaturePhoto(7, "Rosa canina", "12 Nr 7 Bild7 Rosa canina.JPG"), "7 Bild7 Rosa canina.JPG");
    QCOMPARE(PhotoNaming::literaturePhoto(7, "Rosa/canina", "x.bmp"), "7 Bild7 Rosa_canina.bmp");
    // Diary names put "Historie" where plant names have "Bild<slot>", with the same character
    // replacement.
    QCOMPARE(PhotoNaming::diaryPhoto(40, 7, "Rosa canina", PhotoFormat::Jpeg), "40 Nr 7 Historie Rosa canina.JPG");
    QCOMPARE(PhotoNaming::diaryPhoto(40, 7, "Rosa/canina", PhotoFormat::Bitmap), "40 Nr 7 Historie Rosa_canina.bmp");
    // fileNamePart is the replacement step alone, applied to the plant-name part of every name
    // above.
    QCOMPARE(PhotoNaming::fileNamePart("Ä/ö"), "Ä_ö");
}

void StoreTest::longNamesFit()
{
    // Each "Ä" takes two bytes in UTF-8, so 300 of them give 600 bytes; the name is shortened
    // inside the plant-name part, keeping the prefix and the extension.
    const QString longName = QString("Ä").repeated(300);
    const QString name = PhotoNaming::plantPhoto(123, 456, 3, longName, PhotoFormat::Jpeg);
    QVERIFY(name.toUtf8().size() <= PhotoNaming::kMaxFileNameBytes);
    QVERIFY(name.startsWith("123 Nr 456 Bild3 ÄÄ"));
    QVERIFY(name.endsWith("Ä.JPG"));

    QTemporaryDir dir;
    const PhotoStore store(dir.path());
    // Writing the file shows that the filesystem accepts the shortened name.
    QVERIFY(store.writeJpegData(encode(quadrants(8, 8), "JPEG"), name));
    QVERIFY(store.contains(name));
}

void StoreTest::chosenFileFormat_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<std::optional<PhotoFormat>>("format");
    // The whole path may be given; only the extension of its last part counts.
    QTest::newRow(".JPG") << "/home/a/Blume.JPG" << std::optional(PhotoFormat::Jpeg);
    QTest::newRow(".jpg") << "Blume.jpg" << std::optional(PhotoFormat::Jpeg);
    QTest::newRow(".BMP") << "Blume.BMP" << std::optional(PhotoFormat::Bitmap);
    QTest::newRow(".bmp") << "Blume.bmp" << std::optional(PhotoFormat::Bitmap);
    QTest::newRow(".jpeg refused") << "Blume.jpeg" << std::optional<PhotoFormat>();
    QTest::newRow(".Jpg refused") << "Blume.Jpg" << std::optional<PhotoFormat>();
    QTest::newRow(".png refused") << "Blume.png" << std::optional<PhotoFormat>();
    QTest::newRow("no extension") << "Blume" << std::optional<PhotoFormat>();
}

void StoreTest::chosenFileFormat()
{
    QFETCH(QString, fileName);
    QFETCH(std::optional<PhotoFormat>, format);
    QCOMPARE(PhotoNaming::formatOfChosenFile(fileName), format);
}

// A usable name is one plain component: separators of either kind, "." and "..", the empty name, a
// newline and a name of 256 characters are refused.
void StoreTest::resolution_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("usable");
    QTest::newRow("plain name") << "12 Nr 7 Bild2 Rosa canina.JPG" << true;
    QTest::newRow("dots inside a name") << "12 Nr 7 Bild2 Rosa sp..JPG" << true;
    QTest::newRow("parent") << "../x.jpg" << false;
    QTest::newRow("parent, Windows") << "..\\x.jpg" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("subfolder") << "a/b.jpg" << false;
    QTest::newRow("Windows path") << "C:\\Fotos\\b.jpg" << false;
    QTest::newRow("dot-dot") << ".." << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("newline") << "a\nb.JPG" << false;
    QTest::newRow("too long") << QString("x").repeated(256) << false;
}

void StoreTest::resolution()
{
    QFETCH(QString, stored);
    QFETCH(bool, usable);
    QTemporaryDir dir;
    // The folder is given with a trailing slash, yet the expected path below has a single slash
    // between folder and name.
    const PhotoStore store(dir.path() + "/");
    QCOMPARE(PhotoStore::isUsableName(stored), usable);
    const auto path = store.resolve(stored);
    QCOMPARE(bool(path), usable);
    if (path)
        QCOMPARE(*path, dir.path() + "/" + stored);
    // A PhotoStore built without a folder resolves no name, not even a usable one.
    QVERIFY(!PhotoStore().resolve(stored)); // no folder set: nothing resolves
}

// "x.jpg" lies beside the Fotos folder; each operation given a climbing name or an absolute path
// must fail and leave that file as it was.
void StoreTest::nothingOutsideTheFolder()
{
    QTemporaryDir root;
    QDir(root.path()).mkdir("Fotos");
    const QString outside = root.filePath("x.jpg");
    const QByteArray jpeg = encode(quadrants(8, 8), "JPEG");
    writeFile(outside, jpeg);
    writeFile(root.filePath("Fotos/a.JPG"), jpeg);
    const PhotoStore store(root.filePath("Fotos"));

    QVERIFY(!store.contains("../x.jpg"));
    QVERIFY(!store.remove("../x.jpg"));
    QVERIFY(!store.writeJpegData(jpeg, "../y.jpg"));
    QVERIFY(!store.writeBitmap(quadrants(4, 4), "../y.bmp"));
    // The source is a valid JPEG inside the folder, so only the target name causes the refusal.
    QVERIFY(!store.copyJpeg(root.filePath("Fotos/a.JPG"), "../x.jpg"));
    QVERIFY(!store.remove(outside));
    QVERIFY(QFileInfo::exists(outside));
    QVERIFY(!QFileInfo::exists(root.filePath("y.jpg")));
    QVERIFY(!QFileInfo::exists(root.filePath("y.bmp")));
    QCOMPARE(readFile(outside), jpeg);
}

void StoreTest::jpegIsCopiedByteForByte()
{
    QTemporaryDir dir;
    const QString source = dir.filePath("camera.jpg");
    // With an EXIF segment, which re-encoding would lose.
    const QByteArray jpeg = withExif(encode(noisy(120, 80), "JPEG", 87), 6);
    writeFile(source, jpeg);
    // The Fotos folder does not exist yet; ensureFolder creates it before the copy.
    const PhotoStore store(dir.filePath("Fotos"));
    QVERIFY(store.ensureFolder());
    const QString name = PhotoNaming::plantPhoto(3, 15, 4, "Iris", PhotoFormat::Jpeg);
    QString error;
    QVERIFY2(store.copyJpeg(source, name, &error), qPrintable(error));
    QCOMPARE(readFile(dir.filePath("Fotos/3 Nr 15 Bild4 Iris.JPG")), jpeg);

    // Storing the stored file onto itself leaves it intact.
    QVERIFY(store.copyJpeg(*store.resolve(name), name));
    QCOMPARE(readFile(*store.resolve(name)), jpeg);

    // Not a JPEG: nothing written.
    writeFile(dir.filePath("fake.jpg"), "GIF89a...");
    QVERIFY(!store.copyJpeg(dir.filePath("fake.jpg"), "fake.JPG", &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!store.contains("fake.JPG"));
}

void StoreTest::bitmapIsWrittenAnew()
{
    QTemporaryDir dir;
    const PhotoStore store(dir.path());
    const QImage picture = quadrants(30, 20);
    QVERIFY(store.writeBitmap(picture, "1 Nr 1 Bild1 X.bmp"));
    const QByteArray bytes = readFile(dir.filePath("1 Nr 1 Bild1 X.bmp"));
    // "BM" is the signature at the start of every BMP file.
    QVERIFY(bytes.startsWith("BM"));
    const PhotoLoadResult r = loadPhoto(dir.filePath("1 Nr 1 Bild1 X.bmp"));
    QVERIFY(r.ok());
    // BMP keeps every pixel, so the image read back equals the original exactly once converted to
    // RGB32.
    QCOMPARE(r.image.convertToFormat(QImage::Format_RGB32), picture);
}

void StoreTest::failedWriteKeepsOldFile()
{
    QTemporaryDir dir;
    const PhotoStore store(dir.path());
    const QByteArray old = encode(quadrants(8, 8), "JPEG");
    QVERIFY(store.writeJpegData(old, "a.JPG"));
    // Data that is not a JPEG is refused, and "a.JPG" keeps its old bytes.
    QVERIFY(!store.writeJpegData("not a jpeg", "a.JPG"));
    QCOMPARE(readFile(dir.filePath("a.JPG")), old);

    // A disk that fills up on the way: no cut-off photo takes the old one's place.
    const QByteArray larger = encode(quadrants(400, 300), "JPEG");
    // Being larger than 4096 bytes, the file cannot be written under the limit set below.
    QVERIFY(larger.size() > 4096);
    // RLIMIT_FSIZE caps the size of files this process writes at 4096 bytes; with SIGXFSZ ignored,
    // going past it makes the write fail instead of ending the process. The hard limit stays
    // unchanged.
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const auto previousSignal = ::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit full {4096, limit.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &full);
    const bool wroteOnFullDisk = store.writeJpegData(larger, "a.JPG");
    const bool wroteNewOnFullDisk = store.writeJpegData(larger, "b.JPG");
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, previousSignal);
    QVERIFY(!wroteOnFullDisk);
    QVERIFY(!wroteNewOnFullDisk);
    QCOMPARE(readFile(dir.filePath("a.JPG")), old);
    QVERIFY(!QFileInfo::exists(dir.filePath("b.JPG")));

    // A folder that cannot be written: the error comes back, the old file stays.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QString error;
    const bool wrote = store.writeJpegData(encode(quadrants(16, 16), "JPEG"), "a.JPG", &error);
    // Write permission is restored before skipping or checking, so QTemporaryDir can still delete
    // the folder.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Root is not held back by permission bits, so the write may have succeeded and the checks
    // would not hold.
    if (::geteuid() == 0)
        QSKIP("running as root: folder permissions are not enforced");
    QVERIFY(!wrote);
    QVERIFY(!error.isEmpty());
    QCOMPARE(readFile(dir.filePath("a.JPG")), old);
}

void StoreTest::removeDeletesOnlyStoredFile()
{
    QTemporaryDir dir;
    const PhotoStore store(dir.path());
    writeFile(dir.filePath("a.JPG"), encode(quadrants(8, 8), "JPEG"));
    QDir(dir.path()).mkdir("sub.JPG");
    // A folder is not removed even though its name looks like a photo's; a name that does not
    // exist returns false as well.
    QVERIFY(!store.remove("sub.JPG")); // folders are not photos
    QVERIFY(QFileInfo(dir.filePath("sub.JPG")).isDir());
    QVERIFY(!store.remove("b.JPG"));
    QVERIFY(store.remove("a.JPG"));
    QVERIFY(!QFileInfo::exists(dir.filePath("a.JPG")));
}

QTEST_MAIN(StoreTest)
#include "test_store.moc"
