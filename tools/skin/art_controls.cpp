// Pictures of the background, the knobs, the state strips and the progress cell.
#include <cmath>
#include <cstdint>

#include "tools/skin/art_common.h"
#include "tools/skin/skin_art.h"

namespace velquor {
namespace skin {

namespace {

constexpr float kTau = 6.28318531f;

// Deterministic per-pixel grain in -1 ... 1.
float Grain(int x, int y) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return float(h & 0xFFFF) / 32767.5f - 1.0f;
}

}  // namespace

// A warm, quiet paper: soft waves whose periods divide the tile exactly (so the tile joins seamlessly) and a faint
// grain, a few levels either side of the matte colour. Text in black stays legible on every pixel.
void DrawBackground(Canvas& c) {
    const int w = c.width(), h = c.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float u = float(x) / w, v = float(y) / h;
            float t = 1.6f * std::sin(kTau * (u + 2 * v) + 0.7f) + 1.2f * std::sin(kTau * (3 * u - v) + 2.1f) +
                      0.8f * std::sin(kTau * (2 * u + 3 * v) + 4.0f) + 1.1f * Grain(x, y);
            const int d = int(std::lround(t));
            c.set(x, y, Rgb{uint8_t(kMatte.r + d), uint8_t(kMatte.g + d), uint8_t(kMatte.b + d)});
        }
    }
}

void DrawBead(Canvas& c, float radius) {
    const float cx = c.width() / 2.0f, cy = c.height() / 2.0f;
    c.draw(Circle(cx, cy, radius), Rgb{82, 24, 18});
    c.draw(Circle(cx, cy, radius - 1.0f),
           RadialGradient(cx - radius * 0.35f, cy - radius * 0.4f, radius * 1.5f, kBeadLight, kBead));
}

void DrawDialKnob(Canvas& c) {
    DrawBead(c, 6.3f);
    c.draw(Circle(6.5f, 6.5f, 1.6f), Rgb{236, 214, 196}, 0.85f);  // grip dimple
}

// Check box: off, off pressed, on, on pressed.
void DrawCheckStrip(Canvas& c) {
    for (int k = 0; k < 4; ++k) {
        const float x = 13.0f * k;
        const bool pressed = k & 1, on = k >= 2;
        c.draw(RoundRect(x + 0.5f, 0.5f, x + 12.5f, 12.5f, 2.0f), kRim);
        const Rgb face = pressed ? Rgb{212, 200, 182} : Rgb{248, 243, 234};
        c.draw(RoundRect(x + 1.5f, 1.5f, x + 11.5f, 11.5f, 1.2f), VerticalGradient(1.5f, Mix(face, kRim, 0.35f), 5, face));
        if (on) {
            const float s = pressed ? 0.6f : 0.0f;
            c.draw(Union(Segment(x + 3.4f + s, 6.6f + s, x + 5.6f + s, 9.0f + s, 1.05f),
                         Segment(x + 5.6f + s, 9.0f + s, x + 9.6f + s, 3.6f + s, 1.05f)),
                   Rgb{140, 38, 28});
        }
    }
}

// Cavity toggle: a raised dome when off, a sunken cup with a dark-red core when on.
void DrawTextureStrip(Canvas& c) {
    for (int k = 0; k < 4; ++k) {
        const float cx = 13.0f * k + 6.5f, cy = 6.5f;
        const bool pressed = k & 1, on = k >= 2;
        c.draw(Circle(cx, cy, 6.0f), kRim);
        const Rgb light = pressed ? Rgb{220, 208, 190} : Rgb{250, 245, 236};
        const Rgb dark = pressed ? Rgb{160, 146, 128} : Rgb{188, 174, 154};
        c.draw(Circle(cx, cy, 5.0f), on ? VerticalGradient(cy - 5, dark, cy + 5, light)
                                        : VerticalGradient(cy - 5, light, cy + 5, dark));
        if (on) c.draw(Circle(cx, cy, 2.4f), RadialGradient(cx - 0.8f, cy - 0.8f, 3.0f, Rgb{200, 90, 70}, kBead));
    }
}

void DrawProgressCell(Canvas& c) {
    c.draw(RoundRect(0.2f, 0.2f, 10.8f, 4.8f, 1.6f), VerticalGradient(0, Rgb{196, 110, 80}, 5, Rgb{122, 44, 32}));
}

}  // namespace skin
}  // namespace velquor
