/*
 * Decodes JPEG bytes with libjpeg into an RGB32 QImage, optionally shrunk by libjpeg's 1/2, 1/4 or
 * 1/8 steps to cover a bounding box and turned upright by the EXIF orientation. decodeJpeg checks
 * the bytes, fills a DecodeContext and calls runDecode. runDecode installs error, message and
 * progress callbacks that longjmp back to its setjmp on a fatal error, a damage warning or
 * cancellation. Afterwards decodeJpeg destroys the decompressor if it was created and turns the
 * context into a status and message. decodeJpegFile and LoadJpegInto read a file first and then
 * take the same path.
 */
#include "photos/JpegDecoder.h"

#include "photos/Exif.h"
#include "photos/PhotoDisplay.h"
#include "photos/PictureFile.h"

#include <QtEndian>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

namespace vindel {

namespace {

// Pictures beyond this are refused rather than allocated (256 MB of RGB32).
constexpr qint64 kMaxOutputPixels = 64ll * 1024 * 1024;
// A file declaring more pixels than the largest camera sensors give is no photo; it is refused
// before libjpeg allocates anything for it.
constexpr qint64 kMaxDeclaredPixels = 200ll * 1000 * 1000;
// What libjpeg may allocate for one picture (a progressive file keeps all its coefficients).
constexpr long kMaxDecoderMemory = 1024l * 1024 * 1024;
// Arithmetic coding can describe a huge, empty picture in a few hundred bytes, and decoding it
// would still visit every block. No real photo packs more pixels than this into one byte.
constexpr qint64 kMaxArithmeticPixelsPerByte = 8000;

// Shared by all callbacks of one decode. message keeps only the first formatted message, so the
// cause is not overwritten by later ones. warnings counts every warning, the tolerated ones
// included.
struct ErrorManager {
    jpeg_error_mgr pub;   // first member: libjpeg hands us a pointer to it
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool haveMessage;
    bool cancelled;
    int warnings;
    // Points at the options' cancel function; onProgress calls it only when both the pointer and
    // the function are set.
    const std::function<bool()> *cancelCheck;
};

// Valid only because pub is the first member, so the err pointer libjpeg holds is also the
// ErrorManager's address.
ErrorManager *manager(j_common_ptr cinfo)
{
    return reinterpret_cast<ErrorManager *>(cinfo->err);
}

// Formats the current message only once per decode, so the first error or damage warning is the
// one reported.
void keepMessage(j_common_ptr cinfo)
{
    ErrorManager *m = manager(cinfo);
    if (!m->haveMessage) {
        (*cinfo->err->format_message)(cinfo, m->message);
        m->haveMessage = true;
    }
}

// Replaces the library's default exit handler, which would end the process; control returns to
// runDecode's setjmp, which then returns false.
[[noreturn]] void onErrorExit(j_common_ptr cinfo)
{
    keepMessage(cinfo);
    std::longjmp(manager(cinfo)->jump, 1);
}

// Warnings that mean the picture data is broken; anything else (extraneous bytes between markers,
// unknown JFIF revisions, ...) is tolerated, as every viewer does.
bool isDamageWarning(int code)
{
    switch (code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
        return true;
    default:
        return false;
    }
}

// Never prints: a corrupt file would otherwise write one line per bad segment to stderr.
void onEmitMessage(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return; // trace output
    // Every warning is counted; a damage warning abandons the decode at once with its text, so
    // decodeJpeg reports the file as Damaged.
    ErrorManager *m = manager(cinfo);
    ++m->warnings;
    if (isDamageWarning(cinfo->err->msg_code)) {
        keepMessage(cinfo);
        std::longjmp(m->jump, 1);
    }
}

// Stores the message instead of printing it.
void onOutputMessage(j_common_ptr cinfo)
{
    keepMessage(cinfo);
}

// libjpeg calls this repeatedly while decoding; a true answer from the cancel check leaves through
// the same jump, and cancelled lets decodeJpeg report Cancelled rather than Damaged.
void onProgress(j_common_ptr cinfo)
{
    ErrorManager *m = manager(cinfo);
    if (m->cancelCheck && *m->cancelCheck && (*m->cancelCheck)()) {
        m->cancelled = true;
        std::longjmp(m->jump, 1);
    }
}

// Walks the saved APP1 markers (runDecode saves no others) and returns the first orientation other
// than 1; when none yields another value, 1 (upright).
int orientationFromMarkers(j_decompress_ptr cinfo)
{
    for (jpeg_saved_marker_ptr mk = cinfo->marker_list; mk; mk = mk->next) {
        if (mk->marker == JPEG_APP0 + 1) {
            const int o = exifOrientationFromApp1(mk->data, mk->data_length);
            if (o != 1)
                return o;
        }
    }
    return 1;
}

// All state lives here rather than in locals of the function that calls setjmp, so that nothing
// with a destructor is skipped by longjmp and nothing is read back in an indeterminate state.
struct DecodeContext {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    jpeg_progress_mgr progress;
    const QByteArray *data = nullptr;
    const JpegDecodeOptions *options = nullptr;
    JpegDecodeResult result;
    // One row of four-byte CMYK samples, converted into the image's scan line after each read.
    std::vector<JSAMPLE> cmykRow;
    // Tells decodeJpeg whether jpeg_destroy_decompress is due; a jump before
    // jpeg_create_decompress leaves it false.
    bool created = false;
    // Makes decodeJpeg report "zu groß" instead of libjpeg's message.
    bool tooLarge = false;
};

void cmykRowToRgb(const JSAMPLE *in, QRgb *out, int width, bool inverted)
{
    for (int x = 0; x < width; ++x, in += 4) {
        int c = in[0], m = in[1], y = in[2], k = in[3];
        // A non-Adobe sample with no ink, c=0 and k=0, becomes 255 and 255, so red is 255*255/255
        // = 255; with k stored as 255 it becomes 0 and zeroes every channel.
        if (!inverted) {
            c = 255 - c; m = 255 - m; y = 255 - y; k = 255 - k;
        }
        // Values as Adobe writes them: 255 means no ink.
        out[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
    }
}

bool runDecode(DecodeContext &c)
{
    c.cinfo.err = jpeg_std_error(&c.err.pub);
    c.err.pub.error_exit = onErrorExit;
    c.err.pub.emit_message = onEmitMessage;
    c.err.pub.output_message = onOutputMessage;
    c.err.haveMessage = false;
    c.err.cancelled = false;
    c.err.warnings = 0;
    c.err.cancelCheck = &c.options->cancelled;
    c.err.message[0] = 0;

    // Nonzero when a callback jumps back; everything set after this lives in c, so decodeJpeg can
    // still read created, cancelled and tooLarge.
    if (setjmp(c.err.jump))
        return false;

    jpeg_create_decompress(&c.cinfo);
    c.created = true;
    // Caps what libjpeg may allocate for this picture.
    c.cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
    c.progress.progress_monitor = onProgress;
    c.progress.pass_counter = 0;
    c.progress.pass_limit = 0;
    c.progress.completed_passes = 0;
    c.progress.total_passes = 0;
    c.cinfo.progress = &c.progress;

    jpeg_mem_src(&c.cinfo, reinterpret_cast<const unsigned char *>(c.data->constData()),
                 static_cast<unsigned long>(c.data->size()));
    // Keeps APP1 markers up to 0xFFFF bytes, the most a marker segment can hold, so
    // orientationFromMarkers can read the EXIF block.
    jpeg_save_markers(&c.cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&c.cinfo, TRUE);

    // An arithmetic-coded 10000x10000 file (100 million pixels) passes only with at least 12500
    // bytes, since 12500*8000 = 100 million; any file over 200 million declared pixels is refused
    // outright.
    const qint64 declared = qint64(c.cinfo.image_width) * qint64(c.cinfo.image_height);
    if (declared > kMaxDeclaredPixels
        || (c.cinfo.arith_code && declared > qint64(c.data->size()) * kMaxArithmeticPixelsPerByte)) {
        c.tooLarge = true;
        return false;
    }

    const int orientation = orientationFromMarkers(&c.cinfo);
    c.result.orientation = orientation;
    // For orientations that swap axes, the upright size is the stored one transposed, e.g. stored
    // 4000x3000 becomes 3000x4000, so the bounding box is fitted to what will be shown.
    const bool rotate = c.options->applyOrientation && orientationSwapsAxes(orientation);
    const QSize stored(int(c.cinfo.image_width), int(c.cinfo.image_height));
    const QSize upright = rotate ? stored.transposed() : stored;
    c.result.fullSize = upright;

    QSize needed;
    // An invalid or empty box leaves needed empty, which chooseScaleDenominator answers with 1
    // (full size); boundedTo keeps needed within the picture.
    if (c.options->boundingBox.isValid() && !c.options->boundingBox.isEmpty()) {
        needed = fitInside(upright, c.options->boundingBox);
        needed = needed.boundedTo(upright);
    }
    const int denom = chooseScaleDenominator(upright, needed);
    c.cinfo.scale_num = 1;
    c.cinfo.scale_denom = unsigned(denom);
    c.result.scaleDenominator = denom;

    // CMYK and YCCK are decoded to CMYK and converted row by row by cmykRowToRgb; every other
    // colour space is written by libjpeg straight into the RGB32 scan lines in the memory order of
    // QRgb on each byte order.
    const bool cmyk = c.cinfo.jpeg_color_space == JCS_CMYK || c.cinfo.jpeg_color_space == JCS_YCCK;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    c.cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
#else
    c.cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_XRGB;
#endif
    // Fills output_width and output_height from the scale, e.g. 4000x3000 at denominator 8 gives
    // 500x375.
    jpeg_calc_output_dimensions(&c.cinfo);

    const qint64 w = c.cinfo.output_width, h = c.cinfo.output_height;
    // This second limit applies to the scaled output: 64M pixels of four bytes is the 256 MB named
    // above.
    if (w <= 0 || h <= 0 || w * h > kMaxOutputPixels) {
        c.tooLarge = true;
        return false;
    }
    // A failed allocation gives a null image, reported as too large too.
    c.result.image = QImage(int(w), int(h), QImage::Format_RGB32);
    if (c.result.image.isNull()) {
        c.tooLarge = true;
        return false;
    }
    if (cmyk)
        c.cmykRow.resize(std::size_t(w) * 4);

    jpeg_start_decompress(&c.cinfo);
    // Each row is read into the image's own scan line, or into the CMYK buffer; a read that yields
    // no row ends the loop.
    while (c.cinfo.output_scanline < c.cinfo.output_height) {
        const int y = int(c.cinfo.output_scanline);
        JSAMPROW row = cmyk ? c.cmykRow.data() : reinterpret_cast<JSAMPROW>(c.result.image.scanLine(y));
        if (jpeg_read_scanlines(&c.cinfo, &row, 1) != 1)
            break;
        if (cmyk)
            cmykRowToRgb(c.cmykRow.data(), reinterpret_cast<QRgb *>(c.result.image.scanLine(y)), int(w),
                         c.cinfo.saw_Adobe_marker);
    }
    // Completes decompression; a warning raised here still jumps back and fails the decode.
    jpeg_finish_decompress(&c.cinfo);
    return true;
}

} // namespace

// The start-of-image marker FF D8 followed by the FF that opens the next marker; fewer than three
// bytes never qualify.
bool isJpegData(const QByteArray &head)
{
    return head.size() >= 3 && uchar(head[0]) == 0xFF && uchar(head[1]) == 0xD8 && uchar(head[2]) == 0xFF;
}

// Picks the largest of 8, 4, 2 whose rounded-up scaled size still covers needed. Example: picture
// 4000x3000, needed 600x450; 8 gives 500x375, too small, 4 gives 1000x750 and is chosen.
int chooseScaleDenominator(QSize picture, QSize needed)
{
    if (needed.isEmpty() || picture.isEmpty())
        return 1;
    for (int d : {8, 4, 2}) {
        const int w = (picture.width() + d - 1) / d;
        const int h = (picture.height() + d - 1) / d;
        if (w >= needed.width() && h >= needed.height())
            return d;
    }
    return 1;
}

JpegDecodeResult decodeJpeg(const QByteArray &data, const JpegDecodeOptions &options)
{
    JpegDecodeResult failed;
    // Empty and non-JPEG input are answered before libjpeg is touched, with only the message set.
    if (data.isEmpty()) {
        failed.error = QStringLiteral("Die Datei ist leer.");
        return failed;
    }
    if (!isJpegData(data)) {
        failed.error = QStringLiteral("Die Datei ist kein JPEG-Bild.");
        return failed;
    }

    DecodeContext c;
    c.data = &data;
    c.options = &options;
    const bool ok = runDecode(c);
    // Runs on both routes out of runDecode, but only when jpeg_create_decompress has run.
    if (c.created)
        jpeg_destroy_decompress(&c.cinfo);

    c.result.warnings = c.err.warnings;
    if (ok) {
        c.result.status = JpegDecodeResult::Status::Ok;
        // The orientation is applied after decoding, to the already scaled image.
        if (options.applyOrientation && c.result.orientation != 1)
            c.result.image = applyExifOrientation(c.result.image, c.result.orientation);
        return std::move(c.result);
    }
    // A partial picture is never returned; a cancelled decode carries no message.
    c.result.image = QImage();
    if (c.err.cancelled) {
        c.result.status = JpegDecodeResult::Status::Cancelled;
    } else {
        c.result.status = JpegDecodeResult::Status::Damaged;
        c.result.error = c.tooLarge ? QStringLiteral("Das Bild ist zu groß.")
                                    : QString::fromLocal8Bit(c.err.message);
    }
    return std::move(c.result);
}

JpegDecodeResult decodeJpegFile(const QString &path, const JpegDecodeOptions &options)
{
    const PictureFile file = readPictureFile(path);
    // A missing file gets its own message; other read failures pass on the reader's error.
    if (file.status != PictureFile::Status::Read) {
        JpegDecodeResult r;
        r.error = file.status == PictureFile::Status::Missing ? QStringLiteral("Die Datei fehlt.") : file.error;
        return r;
    }
    return decodeJpeg(file.data, options);
}

// target is replaced only on success; error is optional.
bool LoadJpegInto(const QString &path, QImage &target, QSize boundingBox, QString *error)
{
    JpegDecodeOptions options;
    options.boundingBox = boundingBox;
    JpegDecodeResult r = decodeJpegFile(path, options);
    if (!r.ok()) {
        if (error)
            *error = r.error;
        return false;
    }
    target = std::move(r.image);
    return true;
}

} // namespace vindel
