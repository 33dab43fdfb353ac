#pragma once
// The light-angle dial: an engraved ring with a knob dragged around it and the direction printed in the middle as
// a clock-style number (00 top, 15 right, 30 bottom, 45 left). The value packs the knob position snapped onto the
// ring: x in bits 0-6, y in bits 7-13.
#include "ui/skin/skin_bitmap.h"
#include "ui/skin/skin_control.h"

namespace velquor {

class AngleDial : public SkinControl {
public:
    static constexpr int kLabelSize = 76;
    static constexpr int kGrabDistance = 14;

    // rect = (x0, y0, x0 + 50, y0 + 50).
    AngleDial(SkinContext* context, uint32_t knobId, const RECT& rect, int style, const char* label,
              uint32_t labelOffset, const char* tooltip, int notifyCode);

    int HandleMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;
    RECT Bounds() const override { return frameRect; }
    void Rescale() override { RescaleSkinBitmap(knob); }
    int ValueBits() override { return 14; }
    int GetValue() override;
    int ValueRange() override { return 100; }
    int StyleFlags() override { return style; }
    void SetValue(int value) override;

    // The number shown for the stored (possibly unsnapped) position.
    int DisplayedNumber() const;

    SkinBitmap knob;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int w = 0, h = 0;
    int posX = 0, posY = 0;
    int style = 0;
    char label[kLabelSize] = {};
    int labelDx = 0, labelDy = 0;
    RECT frameRect = {};
    int dragging = 0;
    int pressX = 0, pressY = 0;
    int startX = 0, startY = 0;

private:
    void Snap();
};

}  // namespace velquor
