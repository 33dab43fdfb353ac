#pragma once
// The skin's bitmap and cursor resources: ids, sizes and colour depths. The generator draws them, the resource
// script embeds them, the controls load them by id and the resource checks compare built modules against this list.
#include <cstddef>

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

}  // namespace velquor
