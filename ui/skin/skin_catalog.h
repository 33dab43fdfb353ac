#pragma once
// The skin's bitmap and cursor resources: ids, sizes and colour depths. The generator draws them, the resource
// script embeds them, the controls load them by id and the resource checks compare built modules against this list.
#include <cstddef>

#include "base/screen_scale.h"

namespace velquor {

enum SkinResourceId : int {
    kSkinBackground = 117,     // dialog background tile
    kSkinHandCursor = 120,     // hand cursor over links
    kSkinSliderKnob = 121,
    kSkinCheckStrip = 128,     // check box strip: off, off pressed, on, on pressed
    kSkinProgressCell = 130,
    kSkinDialKnob = 141,
    kSkinTextureStrip = 142,   // cavity toggle strip, same four cells
    kSkinUndo = 200,
    kSkinRedo = 201,
    kSkinApply = 202,
    kSkinPromptCancel = 203,
    kSkinPromptDelete = 204,
    kSkinPromptSave = 205,
    kSkinRandomAll = 211,
    kSkinResetPart = 212,
    kSkinHelp = 215,
    kSkinRemoveTexture = 219,
    kSkinAddTexture = 220,
    kSkinBackToViewer = 221,
    kSkinImport = 222,
    kSkinExport = 223,
    kSkinPreviousPage = 224,
    kSkinNextPage = 225,
    kSkinRandomGroup = 226,
    kSkinCancel = 235,
    kSkinPromptExport = 237,
    kSkinPromptClose = 238,    // the about box's close button
    kSkinResetAll = 248,
};

struct SkinBitmapEntry {
    int id;
    int width;
    int height;
    int depth;  // bits per pixel of the stored bitmap: 8 (palette) or 24
    const char* role;
};

extern const SkinBitmapEntry kSkinBitmaps[];
extern const size_t kSkinBitmapCount;

// nullptr for an id that is not a skin bitmap.
const SkinBitmapEntry* FindSkinBitmap(int id);

constexpr int kHandCursorSize = 32;

// Every bitmap and the cursor exist in each art set (base/screen_scale.h) under ArtSetResourceId(id, set), drawn at
// the set's DPI with the entry's colour depth.
struct SkinArtSize {
    int width, height;
};
// The device size of `entry` at `scale`: Px of its 96-DPI size; in art set `set` (0 ... kArtSetCount - 1) that of
// the set's DPI (a set outside 0 ... kArtSetCount - 1 counts as set 0).
SkinArtSize SkinBitmapSize(const SkinBitmapEntry& entry, const ScreenScale& scale);
SkinArtSize SkinBitmapSize(const SkinBitmapEntry& entry, int set);
// The cells of a strip that the controls cut out side by side (check box and cavity toggle: four, each
// width / 4 wide at 96 DPI; cell i spans device columns [Px(i * width / 4), Px((i + 1) * width / 4)) at every
// scale); 1 for every other bitmap.
int SkinBitmapCells(int id);
// The hand cursor's side in art set `set`: Px(32) at the set's DPI (48, 64 and 96 above set 0).
int HandCursorSize(int set);

}  // namespace velquor
