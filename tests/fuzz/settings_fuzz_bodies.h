#pragma once
// What the remembered-settings fuzz target does with one input. The regression test runs the same code over the kept
// corpus.
#include <cstddef>
#include <cstdint>

namespace velquor {

// Reads the input as the bytes a host hands back in the parameters handle; settings that are taken are unpacked and
// rendered into a small preview, as a repeat renders them.
void FuzzRememberedSettings(const uint8_t* data, size_t size);

// Reads the input as the keys a host's descriptor lists (12 bytes each: key, type, integer value, little-endian) on
// top of the default settings; settings that are taken must be in range and come back through a second round, and
// are rendered into a small preview, as a played action renders them.
void FuzzDescriptorItems(const uint8_t* data, size_t size);

}  // namespace velquor
