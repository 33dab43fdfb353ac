#pragma once
// An image that steps through a strip of square cells: a check box with four states (off, off pressed, on, on
// pressed), or, with style bit 0x10, an invisible holder of one integer for the parameter store.
#include "ui/skin/skin_bitmap.h"
#include "ui/skin/skin_control.h"

namespace velquor {

constexpr int kStateButtonHolder = 0x10;

class StateButton : public SkinControl {
public:
    static constexpr int kLabelSize = 40;

    // rect: (left, top) of the cell; its right and bottom are the width and height of the area erased when hidden.
    // The last state is -negLast.
    StateButton(SkinContext* context, const RECT& rect, uint32_t stripId, uint32_t labelOffset, const char* label,
                int first, int negLast, const char* tooltip, int notifyCode, int style);

    int HandleMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;
    RECT Bounds() const override { return cellRect; }
    void Rescale() override { RescaleSkinBitmap(strip); }
    int GetValue() override;
    void SetValue(int value) override;

    int holder = 0;
    SkinBitmap strip;
    RECT cellRect = {};
    RECT outerRect = {};
    int state = 0;
    int first = 0;
    int last = 0;
    char label[kLabelSize] = {};
    int labelDx = 0, labelDy = 0;

private:
    void Step(int delta);  // moves the state, wrapping, and repaints
};

}  // namespace velquor
