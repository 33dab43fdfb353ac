/*
 * Loads skin art through LoadSkinArt into a memory DC and shares each DC and bitmap between
 * SkinBitmap instances through a fixed table of reference-counted entries keyed by id and DPI.
 * Load takes a share of a matching entry or creates the art and claims a free slot, Release gives
 * the share back and deletes the pair when the count reaches zero, and Rescale is Load again at
 * the new scale. The drawing methods take 96-DPI coordinates and turn them into device pixels with
 * scale.Px before blitting.
 */
#include "ui/skin/skin_bitmap.h"

#include <vector>

#include "ui/skin/skin_art_loader.h"
#include "ui/skin/skin_catalog.h"
#include "ui/skin/skin_resources.h"

namespace velquor {

namespace {

// One shared DC and bitmap with their sizes; count is the number of SkinBitmap instances holding
// it, so a count of 0 marks a free slot.
struct CacheEntry {
    uint32_t id;
    int dpi;
    int count;
    int width;
    int height;
    int deviceWidth;
    int deviceHeight;
    HDC dc;
    HBITMAP bitmap;
};

// Cleared when the module loads (static storage); an entry is free when its count is 0.
CacheEntry g_cache[kSkinBitmapCacheSize];

// Rounds toward negative infinity, e.g. FloorDiv(-5, 4) = -((5 + 3) / 4) = -2, where plain
// division gives -1; Tile needs this so its first tile starts at or before a negative edge.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

// The previous share is released first. The cache key is the id and the DPI, so the same id at
// another scale gets its own entry; a hit returns 0 without loading.
int SkinBitmap::Load(HMODULE module, HDC target, uint32_t id, const ScreenScale& scale_) {
    Release();
    module_ = module;
    id_ = id;
    scale = scale_;
    for (CacheEntry& e : g_cache) {
        if (e.count > 0 && e.id == id && e.dpi == scale.dpi()) {
            ++e.count;
            dc = e.dc;
            bitmap = e.bitmap;
            width = e.width;
            height = e.height;
            deviceWidth = e.deviceWidth;
            deviceHeight = e.deviceHeight;
            fresh = 0;
            return 0;
        }
    }
    // Without a module, the skin's resource module (LoadBitmap with none would reach the system's own bitmaps).
    if (!module) module = SkinResourceModule();
    const LoadedArt art = LoadSkinArt(module, target, id, scale);
    width = art.width;
    height = art.height;
    deviceWidth = art.deviceWidth;
    deviceHeight = art.deviceHeight;
    bitmap = art.bitmap;
    HDC memory = CreateCompatibleDC(target);
    if (memory && bitmap) SelectObject(memory, bitmap);
    dc = memory;
    fresh = 1;
    uncached_ = true;
    // The first free slot takes the new pair with a count of 1; when all entries are in use,
    // uncached_ stays true and Release deletes the pair directly.
    for (CacheEntry& e : g_cache) {
        if (e.count == 0) {
            e = {id, scale.dpi(), 1, width, height, deviceWidth, deviceHeight, dc, bitmap};
            uncached_ = false;
            break;
        }
    }
    return 1;
}

// A null module_ goes back into Load as null, which falls back to the skin's resource module
// again.
bool SkinBitmap::Rescale(const ScreenScale& newScale, HDC target) {
    if ((!dc && !bitmap) || newScale == scale) return false;
    Load(module_, target, id_, newScale);
    return true;
}

void SkinBitmap::Release() {
    if (!dc && !bitmap) return;
    if (uncached_) {
        if (dc) DeleteDC(dc);
        if (bitmap) DeleteObject(bitmap);
    } else {
        // The entry is found by its DC, which is unique to each entry.
        for (CacheEntry& e : g_cache) {
            if (e.count > 0 && e.dc == dc) {
                if (--e.count == 0) {
                    DeleteDC(e.dc);
                    DeleteObject(e.bitmap);
                    e = {};
                }
                break;
            }
        }
    }
    dc = nullptr;
    bitmap = nullptr;
    uncached_ = false;
}

void SkinBitmap::Tile(HDC target, int left, int top, int right, int bottom) const {
    const int w = deviceWidth, h = deviceHeight;
    if (!dc || w <= 0 || h <= 0) return;
    left = scale.Px(left);
    top = scale.Px(top);
    right = scale.Px(right);
    bottom = scale.Px(bottom);
    // Tiles line up with multiples of the device size, not with left or top. At scale 2 with
    // deviceWidth 114 and left 10: Px gives 20, the first tile starts at 0, and the blit copies
    // from source column 20.
    for (int ty = FloorDiv(top, h) * h; ty < bottom; ty += h) {
        const int y0 = ty < top ? top : ty;
        const int y1 = ty + h > bottom ? bottom : ty + h;
        for (int tx = FloorDiv(left, w) * w; tx < right; tx += w) {
            const int x0 = tx < left ? left : tx;
            const int x1 = tx + w > right ? right : tx + w;
            BitBlt(target, x0, y0, x1 - x0, y1 - y0, dc, x0 - tx, y0 - ty, SRCCOPY);
        }
    }
}

void SkinBitmap::DrawKeyed(HDC target, int x, int y, int dx, int dy) const {
    const int left = scale.Px(x + dx), top = scale.Px(y + dy);
    if (!dc) {
        // The black area is scaled at both corners, so it matches where the bitmap would be drawn.
        RECT area = {left, top, scale.Px(x + dx + width), scale.Px(y + dy + height)};
        FillRect(target, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        return;
    }
    // Every pixel but pure white, in one call (gdi32's own, which msimg32's TransparentBlt forwards to).
    GdiTransparentBlt(target, left, top, deviceWidth, deviceHeight, dc, 0, 0, deviceWidth, deviceHeight,
                   RGB(255, 255, 255));
}

void SkinBitmap::CopyColumns(HDC target, int srcLeft, int dstX, int srcRight, int dstY) const {
    if (!dc) return;
    // The width comes from the difference of two scaled edges rather than from a scaled width, so
    // neighbouring column ranges meet without a gap or overlap.
    const int from = scale.Px(srcLeft), to = scale.Px(srcRight);
    BitBlt(target, scale.Px(dstX), scale.Px(dstY), to - from, deviceHeight, dc, from, 0, SRCCOPY);
}

int SkinBitmapShareCount(uint32_t id, const ScreenScale& scale) {
    for (const CacheEntry& e : g_cache)
        if (e.count > 0 && e.id == id && e.dpi == scale.dpi()) return e.count;
    return 0;
}

int SkinBitmapCacheEntriesInUse() {
    int n = 0;
    for (const CacheEntry& e : g_cache) n += e.count > 0;
    return n;
}

}  // namespace velquor
