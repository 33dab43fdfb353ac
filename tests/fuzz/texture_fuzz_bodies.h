#pragma once
// What the texture fuzz targets do with one input. The regression test runs the same code over the kept corpus.
#include <cstddef>
#include <cstdint>

namespace velquor {

// Reads the input as a library file: walks its records and decodes each record's JPEG data as a slot would.
void FuzzTextureRecords(const uint8_t* data, size_t size);
// Reads the input as a slot's decoding job: a 5-byte prefix (width, height as 16-bit little-endian, bytes per pixel)
// followed by JPEG data; decodes, samples and computes statistics.
void FuzzSlotDecode(const uint8_t* data, size_t size);

}  // namespace velquor
