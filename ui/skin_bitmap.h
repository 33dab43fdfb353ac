#pragma once
// A bitmap held in a memory DC and shared between controls through a 50-entry cache keyed by id. An id is a
// resource id in its low 16 bits; when no such bitmap resource exists it codes a blank bitmap instead:
// width = id & 0x3FF, height = (id >> 16) & 0x3FF.
#include <windows.h>

#include <cstdint>

namespace velquor {

constexpr int kSkinBitmapCacheSize = 50;

class SkinBitmap {
public:
    SkinBitmap() = default;
    SkinBitmap(const SkinBitmap&) = delete;
    SkinBitmap& operator=(const SkinBitmap&) = delete;
    ~SkinBitmap() { Release(); }

    // 1 when this call loaded or created the bitmap, 0 when it reused a cached one (also stored in `fresh`).
    int Load(HMODULE module, HDC dc, uint32_t id);
    // Drops this instance's share; the last share deletes the DC and the bitmap. Safe to call twice.
    void Release();

    // Fills (left, top)-(right, bottom), right and bottom exclusive, with the bitmap repeated from the DC's origin.
    void Tile(HDC target, int left, int top, int right, int bottom) const;
    // Copies every pixel that is not pure white to (x + dx + i, y + dy + j); without a DC paints the area black.
    void DrawKeyed(HDC target, int x, int y, int dx, int dy) const;
    // Copies columns srcLeft ... srcRight - 1, all rows, opaquely to (dstX, dstY).
    void CopyColumns(HDC target, int srcLeft, int dstX, int srcRight, int dstY) const;

    int width = 0;
    int height = 0;
    HDC dc = nullptr;
    int fresh = 0;
    HBITMAP bitmap = nullptr;

private:
    bool uncached_ = false;  // the cache was full: this instance alone owns its DC and bitmap
};

// Test hooks: the reference count of the cache entry for `id` (0 when none), and the number of entries in use.
int SkinBitmapShareCount(uint32_t id);
int SkinBitmapCacheEntriesInUse();

}  // namespace velquor
