/*
 * Reads PNG files into a Picture's packed pixel buffer and writes 8- or 16-bit RGB or RGBA rows,
 * both through libpng. Reading turns every input into 8-bit or 16-bit samples with 1 channel (grey
 * kept), 3 or 4, with 16-bit samples in little-endian order; writing expects that same order.
 * libpng reports errors by a long jump back to the setjmp in each function, and File closes the
 * stream on every return.
 */
#include "tools/test_host/png_files.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <new>

#include <png.h>

#include "tools/test_host/ascii_text.h"

namespace testhost {

namespace {

// The largest document side editors open; above 32,767 the record reaches the module through the big-document record.
constexpr int kMaxSide = 300000;

struct FileCloser {
    // Closes the stream when File goes out of scope, so every early return releases it.
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<FILE, FileCloser>;

}  // namespace

bool ReadPng(const std::wstring& path, bool keepGrey, bool keep16, Picture& out, std::string& error) {
    File f(_wfopen(path.c_str(), L"rb"));
    if (!f) {
        error = "cannot open " + Narrow(path);
        return false;
    }
    uint8_t sig[8] = {};
    // The signature is checked before any libpng state is created, so a non-PNG file costs no
    // cleanup.
    if (std::fread(sig, 1, 8, f.get()) != 8 || png_sig_cmp(sig, 0, 8) != 0) {
        error = Narrow(path) + " is not a PNG file";
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = "cannot start the PNG reader";
        return false;
    }
    std::vector<png_bytep> rows;
    // libpng errors jump back here; out is reset so a half-read picture is never returned.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        out = Picture();
        error = Narrow(path) + ": damaged PNG file";
        return false;
    }
    png_init_io(png, f.get());
    // Tells libpng that the 8 signature bytes were already consumed from the stream.
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    const int colorType = png_get_color_type(png, info);
    // A 16-bit file keeps 16 bits only when the caller asked for them; otherwise it is reduced to
    // 8.
    const bool sixteen = png_get_bit_depth(png, info) == 16 && keep16;
    if (png_get_bit_depth(png, info) == 16) {
        if (sixteen)
            png_set_swap(png);  // PNG stores 16-bit samples most significant byte first
        else
            png_set_strip_16(png);
    }
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
    // A palette image has the colour bit set, so it is never treated as grey.
    const bool grey = (colorType & PNG_COLOR_MASK_COLOR) == 0;
    if (grey && keepGrey) {
        png_set_strip_alpha(png);  // a mask is its grey values
    } else {
        // Transparency from a tRNS chunk becomes a real alpha channel, e.g. a palette image with
        // tRNS ends up with 4 channels.
        if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
        if (grey) png_set_gray_to_rgb(png);
    }
    // Lets png_read_image put together the passes of an interlaced file.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Read after png_read_update_info, so the count reflects the transforms: a 16-bit grey image
    // kept as grey at 16 bits has 1 channel, and 100 pixels need 200 bytes per row.
    const int channels = png_get_channels(png, info);
    const size_t rowBytes = size_t(width) * channels * (sixteen ? 2 : 1);
    // The size is checked before allocating, so a zero or oversized header never reaches the
    // buffer.
    if (width == 0 || height == 0 || width > png_uint_32(kMaxSide) || height > png_uint_32(kMaxSide)) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = Narrow(path) + ": size " + std::to_string(width) + " x " + std::to_string(height) +
                " is not supported";
        return false;
    }
    try {
        out.pixels.assign(rowBytes * height, 0);
        rows.resize(height);
    } catch (const std::bad_alloc&) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = "not enough memory for " + Narrow(path);
        return false;
    }
    out.width = int(width);
    out.height = int(height);
    out.planes = channels;
    out.bitDepth = sixteen ? 16 : 8;
    // Rows are packed back to back with no padding, each rowBytes long.
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = out.pixels.data() + size_t(y) * rowBytes;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool WritePng(const std::wstring& path, const uint8_t* pixels, int width, int height, int planes, size_t rowStride,
              std::string& error, int bitDepth) {
    // Only 3 or 4 planes at 8 or 16 bits are accepted.
    if (width <= 0 || height <= 0 || (planes != 3 && planes != 4) || (bitDepth != 8 && bitDepth != 16)) {
        error = "nothing to write to " + Narrow(path);
        return false;
    }
    File f(_wfopen(path.c_str(), L"wb"));
    if (!f) {
        error = "cannot write " + Narrow(path);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Later libpng errors jump back into this branch, which destroys the structs and reports
    // failure.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "cannot write " + Narrow(path);
        return false;
    }
    png_init_io(png, f.get());
    // Level 1 and the Up filter keep writing fast at some cost in file size.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), bitDepth,
                 planes == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    if (bitDepth == 16) png_set_swap(png);  // native samples to PNG's most significant byte first
    // rowStride allows the source rows to carry padding beyond width × planes samples.
    for (int y = 0; y < height; ++y) png_write_row(png, const_cast<uint8_t*>(pixels) + size_t(y) * rowStride);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered writes may fail only when flushed, so the stream is flushed and checked before
    // success is reported.
    if (std::fflush(f.get()) != 0 || std::ferror(f.get())) {
        error = "cannot write " + Narrow(path);
        return false;
    }
    return true;
}

}  // namespace testhost
