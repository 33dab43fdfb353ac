/*
 * Decodes PNG and JPEG files into Picture buffers and writes 8- or 16-bit RGB or RGBA PNG files.
 * ReadPicture opens the file, tells the format from its first bytes and hands it to ReadPng or
 * ReadJpeg. Both decoders size the picture through Allocate with its side and byte limits. They
 * catch library errors with setjmp and longjmp, dropping any half-filled pixels. Writing lets
 * libpng emit only the signature and header; DeflatePngRows then makes the image data on several
 * threads, and WriteChunk frames it as IDAT chunks and closes the file with IEND. WritePng16 first
 * repacks the samples into big-endian 0-65535 rows.
 */
#include "cli/picture_io.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include "base/sample_range.h"
#include "cli/picture_depth.h"
#include "cli/png_deflate.h"

namespace velquor::cli {

namespace {

// Decoded sizes the tool accepts: the largest document side editors open (the module takes the same), and at most
// 3 GiB of pixels.
constexpr int kMaxSide = 300000;
// 3 << 30 is 3,221,225,472 bytes, so a 30000 x 30000 RGBA picture at 8 bits (3,600,000,000 bytes)
// is refused even though both of its sides pass.
constexpr uint64_t kMaxBytes = uint64_t(3) << 30;

// Lets File close its stream on every return path; a null stream is skipped.
struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<FILE, FileCloser>;

// The picture's fields are set only after the buffer exists, so a refusal leaves out's size and
// depth as they were.
bool Allocate(Picture& out, int width, int height, int planes, int depth, std::string& error) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        error = "picture size " + std::to_string(width) + " x " + std::to_string(height) + " is not supported";
        return false;
    }
    // Done in 64 bits: even 300000 x 300000 x 4 planes x 2 bytes is 7.2e11, so the product cannot
    // overflow before the comparison.
    const uint64_t bytes = uint64_t(width) * uint64_t(height) * uint64_t(planes) * uint64_t(depth / 8);
    if (bytes > kMaxBytes) {
        error = "picture is too large";
        return false;
    }
    if (!out.pixels.allocate(size_t(bytes))) {
        error = "not enough memory for the picture";
        return false;
    }
    out.width = width;
    out.height = height;
    out.planes = planes;
    out.depth = depth;
    return true;
}

bool ReadPng(FILE* f, bool keepGrey, bool keep16, Picture& out, std::string& error) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = "cannot start the PNG reader";
        return false;
    }
    std::vector<png_bytep> rows;
    // Every libpng error after this point jumps back here: the reader is destroyed, partly read
    // pixels are dropped, and a message already in error is kept.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        out.pixels.clear();
        if (error.empty()) error = "damaged PNG file";
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    const int colorType = png_get_color_type(png, info);
    // 16-bit samples stay 16 bits (in the machine's byte order) until they are mapped to the editors' range below.
    const int depth = png_get_bit_depth(png, info) == 16 ? 16 : 8;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // libpng delivers 16-bit samples most significant byte first; swapping puts them in host order
    // on little-endian machines before HostSample16FromPng maps them.
    if (depth == 16) png_set_swap(png);
#endif
    // Palettes become RGB, grey below 8 bits becomes 8-bit, tRNS becomes an alpha channel, and
    // grey becomes RGB unless keepGrey is set.
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    const bool grey = (colorType & PNG_COLOR_MASK_COLOR) == 0;
    if (grey && !keepGrey) png_set_gray_to_rgb(png);
    // Makes png_read_image deliver finished rows for interlaced files as well.
    png_set_interlace_handling(png);
    // Applies the transformations above so that the channel count includes them; a palette PNG
    // with tRNS, for example, reports 4 channels.
    png_read_update_info(png, info);
    const int channels = png_get_channels(png, info);
    // Checked in the file's unsigned type first, so the conversion to int for Allocate is always
    // in range.
    if (width > png_uint_32(kMaxSide) || height > png_uint_32(kMaxSide)) {
        error = "picture size " + std::to_string(width) + " x " + std::to_string(height) + " is not supported";
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    if (!Allocate(out, int(width), int(height), channels, depth, error)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    rows.resize(height);
    // Row pointers into the picture's own buffer, rowBytes apart, so libpng decodes straight into
    // it.
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = out.pixels.data() + size_t(y) * out.rowBytes();
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    if (depth == 16) {
        uint16_t* s = out.samples16();
        for (size_t i = 0, n = out.pixels.size() / 2; i < n; ++i) s[i] = HostSample16FromPng(s[i]);
        // While ConvertPictureDepth builds the 8-bit copy, both buffers are held: 1.5 times the
        // 16-bit size at the peak.
        if (!keep16) return ConvertPictureDepth(out, 8, error);
    }
    return true;
}

// mgr must stay the first member, because JpegErrorExit casts the library's error pointer back to
// the whole struct.
struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Formats the library's message into the struct and jumps back to ReadJpeg's setjmp, so libjpeg
// never takes its default exit.
void JpegErrorExit(j_common_ptr cinfo) {
    JpegError* e = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, e->message);
    longjmp(e->jump, 1);
}

void JpegQuiet(j_common_ptr, int) {}  // warnings are not failures

bool ReadJpeg(FILE* f, bool keepGrey, Picture& out, std::string& error) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    // Zeroing leaves message as an empty string until an error fills it.
    std::memset(&err, 0, sizeof err);
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegErrorExit;
    err.mgr.emit_message = JpegQuiet;
    // Every libjpeg error jumps back here: the decoder is destroyed, partly read pixels are
    // dropped, and the library's message is passed on.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        out.pixels.clear();
        error = std::string("cannot decode the JPEG file: ") + err.message;
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    // Refused right after the header, before any output buffer is made.
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) {
        jpeg_destroy_decompress(&cinfo);
        error = "CMYK JPEG files are not supported";
        return false;
    }
    const bool grey = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    // Grey stays one plane only when keepGrey is set; every other source is converted to RGB by
    // libjpeg, so output_components is 1 or 3.
    cinfo.out_color_space = grey && keepGrey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&cinfo);
    // The output size is known only after jpeg_start_decompress.
    if (!Allocate(out, int(cinfo.output_width), int(cinfo.output_height), cinfo.output_components, 8, error)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const size_t stride = size_t(out.width) * out.planes;
    // One scanline per call, written into its own row at stride width x planes, since JPEG output
    // is always 8-bit.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.pixels.data() + size_t(cinfo.output_scanline) * stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace

bool ReadPicture(const char* path, bool keepGrey, Picture& out, std::string& error, bool keep16) {
    File f(std::fopen(path, "rb"));
    if (!f) {
        error = std::string("cannot open ") + path;
        return false;
    }
    // A full buffer of 1 MiB for the stream.
    std::setvbuf(f.get(), nullptr, _IOFBF, size_t(1) << 20);  // a photograph's file in few large reads
    uint8_t sig[8] = {};
    // A file shorter than 8 bytes can still be a JPEG, which needs only 3 signature bytes (FF D8
    // FF).
    const size_t n = std::fread(sig, 1, sizeof sig, f.get());
    // Rewinding lets each decoder read the file from its first byte, signature included.
    std::rewind(f.get());
    bool ok;
    if (n == 8 && png_sig_cmp(sig, 0, 8) == 0) {
        ok = ReadPng(f.get(), keepGrey, keep16, out, error);
    } else if (n >= 3 && sig[0] == 0xFF && sig[1] == 0xD8 && sig[2] == 0xFF) {
        ok = ReadJpeg(f.get(), keepGrey, out, error);
    } else {
        error = "not a PNG or JPEG file";
        ok = false;
    }
    // Every failure message is prefixed with the path, as in "photo.jpg: CMYK JPEG files are not
    // supported".
    if (!ok) error = std::string(path) + ": " + error;
    return ok;
}

namespace {

// PNG stores integers most significant byte first: 13 becomes 00 00 00 0D.
void PutBigEndian(uint8_t* out, uint32_t v) {
    out[0] = uint8_t(v >> 24);
    out[1] = uint8_t(v >> 16);
    out[2] = uint8_t(v >> 8);
    out[3] = uint8_t(v);
}

// One chunk: length, type, data, and the CRC-32 of type and data.
bool WriteChunk(FILE* f, const char type[4], const uint8_t* data, size_t size) {
    uint8_t head[8], tail[4];
    PutBigEndian(head, uint32_t(size));
    std::memcpy(head + 4, type, 4);
    // The CRC covers the type and the data, not the length field.
    uLong crc = crc32(0, head + 4, 4);
    if (size > 0) crc = crc32(crc, data, uInt(size));
    PutBigEndian(tail, uint32_t(crc));
    // The writes short-circuit, so the first failed write stops the rest.
    return std::fwrite(head, 1, 8, f) == 8 && (size == 0 || std::fwrite(data, 1, size, f) == size) &&
           std::fwrite(tail, 1, 4, f) == 4;
}

// An RGB or RGBA PNG of 8 or 16 bits per sample from rows of PNG samples (16 bits big-endian).
bool WritePngRows(const char* path, const uint8_t* pixels, int width, int height, int planes, int bitDepth,
                  ptrdiff_t rowStride, std::string& error, int threads) {
    File f(std::fopen(path, "wb"));
    if (!f) {
        error = std::string("cannot write ") + path;
        return false;
    }
    // libpng writes the signature and the header; the image data is compressed here, on every thread (see
    // png_deflate.h): zlib's fastest level with the "up" filter compresses a rendered picture almost as well as the
    // defaults (level 6, adaptive filters) in a fraction of the time, and in blocks it goes on all processors.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Also catches libpng errors raised while it writes the header below.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = std::string("cannot write ") + path;
        return false;
    }
    png_init_io(png, f.get());
    // Four planes give RGBA; any other count is written as RGB.
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), bitDepth,
                 planes == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The signature and IHDR are now in the stdio buffer; everything after them bypasses libpng,
    // so the write struct is no longer needed.
    png_destroy_write_struct(&png, &info);
    std::string why;
    // Bytes per pixel are planes x bytes per sample (RGBA at 16 bits gives 8); each piece of the
    // stream becomes its own IDAT chunk, in order.
    const bool written = DeflatePngRows(
        pixels, width, height, planes * (bitDepth / 8), rowStride, threads,
        [&](const uint8_t* data, size_t size) { return WriteChunk(f.get(), "IDAT", data, size); }, why);
    // fflush and ferror catch errors still held in the stdio buffer; File closes the stream when
    // the function returns.
    if (!written || !WriteChunk(f.get(), "IEND", nullptr, 0) || std::fflush(f.get()) != 0 || std::ferror(f.get())) {
        // "write failed" only repeats "cannot write", so it is left out of the message.
        error = std::string("cannot write ") + path + (why.empty() || why == "write failed" ? "" : ": " + why);
        return false;
    }
    return true;
}

}  // namespace

bool WritePng(const char* path, const uint8_t* pixels, int width, int height, int planes, int rowStride,
              std::string& error, int threads) {
    // 8-bit rows go to the writer as they are, at the caller's stride.
    return WritePngRows(path, pixels, width, height, planes, 8, rowStride, error, threads);
}

bool WritePng16(const char* path, const uint16_t* samples, int width, int height, int planes, ptrdiff_t rowStride,
                std::string& error, int threads) {
    // The rows as the file holds them (0-65535, most significant byte first), then compressed like 8-bit rows.
    const size_t rowSamples = size_t(width > 0 ? width : 0) * size_t(planes);
    PictureBuffer png;
    if (!png.allocate(rowSamples * 2 * size_t(height > 0 ? height : 0))) {
        error = std::string("cannot write ") + path + ": not enough memory";
        return false;
    }
    for (int y = 0; y < height; ++y) {
        const uint16_t* in =
            reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(samples) + y * rowStride);
        uint8_t* out = png.data() + size_t(y) * rowSamples * 2;
        for (size_t i = 0; i < rowSamples; ++i) {
            // Maps the editors' 0-32768 range to 0-65535, then stores the value most significant
            // byte first, as PNG requires.
            const uint16_t v = PngSampleFromHost16(in[i]);
            out[2 * i] = uint8_t(v >> 8);
            out[2 * i + 1] = uint8_t(v);
        }
    }
    // The repacked rows are contiguous, so their stride is exactly one row of 2-byte samples.
    return WritePngRows(path, png.data(), width, height, planes, 16, ptrdiff_t(rowSamples * 2), error, threads);
}

}  // namespace velquor::cli
