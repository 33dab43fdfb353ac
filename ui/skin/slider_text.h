#pragma once
// The slider's value box: how many digits size it and how the value is written.
#include <cstddef>

namespace velquor {

// Digits of the box for a track of `extent` pixels: those of extent / 2 for a centred slider, else those of extent,
// except that an extent of exactly 100 counts as 2.
int SliderDigits(int extent, bool centred);

// The value shown for offset `pos`: pos - extent / 2 when centred, else pos.
int SliderShownValue(int pos, int extent, bool centred);

// "%0.3i" with 3 digits; otherwise "%0.2i" for a negative value and " %0.2i" for the others.
void SliderValueText(int shown, int digits, char* out, size_t capacity);

}  // namespace velquor
