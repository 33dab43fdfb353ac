#include "ui/preview/preview_panel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/param_store.h"
#include "engine/render_engine.h"
#include "platform/tick_count.h"
#include "ui/preview/preview_display.h"
#include "ui/preview/preview_downscale.h"
#include "ui/skin/skin_draw.h"
#include "ui/skin/skin_resources.h"

namespace velquor {

namespace {
constexpr int kMeterMask = 0x3FFF;  // four digits of milliseconds
const char kTransferNotice[] = "DATA TRANSFER ... PLEASE WAIT";

uint8_t* AllocateZeroed(size_t bytes) { return static_cast<uint8_t*>(std::calloc(bytes ? bytes : 1, 1)); }

// The picture being filtered, or null outside a filter run.
const RenderImage* HostImage(const SkinContext* context) {
    if (!context || !context->paramStore || context->paramStore->hostImage.empty()) return nullptr;
    return &context->paramStore->hostImage;
}

// A picture much longer than wide (1 x 1200) reduces to less than one column: the preview keeps one column (or row)
// of it rather than none, so that the preview and the "Input Image" pattern have pixels to show.
PreviewGeometry PanelGeometry(int width, int height, float scale, int side) {
    PreviewGeometry g = PreviewGeometryFor(width, height, scale, side);
    if (width > 0 && g.cols < 1) g.cols = 1;
    if (height > 0 && g.rows < 1) g.rows = 1;
    return g;
}
}  // namespace

PreviewPanel::PreviewPanel(SkinContext* context_, const RECT& rect, const RECT& meter, int notifyCode_)
    : SkinControl(context_, nullptr), meterRect(meter), areaRect_(rect) {
    notifyCode = notifyCode_;
    Allocate();
    enabled = 0;  // the dialog enables the panel once it is in place
    outsideColor = kOutsideColor;
}

void PreviewPanel::Allocate() {
    // The 96-DPI rectangle that hit tests and the pointer's offsets use is the area in whole words; the bitmap has
    // every device pixel of that rectangle at the scale (750 at 125 %, 1050 at 175 %), so that no strip of the panel
    // is left unpainted. The buffers' rows are packed; the display bitmap's rows are padded to words when shown.
    const RECT& rect = areaRect_;
    const ScreenScale& screen = context->scale;
    panelRect = {rect.left, rect.top, rect.left + ((rect.right - rect.left) & 0xFFC),
                 rect.top + ((rect.bottom - rect.top) & 0xFFC)};
    bmpWidth = screen.Px(panelRect.right) - screen.Px(panelRect.left);
    bmpHeight = screen.Px(panelRect.bottom) - screen.Px(panelRect.top);

    bitmapHeader = {};
    bitmapHeader.biSize = sizeof bitmapHeader;
    bitmapHeader.biWidth = bmpWidth;
    bitmapHeader.biHeight = -bmpHeight;  // top-down
    bitmapHeader.biPlanes = 1;
    bitmapHeader.biBitCount = 24;
    bitmapHeader.biCompression = BI_RGB;
    HDC windowDc = GetDC(context->window);
    bitmap = CreateDIBitmap(windowDc, &bitmapHeader, 0, nullptr, nullptr, DIB_RGB_COLORS);
    memDc = CreateCompatibleDC(windowDc);
    if (memDc && bitmap) SelectObject(memDc, bitmap);
    ReleaseDC(context->window, windowDc);
    failed = (!bitmap || !memDc) ? 1 : 0;

    ParamStore* store = context->paramStore;
    if (store) {
        planes_ = store->planes == 4 ? 4 : 3;
        const size_t pixels = size_t(bmpWidth) * size_t(bmpHeight);
        source = AllocateZeroed(pixels * planes_);
        // The output becomes the display rows in place: room for their padding too.
        const size_t display = size_t(DisplayRowBytes(bmpWidth)) * size_t(bmpHeight);
        output = AllocateZeroed(pixels * planes_ > display ? pixels * planes_ : display);
        const bool hostMask = store->hostImage.mask.pixels != nullptr;
        if (hostMask) mask = AllocateZeroed(pixels);
        if (!source || !output || (hostMask && !mask)) failed = 1;
        store->previewPanel = this;
    } else {
        failed = 1;
    }

    converted = primed_ = renderPending_ = 0;
    if (HostImage(context)) {
        const PreviewGeometry g = hostGeometry();
        SetImageSize(g.cols, g.rows);
        store->previewScale = PreviewEffectScale(store->scale, previewFactor());
    }
}

void PreviewPanel::FreeBuffers() {
    std::free(source);
    std::free(mask);
    std::free(output);
    source = mask = output = nullptr;
    if (memDc) DeleteDC(memDc);
    if (bitmap) DeleteObject(bitmap);
    memDc = nullptr;
    bitmap = nullptr;
}

void PreviewPanel::Rescale() {
    // The reduced copy and the render are made again at the new size on the next paint.
    FreeBuffers();
    Allocate();
}

PreviewGeometry PreviewPanel::hostGeometry() const {
    const RenderImage* host = HostImage(context);
    if (!host) return PreviewGeometry{1.0, 0, 0};
    return PanelGeometry(host->source.width, host->source.height, previewFactor(), previewSide());
}

PreviewPanel::~PreviewPanel() {
    FreeBuffers();
    if (context && context->paramStore && context->paramStore->previewPanel == this)
        context->paramStore->previewPanel = nullptr;
}

int PreviewPanel::previewSide() const { return bmpWidth < bmpHeight ? bmpWidth : bmpHeight; }

float PreviewPanel::previewFactor() const {
    const RenderImage* host = HostImage(context);
    const ParamStore* store = context ? context->paramStore : nullptr;
    if (!host || !store) return 1.0f;
    // At 96 DPI the stored final scale itself, so that the preview is the one it always was.
    if (previewSide() == kPreviewSide) return store->scale;
    return PreviewScaleForSide(host->source.width, host->source.height, previewSide());
}

void PreviewPanel::SetImageSize(int cols, int rows) {
    // The buffers are bmpWidth x bmpHeight: a larger image size would let the renderer write past them.
    imageCols_ = cols < 0 ? 0 : (cols > bmpWidth ? bmpWidth : cols);
    imageRows_ = rows < 0 ? 0 : (rows > bmpHeight ? bmpHeight : rows);
}

void PreviewPanel::CopyInHostImage() {
    const RenderImage* host = HostImage(context);
    if (!host || !source) return;
    const int width = host->source.width, height = host->source.height;
    const PreviewGeometry g = hostGeometry();
    PreviewGeometry clipped = g;
    clipped.cols = imageCols_ < g.cols ? imageCols_ : g.cols;
    clipped.rows = imageRows_ < g.rows ? imageRows_ : g.rows;
    // The host's output buffer is the scratch of the horizontal pass: the final render overwrites it anyway.
    uint8_t* scratch = host->destination.pixels;
    const int scratchStride = int(host->destination.rowStride);
    // A 16-bit document is reduced at 16 bits and rounded to 8: the preview renders through the 8-bit path.
    if (host->depth == 16)
        DownscaleImage16(host->source.pixels, planes_, host->source.rowStride, width, height, g.factor, scratch,
                         scratchStride, source, bmpWidth * planes_, clipped);
    else
        DownscaleImage(host->source.pixels, planes_, host->source.rowStride, width, height, g.factor, scratch,
                       scratchStride, source, bmpWidth * planes_, clipped);
    if (mask && host->mask.pixels) {
        DownscalePlane(PlaneView{host->mask.pixels, 1, int(host->mask.rowStride)}, width, height, g.factor, scratch,
                       scratchStride, MutablePlaneView{mask, 1, bmpWidth}, clipped.cols, clipped.rows);
    }
}

void PreviewPanel::RunPreviewRender() {
    ParamStore* store = context->paramStore;
    if (store && store->engine) {
        store->engine->render();
        return;
    }
    // No engine (the widget gallery, tests): the preview shows the reduced image unchanged.
    if (source && output) std::memcpy(output, source, size_t(bmpWidth) * size_t(bmpHeight) * size_t(planes_));
    converted = 0;
}

void PreviewPanel::Paint(HDC dc) {
    if (failed) return;
    if (!primed_) {
        SetTextColor(dc, RGB(0, 0, 0));
        TextAt(dc, panelRect.left + 20, panelRect.top + 20, kTransferNotice, context->scale);
        CopyInHostImage();
        RunPreviewRender();
        primed_ = 1;
    }
    if (renderPending_) {
        RunPreviewRender();
        renderPending_ = 0;
    }
    if (!converted) {
        ConvertPreviewToDisplay(output, planes_, bmpWidth, bmpHeight, imageCols_, imageRows_);
        PadDisplayRows(output, bmpWidth, bmpHeight);
        converted = 1;
    }
    BITMAPINFO info = {};
    info.bmiHeader = bitmapHeader;
    SetDIBits(memDc, bitmap, 0, UINT(bmpHeight), output, &info, DIB_RGB_COLORS);
    const ScreenScale& screen = context->scale;
    DrawBevel(memDc, 2, 2, screen.Logical(bmpWidth) - 2, screen.Logical(bmpHeight) - 2, screen);
    BitBlt(dc, screen.Px(panelRect.left), screen.Px(panelRect.top), bmpWidth, bmpHeight, memDc, 0, 0, SRCCOPY);

    if (renderStart != 0 && meterRect.right != 0) {
        const unsigned elapsed = (TickCount() - renderStart) & kMeterMask;
        const RECT meter = DeviceRect(screen, meterRect);
        Rectangle(dc, meter.left, meter.top, meter.right, meter.bottom);
        char text[16];
        std::snprintf(text, sizeof text, "%.4i ", int(elapsed));
        TextAt(dc, meterRect.left + 2, meterRect.top + 1, text, context->scale);
        renderStart = 0;
    }
}

int PreviewPanel::HandleMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const LPARAM rel = LPARAM(uint32_t(lParam) - ((uint32_t(panelRect.top) << 16) + uint32_t(panelRect.left)));
    if (!InRect(lParam, panelRect.left, panelRect.top, panelRect.right, panelRect.bottom)) {
        Notify(kOutside, rel);
        return 0;
    }
    switch (message) {
        case WM_MOUSEMOVE:
            Notify(kMoveInside, rel);
            return 0;
        case WM_LBUTTONUP:
            Notify(kLeftRelease, rel);
            return 1;
        case WM_RBUTTONDOWN:
            Notify(kRightPress, rel);
            return 1;
        default:
            return 1;
    }
}

}  // namespace velquor
