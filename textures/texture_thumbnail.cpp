#include "textures/texture_thumbnail.h"

#include <cstring>

#include "textures/texture_slot.h"

namespace velquor {

namespace {

constexpr int kRing = 2;                       // black ring, then white ring
constexpr int kLongSideAtNoScaling = 30;       // thumbnail pixels the longer side fills at scaling 0
constexpr int64_t kStepUnit = 1024;            // steps are in 1/1024 texture pixel
constexpr int64_t kSubPixel = 64;              // sample positions are in 1/64 pixel

// A position in 1/64 pixel moved into 0 ... 64 * side - 1. The slot's sample tiles with the texture's period, so the
// moved position samples exactly the same pixels, and it always fits the sample's int arguments.
int WrapPosition(int64_t position, int side) {
    const int64_t period = kSubPixel * side;
    int64_t r = position % period;
    if (r < 0) r += period;
    return int(r);
}

void PutPixel(uint8_t* picture, int row, int column, uint8_t red, uint8_t green, uint8_t blue) {
    uint8_t* p = picture + (size_t(row) * kFrameSide + size_t(column)) * 3;
    p[0] = blue;
    p[1] = green;
    p[2] = uint8_t(red & 0xFE);
}

}  // namespace

void RenderThumbnailPreview(const TextureSlot& slot, int scaling, int shiftX, int shiftY,
                            uint8_t picture[kFrameBytes]) {
    const bool hasImage = slot.hasPixels();
    const int64_t W = hasImage ? slot.width : 0, H = hasImage ? slot.height : 0;
    const int64_t M = W > H ? W : H;
    const int64_t s = scaling;
    const int64_t f0 = M * kStepUnit / kLongSideAtNoScaling;
    const int64_t step = (f0 * (100 - s) + s * kStepUnit) / 100;
    const int64_t inner = kThumbnailSide * step;
    // The window's corner in 1/64 pixel: centred on the texture, then moved by the shifts.
    const int64_t x0 = ((shiftX - kThumbnailShiftCentre) * W / kThumbnailShiftMax +
                        ((W * kStepUnit - inner) / kStepUnit) / 2) * kSubPixel;
    const int64_t y0 = ((shiftY - kThumbnailShiftCentre) * H / kThumbnailShiftMax +
                        ((H * kStepUnit - inner) / kStepUnit) / 2) * kSubPixel;

    for (int j = 0; j < kFrameSide; ++j)
        for (int l = 0; l < kFrameSide; ++l) {
            const bool outer = j == 0 || l == 0 || j == kFrameSide - 1 || l == kFrameSide - 1;
            const bool second = j == 1 || l == 1 || j == kFrameSide - 2 || l == kFrameSide - 2;
            if (outer) {
                PutPixel(picture, j, l, 0, 0, 0);
            } else if (second) {
                PutPixel(picture, j, l, 255, 255, 255);
            } else if (!hasImage) {
                PutPixel(picture, j, l, kPlaceholderRed, kPlaceholderGreen, kPlaceholderBlue);
            } else {
                const int64_t y = y0 + ((j - kRing) * kSubPixel * step) / kStepUnit;
                const int64_t x = x0 + ((l - kRing) * kSubPixel * step) / kStepUnit;
                const TexelRgb t = slot.sample(WrapPosition(y, int(H)), WrapPosition(x, int(W)));
                PutPixel(picture, j, l, t.r, t.g, t.b);
            }
        }
}

void ThumbnailFromPreview(const uint8_t picture[kFrameBytes], uint8_t thumbnail[kThumbnailSize]) {
    for (int row = 0; row < kThumbnailSide; ++row)
        std::memcpy(thumbnail + size_t(row) * kThumbnailSide * 3,
                    picture + (size_t(row + kRing) * kFrameSide + kRing) * 3, size_t(kThumbnailSide) * 3);
}

}  // namespace velquor
