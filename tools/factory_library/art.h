#pragma once
// Drawing helpers of the factory texture generator: an RGB image, periodic noise and cell patterns in coordinates
// normalised to the image (so that every texture tiles seamlessly), and relief shading. Deterministic: the same
// numbers on every run.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace art {

struct Colour {
    double r, g, b;
};

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // rows top to bottom

    Image(int w, int h) : width(w), height(h), rgb(size_t(w) * size_t(h) * 3, 0) {}
    void set(int x, int y, const Colour& c);
};

// A height field over the image, values roughly 0..1.
struct HeightField {
    int width = 0, height = 0;
    std::vector<double> h;

    HeightField(int w, int h_) : width(w), height(h_), h(size_t(w) * size_t(h_), 0.0) {}
    double& at(int x, int y) { return h[size_t(y) * width + x]; }
    // Wrapped access, so that shading is seamless too.
    double wrapped(int x, int y) const;
};

double Sine(double turns);    // sin(2 pi turns), by a polynomial of our own
double Cosine(double turns);  // cos(2 pi turns)
double Clamp01(double v);
double Smooth(double t);      // 3t^2 - 2t^3 on 0..1
double Fract(double v);
uint32_t Hash(uint32_t a, uint32_t b, uint32_t c);
double Random01(uint32_t a, uint32_t b, uint32_t c);  // [0, 1)

Colour Mix(const Colour& a, const Colour& b, double t);
Colour Scale(const Colour& c, double k);
Colour Rgb(int r, int g, int b);

// Periodic value noise on a grid of period x period cells over the unit square (u, v in 0..1), about 0..1.
double PeriodicNoise(double u, double v, int period, uint32_t seed);
// Sum of octaves with periods base, 2 base, ... and halving weights, normalised to about 0..1.
double PeriodicFbm(double u, double v, int basePeriod, int octaves, uint32_t seed, double persistence = 0.5);

// Cell pattern: one jittered point per cell of a cellsX x cellsY grid over the unit square, wrapped. Distances are
// measured in pixels of a width x height image so that cells stay round.
struct CellHit {
    double f1, f2;     // distance to the nearest and second nearest point, in pixels
    uint32_t cell;     // id of the nearest point's cell
    double dx, dy;     // offset from the nearest point, in pixels
};
CellHit Cells(double u, double v, int cellsX, int cellsY, int width, int height, uint32_t seed, double jitter = 0.9);

// Shades an image's colours with the relief of a height field lit from the top left; strength scales the slopes.
void ShadeWithRelief(Image& image, const HeightField& relief, double strength, double ambient = 1.0);

}  // namespace art
