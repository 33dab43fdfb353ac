#pragma once
// PNG files of any colour type and depth for the tool's tests, written with libpng from the samples as the file holds
// them (0-255 or 0-65535), and the samples read back from a file without any transform.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace velquor::cli::test {

struct PngSamples {
    int width = 0, height = 0;
    int colourType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    std::vector<uint16_t> samples;  // rows top to bottom, as many samples a pixel as the colour type has
    bool transparentColour = false;  // a tRNS chunk naming the colour of the first pixel
};

inline int ChannelsOf(int colourType) {
    switch (colourType) {
        case PNG_COLOR_TYPE_GRAY: return 1;
        case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
        case PNG_COLOR_TYPE_RGB: return 3;
        default: return 4;
    }
}

inline bool WriteTestPng(const char* path, const PngSamples& p) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const size_t rowSamples = size_t(p.width) * ChannelsOf(p.colourType);
    std::vector<uint8_t> row(rowSamples * size_t(p.bitDepth / 8));
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(p.width), png_uint_32(p.height), p.bitDepth, p.colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (p.transparentColour) {
        png_color_16 colour{};
        colour.gray = colour.red = p.samples[0];
        if (p.colourType == PNG_COLOR_TYPE_RGB) {
            colour.green = p.samples[1];
            colour.blue = p.samples[2];
        }
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    png_write_info(png, info);
    for (int y = 0; y < p.height; ++y) {
        const uint16_t* in = &p.samples[size_t(y) * rowSamples];
        for (size_t i = 0; i < rowSamples; ++i) {
            if (p.bitDepth == 16) {
                row[2 * i] = uint8_t(in[i] >> 8);  // most significant byte first, as PNG stores it
                row[2 * i + 1] = uint8_t(in[i]);
            } else {
                row[i] = uint8_t(in[i]);
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

// The file's own samples, its colour type and depth; false when libpng cannot read it.
inline bool ReadTestPng(const char* path, PngSamples& p) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<uint8_t> row;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    p.width = int(png_get_image_width(png, info));
    p.height = int(png_get_image_height(png, info));
    p.colourType = png_get_color_type(png, info);
    p.bitDepth = png_get_bit_depth(png, info);
    const size_t rowSamples = size_t(p.width) * ChannelsOf(p.colourType);
    row.resize(png_get_rowbytes(png, info));
    p.samples.assign(rowSamples * size_t(p.height), 0);
    for (int y = 0; y < p.height; ++y) {
        png_read_row(png, row.data(), nullptr);
        for (size_t i = 0; i < rowSamples; ++i)
            p.samples[size_t(y) * rowSamples + i] =
                p.bitDepth == 16 ? uint16_t(row[2 * i] << 8 | row[2 * i + 1]) : row[i];
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return true;
}

}  // namespace velquor::cli::test
