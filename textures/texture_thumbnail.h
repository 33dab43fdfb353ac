#pragma once
// The texture editor's thumbnail preview: a 44 x 44 picture (black outer ring, white second ring, the 40 x 40
// thumbnail inside) framed from the texture under edit by the editor's three sliders. Adding a texture stores the
// inner 40 x 40 pixels of this picture as the record's thumbnail, so the user stores exactly what is shown.
#include <cstdint>

#include "base/screen_scale.h"
#include "textures/texture_file.h"
#include "textures/texture_image.h"

namespace velquor {

class TextureSlot;

// The sliders' ranges: shifts 0-44 with the centred window at 22, scaling 0-100.
constexpr int kThumbnailShiftCentre = 22;
constexpr int kThumbnailShiftMax = 44;
constexpr int kThumbnailScalingMax = 100;

// Fills picture (kFrameSide x kFrameSide pixels, blue green red, rows top to bottom, like a collection entry's frame)
// from the slot's texture. At scaling 0 the texture's longer side fills 30 thumbnail pixels, at 100 one thumbnail
// pixel is one texture pixel; each shift moves the window by up to half the texture's size. Every pixel has the
// lowest bit of its red byte cleared, so the picture never holds the skin's transparent white. Any slider values
// and any texture size are safe: positions are computed in 64 bits and wrapped into the texture before sampling.
void RenderThumbnailPreview(const TextureSlot& slot, int scaling, int shiftX, int shiftY,
                            uint8_t picture[kFrameBytes]);

// The same picture for a screen scale: ThumbnailPictureSide(scale) pixels square (44 at 96 DPI, where it is the
// picture above to the byte), its rings and thumbnail scaled and the thumbnail sampled finer from the texture, not
// enlarged. `picture` holds side x side x 3 bytes, rows top to bottom, no padding.
int ThumbnailPictureSide(const ScreenScale& scale);
void RenderThumbnailPicture(const TextureSlot& slot, int scaling, int shiftX, int shiftY, const ScreenScale& scale,
                            uint8_t* picture);

// The inner 40 x 40 pixels of a preview picture, as a record's thumbnail (blue green red, rows top to bottom).
void ThumbnailFromPreview(const uint8_t picture[kFrameBytes], uint8_t thumbnail[kThumbnailSize]);

}  // namespace velquor
