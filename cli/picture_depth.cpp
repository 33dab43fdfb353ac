/*
 * Converts a picture between 8 and 16 bits per sample with the rounding of base/sample_range.h,
 * always into a freshly allocated buffer; ConvertPictureDepth builds that copy aside and moves it
 * in only once it is complete.
 */
#include "cli/picture_depth.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "base/sample_range.h"

namespace velquor::cli {

bool PictureAtDepth(const Picture& in, int depth, Picture& out, std::string& error) {
    const size_t samples = size_t(in.width) * size_t(in.height) * size_t(in.planes);
    // depth / 8 is the bytes per sample, so a 4000 x 3000 RGB picture at 16 bits needs 36,000,000
    // samples x 2 = 72,000,000 bytes.
    if (!out.pixels.allocate(samples * size_t(depth / 8))) {
        error = "not enough memory for the picture at " + std::to_string(depth) + " bits";
        return false;
    }
    out.width = in.width;
    out.height = in.height;
    out.planes = in.planes;
    out.depth = depth;
    if (in.depth == depth) {
        if (samples > 0) std::memcpy(out.pixels.data(), in.pixels.data(), out.pixels.size());
    } else if (depth == 8) {
        // Only 8 and 16 are expected, so here the target is 8 and the source holds 16-bit samples.
        const uint16_t* from = in.samples16();
        uint8_t* to = out.pixels.data();
        for (size_t i = 0; i < samples; ++i) to[i] = Sample8FromHost16(from[i]);
    } else {
        const uint8_t* from = in.pixels.data();
        uint16_t* to = out.samples16();
        for (size_t i = 0; i < samples; ++i) to[i] = HostSample16From8(from[i]);
    }
    return true;
}

bool ConvertPictureDepth(Picture& picture, int depth, std::string& error) {
    if (picture.depth == depth) return true;
    Picture converted;
    if (!PictureAtDepth(picture, depth, converted, error)) return false;
    // Reached only after success, so on failure picture keeps its old pixels and depth.
    picture = std::move(converted);
    return true;
}

}  // namespace velquor::cli
