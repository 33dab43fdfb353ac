#include "tools/skin/canvas.h"

#include <algorithm>
#include <cmath>

namespace velquor {
namespace skin {

namespace {
constexpr int kSamples = 4;
constexpr float kPi = 3.14159265358979f;
}

Canvas::Canvas(int width, int height, ScreenScale scale)
    : width_(width),
      height_(height),
      scale_(scale),
      factor_(float(scale.factor())),
      deviceWidth_(scale.Px(width)),
      deviceHeight_(scale.Px(height)),
      clipLeft_(0),
      clipTop_(0),
      clipRight_(deviceWidth_),
      clipBottom_(deviceHeight_),
      r_(size_t(deviceWidth_) * deviceHeight_),
      g_(r_.size()),
      b_(r_.size()),
      a_(r_.size()) {}

void Canvas::beginCell(int left, int top, int right, int bottom) {
    cellLeft_ = left;
    cellTop_ = top;
    originX_ = scale_.Px(left);
    originY_ = scale_.Px(top);
    clipLeft_ = std::max(0, originX_);
    clipTop_ = std::max(0, originY_);
    clipRight_ = std::min(deviceWidth_, scale_.Px(right));
    clipBottom_ = std::min(deviceHeight_, scale_.Px(bottom));
}

void Canvas::endCell() {
    cellLeft_ = cellTop_ = originX_ = originY_ = 0;
    clipLeft_ = clipTop_ = 0;
    clipRight_ = deviceWidth_;
    clipBottom_ = deviceHeight_;
}

void Canvas::draw(const Shape& shape, Rgb color, float opacity) {
    draw(shape, [color](float, float) { return color; }, opacity);
}

void Canvas::draw(const Shape& shape, const Paint& paint, float opacity) {
    for (int y = clipTop_; y < clipBottom_; ++y) {
        for (int x = clipLeft_; x < clipRight_; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    if (shape(logicalX(x + (sx + 0.5f) / kSamples), logicalY(y + (sy + 0.5f) / kSamples))) ++hits;
            if (!hits) continue;
            const float alpha = opacity * hits / float(kSamples * kSamples);
            const Rgb c = paint(logicalX(x + 0.5f), logicalY(y + 0.5f));
            const size_t i = size_t(y) * deviceWidth_ + x;
            r_[i] = c.r * alpha + r_[i] * (1 - alpha);
            g_[i] = c.g * alpha + g_[i] * (1 - alpha);
            b_[i] = c.b * alpha + b_[i] * (1 - alpha);
            a_[i] = alpha + a_[i] * (1 - alpha);
        }
    }
}

void Canvas::set(int x, int y, Rgb color) {
    const int left = std::max(clipLeft_, scale_.Px(x)), right = std::min(clipRight_, scale_.Px(x + 1));
    const int top = std::max(clipTop_, scale_.Px(y)), bottom = std::min(clipBottom_, scale_.Px(y + 1));
    for (int dy = top; dy < bottom; ++dy)
        for (int dx = left; dx < right; ++dx) setDevice(dx, dy, color);
}

void Canvas::setDevice(int x, int y, Rgb color) {
    if (x < 0 || y < 0 || x >= deviceWidth_ || y >= deviceHeight_) return;
    const size_t i = size_t(y) * deviceWidth_ + x;
    r_[i] = color.r;
    g_[i] = color.g;
    b_[i] = color.b;
    a_[i] = 1;
}

std::vector<Rgb> Canvas::flatten(Rgb matte) const {
    std::vector<Rgb> out(r_.size());
    for (size_t i = 0; i < out.size(); ++i) {
        if (a_[i] < 0.3f) {
            out[i] = {255, 255, 255};
            continue;
        }
        auto channel = [&](float premultiplied, uint8_t m) {
            const float v = premultiplied + m * (1 - a_[i]);
            return uint8_t(std::clamp(int(std::lround(v)), 0, 255));
        };
        Rgb c = {channel(r_[i], matte.r), channel(g_[i], matte.g), channel(b_[i], matte.b)};
        if (c.r == 255 && c.g == 255 && c.b == 255) c = {254, 254, 254};
        out[i] = c;
    }
    return out;
}

void Canvas::straight(int x, int y, Rgb& color, uint8_t& alpha) const {
    const size_t i = size_t(y) * deviceWidth_ + x;
    const float a = a_[i];
    alpha = uint8_t(std::clamp(int(std::lround(a * 255)), 0, 255));
    auto channel = [a](float premultiplied) {
        return uint8_t(a > 0 ? std::clamp(int(std::lround(premultiplied / a)), 0, 255) : 0);
    };
    color = {channel(r_[i]), channel(g_[i]), channel(b_[i])};
}

Shape Circle(float cx, float cy, float radius) {
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; };
}

Shape Ring(float cx, float cy, float inner, float outer) {
    return [=](float x, float y) {
        const float d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d2 <= outer * outer && d2 >= inner * inner;
    };
}

Shape RoundRect(float left, float top, float right, float bottom, float radius) {
    return [=](float x, float y) {
        if (x < left || x > right || y < top || y > bottom) return false;
        const float cx = std::clamp(x, left + radius, right - radius);
        const float cy = std::clamp(y, top + radius, bottom - radius);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
}

Shape Segment(float ax, float ay, float bx, float by, float halfWidth) {
    return [=](float x, float y) {
        const float vx = bx - ax, vy = by - ay;
        const float len2 = vx * vx + vy * vy;
        float t = len2 > 0 ? ((x - ax) * vx + (y - ay) * vy) / len2 : 0;
        t = std::clamp(t, 0.0f, 1.0f);
        const float dx = x - (ax + t * vx), dy = y - (ay + t * vy);
        return dx * dx + dy * dy <= halfWidth * halfWidth;
    };
}

Shape Polygon(std::vector<float> xy) {
    return [xy = std::move(xy)](float x, float y) {
        bool inside = false;
        const size_t n = xy.size() / 2;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
        }
        return inside;
    };
}

Shape Arc(float cx, float cy, float radius, float halfWidth, float fromDeg, float toDeg) {
    return [=](float x, float y) {
        const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
        if (std::fabs(d - radius) > halfWidth) return false;
        float deg = std::atan2(x - cx, cy - y) * 180 / kPi;  // clockwise from 12 o'clock
        if (deg < 0) deg += 360;
        float from = std::fmod(fromDeg + 360, 360), to = std::fmod(toDeg + 360, 360);
        return from <= to ? (deg >= from && deg <= to) : (deg >= from || deg <= to);
    };
}

Shape Union(Shape a, Shape b) {
    return [=](float x, float y) { return a(x, y) || b(x, y); };
}

Shape Minus(Shape a, Shape b) {
    return [=](float x, float y) { return a(x, y) && !b(x, y); };
}

Rgb Mix(Rgb a, Rgb b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto m = [t](uint8_t u, uint8_t v) { return uint8_t(std::lround(u + (v - u) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

Paint VerticalGradient(float top, Rgb topColor, float bottom, Rgb bottomColor) {
    return [=](float, float y) { return Mix(topColor, bottomColor, (y - top) / (bottom - top)); };
}

Paint RadialGradient(float cx, float cy, float radius, Rgb inner, Rgb outer) {
    return [=](float x, float y) {
        return Mix(inner, outer, std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / radius);
    };
}

}  // namespace skin
}  // namespace velquor
