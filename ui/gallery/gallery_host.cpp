#include "ui/gallery/gallery_host.h"

#include <cmath>

namespace velquor {

GalleryHost::GalleryHost(int width, int height, int planes) : width_(width), height_(height), planes_(planes) {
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
}

RenderImage GalleryHost::image() {
    RenderImage image;
    const ptrdiff_t rowBytes = ptrdiff_t(width_) * planes_;
    image.source = BorrowedImage{input_.data(), width_, height_, planes_, int(rowBytes)};
    image.destination = MutableImageView{output_.data(), width_, height_, planes_, rowBytes};
    return image;
}

uint32_t GalleryHost::foreground() const { return 40 | (30 << 8) | (30 << 16); }

uint32_t GalleryHost::background() const { return 250 | (246 << 8) | (236 << 16); }

bool GalleryHost::pickColour(uint32_t& rgb) {
    rgb = 70 | (120 << 8) | (160 << 16);
    return true;
}

}  // namespace velquor
