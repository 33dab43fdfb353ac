#pragma once
// The large square where the effect is previewed. It owns the reduced copies of the host image and mask and the
// render output, shows the output framed by a bevel, shows how long the last preview render took, and turns mouse
// activity over its area into WM_SKIN_COMMAND events: notifyCode (left release inside), +1 (right press inside),
// +2 (move inside), +3 (any mouse message elsewhere), each with the pointer relative to the panel's corner.
#include <cstdint>

#include "engine/preview_link.h"
#include "ui/preview/preview_downscale.h"
#include "ui/skin/skin_control.h"

namespace velquor {

class PreviewPanel : public SkinControl, public PreviewTarget {
public:
    static constexpr COLORREF kOutsideColor = RGB(227, 217, 203);

    // What the panel reports, as offsets from its notify code.
    enum Event : int {
        kLeftRelease = 0,  // left button released inside
        kRightPress = 1,   // right button pressed inside
        kMoveInside = 2,   // pointer moved inside
        kOutside = 3,      // any mouse message elsewhere
    };

    PreviewPanel(SkinContext* context, const RECT& panelRect, const RECT& meterRect, int notifyCode);
    ~PreviewPanel() override;

    int HandleMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;
    RECT Bounds() const override { return panelRect; }
    void Rescale() override;

    // PreviewTarget: what the render loop reads and writes.
    const uint8_t* previewSource() const override { return source; }
    uint8_t* previewOutput() override { return output; }
    const uint8_t* previewMask() const override { return mask; }
    int imageCols() const override { return imageCols_; }
    int imageRows() const override { return imageRows_; }
    int bitmapWidth() const override { return bmpWidth; }
    bool primed() const override { return primed_ != 0; }
    bool renderPending() const override { return renderPending_ != 0; }
    void setRenderStart(uint32_t tick) override { renderStart = tick; }
    void clearConverted() override { converted = 0; }
    void redrawPanel() override { Redraw(); }
    void requestRender() override { renderPending_ = 1; }

    // The texture editor shows a fixed 600 x 600 picture (times the screen scale) while it is open.
    void SetImageSize(int cols, int rows);
    // The side of the square the preview is reduced into: 600 at 96 DPI, 600 x the screen scale otherwise.
    int previewSide() const;
    // The host image's reduction for this panel: the stored final scale for a 600-pixel panel.
    float previewFactor() const;
    // The reduced host image's size in this panel.
    PreviewGeometry hostGeometry() const;
    int planes() const { return planes_; }

    uint32_t renderStart = 0;
    int bmpWidth = 0, bmpHeight = 0;
    int converted = 0;
    int primed_ = 0;
    int renderPending_ = 0;
    uint8_t* source = nullptr;
    uint8_t* mask = nullptr;
    uint8_t* output = nullptr;
    int imageRows_ = 0, imageCols_ = 0;
    COLORREF outsideColor = kOutsideColor;
    RECT panelRect = {};
    RECT meterRect = {};
    BITMAPINFOHEADER bitmapHeader = {};
    HBITMAP bitmap = nullptr;
    HDC memDc = nullptr;
    int failed = 0;

private:
    void Allocate();     // the bitmap and buffers for the area at the context's scale
    void FreeBuffers();
    void CopyInHostImage();
    void RunPreviewRender();
    int planes_ = 3;
    RECT areaRect_ = {};  // the area given at construction, 96-DPI
};

}  // namespace velquor
