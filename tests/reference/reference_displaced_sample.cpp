#include "tests/reference/reference_render.h"

namespace velquor {
namespace reference {

namespace {

// Floor division by 64 and the matching remainder 0 .. 63 (an arithmetic shift and AND 63).
int FloorDiv64(int v) { return v >= 0 ? v / 64 : -((-v + 63) / 64); }
int Mod64(int v) { return v - 64 * FloorDiv64(v); }

// A sample position: first inside 1 .. size - 2 (the border is never sampled), then inside the image, which
// matters only for images narrower or lower than 3 pixels.
int BorderClamp(int v, int size) {
    if (v < 1) v = 1;
    if (v > size - 2) v = size - 2;
    if (v < 0) v = 0;
    if (v > size - 1) v = size - 1;
    return v;
}

}  // namespace

void RefDisplacedSample(const RefPlane& background, int y, int x, int dy, int dx, int out[3]) {
    const int W = background.width, H = background.height;
    if (dy == 0 && dx == 0) {
        const int row = BorderClamp(y, H), col = BorderClamp(x, W);
        for (int k = 0; k < 3; ++k) out[k] = background.at(row, col, k);
        return;
    }
    const int col = BorderClamp(x + FloorDiv64(dx), W);
    const int row = BorderClamp(y + FloorDiv64(dy), H);
    const int col1 = col + 1 < W - 1 ? col + 1 : W - 1;
    const int row1 = row + 1 < H - 1 ? row + 1 : H - 1;
    const int fx = Mod64(dx), fy = Mod64(dy);
    for (int k = 0; k < 3; ++k) {
        out[k] = ((64 - fx) * (64 - fy) * background.at(row, col, k) + fx * (64 - fy) * background.at(row, col1, k) +
                  (64 - fx) * fy * background.at(row1, col, k) + fx * fy * background.at(row1, col1, k)) /
                 4096;
    }
}

}  // namespace reference
}  // namespace velquor
