#include "ui/gallery/gallery_host.h"

#include <cmath>

namespace velquor {

namespace {
int16_t PickFixedColour(ColorServicesInfo* info) {
    info->colorComponents[0] = 70;
    info->colorComponents[1] = 120;
    info->colorComponents[2] = 160;
    return 0;
}
}  // namespace

GalleryHost::GalleryHost(int width, int height, int planes) : recordBytes_(kHostFilterRecordBytes, 0) {
    const int rowBytes = width * planes;
    input_.resize(size_t(rowBytes) * height);
    output_.resize(input_.size());
    // Warm stone-like bands with a soft highlight; transparency fades out towards the right edge so that the
    // preview shows its checkerboard there.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &input_[size_t(y) * rowBytes + size_t(x) * planes];
            const double u = double(x) / width, v = double(y) / height;
            const double wave = 0.5 + 0.5 * std::sin(18.0 * u + 7.0 * std::sin(6.0 * v));
            const double light = 1.0 - 0.6 * ((u - 0.35) * (u - 0.35) + (v - 0.4) * (v - 0.4));
            p[0] = uint8_t(std::lround((150 + 80 * wave) * light));
            p[1] = uint8_t(std::lround((100 + 60 * wave) * light));
            p[2] = uint8_t(std::lround((90 + 40 * wave) * light));
            if (planes == 4) p[3] = uint8_t(u < 0.75 ? 255 : std::lround(255 * (1.0 - (u - 0.75) / 0.25)));
        }
    }
    FilterRecord* r = record();
    r->imageSize = {int16_t(height), int16_t(width)};
    r->planes = int16_t(planes);
    r->filterRect = {0, 0, int16_t(height), int16_t(width)};
    r->inRect = r->outRect = r->filterRect;
    r->inData = input_.data();
    r->inRowBytes = rowBytes;
    r->outData = output_.data();
    r->outRowBytes = rowBytes;
    const uint8_t fore[4] = {40, 30, 30, 0}, back[4] = {250, 246, 236, 0};
    for (int i = 0; i < 4; ++i) {
        r->foreColor[i] = fore[i];
        r->backColor[i] = back[i];
    }
    r->colorServices = PickFixedColour;
}

}  // namespace velquor
