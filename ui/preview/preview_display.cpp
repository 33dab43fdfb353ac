#include "ui/preview/preview_display.h"

#include <cstring>

namespace velquor {

void ConvertPreviewToDisplay(uint8_t* buffer, int planes, int bmpWidth, int bmpHeight, int imageCols, int imageRows) {
    // Pixels are visited in storage order; the write position (3 bytes a pixel) never passes the read position
    // (planes bytes a pixel), so the conversion can work in place.
    for (int i = 0; i < bmpHeight; ++i) {
        for (int j = 0; j < bmpWidth; ++j) {
            const long index = long(i) * bmpWidth + j;
            const uint8_t* in = buffer + index * planes;
            uint8_t* out = buffer + index * 3;
            if (i >= imageRows || j >= imageCols) {
                out[0] = kOutsideBlue;
                out[1] = kOutsideGreen;
                out[2] = kOutsideRed;
            } else if (planes == 4) {
                const int r = in[0], g = in[1], b = in[2], a = in[3];
                const int base = (255 - a) * (CheckerLight(i, j) ? 255 : 192);
                out[0] = uint8_t((base + b * a) / 255);
                out[1] = uint8_t((base + g * a) / 255);
                out[2] = uint8_t((base + r * a) / 255);
            } else {
                const uint8_t r = in[0];
                out[0] = in[2];
                out[2] = r;
                out[1] = in[1];
            }
        }
    }
}

void PadDisplayRows(uint8_t* buffer, int width, int height) {
    const size_t packed = size_t(width) * 3, padded = size_t(DisplayRowBytes(width));
    if (packed == padded) return;
    // From the last row up: each row moves to a place at or after its own, past the rows not moved yet.
    for (int row = height - 1; row > 0; --row) {
        uint8_t* to = buffer + size_t(row) * padded;
        std::memmove(to, buffer + size_t(row) * packed, packed);
        std::memset(to + packed, 0, padded - packed);
    }
    if (height > 0) std::memset(buffer + packed, 0, padded - packed);
}

}  // namespace velquor
