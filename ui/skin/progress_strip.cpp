/*
 * Shows a preview render's progress as a row of cells, and is the parameter store's progress strip
 * while it exists. On destruction it unregisters only if it is still the registered strip. Step
 * maps a running counter onto the cells, drawing each newly reached cell into the back buffer and
 * copying only that cell to the screen. Step(-1) tiles the background over the strip and resets
 * the count.
 */
#include "ui/skin/progress_strip.h"

#include "engine/param_store.h"
#include "ui/skin/skin_draw.h"
#include "ui/skin/skin_resources.h"

namespace velquor {

ProgressStrip::ProgressStrip(SkinContext* context_, const RECT& rect, uint32_t cellId) : context(context_) {
    left = rect.left;
    top = rect.top;
    right = rect.right;
    // Uses the DC lent for the dialog's construction when there is one; otherwise a window DC
    // taken only for the load.
    if (context->paintDc) {
        cell.Load(context->module, context->paintDc, cellId, context->scale);
    } else {
        HDC dc = GetDC(context->window);
        cell.Load(context->module, dc, cellId, context->scale);
        ReleaseDC(context->window, dc);
    }
    bottom = top + cell.height;
    counter = 0;
    lastCell = -1;
    // Whole cells only: a width of 100 with cells 12 wide gives 8 cells, and the last 4 stay
    // empty.
    cells = cell.width > 0 ? (right - left) / cell.width : 0;
    if (context->paramStore) context->paramStore->progressStrip = this;
}

ProgressStrip::~ProgressStrip() {
    if (context && context->paramStore && context->paramStore->progressStrip == this)
        context->paramStore->progressStrip = nullptr;
    cell.Release();
}

void ProgressStrip::Step(int total) {
    if (cells <= 0) return;
    // A render steps the strip every band but draws a cell only now and then: a window DC (a round trip to the
    // display on some systems) is taken only for a drawing.
    int cellToDraw = -1;
    if (total >= 0) {
        if (total < cells) total = cells;
        // Example: with 8 cells and a total of 20, k = 8 * counter / 20. Counter 3 reaches cell 1
        // (24 / 20), and counter 18 reaches cell 7 (144 / 20). A total below cells is raised to
        // cells, so each step moves at most one cell.
        const int k = cells * counter / total;
        if (k != lastCell) cellToDraw = k;
        // The counter stops at total - 1, so k stays below cells however many extra steps come.
        if (counter < total - 1) ++counter;
        if (cellToDraw < 0) return;
    }
    HDC dc = context->paintDc;
    const bool temporary = dc == nullptr;
    if (temporary) dc = GetSkinWindowDc(context->window, context->scale);
    if (!dc) return;
    if (total < 0) {
        if (context->background) {
            // Clearing tiles the back buffer as well as the screen, so a repaint from the buffer
            // does not bring the cells back.
            context->background->Tile(context->bufferDc, left, top, right, bottom);
            context->background->Tile(dc, left, top, right, bottom);
        }
        counter = 0;
        lastCell = -1;
    } else {
        lastCell = cellToDraw;
        const int x = left + cellToDraw * cell.width;
        cell.DrawKeyed(context->bufferDc, x, top, 0, 0);
        BlitRect(dc, context->bufferDc, RECT{x, top, x + cell.width - 1, bottom}, context->scale);
    }
    if (temporary) ReleaseDC(context->window, dc);
}

void ProgressStrip::Rescale() {
    HDC dc = GetDC(context->window);
    cell.Rescale(context->scale, dc);
    ReleaseDC(context->window, dc);
}

void ProgressStrip::ArmClear() {
    if (context && context->window) SetTimer(context->window, kProgressTimerId, kProgressClearDelayMs, nullptr);
}

}  // namespace velquor
