// velquor sample OUT.png [--size WxH] [--alpha]: draws the demo picture, bold lettering and simple shapes on a
// gradient, which show the emboss well. With --alpha the background is transparent (an RGBA picture).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/picture_io.h"
#include "base/pixel_font.h"

namespace velquor::cli {
namespace {

// sizeof kText - 1 leaves out the terminating null, so InText draws seven letters.
constexpr char kText[] = "VELQUOR";

struct Colour {
    double r, g, b;
};

// What covers a point of the picture, in units where the picture is 1200 x 800; alpha 0 where nothing does.
struct Cover {
    Colour c;
    double alpha;
};

// Letters sit on 24-unit cells from (108, 70), 7 rows high and 6 columns wide, the last column a
// blank spacer. For x = 300, y = 100: col 8, so letter 1, inLetter 2, row 1. Characters without
// font rows draw nothing.
bool InText(double x, double y) {
    const double cell = 24, left = 108, top = 70;
    const int col = int(std::floor((x - left) / cell)), row = int(std::floor((y - top) / cell));
    if (row < 0 || row >= 7 || col < 0) return false;
    const int letter = col / 6, inLetter = col % 6;
    if (letter >= int(sizeof kText) - 1 || inLetter == 5) return false;
    const char* const* rows = PixelFontRows(kText[letter]);
    return rows && rows[row][inLetter] == '#';
}

bool InFlower(double x, double y, double cx, double cy, double r) {
    const double dx = x - cx, dy = y - cy;
    // Adding π/2 makes straight up (negative y) angle 0, so a point faces up; the 20π keeps the
    // fmod argument positive, since atan2 can return negative angles.
    const double a = std::atan2(dy, dx) + M_PI / 2;
    const double d = std::sqrt(dx * dx + dy * dy);
    const double k = std::fmod(a + 20 * M_PI, 2 * M_PI / 5) / (2 * M_PI / 5);  // 0..1 within one point
    // The radius is r at the tips (k = 0 or 1) and 0.45 r halfway between them (k = 0.5).
    const double edge = r * (0.45 + 0.55 * std::fabs(1 - 2 * k));
    return d < edge;
}

// Shapes are tested in order and the first hit wins, so the lettering lies over every shape.
Cover Sample(double x, double y) {
    if (InText(x, y)) return {{250, 245, 235}, 1};
    const double dx = x - 190, dy = y - 530;
    if (dx * dx + dy * dy < 130 * 130) return {{220, 40, 50}, 1};
    const double rx = x - 480, ry = y - 530, rr = rx * rx + ry * ry;
    if (rr < 130 * 130 && rr > 70 * 70) return {{40, 90, 220}, 1};
    if (InFlower(x, y, 780, 540, 150)) return {{245, 190, 30}, 1};
    // A triangle with its apex at (1040, 410): at y = 670 it spans 260 / 2.6 = 100 units either
    // side, matching its x bounds.
    if (y > 410 && y < 670 && x > 940 && x < 1140 && (y - 410) > std::fabs(x - 1040) * 2.6) return {{40, 170, 90}, 1};
    if (y > 720 && y < 760 && x > 100 && x < 1100 && int((x - 100) / 40) % 2 == 0) return {{30, 30, 30}, 1};
    return {{0, 0, 0}, 0};
}

Colour Background(double x, double y) {
    const double t = y / 800;
    return {90 + 100 * t + 30 * (x / 1200), 120 + 40 * t, 170 - 80 * t};
}

// A second path, an unknown option, or --size with no value after it prints usage.
int RunSample(int argc, char** argv) {
    const char* out = nullptr;
    int W = 1200, H = 800;
    bool alpha = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--alpha")) {
            alpha = true;
        } else if (!std::strcmp(argv[i], "--size") && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &W, &H) != 2 || W < 1 || H < 1 || W > 300000 || H > 300000)
                return Fail("--size needs WIDTHxHEIGHT (1-300000 each)");
        } else if (argv[i][0] == '-' || out) {
            return Fail("usage: velquor sample OUT.png [--size WxH] [--alpha]");
        } else {
            out = argv[i];
        }
    }
    if (!out) return Fail("usage: velquor sample OUT.png [--size WxH] [--alpha]");
    const int planes = alpha ? 4 : 3;
    std::vector<uint8_t> pixels(size_t(W) * H * planes);
    // Pixels map onto 1200 x 800 design units, so any size draws the same picture, stretched if
    // the aspect differs.
    const double sx = 1200.0 / W, sy = 800.0 / H;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // 4 x 4 samples per pixel for smooth edges.
            double r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i) {
                    // Sample offsets are 0.125, 0.375, 0.625 and 0.875 of a pixel in each
                    // direction.
                    const double px = (x + (i + 0.5) / 4) * sx, py = (y + (j + 0.5) / 4) * sy;
                    const Cover c = Sample(px, py);
                    const Colour bg = Background(px, py);
                    // With alpha, uncovered samples add nothing, so the gradient never appears;
                    // without it they add the gradient at full weight.
                    const double k = alpha ? c.alpha : 1.0;
                    const Colour col = c.alpha > 0 ? c.c : bg;
                    r += col.r * k;
                    g += col.g * k;
                    b += col.b * k;
                    a += alpha ? c.alpha : 1.0;
                }
            uint8_t* p = &pixels[(size_t(y) * W + x) * planes];
            // Dividing by coverage undoes the weighting: 4 of 16 samples on red give r = 880 / 4 =
            // 220 and alpha lround(63.75) = 64. An empty pixel divides by 1 and stays transparent
            // black.
            const double n = alpha ? (a > 0 ? a : 1) : 16;
            p[0] = uint8_t(std::lround(r / n));
            p[1] = uint8_t(std::lround(g / n));
            p[2] = uint8_t(std::lround(b / n));
            if (alpha) p[3] = uint8_t(std::lround(a * 255 / 16));
        }
    std::string error;
    if (!WritePng(out, pixels.data(), W, H, planes, W * planes, error)) return Fail("%s", error.c_str());
    return 0;
}

CommandRegistration registration("sample", "sample OUT.png [--size WxH] [--alpha]  draw the demo picture", RunSample);

}  // namespace
}  // namespace velquor::cli
