#pragma once
// Reading and writing the pictures of the velquor tool: PNG (libpng) and JPEG (libjpeg) in, PNG out.
#include <cstddef>
#include <cstdint>
#include <string>

#include "cli/picture_buffer.h"

namespace velquor::cli {

struct Picture {
    int width = 0, height = 0;
    int planes = 0;  // 1 grey (masks only), 3 RGB, 4 RGBA
    int depth = 8;   // 8: bytes; 16: native uint16 samples in the editors' range 0-32768 (base/sample_range.h)
    PictureBuffer pixels;  // rows top to bottom, width x planes samples each

    size_t rowBytes() const { return size_t(width) * size_t(planes) * size_t(depth / 8); }
    const uint16_t* samples16() const { return reinterpret_cast<const uint16_t*>(pixels.data()); }
    uint16_t* samples16() { return reinterpret_cast<uint16_t*>(pixels.data()); }
};

// Reads a PNG or JPEG file (by its signature). Colour pictures come back with 3 planes, or 4 for a PNG with
// transparency; grey pictures with 3 planes unless keepGrey is set (masks). A 16-bit PNG comes back at depth 16 with
// its samples mapped from 0-65535 to the editors' 0-32768 when keep16 is set, else reduced from there to 8 bits
// (both rounded); everything else at depth 8. False with a message in error for unreadable or unsupported files.
bool ReadPicture(const char* path, bool keepGrey, Picture& out, std::string& error, bool keep16 = false);

// Writes an RGB or RGBA PNG, compressing on `threads` threads (0: every processor); the file's bytes do not depend
// on the thread count. False with a message in error when the file cannot be written.
bool WritePng(const char* path, const uint8_t* pixels, int width, int height, int planes, int rowStride,
              std::string& error, int threads = 0);

// The same at 16 bits per sample from native samples in the editors' range 0-32768 (rowStride in bytes), written as
// 0-65535 (rounded; every host value reads back unchanged).
bool WritePng16(const char* path, const uint16_t* samples, int width, int height, int planes, ptrdiff_t rowStride,
                std::string& error, int threads = 0);

}  // namespace velquor::cli
