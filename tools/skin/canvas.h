#pragma once
// A small anti-aliased raster for drawing the skin: shapes are inside-tests sampled 4 x 4 times per pixel and
// composited with coverage. Transparent areas become pure white when the picture is flattened, since the skin
// treats 0xFFFFFF as "no pixel"; edge pixels are blended with the matte (the dialog background) instead.
//
// A canvas has a 96-DPI size, in which the pictures are drawn, and a screen scale: its pixels are the device pixels
// of that size at the scale (ScreenScale::Px of each edge), and every shape is sampled at device pixels mapped back
// to 96-DPI coordinates, so that one drawing gives sharp art at every scale. At 96 DPI device and 96-DPI pixels are
// the same.
#include <cstdint>
#include <functional>
#include <vector>

#include "base/screen_scale.h"

namespace velquor {
namespace skin {

struct Rgb {
    uint8_t r, g, b;
};

// An inside test in 96-DPI coordinates (pixel (i, j) covers [i, i+1) x [j, j+1)).
using Shape = std::function<bool(float x, float y)>;
// A colour that may vary across the picture (gradients).
using Paint = std::function<Rgb(float x, float y)>;

class Canvas {
public:
    Canvas(int width, int height, ScreenScale scale = ScreenScale());

    // The 96-DPI size: the layout size of the drawings.
    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels the canvas holds.
    int deviceWidth() const { return deviceWidth_; }
    int deviceHeight() const { return deviceHeight_; }
    const ScreenScale& scale() const { return scale_; }

    void draw(const Shape& shape, Rgb color, float opacity = 1.0f);
    void draw(const Shape& shape, const Paint& paint, float opacity = 1.0f);
    // Sets the 96-DPI pixel (x, y) opaque, without anti-aliasing (pixel art): the device block
    // [Px(x), Px(x + 1)) x [Px(y), Px(y + 1)).
    void set(int x, int y, Rgb color);
    // Sets one device pixel opaque.
    void setDevice(int x, int y, Rgb color);

    // Draws into one cell of a strip only: until endCell, draw and set touch only the device pixels of the 96-DPI
    // rectangle [left, right) x [top, bottom), and the cell's corner (left, top) sits on its device pixel
    // (Px(left), Px(top)) whatever the rounding of the cells before it; so neighbouring cells never bleed into each
    // other and every cell has the same picture.
    void beginCell(int left, int top, int right, int bottom);
    void endCell();

    // Opaque picture of deviceWidth() x deviceHeight() pixels, rows top-down: transparent pixels pure white, partly
    // covered ones over `matte`, opaque ones never pure white.
    std::vector<Rgb> flatten(Rgb matte) const;
    // A device pixel with its coverage (0 ... 255) and its colour not premultiplied: for pictures with an alpha
    // channel.
    void straight(int x, int y, Rgb& color, uint8_t& alpha) const;

private:
    // The 96-DPI coordinate of device coordinate d (a fraction of a pixel included) along one axis.
    float logicalX(float d) const { return float(cellLeft_) + (d - float(originX_)) / factor_; }
    float logicalY(float d) const { return float(cellTop_) + (d - float(originY_)) / factor_; }

    int width_, height_;
    ScreenScale scale_;
    float factor_;
    int deviceWidth_, deviceHeight_;
    // The drawing area in device pixels and the cell whose corner maps to its origin.
    int clipLeft_, clipTop_, clipRight_, clipBottom_;
    int cellLeft_ = 0, cellTop_ = 0, originX_ = 0, originY_ = 0;
    std::vector<float> r_, g_, b_, a_;  // premultiplied colour and coverage
};

// Shapes.
Shape Circle(float cx, float cy, float radius);
Shape Ring(float cx, float cy, float inner, float outer);
Shape RoundRect(float left, float top, float right, float bottom, float radius);
Shape Segment(float ax, float ay, float bx, float by, float halfWidth);
Shape Polygon(std::vector<float> xy);  // x0, y0, x1, y1, ...
// Part of a ring between two angles in degrees, counted clockwise from 12 o'clock.
Shape Arc(float cx, float cy, float radius, float halfWidth, float fromDeg, float toDeg);
Shape Union(Shape a, Shape b);
Shape Minus(Shape a, Shape b);

// Paints.
Paint VerticalGradient(float top, Rgb topColor, float bottom, Rgb bottomColor);
Paint RadialGradient(float cx, float cy, float radius, Rgb inner, Rgb outer);

Rgb Mix(Rgb a, Rgb b, float t);

}  // namespace skin
}  // namespace velquor
