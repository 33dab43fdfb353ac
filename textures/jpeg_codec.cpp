/*
 * Decodes JPEG bytes into a top-to-bottom RGB buffer and encodes that buffer back, with libjpeg's
 * fatal errors turned into a longjmp back into the routine, which cleans up and returns false.
 * CodecImage owns the pixels. decode and loadFile replace them only after a decode has fully
 * succeeded, and getPixel and setPixel flip y so that row 0 is the bottom. PlausibleImageSize
 * bounds both the absolute decoded size and its ratio to the stream's length before the pixel
 * buffer is allocated.
 */
#include "textures/jpeg_codec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

#include "platform/file_system.h"

namespace velquor {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: jump back to the operation instead.
struct JumpingErrorManager {
    // base must stay the first member, because JumpOnError casts cinfo->err back to the whole
    // struct to reach jump.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void JumpOnError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JumpingErrorManager*>(cinfo->err);
    // setjmp then returns 1, which takes the failure branch of the operation that installed this
    // manager.
    std::longjmp(err->jump, 1);
}

// Warnings (corrupt data that libjpeg works around) are not failures, and nothing is printed.
void IgnoreMessage(j_common_ptr, int) {}
void IgnoreOutput(j_common_ptr) {}

void InstallErrorManager(JumpingErrorManager& err) {
    // Fills in libjpeg's default handlers first; only the three assigned below differ from them.
    jpeg_std_error(&err.base);
    err.base.error_exit = JumpOnError;
    err.base.emit_message = IgnoreMessage;
    err.base.output_message = IgnoreOutput;
}

// libjpeg's own working memory is capped as well, so that a hostile stream cannot make it allocate without bound.
constexpr long kLibjpegMemoryLimit = 256L << 20;

// Decodes into rgb (rows top to bottom). Kept free of C++ objects with destructors between setjmp and longjmp.
bool DecodeStream(const uint8_t* data, size_t size, uint8_t** outRgb, int* outWidth, int* outHeight) {
    jpeg_decompress_struct cinfo;
    JumpingErrorManager err;
    InstallErrorManager(err);
    cinfo.err = &err.base;
    // Declared volatile so the failure branch sees the value assigned after setjmp. It stays null
    // until the malloc, so an error before that frees nothing.
    uint8_t* volatile rgb = nullptr;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        std::free(rgb);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    // Set right after the decompressor is created, so the cap is in force before the header is
    // parsed.
    cinfo.mem->max_memory_to_use = kLibjpegMemoryLimit;
    jpeg_mem_src(&cinfo, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Only one-channel grey and three-channel YCbCr or RGB pass here; four-component CMYK and YCCK
    // streams fail.
    const bool grey = cinfo.jpeg_color_space == JCS_GRAYSCALE && cinfo.num_components == 1;
    const bool colour = (cinfo.jpeg_color_space == JCS_YCbCr || cinfo.jpeg_color_space == JCS_RGB) &&
                        cinfo.num_components == 3;
    // Checked at 3 bytes per pixel because grey is expanded to RGB. A 100-byte stream may claim at
    // most 102,400 decoded bytes, or 34,133 pixels.
    if ((!grey && !colour) || !PlausibleImageSize(cinfo.image_width, cinfo.image_height, 3, size)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.out_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const int width = int(cinfo.output_width), height = int(cinfo.output_height);
    const int components = cinfo.output_components;
    // Output dimensions are checked again after start, since these are the values the buffer is
    // sized from.
    if (width <= 0 || height <= 0 || (components != 1 && components != 3)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    rgb = static_cast<uint8_t*>(std::malloc(size_t(width) * size_t(height) * 3));
    // The row buffer comes from libjpeg's image pool, so finishing or destroying the decompressor
    // releases it and no path frees it by hand.
    JSAMPLE* row = static_cast<JSAMPLE*>(
        (*cinfo.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, size_t(width) * 3));
    if (!rgb) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        int y = int(cinfo.output_scanline);
        JSAMPROW rows[1] = {row};
        // A short read ends the loop early, and the rows after it are blanked below.
        if (jpeg_read_scanlines(&cinfo, rows, 1) != 1) break;
        uint8_t* dst = rgb + size_t(y) * size_t(width) * 3;
        if (components == 3) {
            std::memcpy(dst, row, size_t(width) * 3);
        } else {
            // Each grey sample is copied into all three channels.
            for (int x = 0; x < width; ++x) dst[3 * x] = dst[3 * x + 1] = dst[3 * x + 2] = row[x];
        }
    }
    // Rows the stream did not deliver stay black (calloc-like), as a damaged stream decodes in libjpeg's own tools.
    for (int y = int(cinfo.output_scanline); y < height; ++y)
        std::memset(rgb + size_t(y) * size_t(width) * 3, 0, size_t(width) * 3);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    *outRgb = rgb;
    *outWidth = width;
    *outHeight = height;
    return true;
}

bool EncodeImage(const uint8_t* rgb, int width, int height, int quality, std::vector<uint8_t>& out) {
    jpeg_compress_struct cinfo;
    JumpingErrorManager err;
    InstallErrorManager(err);
    cinfo.err = &err.base;
    // The destination buffer is grown by libjpeg with malloc; its address is taken, so it lives in memory and is
    // still valid after a jump.
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&cinfo);
    // libjpeg updates buffer and length through these addresses as the output grows.
    jpeg_mem_dest(&cinfo, &buffer, &length);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // TRUE limits the quantisation tables to baseline-compatible values.
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // Feeds one row per call; each row starts width * 3 bytes after the one before it.
        JSAMPROW rows[1] = {const_cast<JSAMPLE*>(rgb + size_t(cinfo.next_scanline) * size_t(width) * 3)};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The output is copied into the vector, then libjpeg's malloc'd buffer is freed.
    out.assign(buffer, buffer + length);
    std::free(buffer);
    return true;
}

// Reads a whole file of at most limit bytes.
bool ReadWholeFile(const char* path, size_t limit, std::vector<uint8_t>& out) {
    std::FILE* file = OpenFileByName(path, "rb");
    if (!file) return false;
    out.clear();
    uint8_t chunk[65536];
    size_t got;
    bool ok = true;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        // Going past the limit fails the whole read: with a 64 MiB limit, a file one byte longer
        // fails on its last chunk.
        if (out.size() + got > limit) {
            ok = false;
            break;
        }
        out.insert(out.end(), chunk, chunk + got);
    }
    // A stream error also fails the read, even after some bytes have been collected.
    if (std::ferror(file)) ok = false;
    std::fclose(file);
    return ok;
}

}  // namespace

bool PlausibleImageSize(uint64_t width, uint64_t height, uint64_t bytesPerPixel, uint64_t encodedSize) {
    if (width == 0 || height == 0 || bytesPerPixel == 0) return false;
    // These caps keep width * height * bytesPerPixel within 65535 * 65535 * 4, which fits in 64
    // bits without overflow.
    if (width > 65535 || height > 65535 || bytesPerPixel > 4) return false;
    uint64_t bytes = width * height * bytesPerPixel;
    return bytes <= kMaxCodecImageBytes && bytes <= encodedSize * kMaxCodecExpansion;
}

bool CodecImage::create(int width, int height) {
    // The product is taken in 64 bits so that large int sizes cannot overflow before the
    // comparison.
    if (width <= 0 || height <= 0 || uint64_t(width) * uint64_t(height) * 3 > kMaxCodecImageBytes) return false;
    rgb_.assign(size_t(width) * size_t(height) * 3, 0);
    width_ = width;
    height_ = height;
    return true;
}

bool CodecImage::decode(const uint8_t* data, size_t size) {
    if (!data || size == 0) return false;
    uint8_t* rgb = nullptr;
    int width = 0, height = 0;
    if (!DecodeStream(data, size, &rgb, &width, &height)) return false;
    // Copies the malloc'd pixels into rgb_ and frees them. A failed decode returns earlier and
    // leaves the pixels and size unchanged.
    rgb_.assign(rgb, rgb + size_t(width) * size_t(height) * 3);
    std::free(rgb);
    width_ = width;
    height_ = height;
    return true;
}

void CodecImage::getPixel(int x, int y, uint8_t& blue, uint8_t& green, uint8_t& red) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        blue = green = red = 0;
        return;
    }
    // Row y is read from stored row height - 1 - y, so y = 0 is the last stored row. The stored
    // order R, G, B is handed out as blue, green, red.
    const uint8_t* p = rgb_.data() + (size_t(height_ - 1 - y) * size_t(width_) + size_t(x)) * 3;
    red = p[0];
    green = p[1];
    blue = p[2];
}

void CodecImage::setPixel(int x, int y, uint8_t blue, uint8_t green, uint8_t red) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = rgb_.data() + (size_t(height_ - 1 - y) * size_t(width_) + size_t(x)) * 3;
    p[0] = red;
    p[1] = green;
    p[2] = blue;
}

// Out-of-range values clamp: 0 becomes 1 and 150 becomes 100.
void CodecImage::setJpegQuality(int quality) { quality_ = quality < 1 ? 1 : quality > 100 ? 100 : quality; }

bool CodecImage::encode(std::vector<uint8_t>& out) const {
    out.clear();
    if (width_ <= 0 || height_ <= 0) return false;
    if (!EncodeImage(rgb_.data(), width_, height_, quality_, out)) {
        out.clear();
        return false;
    }
    return true;
}

bool CodecImage::loadFile(const char* path) {
    std::vector<uint8_t> bytes;
    // The file-size limit is the decoded-size limit, so any file over 64 MiB is refused before
    // decoding.
    if (!path || !ReadWholeFile(path, kMaxCodecImageBytes, bytes)) return false;
    return decode(bytes.data(), bytes.size());
}

}  // namespace velquor
