#pragma once
// Red-green-blue to hue-saturation-value and back, on a hue circle of 1536 steps (256 per sextant). Integer division
// truncates, as the renderer's colour correction expects.

namespace velquor {

struct Hsv {
    int hue;         // -255 .. 1279
    int saturation;  // 0 .. 255
    int value;       // 0 .. 255
};

struct Rgb {
    int r, g, b;
};

inline Hsv rgbToHsv(int r, int g, int b) {
    const int M = r > g ? (r > b ? r : b) : (g > b ? g : b);
    const int m = r < g ? (r < b ? r : b) : (g < b ? g : b);
    if (M == 0 || M == m) return {0, 0, M};
    const int delta = M - m;
    const int saturation = delta * 255 / M;
    const int f = (M - g) * 255 / delta;
    const int k = (M - b) * 255 / delta;
    int hue;
    if (r == M)
        hue = k - f;
    else if (g == M)
        hue = (M - r) * 255 / delta - k + 512;
    else
        hue = f - (M - r) * 255 / delta + 1024;
    return {hue, saturation, M};
}

inline Rgb hsvToRgb(int hue, int s, int v) {
    if (hue < 0) hue += 1536;
    if (hue >= 1536) hue -= 1536;
    s = s < 0 ? 0 : (s > 255 ? 255 : s);
    v = v < 0 ? 0 : (v > 255 ? 255 : v);
    const int F = hue & 255;
    const int sextant = hue / 256;
    const int p = (255 - s) * v / 255;
    const int q = (255 - s * F / 255) * v / 255;
    const int t = (255 - (255 - F) * s / 255) * v / 255;
    switch (sextant) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        case 5: return {v, p, q};
        default: return {v, t, p};  // unreachable for hues within one wrap of the circle
    }
}

}  // namespace velquor
