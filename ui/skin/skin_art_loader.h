#pragma once
// Finds the pixels of one skin bitmap for a screen scale: the art drawn for the scale, else the next larger set
// resampled once, else a blank bitmap of the size the id codes.
#include <windows.h>

#include <cstdint>

#include "base/screen_scale.h"

namespace velquor {

struct LoadedArt {
    HBITMAP bitmap = nullptr;  // owned by the caller
    int width = 0, height = 0;              // 96-DPI size
    int deviceWidth = 0, deviceHeight = 0;  // pixels of `bitmap`
};

// `dc` gives the format of the bitmaps made here. An id with no resource in its low 16 bits codes a blank bitmap:
// width = id & 0x3FF, height = (id >> 16) & 0x3FF (96-DPI), made at the scaled size.
LoadedArt LoadSkinArt(HMODULE module, HDC dc, uint32_t id, const ScreenScale& scale);

}  // namespace velquor
