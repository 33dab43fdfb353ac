// Soft background patterns: slow, cloudy colour fields.
#include "factory_textures.h"

namespace art {

namespace {
// A cloudy blend between two or three colours, driven by low-frequency noise.
Image Clouds(int w, int h, Colour a, Colour b, Colour c, int period, int octaves, uint32_t seed, double grain) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            const double n = PeriodicFbm(u, v, period, octaves, seed);
            const double m = PeriodicFbm(u, v, period, 2, seed + 999u);
            const double t = Smooth(Clamp01((n - 0.25) * 2.0));
            Colour col = Mix(Mix(a, b, t), c, Smooth(Clamp01((m - 0.45) * 2.5)) * 0.6);
            const double g = (Random01(x, y, seed + 5u) - 0.5) * grain;
            img.set(x, y, {col.r + g, col.g + g, col.b + g});
        }
    return img;
}
}  // namespace

Image DrawBackground03(int w, int h) {  // warm sunset clouds
    return Clouds(w, h, Rgb(236, 170, 120), Rgb(196, 84, 92), Rgb(250, 220, 160), 3, 4, 3u, 6.0);
}

Image DrawBackground04(int w, int h) {  // blue-violet dusk
    return Clouds(w, h, Rgb(70, 80, 170), Rgb(150, 110, 200), Rgb(220, 200, 240), 2, 4, 4u, 5.0);
}

Image DrawBackground05(int w, int h) {  // green-teal marbling
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            const double warp = PeriodicFbm(u, v, 3, 4, 55u);
            const double s = 0.5 + 0.5 * Sine(u * 2 + v + warp * 2.2);
            Colour col = Mix(Rgb(30, 110, 100), Rgb(170, 220, 170), Smooth(s));
            const double g = (Random01(x, y, 5u) - 0.5) * 6.0;
            img.set(x, y, {col.r + g, col.g + g, col.b + g});
        }
    return img;
}

Image DrawBackground06(int w, int h) {  // pale gold blotches
    return Clouds(w, h, Rgb(230, 200, 120), Rgb(180, 130, 50), Rgb(250, 240, 200), 2, 3, 6u, 4.0);
}

Image DrawBackground07(int w, int h) {  // pastel bands that drift through the hues
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            const double t = v + 0.25 * PeriodicFbm(u, v, 2, 3, 77u) + 0.1 * Sine(u);
            const Colour col = {175 + 60 * Sine(t), 175 + 60 * Sine(t + 1.0 / 3), 175 + 60 * Sine(t + 2.0 / 3)};
            const double g = (Random01(x, y, 7u) - 0.5) * 5.0;
            img.set(x, y, {col.r + g, col.g + g, col.b + g});
        }
    return img;
}

Image DrawBackground09(int w, int h) {  // very soft grey-blue haze
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            const double n = PeriodicFbm(u, v, 2, 2, 9u);
            const double t = 0.5 + 0.25 * Cosine(u) * Cosine(v) + 0.35 * (n - 0.5);
            img.set(x, y, Mix(Rgb(120, 135, 160), Rgb(215, 222, 232), Clamp01(t)));
        }
    return img;
}

}  // namespace art
