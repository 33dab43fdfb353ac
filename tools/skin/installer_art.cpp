// The installer's pictures, in the plug-in's style: the same warm paper, stone-coloured plates with a sign and a
// word, the engraved groove, and an embossed panel that shows what the filter does.
#include "tools/skin/installer_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/pixel_font.h"
#include "tools/skin/art_common.h"
#include "tools/skin/skin_art.h"

namespace velquor {
namespace skin {

const InstallerBitmapEntry kInstallerBitmaps[] = {
    {203, 58, 19, "cancel"},
    {213, 40, 40, "picture of the installed state"},
    {219, 60, 19, "install"},
    {220, 60, 19, "finish"},
    {222, 500, 292, "dialog background"},
};
const size_t kInstallerBitmapCount = sizeof kInstallerBitmaps / sizeof kInstallerBitmaps[0];

namespace {

constexpr float kTau = 6.28318531f;
constexpr Rgb kGrooveLightRgb = {255, 245, 227};
constexpr Rgb kGrooveMiddleRgb = {179, 170, 160};
constexpr Rgb kGrooveDarkRgb = {82, 6, 6};

// Capitals the shared pixel font lacks, in its 5 x 7 form.
const char* const* ExtraGlyph(char letter) {
    static const char* const kI[] = {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"};
    static const char* const kF[] = {"#####", "#....", "#....", "####.", "#....", "#....", "#...."};
    static const char* const kH[] = {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"};
    static const char* const kM[] = {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"};
    static const char* const kB[] = {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."};
    static const char* const kX[] = {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"};
    switch (letter) {
        case 'I': return kI;
        case 'F': return kF;
        case 'H': return kH;
        case 'M': return kM;
        case 'B': return kB;
        case 'X': return kX;
        default: return nullptr;
    }
}

// Pixel text at `scale` pixels per font pixel; returns the x after the text.
int BlockText(Canvas& c, int x, int y, const char* text, Rgb color, int scale) {
    for (const char* p = text; *p; ++p) {
        const char* const* rows = PixelFontRows(*p);
        if (!rows) rows = ExtraGlyph(*p);
        if (rows)
            for (int row = 0; row < kPixelFontHeight; ++row)
                for (int col = 0; col < kPixelFontWidth; ++col)
                    if (rows[row][col] == '#')
                        for (int j = 0; j < scale; ++j)
                            for (int i = 0; i < scale; ++i) c.set(x + col * scale + i, y + row * scale + j, color);
        x += (kPixelFontWidth + 1) * scale;
    }
    return x - scale;
}

Rgb Scale(Rgb c, float s) {
    auto ch = [s](uint8_t v) { return uint8_t(std::clamp(int(std::lround(v * s)), 0, 254)); };
    return Rgb{ch(c.r), ch(c.g), ch(c.b)};
}

// An embossed pink stone with the product's letter raised out of it, lit from the upper left as the filter lights
// its relief. Computed at device pixels: the letter, the blur that rounds it and the stone's waves at the device
// size, the stone's grain interpolated between the centres of 96-DPI pixels, and the slopes measured per 96-DPI
// pixel so that the light is the same at every scale.
void DrawReliefPanel(Canvas& c, int left, int top, int right, int bottom) {
    const ScreenScale& scale = c.scale();
    const float f = float(scale.factor());
    const int x0 = scale.Px(left), y0 = scale.Px(top);
    const int w = scale.Px(right) - x0, h = scale.Px(bottom) - y0;
    const float lw = float(right - left), lh = float(bottom - top);
    std::vector<float> mask(size_t(w) * h, 0.0f);
    const float cx = lw / 2.0f, vTop = lh * 0.2f, vBottom = lh * 0.8f, spread = lw * 0.17f;
    const Shape letter = Union(Segment(cx - spread, vTop, cx, vBottom, 9.0f), Segment(cx + spread, vTop, cx, vBottom, 9.0f));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) mask[size_t(y) * w + x] = letter((x + 0.5f) / f, (y + 0.5f) / f) ? 1.0f : 0.0f;
    // Three box blurs in each direction round the letter's edges into a soft bump.
    std::vector<float> tmp(mask.size());
    const int r = scale.Px(4);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float s = 0;
                for (int k = -r; k <= r; ++k) s += mask[size_t(y) * w + std::clamp(x + k, 0, w - 1)];
                tmp[size_t(y) * w + x] = s / (2 * r + 1);
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float s = 0;
                for (int k = -r; k <= r; ++k) s += tmp[size_t(std::clamp(y + k, 0, h - 1)) * w + x];
                mask[size_t(y) * w + x] = s / (2 * r + 1);
            }
    }
    // The grain of 96-DPI pixels, interpolated between their centres (exactly Grain at 96 DPI).
    auto grain = [f](int x, int y) {
        const float gx = (x + 0.5f) / f - 0.5f, gy = (y + 0.5f) / f - 0.5f;
        const int ix = int(std::floor(gx)), iy = int(std::floor(gy));
        const float tx = gx - ix, ty = gy - iy;
        const float top = Grain(ix, iy) + (Grain(ix + 1, iy) - Grain(ix, iy)) * tx;
        const float bottom = Grain(ix, iy + 1) + (Grain(ix + 1, iy + 1) - Grain(ix, iy + 1)) * tx;
        return top + (bottom - top) * ty;
    };
    auto height = [&](int x, int y) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        const float u = float(x) / w, v = float(y) / h;
        const float stone = 0.9f * std::sin(kTau * (5 * u + 3 * v)) * std::sin(kTau * (2 * u - 6 * v) + 1.3f) +
                            0.5f * std::sin(kTau * (11 * u + 7 * v) + 0.4f) + 0.45f * grain(x, y);
        return 16.0f * mask[size_t(y) * w + x] + 0.8f * stone;
    };
    const Rgb stone = {214, 158, 152};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The slope towards the light: surfaces that face the upper left are bright.
            const float lit = f * ((height(x + 1, y) - height(x - 1, y)) + (height(x, y + 1) - height(x, y - 1)));
            const float s = std::clamp(1.0f + 0.16f * lit, 0.55f, 1.25f);
            c.setDevice(x0 + x, y0 + y, Scale(stone, s));
        }
    // The two-pixel frame of the plug-in's preview: black outside, light inside.
    for (int x = left - 2; x < right + 2; ++x) {
        c.set(x, top - 2, Rgb{0, 0, 0});
        c.set(x, bottom + 1, Rgb{0, 0, 0});
    }
    for (int y = top - 2; y < bottom + 2; ++y) {
        c.set(left - 2, y, Rgb{0, 0, 0});
        c.set(right + 1, y, Rgb{0, 0, 0});
    }
    for (int x = left - 1; x < right + 1; ++x) {
        c.set(x, top - 1, kGrooveLightRgb);
        c.set(x, bottom, kGrooveLightRgb);
    }
    for (int y = top - 1; y < bottom + 1; ++y) {
        c.set(left - 1, y, kGrooveLightRgb);
        c.set(right, y, kGrooveLightRgb);
    }
}

void DrawInstallerBackground(Canvas& c) {
    for (int y = 0; y < c.deviceHeight(); ++y)
        for (int x = 0; x < c.deviceWidth(); ++x) c.setDevice(x, y, PaperColor(c.scale(), x, y));

    DrawReliefPanel(c, 18, 18, 254, 184);

    BlockText(c, 290, 46, "VELQUOR", kInk, 3);
    BlockText(c, 291, 75, "TEXTURE EMBOSS FILTER", kRim, 1);

    // The engraved line of the plug-in's slider tracks, above the folder choice.
    for (int x = 16; x < 484; ++x) {
        c.set(x, 197, kGrooveLightRgb);
        c.set(x, 196, kGrooveMiddleRgb);
        c.set(x, 195, kGrooveDarkRgb);
    }

    // The band of the status line and the buttons.
    for (int x = 0; x < c.width(); ++x) c.set(x, kInstallerBandTop, kGrooveDarkRgb);
    for (int y = kInstallerBandTop + 1; y < c.height(); ++y) {
        const float t = float(y - kInstallerBandTop) / float(c.height() - kInstallerBandTop);
        for (int x = 0; x < c.width(); ++x) {
            const Rgb base = Mix(Rgb{118, 50, 40}, kInstallerBand, t);
            const int d = int(std::lround(1.2f * Grain(x, y)));
            c.set(x, y, Rgb{uint8_t(base.r + d), uint8_t(base.g + d), uint8_t(base.b + d)});
        }
    }
}

// A wide plate with a sign on the left and a word, like the plug-in's prompt buttons.
void WordPlate(Canvas& c, const char* word) {
    const float w = float(c.width()), h = float(c.height());
    RectPlate(c, 0.5f, 0.5f, w - 0.5f, h - 0.5f, 4.0f);
    BlockText(c, int(w) - 3 - (6 * int(std::char_traits<char>::length(word)) - 1), 6, word, kInk, 1);
}

void DrawInstallerCancel(Canvas& c) {
    WordPlate(c, "CANCEL");
    c.draw(Union(Segment(5.5f, 6.0f, 11.5f, 13.0f, 1.2f), Segment(11.5f, 6.0f, 5.5f, 13.0f, 1.2f)), kRed);
}

void DrawInstallerInstall(Canvas& c) {
    WordPlate(c, "INSTALL");
    // An arrow down into a tray.
    c.draw(Union(Union(Segment(3.5f, 10.5f, 3.5f, 14.0f, 0.8f), Segment(3.5f, 14.0f, 12.5f, 14.0f, 0.8f)),
                 Segment(12.5f, 14.0f, 12.5f, 10.5f, 0.8f)),
           kGreen);
    c.draw(Segment(8.0f, 3.5f, 8.0f, 8.0f, 1.0f), kGreen);
    c.draw(Polygon({8.0f, 12.0f, 4.8f, 7.5f, 11.2f, 7.5f}), kGreen);
}

void DrawInstallerFinish(Canvas& c) {
    WordPlate(c, "FINISH");
    c.draw(Union(Segment(4.5f, 9.5f, 7.5f, 13.0f, 1.3f), Segment(7.5f, 13.0f, 13.0f, 5.5f, 1.3f)), kGreen);
}

}  // namespace

bool DrawInstallerPicture(int id, Canvas& c, Rgb& matte) {
    matte = kInstallerBand;
    switch (id) {
        case 203: DrawInstallerCancel(c); return true;
        case 213: matte = kMatte; return true;  // a plain white picture: nothing of it shows
        case 219: DrawInstallerInstall(c); return true;
        case 220: DrawInstallerFinish(c); return true;
        case 222: matte = kMatte; DrawInstallerBackground(c); return true;
        default: return false;
    }
}

void DrawInstallerIcon(Canvas& c) {
    const float k = c.width() / float(kInstallerIconSize);
    RoundPlate(c, 16.0f * k, 16.0f * k, 15.5f * k);
    c.draw(Union(Segment(9.0f * k, 9.0f * k, 16.0f * k, 24.0f * k, 2.4f * k),
                 Segment(16.0f * k, 24.0f * k, 23.0f * k, 9.0f * k, 2.4f * k)),
           kBead);
}

}  // namespace skin
}  // namespace velquor
