/*
 * Tests the photo decoding path: JPEG decoding at full size or at libjpeg's reduced scales, EXIF
 * orientation and camera date, loading photo files whatever their extension, and refusing damaged,
 * oversized or hostile input. Test pictures come from the PhotoTestData helpers, or are written
 * with libjpeg directly for arithmetic, progressive and CMYK coding. declaringSize and
 * bitmapDeclaring patch headers so that a few bytes claim a huge picture. Each _data slot fills a
 * QTest table that its same-named slot runs once per row; stderrOf lets a test check that failing
 * decodes print nothing.
 */
#include "PhotoTestData.h"

#include "photos/Exif.h"
#include "photos/JpegDecoder.h"
#include "photos/PhotoLoader.h"
#include "photos/PictureFile.h"

#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

#include <jpeglib.h>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vindel;
using namespace phototest;

// Registers the list type so it can serve as a QTest data column in the orientation test.
Q_DECLARE_METATYPE(QList<QColor>)

namespace {

// Runs fn with stderr sent to a file and returns what was written there.
template <typename Fn>
QByteArray stderrOf(Fn fn)
{
    // The directory lives until the function returns, so the capture file still exists when it is
    // read back at the end.
    QTemporaryDir dir;
    const QString path = dir.filePath("stderr.txt");
    // Flushing first sends output already buffered to the real stderr, so it is not counted as
    // output of fn.
    std::fflush(stderr);
    // Keeps a second descriptor for the real stderr, so it can be put back on descriptor 2 after
    // fn.
    const int saved = ::dup(2);
    const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    ::dup2(fd, 2);
    // Anything fn writes to descriptor 2, including libjpeg's default messages, lands in the file
    // while it runs.
    fn();
    // Flushing again before restoring pushes fn's buffered output into the file rather than the
    // terminal.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(fd);
    ::close(saved);
    // Descriptor 2 is restored and the file descriptor closed before reading, so the whole capture
    // is on disk.
    return readFile(path);
}


// A JPEG written by libjpeg itself, for the codings Qt's writer does not offer.
QByteArray libjpegEncode(const QImage &source, bool progressive, bool arithmetic)
{
    // Three components of JCS_RGB need packed 8-bit R, G, B rows, which is the layout of
    // Format_RGB888 scan lines.
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    // libjpeg's default error manager is used, which exits the process on a fatal error; the
    // inputs here are small valid pictures.
    jpeg_create_compress(&cinfo);
    unsigned char *out = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest allocates the output buffer itself and grows it; out and size are valid only
    // after jpeg_finish_compress.
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = JDIMENSION(image.width());
    cinfo.image_height = JDIMENSION(image.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Defaults depend on in_color_space, so they are set after it, and they reset arith_code, so
    // the coding choice comes afterwards.
    jpeg_set_defaults(&cinfo);
    cinfo.arith_code = arithmetic ? TRUE : FALSE;
    // jpeg_simple_progression must come after jpeg_set_defaults, which would otherwise drop the
    // scan script.
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg takes a non-const row pointer but only reads it; one row is written per call,
        // indexed by next_scanline.
        JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The bytes are copied into the QByteArray, so libjpeg's buffer can be freed with free, which
    // matches how it was allocated.
    QByteArray bytes(reinterpret_cast<const char *>(out), qsizetype(size));
    std::free(out);
    return bytes;
}

// The same bytes, with the frame header declaring another size (nothing else changes).
QByteArray declaringSize(QByteArray jpeg, int width, int height)
{
    // Starts after the two-byte start marker; the bound keeps bytes i+1 through i+8 inside the
    // array.
    for (qsizetype i = 2; i + 9 < jpeg.size(); ++i) {
        const uchar m = uchar(jpeg[i + 1]);
        // The start-of-frame markers are FFC0 to FFCF, except FFC4, FFC8 and FFCC, which are not
        // frame headers. The first match is patched.
        if (uchar(jpeg[i]) == 0xFF && m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
            // A frame header is marker, two length bytes and one precision byte, then height and
            // width as big-endian 16-bit values; e.g. 20000 becomes 0x4E, 0x20.
            jpeg[i + 5] = char(height >> 8);
            jpeg[i + 6] = char(height & 0xFF);
            jpeg[i + 7] = char(width >> 8);
            jpeg[i + 8] = char(width & 0xFF);
            return jpeg;
        }
    }
    // Reached only when no frame header is found; the test run aborts instead of returning
    // unpatched data.
    qFatal("no frame header");
}

// A bitmap header declaring width x height pixels of 24 bits, followed by a few bytes.
QByteArray bitmapDeclaring(int width, int height)
{
    // A 14-byte file header plus a 40-byte info header is 54 bytes; the last three bytes stand for
    // pixel data, far fewer than declared.
    QByteArray b(57, '\0');
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, b.data() + at); };
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, b.data() + at); };
    b[0] = 'B';
    b[1] = 'M';
    // Little-endian fields at fixed offsets: file size at 2, pixel data offset at 10, info header
    // size at 14, width at 18, height at 22.
    put32(2, quint32(b.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(width));
    // A negative height turns into its two's-complement value here, which is how the top-down case
    // is encoded.
    put32(22, quint32(height));
    // One plane and 24 bits per pixel, so the declared picture needs width × 3 bytes per row, with
    // rows padded to four bytes.
    put16(26, 1);
    put16(28, 24);
    return b;
}

} // namespace

// Each slot runs on its own; each one named with _data supplies the rows of the slot of the same
// name without it.
class DecodingTest : public QObject {
    Q_OBJECT

private slots:
    void decodesFullAndScaled_data();
    void decodesFullAndScaled();
    void scaleDenominator_data();
    void scaleDenominator();
    void grayscaleJpeg();
    void progressiveJpeg();
    void adobeCmykJpeg();
    void damagedDataIsAnErrorQuietly_data();
    void damagedDataIsAnErrorQuietly();
    void mutatedFilesNeverCrash();
    void exifOrientationTurnsPicture_data();
    void exifOrientationTurnsPicture();
    void exifParserIsBoundsChecked_data();
    void exifParserIsBoundsChecked();
    void loadJpegIntoKeepsTargetOnFailure();
    void loadPhotoFiles();
    void cancelledDecodeStops();
    void oversizedPicturesAreRefused_data();
    void oversizedPicturesAreRefused();
    void smallArithmeticJpegStillDecodes();
    void bytesAPictureNeeds_data();
    void bytesAPictureNeeds();
    void hostileFilesAreRefusedAtOnce();
    void nameOfAnOldWindowsCopyIsFound();
    void cameraDateOfAFile_data();
    void cameraDateOfAFile();
};

void DecodingTest::decodesFullAndScaled_data()
{
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<int>("denominator");
    QTest::newRow("no target: full size") << QSize() << QSize(800, 600) << 1;
    QTest::newRow("box larger than picture") << QSize(1600, 1200) << QSize(800, 600) << 1;
    // Half of 800x600 is 400x300, narrower than the 500 box, so only the full size covers the box.
    QTest::newRow("half not enough") << QSize(500, 500) << QSize(800, 600) << 1;
    QTest::newRow("half") << QSize(400, 300) << QSize(400, 300) << 2;
    QTest::newRow("quarter") << QSize(200, 150) << QSize(200, 150) << 4;
    QTest::newRow("eighth") << QSize(100, 75) << QSize(100, 75) << 8;
    // 800x600 fitted into 90x90 is 90x68, since 600 × 90 / 800 = 67.5 rounds up; the eighth,
    // 100x75, covers that, so it is chosen.
    QTest::newRow("square box, eighth covers 90x68") << QSize(90, 90) << QSize(100, 75) << 8;
    // 101x76 is just beyond the eighth's 100x75, so the next larger scale, a quarter, is used.
    QTest::newRow("just over an eighth") << QSize(101, 76) << QSize(200, 150) << 4;
}

// A fixed 800x600 quadrant picture; the checks at quarter points land in the middle of each
// quadrant at every scale.
void DecodingTest::decodesFullAndScaled()
{
    QFETCH(QSize, box);
    QFETCH(QSize, expected);
    QFETCH(int, denominator);
    const QByteArray jpeg = encode(quadrants(800, 600), "JPEG");
    JpegDecodeOptions options;
    options.boundingBox = box;
    const JpegDecodeResult r = decodeJpeg(jpeg, options);
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(r.image.size(), expected);
    QCOMPARE(r.scaleDenominator, denominator);
    QCOMPARE(r.fullSize, QSize(800, 600));
    // Every scale must come out as RGB32, the same format the rest of the photo code receives from
    // full decodes.
    QCOMPARE(r.image.format(), QImage::Format_RGB32);
    const int w = r.image.width(), h = r.image.height();
    QVERIFY(near(r.image.pixel(w / 4, h / 4), Qt::red));
    QVERIFY(near(r.image.pixel(3 * w / 4, h / 4), Qt::green));
    QVERIFY(near(r.image.pixel(w / 4, 3 * h / 4), Qt::blue));
    QVERIFY(near(r.image.pixel(3 * w / 4, 3 * h / 4), Qt::white));
}

void DecodingTest::scaleDenominator_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("needed");
    QTest::addColumn<int>("denominator");
    // 4000x3000 at an eighth is 500x375, still at least 167x125, so the smallest scale is enough.
    QTest::newRow("camera to thumbnail") << QSize(4000, 3000) << QSize(167, 125) << 8;
    // An eighth gives 500 wide, less than 600, so the next larger scale, a quarter at 1000x750, is
    // used.
    QTest::newRow("camera to details") << QSize(4000, 3000) << QSize(600, 450) << 4;
    // libjpeg rounds scaled sizes up: ceil(801 / 8) = 101 and ceil(601 / 8) = 76, which exactly
    // meets the need.
    QTest::newRow("odd size rounds up like libjpeg") << QSize(801, 601) << QSize(101, 76) << 8;
    QTest::newRow("exact half") << QSize(800, 600) << QSize(400, 300) << 2;
    // Half gives 400, one pixel short of 401, so nothing below full size qualifies.
    QTest::newRow("one pixel over half") << QSize(800, 600) << QSize(401, 300) << 1;
    QTest::newRow("nothing needed") << QSize(800, 600) << QSize() << 1;
    // ceil(7 / 8) and ceil(5 / 8) are both 1, so even a tiny picture can use the eighth.
    QTest::newRow("tiny picture") << QSize(7, 5) << QSize(1, 1) << 8;
}

void DecodingTest::scaleDenominator()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, needed);
    QFETCH(int, denominator);
    QCOMPARE(chooseScaleDenominator(picture, needed), denominator);
}

void DecodingTest::grayscaleJpeg()
{
    QImage gray(64, 48, QImage::Format_Grayscale8);
    gray.fill(200);
    // A single-channel JPEG; the decoder must still return it as RGB.
    const JpegDecodeResult r = decodeJpeg(encode(gray, "JPEG"));
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(r.image.size(), QSize(64, 48));
    // A flat grey survives compression nearly unchanged, so the tolerance is much tighter than the
    // default of 40.
    QVERIFY(near(r.image.pixel(10, 10), QColor(200, 200, 200), 6));
}

void DecodingTest::progressiveJpeg()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.setQuality(90);
    // Qt's writer is used here because it can write a progressive file.
    QVERIFY(writer.write(quadrants(800, 600)));
    buffer.close();

    JpegDecodeOptions options;
    options.boundingBox = QSize(100, 75);
    // Decoding progressively at an eighth must give the same colours as a baseline file.
    JpegDecodeResult r = decodeJpeg(bytes, options);
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(r.image.size(), QSize(100, 75));
    QVERIFY(near(r.image.pixel(25, 18), Qt::red));
    QVERIFY(near(r.image.pixel(75, 56), Qt::white));
    r = decodeJpeg(bytes);
    QVERIFY(r.ok());
    QCOMPARE(r.image.size(), QSize(800, 600));
    // Cutting off the last third leaves scans incomplete; the result is Damaged, not a partial
    // picture.
    QCOMPARE(decodeJpeg(bytes.left(bytes.size() * 2 / 3)).status, JpegDecodeResult::Status::Damaged);

    // All scans are read before the first row comes out; stopping still works there.
    options.cancelled = [] { return true; };
    // With a progressive file the cancellation check has to be consulted while the scans are read,
    // before any row is output; a check that always answers yes must still end with Cancelled.
    QCOMPARE(decodeJpeg(bytes, options).status, JpegDecodeResult::Status::Cancelled);
}

// Print shops hand out CMYK JPEGs with an Adobe marker, whose ink values are stored inverted.
void DecodingTest::adobeCmykJpeg()
{
    const int w = 32, h = 16;
    // Four bytes per pixel, C, M, Y, K, written row after row.
    std::vector<unsigned char> pixels(std::size_t(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char *p = &pixels[std::size_t((y * w + x) * 4)];
            // Because the values are stored inverted, 255 means no ink and 0 means full ink.
            p[0] = x < w / 2 ? 255 : 0; // no cyan on the left, full cyan on the right
            p[1] = p[2] = p[3] = 255;   // no magenta, yellow or black
        }
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char *out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&c, &out, &outSize);
    c.image_width = w;
    c.image_height = h;
    c.input_components = 4;
    c.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&c);
    // Quality 95 keeps the colour error small enough for the tight tolerance of 12 below.
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        // Each row starts at next_scanline × w × 4 in the pixel buffer.
        JSAMPROW row = &pixels[std::size_t(c.next_scanline * w * 4)];
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    const QByteArray bytes(reinterpret_cast<const char *>(out), qsizetype(outSize));
    free(out);

    const JpegDecodeResult r = decodeJpeg(bytes);
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(r.image.size(), QSize(w, h));
    // Left half: no ink of any kind must decode to white, which shows the inversion is undone.
    QVERIFY(near(r.image.pixel(4, 8), Qt::white, 12));
    // Right half: full cyan and nothing else must decode to cyan.
    QVERIFY(near(r.image.pixel(28, 8), Qt::cyan, 12));
}

void DecodingTest::damagedDataIsAnErrorQuietly_data()
{
    // Noise makes the entropy-coded part long, so cutting it in half or at byte 40 hits real scan
    // data or the header.
    const QByteArray good = encode(noisy(320, 240), "JPEG");
    QByteArray randomTail("\xFF\xD8\xFF", 3);
    // A fixed seed makes the random rows the same on every run.
    QRandomGenerator rng(7);
    for (int i = 0; i < 5000; ++i)
        randomTail.append(char(rng.bounded(256)));
    QByteArray noise;
    for (int i = 0; i < 5000; ++i)
        noise.append(char(rng.bounded(256)));
    // The scan data is overwritten with byte pairs FF D0, FF D2, FF D4 and FF D6, because i only
    // takes even values; the file keeps its headers.
    QByteArray corruptScan = good;
    // Overwrite the middle of the entropy-coded data with marker bytes.
    for (qsizetype i = corruptScan.size() / 2; i < corruptScan.size() / 2 + 64; i += 2) {
        corruptScan[i] = char(0xFF);
        corruptScan[i + 1] = char(0xD0 + (i % 8));
    }

    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QSize>("box");
    QTest::newRow("truncated at half") << good.left(good.size() / 2) << QSize();
    QTest::newRow("truncated at half, scaled") << good.left(good.size() / 2) << QSize(40, 30);
    QTest::newRow("truncated in the header") << good.left(40) << QSize();
    QTest::newRow("only the start marker") << good.left(3) << QSize();
    QTest::newRow("random after a start marker") << randomTail << QSize();
    QTest::newRow("random bytes") << noise << QSize();
    // Empty input must also be reported as Damaged, not as Missing.
    QTest::newRow("empty") << QByteArray() << QSize();
    QTest::newRow("markers in the scan") << corruptScan << QSize();
}

void DecodingTest::damagedDataIsAnErrorQuietly()
{
    QFETCH(QByteArray, data);
    QFETCH(QSize, box);
    PhotoLoadResult r;
    // The decode runs inside stderrOf, so any message libjpeg would print is captured.
    const QByteArray printed = stderrOf([&] { r = loadPhotoData(data, box); });
    QCOMPARE(r.status, PhotoStatus::Damaged);
    QVERIFY(r.image.isNull());
    QVERIFY(!r.error.isEmpty());
    // Printing anything fails the test and shows what was printed.
    QVERIFY2(printed.isEmpty(), printed.constData());
}

void DecodingTest::mutatedFilesNeverCrash()
{
    // Seed 3 gives a noise picture different from the one used elsewhere; seed 11 below fixes the
    // mutations, so every run tests the same 300 files.
    const QByteArray good = encode(noisy(160, 120, 3), "JPEG");
    QRandomGenerator rng(11);
    int damaged = 0;
    for (int round = 0; round < 300; ++round) {
        QByteArray bad = good;
        // Between 1 and 20 bytes are set to random values, at random positions.
        const int flips = 1 + int(rng.bounded(20));
        for (int i = 0; i < flips; ++i)
            bad[qsizetype(rng.bounded(quint32(bad.size())))] = char(rng.bounded(256));
        // Every third round also cuts the file at a random length, which can be zero.
        if (round % 3 == 0)
            bad.truncate(qsizetype(rng.bounded(quint32(bad.size()))));
        JpegDecodeOptions options;
        // Odd rounds decode at a reduced scale, even rounds at full size.
        if (round % 2)
            options.boundingBox = QSize(40, 30);
        const JpegDecodeResult r = decodeJpeg(bad, options);
        // A mutation may leave the file decodable; then the result must carry a picture.
        if (r.ok())
            QVERIFY(!r.image.isNull());
        else
            ++damaged;
    }
    // At least one of the 300 mutations must be refused, which shows that they reach the decoder.
    QVERIFY(damaged > 0);
}

void DecodingTest::exifOrientationTurnsPicture_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("bigEndian");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QColor>>("corners"); // top-left, top-right, bottom-left, bottom-right
    const QColor R = Qt::red, G = Qt::green, B = Qt::blue, W = Qt::white;
    const QSize wide(64, 32), tall(32, 64);
    // The source is 64x32 with red, green, blue, white quadrants; orientations 5 to 8 swap the
    // sides, so those results are 32x64.
    QTest::newRow("1 upright") << 1 << false << QSize() << wide << QList<QColor>{R, G, B, W};
    QTest::newRow("2 mirrored") << 2 << false << QSize() << wide << QList<QColor>{G, R, W, B};
    QTest::newRow("3 upside down") << 3 << false << QSize() << wide << QList<QColor>{W, B, G, R};
    QTest::newRow("4 flipped") << 4 << false << QSize() << wide << QList<QColor>{B, W, R, G};
    QTest::newRow("5 transposed") << 5 << false << QSize() << tall << QList<QColor>{R, B, G, W};
    QTest::newRow("6 turned right") << 6 << false << QSize() << tall << QList<QColor>{B, R, W, G};
    QTest::newRow("6 big-endian") << 6 << true << QSize() << tall << QList<QColor>{B, R, W, G};
    // The box is compared with the turned picture: 32x64 scaled by half fits 16x32.
    QTest::newRow("6 scaled into an upright box") << 6 << false << QSize(16, 32) << QSize(16, 32)
                                                  << QList<QColor>{B, R, W, G};
    QTest::newRow("7 transverse") << 7 << false << QSize() << tall << QList<QColor>{W, G, B, R};
    QTest::newRow("8 turned left") << 8 << false << QSize() << tall << QList<QColor>{G, W, R, B};
    QTest::newRow("8 big-endian") << 8 << true << QSize() << tall << QList<QColor>{G, W, R, B};
    // A value beyond 8 is ignored: the picture stays as stored and the reported orientation is 1.
    QTest::newRow("9 is not an orientation") << 9 << false << QSize() << wide << QList<QColor>{R, G, B, W};
}

void DecodingTest::exifOrientationTurnsPicture()
{
    QFETCH(int, orientation);
    QFETCH(bool, bigEndian);
    QFETCH(QSize, box);
    QFETCH(QSize, size);
    QFETCH(QList<QColor>, corners);
    // Quality 95 keeps each quadrant's colour close enough for the corner checks.
    const QByteArray jpeg = withExif(encode(quadrants(64, 32), "JPEG", 95), orientation, bigEndian);
    JpegDecodeOptions options;
    options.boundingBox = box;
    const JpegDecodeResult r = decodeJpeg(jpeg, options);
    QVERIFY2(r.ok(), qPrintable(r.error));
    // The decoder reports orientations 1 to 8 as found; any other value is reported as 1.
    QCOMPARE(r.orientation, orientation <= 8 ? orientation : 1);
    QCOMPARE(r.image.size(), size);
    const int w = size.width(), h = size.height();
    QVERIFY(near(r.image.pixel(w / 4, h / 4), corners[0]));
    QVERIFY(near(r.image.pixel(3 * w / 4, h / 4), corners[1]));
    QVERIFY(near(r.image.pixel(w / 4, 3 * h / 4), corners[2]));
    QVERIFY(near(r.image.pixel(3 * w / 4, 3 * h / 4), corners[3]));

    // The file loader shows it the same way.
    QTemporaryDir dir;
    writeFile(dir.filePath("x.JPG"), jpeg);
    // The same bytes are loaded through the file loader with the same box, and must give the same
    // size.
    const PhotoLoadResult p = loadPhoto(dir.filePath("x.JPG"), box);
    QVERIFY(p.ok());
    QCOMPARE(p.image.size(), size);
}

void DecodingTest::exifParserIsBoundsChecked_data()
{
    QTest::addColumn<QByteArray>("payload"); // APP1 payload, from "Exif\0\0" on
    QTest::addColumn<int>("orientation");
    // Dropping the APP1 marker and its two length bytes leaves the payload: 6 bytes of "Exif\0\0",
    // then the TIFF data.
    const QByteArray good = exifSegment(6).mid(4);
    QTest::newRow("well formed") << good << 6;
    QTest::newRow("no Exif header") << QByteArray("http://ns.adobe.com/xap/1.0/") << 1;
    // After the 6-byte header come byte order and magic, the IFD offset at 6+4, the entry count at
    // 6+8, and the one 12-byte entry at 6+10, whose type is at 6+10+2 and whose value is at
    // 6+10+8.
    QTest::newRow("header only") << good.left(6) << 1;
    QTest::newRow("cut inside the TIFF header") << good.left(11) << 1;
    QTest::newRow("cut inside the entry count") << good.left(6 + 9) << 1;
    // One byte of the two-byte value is missing, so no orientation is read.
    QTest::newRow("cut inside the entry") << good.left(6 + 10 + 9) << 1;
    QTest::newRow("cut before the value") << good.left(6 + 10 + 8) << 1;
    QByteArray farIfd = good;
    // Little-endian, the offset becomes 0x7FFFFFF0, far beyond the payload, yet positive as a
    // signed 32-bit value.
    farIfd[6 + 4] = char(0xF0); farIfd[6 + 5] = char(0xFF); farIfd[6 + 6] = char(0xFF); farIfd[6 + 7] = char(0x7F);
    QTest::newRow("IFD offset far outside") << farIfd << 1;
    QByteArray manyEntries = good;
    manyEntries[6 + 8] = char(0xFF); manyEntries[6 + 9] = char(0xFF);
    // A count of 65535 with only one real entry: the entry that fits is still read, so 6 is
    // expected.
    QTest::newRow("entry count larger than the data") << manyEntries << 6;
    QByteArray badMagic = good;
    // The TIFF magic must be 42; 43 makes the whole block unreadable.
    badMagic[6 + 2] = 43;
    QTest::newRow("not TIFF") << badMagic << 1;
    QByteArray wrongType = good;
    wrongType[6 + 10 + 2] = 2; // ASCII
    QTest::newRow("wrong value type") << wrongType << 1;
    QByteArray zero = good;
    zero[6 + 10 + 8] = 0;
    // Orientation 0 is not a valid value and is reported as 1.
    QTest::newRow("orientation 0") << zero << 1;
}

void DecodingTest::exifParserIsBoundsChecked()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, orientation);
    // A heap copy of exactly the payload's length, so a read past its end would be caught by
    // address checking tools.
    std::vector<unsigned char> exact(payload.begin(), payload.end());
    // The parser gets only the pointer and length, so the length is its whole bound.
    QCOMPARE(exifOrientationFromApp1(exact.data(), exact.size()), orientation);
}

void DecodingTest::loadJpegIntoKeepsTargetOnFailure()
{
    QTemporaryDir dir;
    const QString good = dir.filePath("good.JPG"), bad = dir.filePath("bad.JPG");
    const QByteArray jpeg = encode(quadrants(64, 32), "JPEG");
    writeFile(good, jpeg);
    writeFile(bad, jpeg.left(jpeg.size() / 2));

    QImage target(5, 5, QImage::Format_RGB32);
    target.fill(Qt::yellow);
    QString error;
    // The failed load must fill the error text and leave the 5x5 target as it was.
    QVERIFY(!LoadJpegInto(bad, target, QSize(), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(target.size(), QSize(5, 5));
    // A missing file fails the same way, and the target is still untouched.
    QVERIFY(!LoadJpegInto(dir.filePath("none.JPG"), target, QSize(), &error));
    QCOMPARE(target.size(), QSize(5, 5));
    // Success replaces the target with the decoded picture; the error argument may be left out.
    QVERIFY(LoadJpegInto(good, target));
    QCOMPARE(target.size(), QSize(64, 32));
}

void DecodingTest::loadPhotoFiles()
{
    QTemporaryDir dir;
    const QImage picture = quadrants(30, 20);
    writeFile(dir.filePath("a.bmp"), encode(picture, "BMP"));
    // The extension does not choose the decoder: content decides, so both swapped files load.
    writeFile(dir.filePath("bitmap named as JPEG.JPG"), encode(picture, "BMP"));
    writeFile(dir.filePath("jpeg named as bitmap.bmp"), encode(picture, "JPEG"));
    writeFile(dir.filePath("text.JPG"), "no picture at all");
    // A folder with a picture name counts as Damaged, while a path that does not exist counts as
    // Missing.
    QDir(dir.path()).mkdir("folder.JPG");

    PhotoLoadResult r = loadPhoto(dir.filePath("a.bmp"));
    QCOMPARE(r.status, PhotoStatus::Ok);
    QCOMPARE(r.image.size(), QSize(30, 20));
    QCOMPARE(r.image.pixel(2, 2), qRgb(255, 0, 0)); // bitmaps are lossless
    QCOMPARE(r.image.pixel(29, 19), qRgb(255, 255, 255));

    QCOMPARE(loadPhoto(dir.filePath("bitmap named as JPEG.JPG")).status, PhotoStatus::Ok);
    QCOMPARE(loadPhoto(dir.filePath("jpeg named as bitmap.bmp")).status, PhotoStatus::Ok);
    QCOMPARE(loadPhoto(dir.filePath("text.JPG")).status, PhotoStatus::Damaged);
    QCOMPARE(loadPhoto(dir.filePath("folder.JPG")).status, PhotoStatus::Damaged);
    QCOMPARE(loadPhoto(dir.filePath("gone.JPG")).status, PhotoStatus::Missing);
    // An empty path is reported as Missing.
    QCOMPARE(loadPhoto(QString()).status, PhotoStatus::Missing);

    // Scaled to the frame by the display rule.
    writeFile(dir.filePath("big.JPG"), encode(quadrants(800, 600), "JPEG"));
    // Stretch fills the frame's height: 125 × 800 / 600 = 166.7, rounded to 167 wide.
    r = loadPhotoForFrame(dir.filePath("big.JPG"), QSize(180, 125), FitMode::Stretch);
    QVERIFY(r.ok());
    QCOMPARE(r.image.size(), QSize(167, 125));
    QCOMPARE(r.fullSize, QSize(800, 600));
    // ShrinkOnly never enlarges, so a 30x20 bitmap stays as it is in a 180x125 frame.
    r = loadPhotoForFrame(dir.filePath("a.bmp"), QSize(180, 125), FitMode::ShrinkOnly);
    QCOMPARE(r.image.size(), QSize(30, 20));
    // Stretch enlarges instead: 180 / 30 = 6 and 20 × 6 = 120, so the width limits the size.
    r = loadPhotoForFrame(dir.filePath("a.bmp"), QSize(180, 125), FitMode::Stretch);
    QCOMPARE(r.image.size(), QSize(180, 120));
}

void DecodingTest::cancelledDecodeStops()
{
    const QByteArray jpeg = encode(noisy(640, 480), "JPEG");
    int polls = 0;
    JpegDecodeOptions options;
    // The check counts how often it is asked and answers yes on the third call.
    options.cancelled = [&polls] { return ++polls >= 3; };
    const JpegDecodeResult r = decodeJpeg(jpeg, options);
    QCOMPARE(r.status, JpegDecodeResult::Status::Cancelled);
    QVERIFY(r.image.isNull());
    // Exactly three calls show the decoder stops right after the first yes and asks no more.
    QCOMPARE(polls, 3);
    // And the next decode is unaffected.
    QVERIFY(decodeJpeg(jpeg).ok());
}


void DecodingTest::oversizedPicturesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QImage small = quadrants(32, 32);
    // Only the frame header's size fields change; the compressed data still belongs to the 32x32
    // picture.
    QTest::newRow("baseline declaring 20000 x 20000")
        << declaringSize(encode(small, "jpeg"), 20000, 20000);
    QTest::newRow("progressive arithmetic declaring 20000 x 20000")
        << declaringSize(libjpegEncode(small, true, true), 20000, 20000);
    QTest::newRow("progressive arithmetic declaring 65500 x 65500")
        << declaringSize(libjpegEncode(small, true, true), 65500, 65500);
    // Even below the pixel limit, this many pixels from so few arithmetic-coded bytes is refused.
    QTest::newRow("arithmetic under the pixel limit, far too few bytes")
        << declaringSize(libjpegEncode(small, true, true), 14000, 14000);
    // 2 × 13,700,000 pixels declared in a 57-byte file.
    QTest::newRow("bitmap of 57 bytes declaring 2 x 13.7 M") << bitmapDeclaring(2, 13700000);
    // A negative height marks a top-down bitmap; its size must be checked the same way.
    QTest::newRow("top-down bitmap of 57 bytes declaring 2 x 13.7 M") << bitmapDeclaring(2, -13700000);
}

// A few hundred bytes that claim a giant picture are refused from the header, before anything
// is allocated or decoded for them; the slot then shows the photo-missing placeholder.
void DecodingTest::oversizedPicturesAreRefused()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("riesig.JPG");
    writeFile(path, bytes);
    // Decoding at a reduced scale must not get round the limit, so each file is tried without a
    // box and with one.
    for (const QSize box : {QSize(), QSize(145, 97)}) {
        const PhotoLoadResult r = loadPhoto(path, box);
        QCOMPARE(r.status, PhotoStatus::Damaged);
        // Every case must report the same error text, whatever the format or coding.
        QCOMPARE(r.error, QStringLiteral("Das Bild ist zu groß."));
    }
}

void DecodingTest::smallArithmeticJpegStillDecodes()
{
    for (const bool progressive : {false, true}) {
        // The same arithmetic coding as in the refused cases is accepted when the declared size is
        // honest.
        const JpegDecodeResult r = decodeJpeg(libjpegEncode(quadrants(64, 48), progressive, true));
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.image.size(), QSize(64, 48));
        QVERIFY(near(r.image.pixel(16, 12), Qt::red));
    }
}

void DecodingTest::bytesAPictureNeeds_data()
{
    // big is the size given for huge files; metadata is the allowance added to a picture's pixel
    // bytes.
    constexpr qint64 big = 500ll * 1024 * 1024;
    constexpr qint64 metadata = 4ll * 1024 * 1024;
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<qint64>("fileSize");
    QTest::addColumn<qint64>("needed");
    const QByteArray jpeg = encode(quadrants(100, 80), "JPEG");
    const QByteArray bmp = encode(quadrants(30, 20), "BMP");
    // A head that starts like no picture means nothing needs to be read, whatever the file size.
    QTest::newRow("no picture at all") << QByteArray(65536, 'x') << big << qint64(0);
    QTest::newRow("zeros") << QByteArray(65536, '\0') << big << qint64(0);
    // 100 × 80 × 4 = 32000 bytes of pixels plus 4 MiB of metadata is all that is read of the 500
    // MiB file.
    QTest::newRow("a small JPEG's head in a huge file") << jpeg << big << qint64(100 * 80 * 4 + metadata);
    QTest::newRow("a small bitmap's head in a huge file") << bmp << big << qint64(30 * 20 * 4 + metadata);
    // When the file is smaller than that allowance, the need is just the file's size.
    QTest::newRow("a small JPEG, whole") << jpeg << qint64(jpeg.size()) << qint64(jpeg.size());
    // The frame header behind the head: at most the whole file, up to the cap.
    QTest::newRow("JPEG without a frame header in its head") << QByteArray::fromHex("ffd8ffe1ffff") + QByteArray(65530, '\0')
                                                             << big << big;
}

// What is read of a picture file: its head decides, and a huge file that is no picture, or a
// small picture with a huge tail, costs no more than the picture.
void DecodingTest::bytesAPictureNeeds()
{
    QFETCH(QByteArray, head);
    QFETCH(qint64, fileSize);
    QFETCH(qint64, needed);
    // head holds the first bytes of the file, and fileSize the size reported for the whole file.
    QCOMPARE(pictureBytesNeeded(head, fileSize), needed);
}

// A 500 MB file of no picture (sparse: it takes no disk), a pipe and a link to an endless device
// with picture names: refused, without waiting and without reading them whole.
void DecodingTest::hostileFilesAreRefusedAtOnce()
{
    QTemporaryDir dir;
    {
        QFile huge(dir.filePath("riesig.JPG"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        huge.write("kein Bild");
        // resize extends the file with zeros after the text, so its head is no picture.
        QVERIFY(huge.resize(500ll * 1024 * 1024));
    }
    // Opening a pipe for reading with no writer could block, so the reader must refuse it without
    // waiting.
    QVERIFY(::mkfifo(QFile::encodeName(dir.filePath("rohr.JPG")).constData(), 0600) == 0);
    // A link to a device that never ends; it must not be read until memory runs out.
    QFile::link("/dev/zero", dir.filePath("null.bmp"));
    for (const char *name : {"riesig.JPG", "rohr.JPG", "null.bmp"}) {
        const PictureFile read = readPictureFile(dir.filePath(QLatin1String(name)));
        QCOMPARE(read.status, PictureFile::Status::NotAPicture);
        // Refused files hand back no data at all.
        QVERIFY(read.data.isEmpty());
        QCOMPARE(loadPhoto(dir.filePath(QLatin1String(name))).status, PhotoStatus::Damaged);
    }
    // A real picture followed by a huge tail is read up to what the picture needs.
    const QByteArray jpeg = encode(quadrants(100, 80), "JPEG");
    {
        QFile tail(dir.filePath("mit Anhang.JPG"));
        QVERIFY(tail.open(QIODevice::WriteOnly));
        tail.write(jpeg);
        // The extended file keeps the JPEG's head, so the picture is recognised and only what it
        // needs is read.
        QVERIFY(tail.resize(500ll * 1024 * 1024));
    }
    const PictureFile read = readPictureFile(dir.filePath("mit Anhang.JPG"));
    QCOMPARE(read.status, PictureFile::Status::Read);
    // The same bound as in bytesAPictureNeeds: pixel bytes of 100x80 plus 4 MiB, not the 500 MiB.
    QVERIFY(read.data.size() <= 100 * 80 * 4 + 4 * 1024 * 1024);
    QVERIFY(loadPhoto(dir.filePath("mit Anhang.JPG")).ok());
}

// A photo whose name an old Windows copy left in Latin-1 is found by the name as it is shown.
void DecodingTest::nameOfAnOldWindowsCopyIsFound()
{
    QTemporaryDir dir;
    // The name is given as raw bytes, with its one non-ASCII letter as a single Latin-1 byte,
    // which is not valid UTF-8.
    const QByteArray path = QFile::encodeName(dir.path()) + "/Bl\xfcte.JPG";
    const QByteArray jpeg = encode(quadrants(30, 20), "JPEG");
    // ::open is used because Qt would encode the name itself; this way the file gets exactly these
    // bytes as its name.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, jpeg.constData(), size_t(jpeg.size())), ssize_t(jpeg.size()));
    ::close(fd);
    // The path is asked for with the letter as it is shown; the loader must find the file stored
    // under the Latin-1 byte.
    const PhotoLoadResult r = loadPhoto(dir.path() + QStringLiteral("/Blüte.JPG"));
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(r.image.size(), QSize(30, 20));
}


void DecodingTest::cameraDateOfAFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QDateTime>("taken"); // invalid: none
    QTest::addColumn<int>("orientation");
    const QByteArray jpeg = encode(quadrants(64, 32), "JPEG");
    // Camera times have no time zone; they are expected back as the written wall-clock time,
    // labelled UTC.
    const QDateTime may(QDate(2024, 5, 1), QTime(10, 20, 30), Qt::UTC);
    const QByteArray camera = withCameraExif(jpeg, 6, "2024:05:01 10:20:30");
    QTest::newRow("camera date and orientation") << camera << may << 6;
    QTest::newRow("summer time night stays as written")
        << withCameraExif(jpeg, 1, "2024:03:31 02:30:00") << QDateTime(QDate(2024, 3, 31), QTime(2, 30), Qt::UTC) << 1;
    QTest::newRow("orientation only") << withExif(jpeg, 8) << QDateTime() << 8;
    QTest::newRow("no EXIF") << jpeg << QDateTime() << 1;
    // Zeros for every field are treated as no date.
    QTest::newRow("clock never set") << withCameraExif(jpeg, 1, "0000:00:00 00:00:00") << QDateTime() << 1;
    QTest::newRow("blanks for a date") << withCameraExif(jpeg, 1, "                   ") << QDateTime() << 1;
    QTest::newRow("date cut short") << withCameraExif(jpeg, 1, "2024:05") << QDateTime() << 1;
    // The directory pointer leads outside the segment: the orientation before it still counts.
    QByteArray farDirectory = camera;
    // The search finds the entry cameraExifSegment writes for the EXIF directory pointer: tag
    // 0x8769 and type 4, little-endian. Skipping tag, type and count, 8 bytes, reaches the
    // pointer's value.
    const qsizetype pointer = farDirectory.indexOf(QByteArray("\x69\x87\x04\x00", 4)) + 8;
    // The two low bytes become 0xFFF0, an offset far past the end of the segment.
    farDirectory[pointer] = char(0xF0);
    farDirectory[pointer + 1] = char(0xFF);
    QTest::newRow("EXIF directory outside") << farDirectory << QDateTime() << 6;
    // 2 bytes of start marker, 4 of marker and length, and 40 of payload; the orientation entry is
    // complete, but the result is still orientation 1 and no date.
    QTest::newRow("segment cut in the middle") << camera.left(2 + 4 + 40) << QDateTime() << 1;
    QTest::newRow("bitmap") << encode(quadrants(8, 8), "BMP") << QDateTime() << 1;
    // An empty file has no camera data: no date and orientation 1.
    QTest::newRow("empty file") << QByteArray() << QDateTime() << 1;
}

// What the camera wrote is read once from the file's head; whatever is not there or is damaged
// is simply no camera date.
void DecodingTest::cameraDateOfAFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QDateTime, taken);
    QFETCH(int, orientation);
    QTemporaryDir dir;
    writeFile(dir.filePath("bild.JPG"), bytes);
    // The result holds both the time taken and the orientation, read from the same file head.
    const CameraData camera = cameraDataOfFile(dir.filePath("bild.JPG"));
    QCOMPARE(camera.taken, taken);
    QCOMPARE(camera.orientation, orientation);
    // A file that does not exist also gives no date.
    QVERIFY(!cameraDataOfFile(dir.filePath("fehlt.JPG")).taken.isValid());
}

QTEST_MAIN(DecodingTest)
#include "test_decoding.moc"
