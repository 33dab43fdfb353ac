#pragma once
// What the remembered-settings fuzz target does with one input. The regression test runs the same code over the kept
// corpus.
#include <cstddef>
#include <cstdint>

namespace velquor {

// Reads the input as the bytes a host hands back in the parameters handle; settings that are taken are unpacked and
// rendered into a small preview, as a repeat renders them.
void FuzzRememberedSettings(const uint8_t* data, size_t size);

}  // namespace velquor
