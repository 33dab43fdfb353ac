/*
 * Arithmetic for the light-angle dial in one angle convention: sine along x and cosine along y, so
 * angle 0 points below the centre. DialSnap feeds DialDirection's angle into DialRingPoint.
 * DialRingPixel shades the ring with a highlight around the knob's point (sin a, cos a).
 */
#include "ui/skin/dial_geometry.h"

#include <cmath>

#include "base/stable_math.h"

namespace velquor {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

double DialDirection(int p, int q, int w, int h) {
    return StableAtan2(double(w) * (p - w / 2), double(h) * (q - h / 2));
}

void DialRingPoint(double a, int w, int h, int& x, int& y) {
    x = w / 2 + int(StableSin(a) * w * 0.5);
    y = h / 2 + int(StableCos(a) * h * 0.5);
}

void DialSnap(int& x, int& y, int w, int h) { DialRingPoint(DialDirection(x, y, w, h), w, h, x, y); }

// Example: a = pi/2 gives (1 - 0.5) * 30 = 15.
int DialNumber(double a) { return int((1.0 - a / kPi) * 30.0); }

bool DialRingPixel(int m, int j, int w, int h, double a, uint8_t rgb[3]) {
    // Maps the (w + 8) x (h + 8) grid to about -1 ... 1 using the integer half-size.
    const double u = double(m) / ((w + 8) / 2) - 1.0;
    const double v = double(j) / ((h + 8) / 2) - 1.0;
    const double r = std::sqrt(u * u + v * v);  // correctly rounded everywhere
    if (!(r > 0.77 && r < 0.93)) return false;
    const double dv = v - StableCos(a), du = u - StableSin(a);
    const double d = dv * dv + du * du;
    double g = 1.0 - 200.0 * d * d * d;
    if (g < 0) g = 0;
    const double b = (0.85 - r) * 12.5;
    // The band profile b squared is 0 at r = 0.85 and 1 at the band's edges. It is blended with
    // the highlight g, which is 1 at the knob and 0 once 200 d cubed reaches 1. c then mixes two
    // fixed colours.
    int c = int((b * b * (1.0 - g) + g) * 255.0);
    if (c < 0) c = 0;
    if (c > 255) c = 255;
    rgb[0] = uint8_t(((255 - c) * 113 + c * 227) / 255);
    rgb[1] = uint8_t(((255 - c) * 72 + c * 217) / 255);
    rgb[2] = uint8_t(((255 - c) * 67 + c * 203) / 255);
    return true;
}

}  // namespace velquor
