/*
 * Builds the document a run works on from a picture, turns its destination back into PNG samples,
 * and makes the guarded buffers the module reads and writes. MakeDocument fills the source, and
 * the destination when output is kept, at the document's depth. HostBuffer::make copies a
 * rectangle of byte planes out of those vectors into a block set between guard bytes. After a
 * call, guardsIntact and hash check that block, and copyBack writes its planes into the
 * destination. A buffer holds no data until make succeeds on a non-empty rectangle, and release
 * returns it to that state.
 */
#include "tools/test_host/host_document.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/sample_range.h"

namespace testhost {

namespace {

// The value of a transparency plane added to an 8-bit document; a 16-bit document uses the
// editors' maximum instead.
constexpr int kOpaque = 255;

// memcpy reads the value in native byte order from an address that may not be aligned.
uint16_t Load16(const uint8_t* at) {
    uint16_t v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

// Sample `index` of a picture's row in the document's range: a byte, or a 16-bit value of the editors' 0-32768.
uint16_t DocumentSample(const Picture& picture, const uint8_t* row, size_t index, int depth) {
    if (depth != 16) return row[index];  // an 8-bit document reads 16-bit pictures stripped to 8 bits
    // Here `index` counts samples, so a 16-bit picture's sample starts at byte index*2 and is
    // mapped from PNG's 0-65535, while an 8-bit picture's byte is mapped from 0-255.
    return picture.bitDepth == 16 ? velquor::HostSample16FromPng(Load16(row + index * 2))
                                  : velquor::HostSample16From8(row[index]);
}

}  // namespace

bool MakeDocument(const Picture& picture, const Picture* mask, int width, int height, int planes, int depth,
                  bool keepOutput, Document& out) {
    // Resetting first, as the catch blocks also do, means a false return always leaves an empty
    // document.
    out = Document();
    out.width = width;
    out.height = height;
    // The document never holds fewer planes than the picture: a 4-plane picture asked for 3 planes
    // keeps 4.
    out.planes = std::max(planes, picture.planes);
    out.sampleBytes = depth == 16 ? 2 : 1;
    const size_t pixels = size_t(width) * size_t(height);
    try {
        // Zero-filled, so a 100x50 picture in a 120x60 document leaves the last 20 columns and 10
        // rows at 0.
        out.source.assign(pixels * out.bytePlanes(), 0);
        if (mask) out.mask.assign(pixels, 0);
    } catch (const std::bad_alloc&) {
        out = Document();
        return false;
    }
    const uint16_t opaque = depth == 16 ? uint16_t(velquor::kHostSample16Max) : uint16_t(kOpaque);
    const size_t pictureRow = size_t(picture.width) * picture.planes * (picture.bitDepth == 16 ? 2 : 1);
    const int rows = std::min(height, picture.height), cols = std::min(width, picture.width);
    for (int y = 0; y < rows; ++y) {
        const uint8_t* from = picture.pixels.data() + size_t(y) * pictureRow;
        uint8_t* to = out.source.data() + size_t(y) * width * out.bytePlanes();
        for (int x = 0; x < cols; ++x)
            for (int p = 0; p < out.planes; ++p) {
                // Added planes are 0 except plane 3, the transparency plane: an RGB picture raised
                // to 4 planes gets 255 there at 8 bits.
                const uint16_t v = p < picture.planes ? DocumentSample(picture, from, size_t(x) * picture.planes + p, depth)
                                                      : (p == 3 ? opaque : 0);
                uint8_t* at = to + (size_t(x) * out.planes + p) * out.sampleBytes;
                if (out.sampleBytes == 2)
                    std::memcpy(at, &v, sizeof v);
                else
                    *at = uint8_t(v);
            }
        // The mask is copied only where it overlaps both the picture and the document.
        if (mask && y < mask->height)
            for (int x = 0; x < std::min(cols, mask->width); ++x)
                out.mask[size_t(y) * width + x] = mask->pixels[size_t(y) * mask->width + x];
    }
    try {
        // This comes after the fill loop, so the destination starts as a copy of the source rather
        // than as zeros.
        if (keepOutput) out.destination = out.source;
    } catch (const std::bad_alloc&) {
        out = Document();
        return false;
    }
    return true;
}

// Expects a document made with keepOutput and `planes` no larger than doc.planes. For a 4-plane
// 8-bit document with planes 3, byte i*4+p goes to i*3+p, which drops the transparency plane.
std::vector<uint8_t> DestinationForPng(const Document& doc, int planes) {
    const size_t pixels = size_t(doc.width) * size_t(doc.height);
    std::vector<uint8_t> rows(pixels * planes * doc.sampleBytes);
    for (size_t i = 0; i < pixels; ++i)
        for (int p = 0; p < planes; ++p) {
            const uint8_t* from = doc.destination.data() + (i * doc.planes + p) * doc.sampleBytes;
            uint8_t* to = rows.data() + (i * planes + p) * doc.sampleBytes;
            if (doc.sampleBytes == 2) {
                const uint16_t v = velquor::PngSampleFromHost16(Load16(from));
                std::memcpy(to, &v, sizeof v);
            } else {
                *to = *from;
            }
        }
    return rows;
}

Rect32 ClampToDocument(const Rect32& rect, const Document& doc) {
    Rect32 r;
    // Each edge is clamped on its own: {-5,10,300,50} on a document 120 wide and 200 tall gives
    // {0,10,200,50}.
    r.top = std::max<int32_t>(rect.top, 0);
    r.left = std::max<int32_t>(rect.left, 0);
    r.bottom = std::min<int32_t>(rect.bottom, doc.height);
    r.right = std::min<int32_t>(rect.right, doc.width);
    // Every empty result becomes the same all-zero rectangle.
    if (IsEmpty(r)) r = Rect32{0, 0, 0, 0};
    return r;
}

bool IsEmpty(const Rect32& rect) { return rect.bottom <= rect.top || rect.right <= rect.left; }

std::string RectText(const Rect32& r) {
    return std::to_string(r.top) + "," + std::to_string(r.left) + "," + std::to_string(r.bottom) + "," +
           std::to_string(r.right);
}

size_t HostBuffer::RowBytesFor(const Rect32& rect, int loPlane, int hiPlane) {
    // Counts byte planes: a rectangle 10 wide over planes 0-2 gives 30. An inverted plane range or
    // a negative low plane gives 0, which make takes as no buffer.
    if (IsEmpty(rect) || hiPlane < loPlane || loPlane < 0) return 0;
    return size_t(rect.right - rect.left) * size_t(hiPlane - loPlane + 1);
}

bool HostBuffer::make(const Rect32& rect, int loPlane, int hiPlane, size_t stride, const Document& doc,
                      const std::vector<uint8_t>& planesFrom, int fromPlanes, uint8_t fill, bool copy) {
    // Releasing first means an empty or failed make never leaves the previous buffer reachable.
    release();
    rowBytes_ = RowBytesFor(rect, loPlane, hiPlane);
    if (rowBytes_ == 0) return true;
    rect_ = rect;
    lo_ = loPlane;
    planes_ = hiPlane - loPlane + 1;
    stride_ = std::max(stride, rowBytes_);
    rows_ = size_t(rect.bottom - rect.top);
    try {
        // The last row has no padding. A 30-byte row with stride 40 and 5 rows takes 64+160+30+64
        // = 318 bytes, all set to the guard byte so that padding starts as the pattern.
        bytes_.assign(kGuard + stride_ * (rows_ - 1) + rowBytes_ + kGuard, kGuardByte);
    } catch (const std::bad_alloc&) {
        release();
        return false;
    }
    empty_ = false;
    const int width = rect.right - rect.left;
    for (size_t y = 0; y < rows_; ++y) {
        uint8_t* row = bytes_.data() + kGuard + y * stride_;
        // planesFrom is indexed by the document's width, so the rectangle is expected to lie
        // inside the document.
        const uint8_t* from = planesFrom.data() + (size_t(rect.top) + y) * doc.width * fromPlanes;
        for (int x = 0; x < width; ++x)
            for (int p = 0; p < planes_; ++p) {
                const int plane = lo_ + p;
                row[size_t(x) * planes_ + p] =
                    !copy ? fill : plane < fromPlanes ? from[(size_t(rect.left) + x) * fromPlanes + plane] : 0;
            }
    }
    return true;
}

bool HostBuffer::guardsIntact() const {
    if (empty_) return true;
    auto guard = [this](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            if (bytes_[i] != kGuardByte) return false;
        return true;
    };
    if (!guard(0, kGuard)) return false;
    // Checks the padding after every row but the last: with stride 40 and 30-byte rows, bytes
    // 94-103 for the first row.
    for (size_t y = 0; y + 1 < rows_; ++y)
        if (!guard(kGuard + y * stride_ + rowBytes_, kGuard + (y + 1) * stride_)) return false;
    return guard(bytes_.size() - kGuard, bytes_.size());
}

uint64_t HostBuffer::hash() const {
    // Folds every byte in order by xor and multiply, so guard and padding bytes count as much as
    // the rows' bytes.
    uint64_t h = 14695981039346656037ull;
    for (uint8_t b : bytes_) h = (h ^ b) * 1099511628211ull;
    return h;
}

void HostBuffer::copyBack(const Document& doc, std::vector<uint8_t>& planesTo, int toPlanes) const {
    if (empty_ || planesTo.empty()) return;
    const int width = rect_.right - rect_.left;
    for (size_t y = 0; y < rows_; ++y) {
        const uint8_t* row = bytes_.data() + kGuard + y * stride_;
        uint8_t* to = planesTo.data() + (size_t(rect_.top) + y) * doc.width * toPlanes;
        for (int x = 0; x < width; ++x)
            for (int p = 0; p < planes_; ++p) {
                const int plane = lo_ + p;
                // Buffer planes beyond the destination's count are dropped.
                if (plane < toPlanes) to[(size_t(rect_.left) + x) * toPlanes + plane] = row[size_t(x) * planes_ + p];
            }
    }
}

void HostBuffer::release() {
    // Swapping with an empty vector gives the memory back; rect_ and lo_ stay, and empty_ hides
    // them.
    std::vector<uint8_t>().swap(bytes_);
    empty_ = true;
    rowBytes_ = stride_ = rows_ = 0;
    planes_ = 0;
}

}  // namespace testhost
