#include "ui/dialogs/texture_viewer.h"

#include <cstring>

#include "textures/texture_image.h"
#include "textures/texture_library.h"
#include "textures/texture_slot.h"
#include "ui/skin/skin_bitmap.h"
#include "ui/skin/skin_context.h"
#include "ui/skin/skin_draw.h"
#include "ui/skin/skin_resources.h"

namespace velquor {

namespace {

// The DC to draw on the window right now: the context's paintDc while a paint cycle or a mouse dispatch runs, else
// a window DC of its own, released at the end of the scope.
class WindowDc {
public:
    explicit WindowDc(const SkinContext& context) : window_(context.window), dc_(context.paintDc) {
        if (!dc_ && window_) {
            dc_ = GetSkinWindowDc(window_, context.scale);
            owned_ = dc_ != nullptr;
        }
    }
    ~WindowDc() {
        if (owned_) ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
    bool owned_ = false;
};

void TileBackground(const SkinContext& context, HDC dc, const RECT& r) {
    if (context.background) context.background->Tile(dc, r.left, r.top, r.right, r.bottom);
}

}  // namespace

TextureViewer::TextureViewer(TextureLibrary& library, SkinContext& context) : library_(library), context_(context) {}

TextureViewer::~TextureViewer() {
    if (thumbnailDc_) {
        SelectObject(thumbnailDc_, thumbnailDcDefault_);
        DeleteDC(thumbnailDc_);
    }
    if (thumbnail_) DeleteObject(thumbnail_);
}

void TextureViewer::ensureThumbnailBitmap(HDC dc) {
    if (thumbnailDc_) return;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kFrameSide;
    info.bmiHeader.biHeight = -kFrameSide;  // top-down, as the frames are stored
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = bitmap && bits ? CreateCompatibleDC(dc) : nullptr;
    if (!memory) {
        // Drawn pixel by pixel instead; the next page tries again.
        if (bitmap) DeleteObject(bitmap);
        return;
    }
    thumbnail_ = bitmap;
    thumbnailBits_ = static_cast<uint8_t*>(bits);
    thumbnailDc_ = memory;
    thumbnailDcDefault_ = SelectObject(memory, bitmap);
}

void TextureViewer::drawFrame(HDC dc, const uint8_t* frame, int x, int y) {
    const ScreenScale& scale = context_.scale;
    if (!thumbnailDc_) {
        DrawFramePixels(dc, frame, x, y, scale);
        return;
    }
    // 44 pixels of 3 bytes make a 132-byte row, already a whole number of DWORDs: the frame is the bitmap's image.
    static_assert(kFrameSide * 3 % 4 == 0, "rows of the thumbnail bitmap carry no padding");
    GdiFlush();  // the previous block copy must have read the bits before they change
    std::memcpy(thumbnailBits_, frame, kFrameBytes);
    if (scale.unit()) {
        BitBlt(dc, x, y, kFrameSide, kFrameSide, thumbnailDc_, 0, 0, SRCCOPY);
        return;
    }
    // The stored 40 x 40 thumbnail, enlarged with the halftone filter into the frame's scaled cell.
    const int left = scale.Px(x), top = scale.Px(y);
    const int previous = SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchBlt(dc, left, top, scale.Px(x + kFrameSide) - left, scale.Px(y + kFrameSide) - top, thumbnailDc_, 0, 0,
               kFrameSide, kFrameSide, SRCCOPY);
    SetStretchBltMode(dc, previous);
}

void TextureViewer::drawPage(HDC dc) {
    const int count = library_.count();
    page_ = ClampTexturePage(page_, count);
    if (!dc) return;
    ensureThumbnailBitmap(dc);
    const int left = library_.gridRect.left, top = library_.gridRect.top;
    for (int cell = 0; cell < kGridCellsPerPage && page_ * kGridCellsPerPage + cell < count; ++cell) {
        const int shown = TextureAtCell(library_, page_, cell);
        if (shown < 0) continue;  // no longer listed: the cell stays empty
        const GridOffset offset = TextureCellOffset(cell);
        drawFrame(dc, library_.displayed(shown)->frame, left + offset.x, top + offset.y);
    }
}

int TextureViewer::pickAt(TextureSlot& slot, int gridPosition, const BorrowedImage& inputImage) {
    library_.selected = 0;
    const int shown = TextureAtGridPosition(library_, page_, gridPosition);
    if (shown < 0) return 0;
    library_.selected = shown;
    return slot.select(library_.displayed(shown), inputImage);
}

void TextureViewer::drawInfoAt(HDC dc, int gridPosition, int x, int y) {
    const int shown = TextureAtGridPosition(library_, page_, gridPosition);
    if (shown >= 0 && dc) DrawTextureInfo(dc, *library_.displayed(shown), x, y, context_.scale);
}

void TextureViewer::hover(int gridPosition) {
    HDC buffer = context_.bufferDc;
    if (buffer) {
        // Only the info strip is composed and copied: the rest of the window stays as it is.
        TileBackground(context_, buffer, kViewerInfoStrip);
        SetTextColor(buffer, RGB(0, 0, 0));
        drawInfoAt(buffer, gridPosition, kViewerInfoStrip.left, kViewerInfoStrip.top);
        WindowDc window(context_);
        if (window.get()) BlitRect(window.get(), buffer, kViewerInfoStrip, context_.scale);

        const RECT& status = context_.statusRect;
        if (hoverCount_ % kViewerHintInterval == 0 && !IsRectEmpty(&status)) {
            TileBackground(context_, buffer, status);
            TextAt(buffer, status.left, status.top, kViewerHint, context_.scale);
            if (window.get()) BlitRect(window.get(), buffer, status, context_.scale);
        }
    }
    // Wraps at a multiple of the interval, so that the rhythm of the hint never breaks.
    hoverCount_ = (hoverCount_ + 1) & 0x7FFFFFFF;
}

void TextureViewer::turnTo(int page) {
    if (page == page_) return;
    page_ = page;
    WindowDc window(context_);
    HDC dc = window.get();
    if (!dc) return;
    TileBackground(context_, dc, kViewerPanelArea);
    SelectObject(dc, SkinNormalFont(context_.scale));
    SetBkMode(dc, TRANSPARENT);
    drawPage(dc);
}

void TextureViewer::previousPage() { turnTo(StepTexturePage(page_, -1, library_.count())); }

void TextureViewer::nextPage() { turnTo(StepTexturePage(page_, +1, library_.count())); }

void TextureViewer::showLastPage() { turnTo(LastTexturePage(library_.count())); }

void DrawFramePixels(HDC dc, const uint8_t* frame, int x, int y, const ScreenScale& scale) {
    for (int j = 0; j < kFrameSide; ++j) {
        for (int i = 0; i < kFrameSide; ++i) {
            const uint8_t* p = frame + (j * kFrameSide + i) * 3;
            SetLogicalPixel(dc, scale, x + i, y + j, RGB(p[2] & 0xFE, p[1], p[0]));
        }
    }
}

void DrawTextureInfo(HDC dc, const TextureImage& texture, int x, int y, const ScreenScale& scale) {
    const TextureInfoLine line = MakeTextureInfoLine(texture.header, LocalCalendarTime(texture.header.created));
    TextAt(dc, x + kInfoSizeX, y, line.size, scale);
    TextAt(dc, x + kInfoNameX, y, line.name, scale);
    // The month names of all lines end at the same column, whatever their width in this font (device pixels).
    SIZE month = {};
    GetTextExtentPoint32A(dc, line.month, int(std::strlen(line.month)), &month);
    TextOutA(dc, scale.Px(x + kInfoMonthEndX) - month.cx, scale.Px(y), line.date, int(std::strlen(line.date)));
    TextAt(dc, x + kInfoIdX, y, line.id, scale);
}

CalendarTime LocalCalendarTime(FileTime utc) {
    FILETIME time;
    time.dwLowDateTime = DWORD(utc & 0xFFFFFFFFu);
    time.dwHighDateTime = DWORD(utc >> 32);
    SYSTEMTIME universal, local;
    if (!FileTimeToSystemTime(&time, &universal) || !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local))
        return CalendarTimeFromFileTime(utc, 0);
    CalendarTime out;
    out.year = local.wYear;
    out.month = local.wMonth;
    out.day = local.wDay;
    out.hour = local.wHour;
    out.minute = local.wMinute;
    return out;
}

}  // namespace velquor
