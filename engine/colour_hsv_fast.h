#pragma once
// rgbToHsv with its divisions by the colour's maximum and range replaced by multiplications (exact for these
// operands); the same results as rgbToHsv for every colour.
#include "base/colour_hsv.h"
#include "engine/fast_divide.h"

namespace velquor {

class FastHsv {
public:
    FastHsv() {
        for (int d = 1; d < 256; ++d) divider_[d] = Divider(uint32_t(d));
    }
    Hsv rgbToHsv(int r, int g, int b) const {
        const int M = r > g ? (r > b ? r : b) : (g > b ? g : b);
        const int m = r < g ? (r < b ? r : b) : (g < b ? g : b);
        if (M == 0 || M == m) return {0, 0, M};
        const int delta = M - m;
        const Divider& byDelta = divider_[delta];
        const int saturation = int(divider_[M].divide(uint32_t(delta * 255)));
        const int f = int(byDelta.divide(uint32_t((M - g) * 255)));
        const int k = int(byDelta.divide(uint32_t((M - b) * 255)));
        int hue;
        if (r == M)
            hue = k - f;
        else if (g == M)
            hue = int(byDelta.divide(uint32_t((M - r) * 255))) - k + 512;
        else
            hue = f - int(byDelta.divide(uint32_t((M - r) * 255))) + 1024;
        return {hue, saturation, M};
    }

private:
    Divider divider_[256];
};

}  // namespace velquor
