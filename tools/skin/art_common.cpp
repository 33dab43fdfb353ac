#include "tools/skin/art_common.h"
#include "base/pixel_font.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "tools/skin/skin_art.h"

namespace velquor {
namespace skin {

namespace {
constexpr float kTau = 6.28318531f;
}

float Grain(int x, int y) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return float(h & 0xFFFF) / 32767.5f - 1.0f;
}

Rgb PaperColor(const ScreenScale& scale, int x, int y) {
    const int w = scale.Px(kPaperTileWidth), h = scale.Px(kPaperTileHeight);
    const int tx = x % w, ty = y % h;
    const float u = float(tx) / w, v = float(ty) / h;
    const float t = 1.6f * std::sin(kTau * (u + 2 * v) + 0.7f) + 1.2f * std::sin(kTau * (3 * u - v) + 2.1f) +
                    0.8f * std::sin(kTau * (2 * u + 3 * v) + 4.0f) + 1.1f * Grain(scale.Logical(tx), scale.Logical(ty));
    const int d = int(std::lround(t));
    return Rgb{uint8_t(kMatte.r + d), uint8_t(kMatte.g + d), uint8_t(kMatte.b + d)};
}

void RoundPlate(Canvas& c, float cx, float cy, float radius) {
    c.draw(Circle(cx, cy, radius), kRim);
    c.draw(Circle(cx, cy, radius - 1.1f), VerticalGradient(cy - radius, kPlateTop, cy + radius, kPlateBottom));
}

void RectPlate(Canvas& c, float left, float top, float right, float bottom, float radius) {
    c.draw(RoundRect(left, top, right, bottom, radius), kRim);
    c.draw(RoundRect(left + 1.1f, top + 1.1f, right - 1.1f, bottom - 1.1f, radius > 1.1f ? radius - 1.1f : 0),
           VerticalGradient(top, kPlateTop, bottom, kPlateBottom));
}

Shape ArcArrowHead(float cx, float cy, float radius, float deg, bool clockwise, float size) {
    const float a = deg * 3.14159265f / 180;
    const float px = cx + radius * std::sin(a), py = cy - radius * std::cos(a);
    float tx = std::cos(a), ty = std::sin(a);  // clockwise tangent
    if (!clockwise) tx = -tx, ty = -ty;
    const float nx = std::sin(a), ny = -std::cos(a);  // outward normal
    return Polygon({px + tx * size, py + ty * size, px + nx * size - tx * 0.3f, py + ny * size - ty * 0.3f,
                    px - nx * size - tx * 0.3f, py - ny * size - ty * 0.3f});
}


int PixelText(Canvas& c, int x, int y, const char* text, Rgb color) {
    for (const char* p = text; *p; ++p) {
        if (const char* const* rows = PixelFontRows(*p)) {
            for (int row = 0; row < kPixelFontHeight; ++row)
                for (int col = 0; col < kPixelFontWidth; ++col)
                    if (rows[row][col] == '#') c.set(x + col, y + row, color);
        }
        x += 6;
    }
    return x - 1;
}

void DiskSign(Canvas& c, float x, float y, Rgb color) {
    c.draw(Polygon({x, y, x + 8, y, x + 10, y + 2, x + 10, y + 11, x, y + 11}), color);
    c.draw(RoundRect(x + 2, y + 6.5f, x + 8, y + 11, 0.3f), kPlateTop);   // label
    c.draw(RoundRect(x + 2.5f, y, x + 7, y + 3.5f, 0), Rgb{170, 160, 150});  // shutter
}

}  // namespace skin
}  // namespace velquor
