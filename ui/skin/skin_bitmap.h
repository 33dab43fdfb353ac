#pragma once
// A bitmap held in a memory DC and shared between controls through a 50-entry cache keyed by id and scale. An id is
// a resource id in its low 16 bits; when no such bitmap resource exists it codes a blank bitmap instead:
// width = id & 0x3FF, height = (id >> 16) & 0x3FF.
//
// Positions and sizes given to a bitmap are 96-DPI coordinates; it is loaded for one screen scale and draws its
// device pixels at the scaled positions. At a scale other than 96 DPI it loads the skin art drawn for the scale
// (resource id + set * 1000), resampled once when no set was drawn at exactly that scale.
#include <windows.h>

#include <cstdint>

#include "base/screen_scale.h"

namespace velquor {

constexpr int kSkinBitmapCacheSize = 50;

class SkinBitmap {
public:
    SkinBitmap() = default;
    SkinBitmap(const SkinBitmap&) = delete;
    SkinBitmap& operator=(const SkinBitmap&) = delete;
    ~SkinBitmap() { Release(); }

    // 1 when this call loaded or created the bitmap, 0 when it reused a cached one (also stored in `fresh`).
    int Load(HMODULE module, HDC dc, uint32_t id, const ScreenScale& scale = ScreenScale());
    // Loads the same id again when `scale` differs from the one it was loaded for (a blank bitmap comes back
    // blank: its owner draws it again). True when it reloaded.
    bool Rescale(const ScreenScale& scale, HDC dc);
    // Drops this instance's share; the last share deletes the DC and the bitmap. Safe to call twice.
    void Release();

    // Fills (left, top)-(right, bottom), right and bottom exclusive, with the bitmap repeated from the DC's origin
    // (in device pixels: the tile is the art of the scale, seamless at its own size).
    void Tile(HDC target, int left, int top, int right, int bottom) const;
    // Copies every pixel that is not pure white to (x + dx + i, y + dy + j); without a DC paints the area black.
    void DrawKeyed(HDC target, int x, int y, int dx, int dy) const;
    // Copies columns srcLeft ... srcRight - 1, all rows, opaquely to (dstX, dstY).
    void CopyColumns(HDC target, int srcLeft, int dstX, int srcRight, int dstY) const;

    int width = 0;   // 96-DPI size: what layouts and hit tests use
    int height = 0;
    int deviceWidth = 0;  // the pixels held in dc
    int deviceHeight = 0;
    ScreenScale scale;
    HDC dc = nullptr;
    int fresh = 0;
    HBITMAP bitmap = nullptr;

private:
    HMODULE module_ = nullptr;
    uint32_t id_ = 0;
    bool uncached_ = false;  // the cache was full: this instance alone owns its DC and bitmap
};

// Test hooks: the reference count of the cache entry for `id` (0 when none), and the number of entries in use.
int SkinBitmapShareCount(uint32_t id, const ScreenScale& scale = ScreenScale());
int SkinBitmapCacheEntriesInUse();

}  // namespace velquor
