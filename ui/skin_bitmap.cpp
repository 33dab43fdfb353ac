#include "ui/skin_bitmap.h"

#include "ui/skin_resources.h"

namespace velquor {

namespace {

struct CacheEntry {
    uint32_t id;
    int count;
    int width;
    int height;
    HDC dc;
    HBITMAP bitmap;
};

// Cleared when the module loads (static storage); an entry is free when its count is 0.
CacheEntry g_cache[kSkinBitmapCacheSize];

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

HBITMAP CreateBlankBitmap(int width, int height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBitmap(screen, &info.bmiHeader, 0, nullptr, nullptr, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

}  // namespace

int SkinBitmap::Load(HMODULE module, HDC target, uint32_t id) {
    Release();
    for (CacheEntry& e : g_cache) {
        if (e.count > 0 && e.id == id) {
            ++e.count;
            dc = e.dc;
            bitmap = e.bitmap;
            width = e.width;
            height = e.height;
            fresh = 0;
            return 0;
        }
    }
    // Without a module, the skin's resource module (LoadBitmap with none would reach the system's own bitmaps).
    if (!module) module = SkinResourceModule();
    HBITMAP loaded = LoadBitmapA(module, MAKEINTRESOURCEA(id & 0xFFFF));
    HDC memory = CreateCompatibleDC(target);
    if (loaded) {
        BITMAP info = {};
        GetObjectA(loaded, sizeof info, &info);
        width = info.bmWidth;
        height = info.bmHeight;
        bitmap = loaded;
    } else {
        width = int(id & 0x3FF);
        height = int((id >> 16) & 0x3FF);
        bitmap = CreateBlankBitmap(width, height);
    }
    if (memory && bitmap) SelectObject(memory, bitmap);
    dc = memory;
    fresh = 1;
    uncached_ = true;
    for (CacheEntry& e : g_cache) {
        if (e.count == 0) {
            e = {id, 1, width, height, dc, bitmap};
            uncached_ = false;
            break;
        }
    }
    return 1;
}

void SkinBitmap::Release() {
    if (!dc && !bitmap) return;
    if (uncached_) {
        if (dc) DeleteDC(dc);
        if (bitmap) DeleteObject(bitmap);
    } else {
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
    if (!dc || width <= 0 || height <= 0) return;
    for (int ty = FloorDiv(top, height) * height; ty < bottom; ty += height) {
        const int y0 = ty < top ? top : ty;
        const int y1 = ty + height > bottom ? bottom : ty + height;
        for (int tx = FloorDiv(left, width) * width; tx < right; tx += width) {
            const int x0 = tx < left ? left : tx;
            const int x1 = tx + width > right ? right : tx + width;
            BitBlt(target, x0, y0, x1 - x0, y1 - y0, dc, x0 - tx, y0 - ty, SRCCOPY);
        }
    }
}

void SkinBitmap::DrawKeyed(HDC target, int x, int y, int dx, int dy) const {
    if (!dc) {
        RECT area = {x + dx, y + dy, x + dx + width, y + dy + height};
        FillRect(target, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        return;
    }
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            const COLORREF c = GetPixel(dc, i, j);
            if (c != RGB(255, 255, 255) && c != CLR_INVALID) SetPixelV(target, x + dx + i, y + dy + j, c);
        }
    }
}

void SkinBitmap::CopyColumns(HDC target, int srcLeft, int dstX, int srcRight, int dstY) const {
    if (dc) BitBlt(target, dstX, dstY, srcRight - srcLeft, height, dc, srcLeft, 0, SRCCOPY);
}

int SkinBitmapShareCount(uint32_t id) {
    for (const CacheEntry& e : g_cache)
        if (e.count > 0 && e.id == id) return e.count;
    return 0;
}

int SkinBitmapCacheEntriesInUse() {
    int n = 0;
    for (const CacheEntry& e : g_cache) n += e.count > 0;
    return n;
}

}  // namespace velquor
