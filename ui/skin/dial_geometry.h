#pragma once
// The light-angle dial's geometry: the direction of a point of its square, the snap onto the ring, the clock-style
// number and the ring's pixels. Plain arithmetic, shared by the control and its tests.
#include <cstdint>

namespace velquor {

// Direction of (p, q) in a w x h square: atan2(w (p - w/2), h (q - h/2)); 0 straight below the centre, pi/2 to
// the right, +-pi above, -pi/2 to the left.
double DialDirection(int p, int q, int w, int h);

// The point on the ring in direction a: (w/2 + trunc(sin a * w * 0.5), h/2 + trunc(cos a * h * 0.5)).
void DialRingPoint(double a, int w, int h, int& x, int& y);

// Moves (x, y) onto the ring along its direction.
void DialSnap(int& x, int& y, int w, int h);

// trunc((1 - a / pi) * 30): 0 at the top, 15 right, 30 below, 45 left.
int DialNumber(double a);

// Colour of ring pixel (m, j), m and j in 0 ... w + 7 and 0 ... h + 7, with the knob in direction a; false where the
// ring does not cover the pixel. rgb receives red, green, blue.
bool DialRingPixel(int m, int j, int w, int h, double a, uint8_t rgb[3]);

}  // namespace velquor
