#include "ui/skin/frame_picture.h"

#include <cstring>
#include <vector>

#include "textures/texture_image.h"
#include "ui/skin/dib_info.h"

namespace velquor {

void DrawFramePicture(HDC target, const ScreenScale& scale, const uint8_t* frame) {
    const BITMAPINFO info = TopDownDib24(kFrameSide, kFrameSide);  // rows top down, as the frame keeps them
    // 44 pixels of 3 bytes are 132 bytes, already the 4-byte multiple a DIB row needs.
    if (scale.unit()) {
        SetDIBitsToDevice(target, 0, 0, kFrameSide, kFrameSide, 0, 0, 0, kFrameSide, frame, &info, DIB_RGB_COLORS);
        return;
    }
    const int previous = SetStretchBltMode(target, HALFTONE);
    SetBrushOrgEx(target, 0, 0, nullptr);
    StretchDIBits(target, 0, 0, scale.Px(kFrameSide), scale.Px(kFrameSide), 0, 0, kFrameSide, kFrameSide, frame, &info,
                  DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(target, previous);
}

void DrawSquarePicture(HDC target, const uint8_t* picture, int side) {
    if (side <= 0) return;
    // DIB rows are whole words: the picture's rows are copied into padded ones.
    const size_t row = size_t(side) * 3, stride = (row + 3) & ~size_t(3);
    std::vector<uint8_t> rows(stride * size_t(side), 0);
    for (int y = 0; y < side; ++y) std::memcpy(&rows[stride * size_t(y)], picture + row * size_t(y), row);
    const BITMAPINFO info = TopDownDib24(side, side);
    SetDIBitsToDevice(target, 0, 0, DWORD(side), DWORD(side), 0, 0, 0, UINT(side), rows.data(), &info,
                      DIB_RGB_COLORS);
}

}  // namespace velquor
