#pragma once
// A host in memory for the filter run: a zeroed record of the host's size with an input picture, an output buffer
// filled with a marker byte, an optional mask, each with its own row stride; and the same picture rendered directly
// through the engine, as the run must render it.
#include <cstdint>
#include <string>
#include <vector>

#include "host/filter_record.h"

namespace velquor::test {

constexpr uint8_t kUntouched = 0xA5;  // what the output holds before a run writes it

struct HostPicture {
    int width = 0, height = 0;
    int planes = 3;      // offered by the host (the run processes at most 4)
    int filterCase = 1;
    bool mask = false;
    int inPadding = 0;   // bytes after each row
    int outPadding = 0;
    bool outStrideGiven = true;  // false: the host leaves outRowBytes at 0
    int maskPadding = 0;
    // The host offers the big-document record: the size in its 32-bit fields, the 16-bit ones as far as they reach.
    bool bigDocument = false;
};

class TestHost {
public:
    explicit TestHost(const HostPicture& picture);
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    FilterRecord* record() { return reinterpret_cast<FilterRecord*>(recordBytes_.data()); }
    const HostPicture& picture() const { return picture_; }
    // Bytes per pixel the host delivers: the planes the start selector asks for.
    int deliveredPlanes() const;
    int inStride() const;
    int outStride() const;

    // The output's pixels, row after row, without the padding.
    std::vector<uint8_t> outputPixels() const;
    // True when every byte of the output still holds kUntouched.
    bool outputUntouched() const;
    // True when the padding after every output row still holds kUntouched.
    bool paddingUntouched() const;
    // The whole-image rectangles the start selector set, still in place.
    bool rectanglesRequestWholeImage();
    bool rectanglesCleared();

    std::vector<uint8_t> input, output, mask;
    BigDocumentRecord big = {};

private:
    HostPicture picture_;
    std::vector<uint8_t> recordBytes_;
};

// The picture rendered straight through the engine with the run's opening preset, scale, planes and a texture
// library built as the run builds it. Pixels row after row, without padding.
std::vector<uint8_t> DirectRender(TestHost& host, int planes);

// Threads of this process now.
int ThreadCount();

}  // namespace velquor::test
