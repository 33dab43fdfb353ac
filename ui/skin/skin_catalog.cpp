/*
 * Lists each skin bitmap with its 96-DPI width and height, stored colour depth and role, and
 * answers lookups from that table. FindSkinBitmap searches the table linearly, the size functions
 * scale a 96-DPI size with Px, and out-of-range art sets fall back to set 0.
 */
#include "ui/skin/skin_catalog.h"

namespace velquor {

// Widths and heights are 96-DPI sizes; the two 52-wide strips hold four 13-wide cells each.
const SkinBitmapEntry kSkinBitmaps[] = {
    {kSkinBackground, 57, 82, 8, "background tile"},
    {kSkinSliderKnob, 9, 9, 24, "slider knob"},
    {kSkinCheckStrip, 52, 13, 24, "check box strip"},
    {kSkinProgressCell, 12, 5, 24, "progress cell"},
    {kSkinDialKnob, 13, 13, 24, "light-angle dial knob"},
    {kSkinTextureStrip, 52, 13, 24, "texture cavity strip"},
    {kSkinUndo, 25, 17, 24, "undo"},
    {kSkinRedo, 25, 17, 24, "redo"},
    {kSkinApply, 37, 37, 24, "apply the filter"},
    {kSkinPromptCancel, 58, 20, 8, "prompt: cancel"},
    {kSkinPromptDelete, 56, 20, 8, "prompt: delete"},
    {kSkinPromptSave, 47, 20, 8, "prompt: save"},
    {kSkinRandomAll, 25, 25, 24, "random settings"},
    {kSkinResetPart, 9, 9, 24, "partial reset"},
    {kSkinHelp, 24, 24, 24, "help"},
    {kSkinRemoveTexture, 15, 16, 24, "remove texture"},
    {kSkinAddTexture, 17, 17, 24, "add texture"},
    {kSkinBackToViewer, 33, 11, 24, "back to the viewer"},
    {kSkinImport, 18, 17, 24, "import texture"},
    {kSkinExport, 18, 17, 24, "export texture"},
    {kSkinPreviousPage, 15, 15, 24, "previous page"},
    {kSkinNextPage, 15, 15, 24, "next page"},
    {kSkinRandomGroup, 19, 19, 8, "random group"},
    {kSkinCancel, 38, 37, 24, "cancel the filter"},
    {kSkinPromptExport, 37, 20, 24, "prompt: export"},
    {kSkinPromptClose, 52, 20, 24, "about box: close"},
    {kSkinResetAll, 25, 25, 24, "reset all"},
};

// 27 entries; the hand cursor is not one of them.
const size_t kSkinBitmapCount = sizeof kSkinBitmaps / sizeof kSkinBitmaps[0];

// A linear search returning the first entry with the id, or nullptr.
const SkinBitmapEntry* FindSkinBitmap(int id) {
    for (const SkinBitmapEntry& entry : kSkinBitmaps)
        if (entry.id == id) return &entry;
    return nullptr;
}

SkinArtSize SkinBitmapSize(const SkinBitmapEntry& entry, const ScreenScale& scale) {
    return {scale.Px(entry.width), scale.Px(entry.height)};
}

SkinArtSize SkinBitmapSize(const SkinBitmapEntry& entry, int set) {
    // A set outside the range uses kArtSetDpi[0] instead of indexing past the table.
    return SkinBitmapSize(entry, ScreenScale(kArtSetDpi[set >= 0 && set < kArtSetCount ? set : 0]));
}

// Only the check box strip and the texture strip are cut into four cells; every other id is a
// single cell.
int SkinBitmapCells(int id) { return id == kSkinCheckStrip || id == kSkinTextureStrip ? 4 : 1; }

int HandCursorSize(int set) {
    // The same clamp applied to the set; the 32-pixel cursor side is scaled by the set's DPI.
    return ScreenScale(kArtSetDpi[set >= 0 && set < kArtSetCount ? set : 0]).Px(kHandCursorSize);
}

}  // namespace velquor
