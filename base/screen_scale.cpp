#include "base/screen_scale.h"

namespace velquor {

int ScreenScale::Px(int v) const {
    const int64_t n = int64_t(v) * dpi_;
    const int64_t half = kBaseDpi / 2;
    return int(n >= 0 ? (n + half) / kBaseDpi : -((-n + half) / kBaseDpi));
}

int ScreenScale::Logical(int d) const {
    // Start from the quotient and walk to the pixel that holds d; at most a step or two either way.
    int64_t v = int64_t(d) * kBaseDpi / dpi_;
    while (Px(int(v)) > d) --v;
    while (Px(int(v + 1)) <= d) ++v;
    return int(v);
}

int ScreenScale::ArtSet() const {
    for (int i = 0; i < kArtSetCount; ++i)
        if (kArtSetDpi[i] >= dpi_) return i;
    return kArtSetCount - 1;
}

}  // namespace velquor
