#pragma once
#include <cstdint>

namespace velquor {

// Where pixel (y, x) of a W x H working image samples the surface texture: the texture scaled by the step (65536 =
// one texel per pixel), centred on the image, rotated about its centre and tiled. Coordinates in 1/64 texel.
struct TextureMapping {
    int64_t step = 65536;
    int64_t Wt = 1, Ht = 1;
    int64_t cosine = 1024, sine = 0;
    int64_t originX = 0, originY = 0;  // trunc((W - trunc(Wt 65536 / step)) / 2), the same for rows

    void configure(int64_t step_, int textureWidth, int textureHeight, int W, int H, int rotCos, int rotSin) {
        step = step_ > 0 ? step_ : 1;
        Wt = textureWidth;
        Ht = textureHeight;
        cosine = rotCos;
        sine = rotSin;
        originX = (W - Wt * 65536 / step) / 2;
        originY = (H - Ht * 65536 / step) / 2;
    }

    // Row coordinate v'' and column coordinate u'' of pixel (y, x).
    void map(int y, int x, int& row, int& column) const {
        int64_t u = step * (x - originX) / 1024;
        int64_t v = step * (y - originY) / 1024;
        u -= 32 * Wt;
        v -= 32 * Ht;
        const int64_t u1 = (cosine * u + sine * v) / 1024 + 32 * Wt;
        const int64_t v1 = (cosine * v - sine * u) / 1024 + 32 * Ht;
        column = int((u1 + 65536 * Wt) % (64 * Wt));
        row = int((v1 + 65536 * Ht) % (64 * Ht));
    }
};

}  // namespace velquor
