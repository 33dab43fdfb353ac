#pragma once
// Test fixtures shared by the reference tests: a folder of small texture library files, generated images, and a
// host record describing an image as the host hands it over.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/filter_record.h"
#include "textures/borrowed_image.h"

namespace velquor {

class TextureLibrary;

namespace reference {

// Textures written once per test program into a temporary folder, one library file each.
struct TestTextures {
    std::string folder;
    uint32_t stripesId = 0;  // 16 x 12, colourful
    uint32_t dotsId = 0;     // 5 x 7
    uint32_t wideId = 0;     // 40 x 3
};
const TestTextures& SharedTestTextures();

// A fresh collection over the test textures (the two virtual patterns first).
std::unique_ptr<TextureLibrary> MakeTestLibrary();

// Edge: dark upper half, bright lower half (the strongest relief, for the largest shade).
enum class Content { Noise, Gradient, Uniform, Blocks, Rings, Edge };

// An interleaved image of width x height pixels with `planes` bytes each, rows of rowStride bytes.
struct TestImage {
    int width = 0, height = 0, planes = 3, rowStride = 0;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> mask;  // width x height, or empty
    int maskRowStride = 0;
};
// extraPixels lengthens every image and mask row by that many unused pixels (the preview panel's buffers are wider
// than the image).
TestImage MakeTestImage(int width, int height, int planes, Content content, uint32_t seed, bool withMask,
                        int extraPixels = 0);

// A zeroed host record over an image and an output buffer; while alive, the image is the filtered image (what the
// "Input Image" pattern shows outside the dialog).
class TestHost {
public:
    TestHost(TestImage& image, std::vector<uint8_t>& output);
    ~TestHost();
    FilterRecord* record() { return reinterpret_cast<FilterRecord*>(storage_.data()); }

private:
    std::vector<uint8_t> storage_;
    BorrowedImage savedImage_;
    int savedPlanes_;
};

// Deterministic numbers for test data (not the renderer's generator).
class TestRandom {
public:
    explicit TestRandom(uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    int range(int lo, int hi) { return lo + int(next() % uint32_t(hi - lo + 1)); }

private:
    uint32_t state_;
};

}  // namespace reference
}  // namespace velquor
