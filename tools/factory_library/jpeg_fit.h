#pragma once
// Turns a drawing into a JPEG stream of an exact length whose texture checksum is an exact value: the image is
// encoded at the highest quality that leaves room, the stream is padded with comment segments before its end
// marker, and four bytes at the end of the last comment are chosen so that the checksum comes out right.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "art.h"

struct FittedJpeg {
    std::vector<uint8_t> bytes;
    int quality = 0;
    size_t padding = 0;
};

bool FitJpeg(const art::Image& image, uint32_t size, uint32_t checksum, FittedJpeg& out);
