#include "ui/skin/skin_art_loader.h"

#include <vector>

#include "ui/skin/art_resample.h"
#include "ui/skin/dib_info.h"
#include "ui/skin/skin_catalog.h"

namespace velquor {

namespace {

HBITMAP CreateBlankBitmap(int width, int height) {
    BITMAPINFO info = TopDownDib24(width, height);
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBitmap(screen, &info.bmiHeader, 0, nullptr, nullptr, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info = {};
    GetObjectA(bitmap, sizeof info, &info);
    return SIZE{info.bmWidth, info.bmHeight};
}

// 24-bit top-down rows of `bitmap`, each padded to four bytes as a DIB's.
bool ReadRows(HDC dc, HBITMAP bitmap, int width, int height, std::vector<uint8_t>& rows) {
    BITMAPINFO info = TopDownDib24(width, height);
    rows.assign(size_t(KeyedArtStride(width)) * height, 0);
    return GetDIBits(dc, bitmap, 0, UINT(height), rows.data(), &info, DIB_RGB_COLORS) == height;
}

HBITMAP MakeBitmap(HDC dc, int width, int height, const std::vector<uint8_t>& rows) {
    BITMAPINFO info = TopDownDib24(width, height);
    return CreateDIBitmap(dc, &info.bmiHeader, CBM_INIT, rows.data(), &info, DIB_RGB_COLORS);
}

// The art of set `set` (or of a larger one, or the 96-DPI art when none was drawn larger) and the DPI it was
// drawn at.
HBITMAP LoadNearestSet(HMODULE module, uint32_t resource, int set, int& setDpi) {
    for (int s = set; s < kArtSetCount; ++s) {
        if (HBITMAP b = LoadBitmapA(module, MAKEINTRESOURCEA(ArtSetResourceId(resource, s)))) {
            setDpi = kArtSetDpi[s];
            return b;
        }
    }
    for (int s = set - 1; s >= 0; --s) {
        if (HBITMAP b = LoadBitmapA(module, MAKEINTRESOURCEA(ArtSetResourceId(resource, s)))) {
            setDpi = kArtSetDpi[s];
            return b;
        }
    }
    return nullptr;
}

}  // namespace

LoadedArt LoadSkinArt(HMODULE module, HDC dc, uint32_t id, const ScreenScale& scale) {
    LoadedArt art;
    const uint32_t resource = id & 0xFFFF;
    if (scale.unit()) {
        if (HBITMAP loaded = LoadBitmapA(module, MAKEINTRESOURCEA(resource))) {
            const SIZE size = BitmapSize(loaded);
            art = {loaded, int(size.cx), int(size.cy), int(size.cx), int(size.cy)};
            return art;
        }
    } else {
        int setDpi = kBaseDpi;
        if (HBITMAP loaded = LoadNearestSet(module, resource, scale.ArtSet(), setDpi)) {
            const SIZE size = BitmapSize(loaded);
            // The 96-DPI size from the drawn one: exact, since the art of a set is Px of it there. (Not from the
            // skin's catalogue: the installer's bitmaps share ids with the plug-in's.)
            art.width = int((size.cx * kBaseDpi + setDpi / 2) / setDpi);
            art.height = int((size.cy * kBaseDpi + setDpi / 2) / setDpi);
            art.deviceWidth = scale.Px(art.width);
            art.deviceHeight = scale.Px(art.height);
            if (setDpi == scale.dpi() && size.cx == art.deviceWidth && size.cy == art.deviceHeight) {
                art.bitmap = loaded;
                return art;
            }
            // Drawn for another scale: resampled once, cell by cell for strips.
            std::vector<uint8_t> rows, out;
            const int cells = SkinBitmapCells(int(resource));
            bool made = false;
            if (ReadRows(dc, loaded, int(size.cx), int(size.cy), rows)) {
                if (cells > 1 && art.width % cells == 0)
                    made = ResampleKeyedCells(rows.data(), int(size.cy), KeyedArtStride(int(size.cx)),
                                              StripCellEdges(ScreenScale(setDpi), art.width, cells),
                                              art.deviceHeight, StripCellEdges(scale, art.width, cells), out);
                else
                    made = ResampleKeyedArt(rows.data(), int(size.cx), int(size.cy), KeyedArtStride(int(size.cx)),
                                            art.deviceWidth, art.deviceHeight, out);
            }
            if (made) art.bitmap = MakeBitmap(dc, art.deviceWidth, art.deviceHeight, out);
            DeleteObject(loaded);
            if (art.bitmap) return art;
        }
    }
    art.width = int(id & 0x3FF);
    art.height = int((id >> 16) & 0x3FF);
    art.deviceWidth = scale.Px(art.width);
    art.deviceHeight = scale.Px(art.height);
    art.bitmap = CreateBlankBitmap(art.deviceWidth, art.deviceHeight);
    return art;
}

}  // namespace velquor
