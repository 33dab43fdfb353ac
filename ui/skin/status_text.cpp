#include "ui/skin/status_text.h"

#include <cstring>

namespace velquor {

void StatusPartText(const char* tooltip, int part, char* out, size_t capacity) {
    if (!capacity) return;
    out[0] = 0;
    if (!tooltip || (part != 1 && part != 2)) return;
    const char* at = std::strchr(tooltip, '@');
    const char* begin = tooltip;
    const char* end = at ? at : tooltip + std::strlen(tooltip);
    if (part == 2) {
        if (!at) return;
        begin = at + 1;
        end = begin + std::strlen(begin);
    }
    size_t n = size_t(end - begin);
    if (n > kStatusTextMax) n = kStatusTextMax;
    if (n > capacity - 1) n = capacity - 1;
    std::memcpy(out, begin, n);
    out[n] = 0;
}

}  // namespace velquor
