#pragma once
// The texture viewer: pages of 12 x 12 framed thumbnails of the collection, drawn where the preview is while the
// main dialog is in its viewer mode, with hit testing, hover information and paging.
//
// Grid positions are packed as (gy << 16) + gx, each coordinate 0-555 relative to the grid's top-left corner; 0
// means "not over the grid" (the main dialog computes them from the preview panel's notifications). The portable
// rules (pages, hit test, the info line's texts) are in textures/texture_grid.h.
#include <windows.h>

#include <cstdint>

#include "base/screen_scale.h"
#include "textures/borrowed_image.h"
#include "textures/texture_file.h"
#include "textures/texture_grid.h"

namespace velquor {

class TextureImage;
class TextureLibrary;
class TextureSlot;
struct SkinContext;

// Where the viewer draws, in dialog client coordinates (right and bottom exclusive).
constexpr RECT kViewerPanelArea = {5, 21, 605, 621};  // the preview panel's area, repainted when the page changes
constexpr RECT kViewerInfoStrip = {46, 27, 545, 43};  // the info line above the grid
constexpr char kViewerHint[] = "Left click to select a pattern. Right click to edit.";
constexpr int kViewerHintInterval = 16;  // the hint is drawn on the first hover and every 16th after it

class TextureViewer {
public:
    TextureViewer(TextureLibrary& library, SkinContext& context);
    ~TextureViewer();  // releases the thumbnail bitmap
    TextureViewer(const TextureViewer&) = delete;
    TextureViewer& operator=(const TextureViewer&) = delete;

    // Draws the current page (clamped first) on dc, one block copy per thumbnail.
    void drawPage(HDC dc);
    // Selects the listed entry under gridPosition into slot: 1 when the slot changed, 0 when it already held it or
    // nothing is there. Sets the library's `selected` to the entry's display index, or 0 when nothing is there.
    int pickAt(TextureSlot& slot, int gridPosition, const BorrowedImage& inputImage);
    // The pointer moved to gridPosition (non-zero): the info line of the entry there, and every 16th time the hint.
    void hover(int gridPosition);
    // Draws the info line of the listed entry under gridPosition with its origin at (x, y); nothing over an empty
    // cell.
    void drawInfoAt(HDC dc, int gridPosition, int x, int y);
    // Paging; each redraws the panel area at once, directly on the window, when the page changed, so they are
    // meant for while the viewer is shown.
    void previousPage();
    void nextPage();
    // The last page (after a texture was added).
    void showLastPage();

    int page() const { return page_; }
    int hoverCount() const { return hoverCount_; }

private:
    void ensureThumbnailBitmap(HDC dc);
    void drawFrame(HDC dc, const uint8_t* frame, int x, int y);
    void turnTo(int page);

    TextureLibrary& library_;
    SkinContext& context_;
    int page_ = 0;
    int hoverCount_ = 0;
    HBITMAP thumbnail_ = nullptr;
    HDC thumbnailDc_ = nullptr;
    uint8_t* thumbnailBits_ = nullptr;     // the bitmap's 44 x 44 blue-green-red pixels, rows top down
    HGDIOBJ thumbnailDcDefault_ = nullptr;  // the memory DC's own bitmap, selected back before it is deleted
};

// A framed thumbnail (44 x 44, blue green red, rows top down) drawn at (x, y) pixel by pixel, the lowest bit of red
// cleared: the viewer's way when it has no thumbnail bitmap.
void DrawFramePixels(HDC dc, const uint8_t* frame, int x, int y, const ScreenScale& scale = ScreenScale());
// A texture's info line at (x, y) in dc's font and text colour: size, name, creation time in local time (its month
// name ending at x + 250) and id.
void DrawTextureInfo(HDC dc, const TextureImage& texture, int x, int y, const ScreenScale& scale = ScreenScale());
// A FILETIME (UTC) in the machine's local time, with the time zone's rule for that date; UTC when Windows cannot
// convert it.
CalendarTime LocalCalendarTime(FileTime utc);

}  // namespace velquor
