#pragma once
// A help text may hold one '@' that splits it into two parts; the status line shows the part of the hovered element.
#include <cstddef>

namespace velquor {

constexpr size_t kStatusTextMax = 200;

// Part 1: up to the first '@' or the end; part 2: after the first '@' (empty without one); part 0: empty.
// Writes at most capacity - 1 characters and kStatusTextMax characters, always terminated.
void StatusPartText(const char* tooltip, int part, char* out, size_t capacity);

}  // namespace velquor
