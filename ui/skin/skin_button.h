#pragma once
// A push button drawn from bitmaps, with an optional caption box beneath it. It reports a click when the left
// button is released over it after being pressed over it.
#include "ui/skin/skin_bitmap.h"
#include "ui/skin/skin_control.h"

namespace velquor {

// Where a caption goes, relative to the button's position.
struct CaptionOffset {
    int dx, dy, width, height;
};

class SkinButton : public SkinControl {
public:
    static constexpr int kCaptionSize = 48;

    // rect gives the position; its right and bottom matter only without a normal image. Ids of 0 load nothing;
    // equal ids make the pressed look the normal image moved one pixel right and down.
    SkinButton(SkinContext* context, const RECT& rect, uint32_t normalId, uint32_t pressedId, int notifyCode,
               const char* tooltip, const char* caption, const CaptionOffset* captionOffset);
    ~SkinButton() override;

    int HandleMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;
    RECT Bounds() const override { return buttonRect; }
    void Rescale() override;

    // Rewrites the caption (at most 47 characters); the caller redraws.
    void SetCaption(const char* text);

    SkinBitmap* normalImage = nullptr;
    SkinBitmap* pressedImage = nullptr;
    int pressOffset = 0;
    int pressed = 0;
    int imageX = 0, imageY = 0;
    RECT buttonRect = {};
    char caption[kCaptionSize] = {};
    RECT captionBox = {};

private:
    bool Over(LPARAM lParam) const;
    void DrawPressedLook(bool on);
    void DrawCaption(HDC dc);
};

}  // namespace velquor
