#pragma once
// A line of underlined text that reports a click; blue, purple once visited. Over it the hand cursor shows.
#include "ui/skin/skin_control.h"

namespace velquor {

class LinkLabel : public SkinControl {
public:
    static constexpr int kTextSize = 60;

    LinkLabel(SkinContext* context, POINT position, const char* text, int notifyCode, const char* tooltip);

    int HandleMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;
    RECT Bounds() const override { return hitRect; }
    void Rescale() override;  // measures the text again in the new scale's font

    char text[kTextSize] = {};
    int x = 0, y = 0;
    RECT hitRect = {};  // measured at each paint; empty before the first
    int visited = 0;

private:
    void Measure(HDC dc);  // hitRect from the text's extent in dc's font
};

}  // namespace velquor
