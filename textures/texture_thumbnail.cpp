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

void PutPixel(uint8_t* picture, int side, int row, int column, uint8_t red, uint8_t green, uint8_t blue) {
    uint8_t* p = picture + (size_t(row) * size_t(side) + size_t(column)) * 3;
    p[0] = blue;
    p[1] = green;
    p[2] = uint8_t(red & 0xFE);
}

}  // namespace

void RenderThumbnailPreview(const TextureSlot& slot, int scaling, int shiftX, int shiftY,
                            uint8_t picture[kFrameBytes]) {
    RenderThumbnailPicture(slot, scaling, shiftX, shiftY, ScreenScale(), picture);
}

int ThumbnailPictureSide(const ScreenScale& scale) { return scale.Px(kFrameSide); }

void RenderThumbnailPicture(const TextureSlot& slot, int scaling, int shiftX, int shiftY, const ScreenScale& scale,
                            uint8_t* picture) {
    const int side = ThumbnailPictureSide(scale);
    const int ring1 = scale.Px(1), ring2 = scale.Px(kRing);  // the outer edges of the black and white rings
    const int far2 = side - ring2, far1 = side - ring1;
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

    // A device pixel of a larger picture samples 96 / dpi of a thumbnail pixel's step: the same window, finer.
    const int64_t dpi = scale.dpi();
    for (int j = 0; j < side; ++j)
        for (int l = 0; l < side; ++l) {
            const bool outer = j < ring1 || l < ring1 || j >= far1 || l >= far1;
            const bool second = j < ring2 || l < ring2 || j >= far2 || l >= far2;
            if (outer) {
                PutPixel(picture, side, j, l, 0, 0, 0);
            } else if (second) {
                PutPixel(picture, side, j, l, 255, 255, 255);
            } else if (!hasImage) {
                PutPixel(picture, side, j, l, kPlaceholderRed, kPlaceholderGreen, kPlaceholderBlue);
            } else {
                const int64_t y = y0 + ((j - ring2) * kSubPixel * step * kBaseDpi) / (kStepUnit * dpi);
                const int64_t x = x0 + ((l - ring2) * kSubPixel * step * kBaseDpi) / (kStepUnit * dpi);
                const TexelRgb t = slot.sample(WrapPosition(y, int(H)), WrapPosition(x, int(W)));
                PutPixel(picture, side, j, l, t.r, t.g, t.b);
            }
        }
}

void ThumbnailFromPreview(const uint8_t picture[kFrameBytes], uint8_t thumbnail[kThumbnailSize]) {
    for (int row = 0; row < kThumbnailSide; ++row)
        std::memcpy(thumbnail + size_t(row) * kThumbnailSide * 3,
                    picture + (size_t(row + kRing) * kFrameSide + kRing) * 3, size_t(kThumbnailSide) * 3);
}

}  // namespace velquor
