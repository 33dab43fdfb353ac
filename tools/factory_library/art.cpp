/*
 * Supplies the deterministic pieces the factory drawings share: an RGB image and height field with
 * wrapped reads, a polynomial sine, a hash turned into uniform numbers, and periodic value noise,
 * octave sums and jittered cell distances over the unit square. Patterns repeat at u, v = 0 and 1,
 * so drawings built from them tile; ShadeWithRelief scales colours by a height field's diagonal
 * slope.
 */
#include "art.h"

#include <cmath>

namespace art {

void Image::set(int x, int y, const Colour& c) {
    uint8_t* p = rgb.data() + (size_t(y) * width + x) * 3;
    // Values are clamped to 0..255 and rounded to nearest; bytes go red, green, blue.
    auto byte = [](double v) { return uint8_t(v <= 0 ? 0 : v >= 255 ? 255 : int(v + 0.5)); };
    p[0] = byte(c.r);
    p[1] = byte(c.g);
    p[2] = byte(c.b);
}

double HeightField::wrapped(int x, int y) const {
    // Positive modulo, so x = -1 reads the last column and x = width the first.
    x %= width;
    if (x < 0) x += width;
    y %= height;
    if (y < 0) y += height;
    return h[size_t(y) * width + x];
}

double Fract(double v) { return v - std::floor(v); }

double Sine(double turns) {
    // Reduce to -0.5..0.5 turns, then to -0.25..0.25, and use an odd polynomial (error below 1e-9).
    double t = turns - std::floor(turns + 0.5);
    // Folding uses sin(pi - x) = sin x; e.g. 0.75 turns reduces to t = -0.25, x = -pi/2, giving
    // -1.
    if (t > 0.25) t = 0.5 - t;
    if (t < -0.25) t = -0.5 - t;
    const double x = t * 6.283185307179586;
    const double x2 = x * x;
    return x * (1 - x2 / 6 * (1 - x2 / 20 * (1 - x2 / 42 * (1 - x2 / 72 * (1 - x2 / 110 * (1 - x2 / 156))))));
}

double Cosine(double turns) { return Sine(turns + 0.25); }

double Clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
double Smooth(double t) { return t * t * (3 - 2 * t); }

uint32_t Hash(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// The top 24 bits over 2^24 give multiples of 1/16777216, strictly below 1.
double Random01(uint32_t a, uint32_t b, uint32_t c) { return (Hash(a, b, c) >> 8) / 16777216.0; }

Colour Mix(const Colour& a, const Colour& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Colour Scale(const Colour& c, double k) { return {c.r * k, c.g * k, c.b * k}; }
Colour Rgb(int r, int g, int b) { return {double(r), double(g), double(b)}; }

double PeriodicNoise(double u, double v, int period, uint32_t seed) {
    const double x = Fract(u) * period, y = Fract(v) * period;
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const double fx = Smooth(x - x0), fy = Smooth(y - y0);
    // Wrapping the corner indices blends the last cell back into the first column and row, so the
    // noise tiles.
    x0 %= period;
    y0 %= period;
    const int x1 = (x0 + 1) % period, y1 = (y0 + 1) % period;
    const double a = Random01(x0, y0, seed), b = Random01(x1, y0, seed);
    const double c = Random01(x0, y1, seed), d = Random01(x1, y1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

double PeriodicFbm(double u, double v, int basePeriod, int octaves, uint32_t seed, double persistence) {
    double sum = 0, weight = 1, total = 0;
    int period = basePeriod;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * PeriodicNoise(u, v, period, seed + 101u * o);
        total += weight;
        weight *= persistence;
        period *= 2;
    }
    // Dividing by the summed weights keeps the result in 0..1; e.g. 3 octaves at persistence 0.5
    // weigh periods p, 2p, 4p by 1, 0.5, 0.25 over 1.75.
    return sum / total;
}

CellHit Cells(double u, double v, int cellsX, int cellsY, int width, int height, uint32_t seed, double jitter) {
    const double cx = Fract(u) * cellsX, cy = Fract(v) * cellsY;
    const int ix = int(std::floor(cx)), iy = int(std::floor(cy));
    const double sx = double(width) / cellsX, sy = double(height) / cellsY;
    CellHit hit{1e30, 1e30, 0, 0, 0};
    // Each point lies within jitter / 2 of its cell centre; wrapped indices pick the random
    // offsets, so points repeat across edges while distances use unwrapped positions.
    for (int j = -2; j <= 2; ++j)
        for (int i = -2; i <= 2; ++i) {
            const int gx = ix + i, gy = iy + j;
            const int wx = ((gx % cellsX) + cellsX) % cellsX, wy = ((gy % cellsY) + cellsY) % cellsY;
            const double px = gx + 0.5 + (Random01(wx, wy, seed) - 0.5) * jitter;
            const double py = gy + 0.5 + (Random01(wx, wy, seed + 7u) - 0.5) * jitter;
            const double dx = (cx - px) * sx, dy = (cy - py) * sy;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d < hit.f1) {
                hit.f2 = hit.f1;
                hit.f1 = d;
                hit.cell = uint32_t(wy * cellsX + wx);
                hit.dx = dx;
                hit.dy = dy;
            } else if (d < hit.f2) {
                hit.f2 = d;
            }
        }
    return hit;
}

void ShadeWithRelief(Image& image, const HeightField& relief, double strength, double ambient) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Top-left minus bottom-right: ground rising towards the top left brightens; k is
            // clamped to 0.15..1.6 and results capped at 255.
            const double slope = relief.wrapped(x - 1, y - 1) - relief.wrapped(x + 1, y + 1);
            double k = ambient + slope * strength;
            k = k < 0.15 ? 0.15 : k > 1.6 ? 1.6 : k;
            uint8_t* p = image.rgb.data() + (size_t(y) * image.width + x) * 3;
            for (int c = 0; c < 3; ++c) {
                double v = p[c] * k;
                p[c] = uint8_t(v >= 255 ? 255 : int(v + 0.5));
            }
        }
}

}  // namespace art
