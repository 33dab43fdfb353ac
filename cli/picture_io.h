#pragma once
// Reading and writing the pictures of the velquor tool: PNG (libpng) and JPEG (libjpeg) in, PNG out.
#include <cstdint>
#include <string>

#include "cli/picture_buffer.h"

namespace velquor::cli {

struct Picture {
    int width = 0, height = 0;
    int planes = 0;  // 1 grey (masks only), 3 RGB, 4 RGBA
    PictureBuffer pixels;  // rows top to bottom, width x planes bytes each
};

// Reads a PNG or JPEG file (by its signature). Colour pictures come back with 3 planes, or 4 for a PNG with
// transparency; grey pictures with 3 planes unless keepGrey is set (masks), 16-bit samples are reduced to 8 bits.
// False with a message in error for unreadable or unsupported files.
bool ReadPicture(const char* path, bool keepGrey, Picture& out, std::string& error);

// Writes an RGB or RGBA PNG, compressing on `threads` threads (0: every processor); the file's bytes do not depend
// on the thread count. False with a message in error when the file cannot be written.
bool WritePng(const char* path, const uint8_t* pixels, int width, int height, int planes, int rowStride,
              std::string& error, int threads = 0);

}  // namespace velquor::cli
