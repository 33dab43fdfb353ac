// Seamless tiles: ceramic squares, bricks, scales, weave, marble, mosaic, ripples, cobbles.
#include <cmath>

#include "factory_textures.h"

namespace art {

namespace {
// Distance (in cells) from the nearest grout line of an n x n grid, 0 on the line, 0.5 in the middle of a tile.
double GroutDistance(double t, int n) {
    const double f = Fract(t * n);
    return std::fmin(f, 1 - f);
}
}  // namespace

Image DrawTileSquares(int w, int h) {  // TileU0015: glazed blue squares in light grout
    Image img(w, h);
    HeightField relief(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            const double d = std::fmin(GroutDistance(u, 4), GroutDistance(v, 4));
            const int tile = int(u * 4) + 4 * int(v * 4);
            const double glaze = PeriodicFbm(u, v, 8, 4, 81u);
            Colour col = Mix(Rgb(30, 70, 150), Rgb(90, 140, 210), glaze * 0.8 + Random01(tile, 0, 81u) * 0.2);
            if (d < 0.04) col = Mix(Rgb(200, 195, 185), Rgb(170, 165, 155), PeriodicNoise(u, v, 50, 82u));
            img.set(x, y, col);
            relief.at(x, y) = d < 0.04 ? 0 : Smooth(Clamp01((d - 0.04) / 0.05)) + glaze * 0.05;
        }
    ShadeWithRelief(img, relief, 1.2);
    return img;
}

Image DrawTileBricks(int w, int h) {  // TileU0023: running-bond red bricks
    Image img(w, h);
    HeightField relief(w, h);
    const int rows = 8, cols = 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            const int row = int(v * rows);
            const double shifted = u + (row & 1) * 0.5 / cols;
            const int col = int(Fract(shifted) * cols);
            const double dv = GroutDistance(v, rows), du = GroutDistance(shifted, cols) * rows / cols * 2.0;
            const double d = std::fmin(dv, du);
            const double tone = Random01(row, col, 91u);
            const double n = PeriodicFbm(u, v, 16, 4, 92u);
            Colour c = Mix(Rgb(150, 55, 40), Rgb(195, 95, 65), tone * 0.6 + n * 0.4);
            if (d < 0.07) c = Mix(Rgb(185, 180, 170), Rgb(150, 145, 135), n);
            img.set(x, y, c);
            relief.at(x, y) = d < 0.07 ? 0 : Smooth(Clamp01((d - 0.07) / 0.08)) + n * 0.2;
        }
    ShadeWithRelief(img, relief, 1.3);
    return img;
}

Image DrawTileScales(int w, int h) {  // TileU0028: overlapping fish scales in sea green
    Image img(w, h);
    HeightField relief(w, h);
    const int n = 6;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w * n, v = double(y) / h * n;
            // Each row of scales overlaps the row above; the lowest covering scale wins.
            double best = 2, bestRow = 0;
            for (int dr = 0; dr <= 2; ++dr) {
                const double row = std::floor(v * 2) - dr;
                const double offset = (int(row) & 1) ? 0.5 : 0.0;
                const double cx = std::floor(u - offset + 0.5) + offset, cy = row / 2;
                const double dx = u - cx, dy = v - cy;
                const double r = std::sqrt(dx * dx + dy * dy);
                if (dy >= 0 && r < 0.56 && row >= bestRow - 3) {
                    if (best == 2 || row > bestRow) {
                        best = r;
                        bestRow = row;
                    }
                }
            }
            const double t = best > 1 ? 1 : best / 0.56;
            Colour c = Mix(Rgb(120, 200, 180), Rgb(20, 90, 90), t * t);
            if (t > 0.9) c = Rgb(15, 50, 55);
            img.set(x, y, c);
            relief.at(x, y) = 1 - t * t;
        }
    ShadeWithRelief(img, relief, 1.0);
    return img;
}

Image DrawTileWeave(int w, int h) {  // TileU0042: basket weave of straw bands
    Image img(w, h);
    HeightField relief(w, h);
    const int n = 6;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w * n, v = double(y) / h * n;
            const int cu = int(u), cv = int(v);
            const bool horizontal = (cu + cv) & 1;
            const double across = horizontal ? Fract(v) : Fract(u);
            const double along = horizontal ? Fract(u) : Fract(v);
            const double band = 1 - std::fabs(across - 0.5) * 2;
            const double fibre = PeriodicNoise(horizontal ? double(x) / w : double(y) / h,
                                               horizontal ? double(y) / h * 0.02 : double(x) / w * 0.02, 60, 101u);
            Colour c = Mix(Rgb(170, 130, 60), Rgb(230, 195, 120), fibre * 0.7 + band * 0.3);
            const double height = std::sqrt(Clamp01(band * 3)) * (0.8 + 0.2 * Sine(along * 0.5));
            if (band < 0.12) c = Rgb(60, 40, 20);
            img.set(x, y, c);
            relief.at(x, y) = height;
        }
    ShadeWithRelief(img, relief, 1.5);
    return img;
}

Image DrawTileMarble(int w, int h) {  // TileU0051: four marble slabs with grey veins
    Image img(w, h);
    HeightField relief(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            const double warp = PeriodicFbm(u, v, 4, 5, 111u);
            const double vein = std::fabs(Sine(u * 2 + v + warp * 2.5));
            const double clouds = PeriodicFbm(u, v, 6, 4, 112u);
            Colour c = Mix(Rgb(214, 208, 200), Rgb(246, 243, 238), clouds);
            c = Mix(Rgb(110, 108, 115), c, Smooth(Clamp01(vein * 6)));          // dark veins
            c = Mix(Rgb(175, 170, 172), c, 0.4 + 0.6 * Smooth(Clamp01(vein * 2)));  // their soft halo
            const double d = std::fmin(GroutDistance(u, 2), GroutDistance(v, 2));
            if (d < 0.012) c = Rgb(80, 75, 70);
            img.set(x, y, c);
            relief.at(x, y) = d < 0.012 ? 0 : 1;
        }
    ShadeWithRelief(img, relief, 0.8);
    return img;
}

Image DrawTileMosaic(int w, int h) {  // TileU0055: pink stone mosaic
    Image img(w, h);
    HeightField relief(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            const CellHit c = Cells(u, v, 10, 10, w, h, 121u, 0.8);
            const double gap = c.f2 - c.f1;
            const double tone = Random01(c.cell, 1, 121u);
            const double n = PeriodicFbm(u, v, 24, 3, 122u);
            Colour stone = Mix(Rgb(200, 120, 130), Rgb(245, 190, 190), tone);
            stone = Mix(stone, Rgb(230, 215, 200), Random01(c.cell, 2, 121u) * 0.4);
            Colour col = gap < 2.5 ? Rgb(120, 90, 85) : Mix(stone, Scale(stone, 0.86), n);
            img.set(x, y, col);
            relief.at(x, y) = gap < 2.5 ? 0 : Smooth(Clamp01((gap - 2.5) / 6.0)) + n * 0.1;
        }
    ShadeWithRelief(img, relief, 1.4);
    return img;
}

Image DrawTileRipples(int w, int h) {  // TileU0059: rings spreading over water
    Image img(w, h);
    HeightField relief(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            const CellHit c = Cells(u, v, 3, 3, w, h, 131u, 0.6);
            const double rings = Sine(c.f1 / 9.0) * std::exp(-c.f1 / 70.0);
            const double n = PeriodicFbm(u, v, 6, 3, 132u);
            const Colour col = Mix(Rgb(20, 70, 120), Rgb(110, 180, 220), Clamp01(0.5 + 0.4 * rings + 0.3 * (n - 0.5)));
            img.set(x, y, col);
            relief.at(x, y) = rings * 0.6 + n * 0.3;
        }
    ShadeWithRelief(img, relief, 1.2);
    return img;
}

Image DrawTileCobbles(int w, int h) {  // TileU0062: rounded grey cobbles in rows
    Image img(w, h);
    HeightField relief(w, h);
    const int rows = 6, cols = 5;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            const int row = int(v * rows);
            const double shifted = u + (row & 1) * 0.5 / cols;
            const int col = int(Fract(shifted) * cols);
            // Rounded-rectangle distance inside each stone.
            const double fx = Fract(shifted * cols) - 0.5, fy = Fract(v * rows) - 0.5;
            const double ax = std::fmax(std::fabs(fx) * double(w) / cols - (double(w) / cols * 0.5 - 14), 0.0);
            const double ay = std::fmax(std::fabs(fy) * double(h) / rows - (double(h) / rows * 0.5 - 14), 0.0);
            const double d = std::sqrt(ax * ax + ay * ay);  // 0 in the flat middle, 14 at the border
            const double bulge = Clamp01(1 - d / 12.0);
            const double tone = Random01(row, col, 141u);
            const double n = PeriodicFbm(u, v, 20, 4, 142u);
            Colour stone = Mix(Rgb(105, 105, 110), Rgb(175, 170, 165), tone * 0.6 + n * 0.4);
            Colour c = bulge <= 0 ? Rgb(45, 40, 38) : stone;
            img.set(x, y, c);
            relief.at(x, y) = std::sqrt(bulge) + n * 0.15;
        }
    ShadeWithRelief(img, relief, 1.8);
    return img;
}

}  // namespace art
