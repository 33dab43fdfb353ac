#include "ui/skin/slider_text.h"

#include <cstdio>

namespace velquor {

namespace {
int DecimalLength(int v) {
    char buf[16];
    return std::snprintf(buf, sizeof buf, "%d", v);
}
}  // namespace

int SliderDigits(int extent, bool centred) {
    if (centred) return DecimalLength(extent / 2);
    if (extent == 100) return 2;
    return DecimalLength(extent);
}

int SliderShownValue(int pos, int extent, bool centred) { return centred ? pos - extent / 2 : pos; }

void SliderValueText(int shown, int digits, char* out, size_t capacity) {
    if (digits == 3)
        std::snprintf(out, capacity, "%.3i", shown);
    else if (shown < 0)
        std::snprintf(out, capacity, "%.2i", shown);
    else
        std::snprintf(out, capacity, " %.2i", shown);
}

}  // namespace velquor
