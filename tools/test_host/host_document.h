#pragma once
// The editor's side of a run: the document (the source planes, the destination the filter writes, the selection
// mask) and the buffers it hands the module for the rectangles and planes the module asks for. Every buffer lies
// between guard bytes, and rows may carry padding; after a call the host checks that the module wrote only where it
// was allowed to.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/test_host/host_filter_record.h"
#include "tools/test_host/png_files.h"

namespace testhost {

struct Document {
    int width = 0, height = 0, planes = 0;  // planes held; the record may report another number
    int sampleBytes = 1;  // 1 for an 8-bit document; 2 for a 16-bit one (native samples in the editors' 0-32768)
    std::vector<uint8_t> source, destination;  // width x planes samples a row; no destination when nothing is written
    std::vector<uint8_t> mask;                 // width bytes a row at either depth; empty without a selection

    // A 16-bit sample is two bytes side by side: buffers and copies handle a document as bytePlanes() byte planes.
    int bytePlanes() const { return planes * sampleBytes; }
};

// The document for a picture: its size (or the claimed one: cropped, or padded with 0), its planes raised to
// `planes` (a transparency plane added as opaque, further planes 0), with a destination when `keepOutput` is set.
// depth 16 makes a 16-bit document: the picture's 8- or 16-bit samples mapped to the editors' range 0-32768
// (base/sample_range.h). False when it does not fit in memory.
bool MakeDocument(const Picture& picture, const Picture* mask, int width, int height, int planes, int depth,
                  bool keepOutput, Document& out);

// The document's destination as PNG samples: bytes for an 8-bit document, 16-bit samples (0-65535) for a 16-bit one;
// `planes` of its planes (the first ones), rows packed.
std::vector<uint8_t> DestinationForPng(const Document& doc, int planes);

// One buffer handed to the module: rect x planes, rows `stride` apart, with guard bytes around it.
class HostBuffer {
public:
    // An empty rectangle or plane range gives no buffer (data() null). False when the memory cannot be had.
    bool make(const Rect32& rect, int loPlane, int hiPlane, size_t stride, const Document& doc,
              const std::vector<uint8_t>& planesFrom, int fromPlanes, uint8_t fill, bool copy);
    uint8_t* data() { return empty_ ? nullptr : bytes_.data() + kGuard; }
    size_t rowBytes() const { return rowBytes_; }
    // True when the guards and the row padding still hold their pattern.
    bool guardsIntact() const;
    // A hash of everything, guards included: the input must be the same after the call.
    uint64_t hash() const;
    // Copies the buffer's planes back into `planesTo` (the destination document).
    void copyBack(const Document& doc, std::vector<uint8_t>& planesTo, int toPlanes) const;
    void release();

    static size_t RowBytesFor(const Rect32& rect, int loPlane, int hiPlane);

private:
    static constexpr size_t kGuard = 64;
    static constexpr uint8_t kGuardByte = 0xA5;
    std::vector<uint8_t> bytes_;
    bool empty_ = true;
    Rect32 rect_ = {};
    int lo_ = 0, planes_ = 0;
    size_t stride_ = 0, rowBytes_ = 0, rows_ = 0;
};

// The part of a requested rectangle inside the document (top/left/bottom/right), empty when nothing remains.
Rect32 ClampToDocument(const Rect32& rect, const Document& doc);
bool IsEmpty(const Rect32& rect);
std::string RectText(const Rect32& rect);

}  // namespace testhost
