// Surface textures: cells, chess board, flowers, beams, grain, stones, stucco.
#include <cmath>

#include "factory_textures.h"

namespace art {

Image DrawCellsGreen(int w, int h) {
    Image img(w, h);
    HeightField relief(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            const CellHit c = Cells(u, v, 9, 9, w, h, 11u);
            const double edge = Clamp01((c.f2 - c.f1) / 5.0);
            const double tone = Random01(c.cell, 1, 11u);
            const double speck = PeriodicFbm(u, v, 16, 3, 12u);
            Colour col = Mix(Rgb(40, 120, 40), Rgb(140, 210, 90), tone * 0.7 + speck * 0.3);
            col = Mix(Rgb(12, 45, 18), col, Smooth(edge));
            img.set(x, y, col);
            relief.at(x, y) = Smooth(edge) * (0.6 + 0.4 * (1 - c.f1 / (c.f2 + 1e-9))) + speck * 0.15;
        }
    ShadeWithRelief(img, relief, 1.4);
    return img;
}

Image DrawChessBoard(int w, int h) {
    // Eight by eight squares with a small bevel, so the board tiles as a board.
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = x * 8 / w, sy = y * 8 / h;
            const bool dark = (sx + sy) & 1;
            const int px = x - sx * w / 8, py = y - sy * h / 8;
            const int size = w / 8;
            Colour col = dark ? Rgb(60, 40, 30) : Rgb(225, 205, 170);
            if (px == 0 || py == 0) col = Scale(col, 1.18);
            if (px == size - 1 || py == size - 1) col = Scale(col, 0.78);
            const double grain = (Random01(x, y, 21u) - 0.5) * 14.0;
            img.set(x, y, {col.r + grain, col.g + grain, col.b + grain});
        }
    return img;
}

Image DrawFlowers(int w, int h) {
    Image img(w, h);
    HeightField relief(w, h);
    const Colour petals[4] = {Rgb(235, 70, 90), Rgb(250, 210, 60), Rgb(240, 240, 245), Rgb(170, 90, 220)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            const double leaf = PeriodicFbm(u, v, 8, 4, 31u);
            Colour col = Mix(Rgb(30, 80, 25), Rgb(95, 160, 60), leaf);
            double height = leaf * 0.3;
            const CellHit c = Cells(u, v, 4, 4, w, h, 32u, 0.7);
            const double r = c.f1;
            const double radius = 17.0 + 6.0 * Random01(c.cell, 2, 32u);
            if (r < radius) {
                // Five petals: cos(5 angle) from the offset by the Chebyshev polynomial T5.
                const double cs = r > 1e-9 ? c.dx / r : 1.0;
                const double t5 = 16 * cs * cs * cs * cs * cs - 20 * cs * cs * cs + 5 * cs;
                const double petalEdge = radius * (0.55 + 0.45 * std::fabs(t5));
                const Colour petal = petals[Hash(c.cell, 3, 32u) % 4];
                if (r < radius * 0.22) {
                    col = Mix(Rgb(250, 190, 40), Rgb(160, 90, 20), r / (radius * 0.22));
                    height = 1.0;
                } else if (r < petalEdge) {
                    const double t = (r - radius * 0.22) / (petalEdge - radius * 0.22);
                    col = Mix(petal, Scale(petal, 0.72), t);
                    height = 0.9 - 0.4 * t;
                }
            }
            img.set(x, y, col);
            relief.at(x, y) = height;
        }
    ShadeWithRelief(img, relief, 0.9);
    return img;
}

Image DrawFramework(int w, int h) {
    // A lattice of wooden beams: two horizontal and two vertical beams per tile, with dark gaps behind.
    Image img(w, h);
    HeightField relief(w, h);
    const double beams[2] = {0.25, 0.75};
    const double half = 0.07;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            double du = 1, dv = 1;
            for (double b : beams) {
                du = std::fmin(du, std::fabs(Fract(u - b + 0.5) - 0.5));
                dv = std::fmin(dv, std::fabs(Fract(v - b + 0.5) - 0.5));
            }
            const bool vertical = du < half, horizontal = dv < half;
            Colour col = Mix(Rgb(20, 16, 14), Rgb(45, 38, 32), PeriodicFbm(u, v, 6, 3, 41u));
            double height = 0;
            if (vertical || horizontal) {
                // Vertical beams lie on top; grain runs along each beam.
                const bool top = vertical;
                const double across = top ? du / half : dv / half;
                const double grain = top ? PeriodicFbm(u * 1.0, v, 2, 5, 42u) + 0.5 * Sine(u * 9 + 3 * PeriodicNoise(u, v, 4, 43u))
                                         : PeriodicFbm(u, v, 2, 5, 44u) + 0.5 * Sine(v * 9 + 3 * PeriodicNoise(u, v, 4, 45u));
                col = Mix(Rgb(150, 95, 50), Rgb(205, 150, 90), Clamp01(grain * 0.7));
                height = (top ? 1.0 : 0.7) * (1 - across * across);
            }
            img.set(x, y, col);
            relief.at(x, y) = height;
        }
    ShadeWithRelief(img, relief, 1.6);
    return img;
}

Image DrawGray14(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            const double n = PeriodicFbm(u, v, 25, 3, 51u, 0.6);
            const double fine = Random01(x, y, 52u);
            const double g = 90 + 70 * n + 40 * (fine - 0.5);
            img.set(x, y, {g, g, g + 3});
        }
    return img;
}

Image DrawHeap(int w, int h) {
    // Rounded stones: each cell is a dome that falls off towards its neighbours, with dark crevices between.
    Image img(w, h);
    HeightField relief(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            const CellHit c = Cells(u, v, 7, 6, w, h, 61u, 0.95);
            const double t = c.f1 / (0.5 * (c.f1 + c.f2) + 1e-9);  // 0 at the stone's centre, 1 at its edge
            const double dome = Clamp01(1 - t * t);
            const double tone = Random01(c.cell, 5, 61u);
            const double speck = PeriodicFbm(u, v, 20, 3, 62u);
            Colour stone = Mix(Rgb(110, 100, 90), Rgb(190, 175, 150), tone);
            stone = Mix(stone, Rgb(150, 120, 95), Random01(c.cell, 6, 61u) * 0.5);
            stone = Mix(stone, Scale(stone, 0.8), speck);
            const Colour col = Mix(Rgb(25, 20, 18), stone, Smooth(Clamp01(dome * 4)));
            img.set(x, y, col);
            relief.at(x, y) = std::sqrt(dome) + speck * 0.1;
        }
    ShadeWithRelief(img, relief, 2.2);
    return img;
}

Image DrawStucco(int w, int h) {
    Image img(w, h);
    HeightField relief(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            const double blobs = PeriodicFbm(u, v, 12, 5, 71u, 0.55);
            const double fine = PeriodicFbm(u, v, 64, 2, 72u);
            const double height = Smooth(Clamp01((blobs - 0.42) * 3.0)) + fine * 0.15;
            img.set(x, y, Mix(Rgb(214, 200, 178), Rgb(236, 226, 208), fine));
            relief.at(x, y) = height;
        }
    ShadeWithRelief(img, relief, 2.4);
    return img;
}

}  // namespace art
