#pragma once
// A row of small cells above the preview that fills from left to right while a preview render runs.
#include <cstdint>

#include "engine/preview_link.h"
#include "ui/skin/skin_bitmap.h"
#include "ui/skin/skin_context.h"

namespace velquor {

// The dialog's timer that clears the full strip shortly after a render.
constexpr UINT_PTR kProgressTimerId = 1000;
constexpr UINT kProgressClearDelayMs = 50;

class ProgressStrip : public ProgressTarget {
public:
    // rect = (x, y, x + width, y); the cell bitmap sets the height and the number of cells.
    ProgressStrip(SkinContext* context, const RECT& rect, uint32_t cellId);
    ~ProgressStrip() override;
    ProgressStrip(const ProgressStrip&) = delete;
    ProgressStrip& operator=(const ProgressStrip&) = delete;

    // -1 clears the strip; otherwise one step of `total` (at least `cells`), drawing the cell it reaches.
    void Step(int total) override;
    // Starts timer 1000 on the dialog; its WM_TIMER handler calls Step(kClear) and kills the timer.
    void ArmClear() override;
    // Loads the cell's art again for the context's current scale.
    void Rescale();

    SkinContext* context = nullptr;
    int left = 0, top = 0, right = 0, bottom = 0;
    SkinBitmap cell;
    int counter = 0;
    int cells = 0;
    int lastCell = -1;
};

}  // namespace velquor
