#pragma once
// PNG in and out for the test host. Pictures are written exactly as the velquor tool writes them (zlib level 1, the
// "up" filter, no extra chunks), so that the same pixels give the same file bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace testhost {

struct Picture {
    int width = 0, height = 0;
    int planes = 0;  // 1 grey, 3 RGB, 4 RGBA
    int bitDepth = 8;  // 8: a byte a sample; 16: two bytes a sample, native byte order, PNG's range 0-65535
    std::vector<uint8_t> pixels;  // rows top to bottom, width x planes samples each
};

// Reads a PNG: colour comes back as 3 planes (4 with transparency); grey as 1 plane when keepGrey is set (a mask),
// otherwise as RGB. 16-bit samples are kept when keep16 is set, else reduced to 8 bits. False with a message for
// anything unreadable.
bool ReadPng(const std::wstring& path, bool keepGrey, bool keep16, Picture& out, std::string& error);

// Writes 3 (RGB) or 4 (RGBA) planes of bitDepth 8 (bytes) or 16 (native 16-bit samples, PNG's range);
// rowStride bytes from one row to the next.
bool WritePng(const std::wstring& path, const uint8_t* pixels, int width, int height, int planes, size_t rowStride,
              std::string& error, int bitDepth = 8);

}  // namespace testhost
