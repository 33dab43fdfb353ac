#include "tests/reference/reference_colour.h"

namespace velquor {
namespace reference {

RefHsv RefRgbToHsv(int r, int g, int b) {
    int M = r;
    if (g > M) M = g;
    if (b > M) M = b;
    int m = r;
    if (g < m) m = g;
    if (b < m) m = b;

    RefHsv out;
    out.value = M;
    if (M == 0 || M == m) {
        out.hue = 0;
        out.saturation = 0;
        return out;
    }
    const int delta = M - m;
    out.saturation = (delta * 255) / M;
    const int f = ((M - g) * 255) / delta;
    const int k = ((M - b) * 255) / delta;
    if (r == M) {
        out.hue = k - f;
    } else if (g == M) {
        out.hue = ((M - r) * 255) / delta - k + 512;
    } else {
        out.hue = f - ((M - r) * 255) / delta + 1024;
    }
    return out;
}

RefRgb RefHsvToRgb(int hue, int saturation, int value) {
    if (hue < 0) hue += 1536;
    if (hue >= 1536) hue -= 1536;
    int s = saturation, v = value;
    if (s < 0) s = 0;
    if (s > 255) s = 255;
    if (v < 0) v = 0;
    if (v > 255) v = 255;

    const int F = hue & 255;
    const int sextant = hue / 256;
    const int p = ((255 - s) * v) / 255;
    const int q = ((255 - (s * F) / 255) * v) / 255;
    const int t = ((255 - ((255 - F) * s) / 255) * v) / 255;
    switch (sextant) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

}  // namespace reference
}  // namespace velquor
