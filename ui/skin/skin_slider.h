#pragma once
// A straight engraved track with a knob the user drags; the value is the knob's offset in pixels from the track
// start. Horizontal or vertical; a centred slider defaults to the middle and shows the offset from it.
#include "ui/skin/skin_bitmap.h"
#include "ui/skin/skin_control.h"

namespace velquor {

enum SliderFlags : int {
    kSliderCentred = 1,
    kSliderTrackAndValue = 4,
};

class SkinSlider : public SkinControl {
public:
    static constexpr int kLabelSize = 60;

    // rect = (x, y, x + width, y + height); offsets packed with PackTextOffset.
    SkinSlider(SkinContext* context, uint32_t knobId, const RECT& rect, int flags, uint32_t valueOffset,
               const char* label, uint32_t labelOffset, const char* tooltip, int notifyCode);

    int HandleMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;
    RECT Bounds() const override { return frameRect; }
    void Rescale() override { RescaleSkinBitmap(knob); }
    int ValueBits() override { return 8; }
    int GetValue() override;
    int ValueRange() override;
    int StyleFlags() override { return flags; }
    void SetValue(int value) override;

    bool centred() const { return (flags & kSliderCentred) != 0; }
    // Text of the value box for the current position (x axis when horizontal, y when vertical).
    void ValueText(char* out, size_t capacity) const;

    SkinBitmap knob;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int orientation = 1;  // 1 horizontal, 2 vertical
    int posX = 0, posY = 0;
    int flags = 0;
    char label[kLabelSize] = {};
    int labelDx = 0, labelDy = 0;
    int valueDx = 0, valueDy = 0;
    int digitsX = 0, digitsY = 0;
    RECT frameRect = {};
    RECT valueRect = {};
    int dragging = 0;
    int pressX = 0, pressY = 0;
    int startX = 0, startY = 0;

private:
    void Clamp();
    void ResetToDefault();
    bool OverKnob(LPARAM lParam) const { return InBox(lParam, x0 + posX, y0 + posY, knob); }
};

}  // namespace velquor
