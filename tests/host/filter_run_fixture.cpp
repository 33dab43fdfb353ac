/*
 * Builds the in-memory host that the filter-run tests drive, and the reference render they compare
 * against. TestHost's constructor sizes the input, output and optional mask buffers from the
 * picture's size, delivered planes and padding, fills them, and points the zeroed record at them.
 * The stride helpers and output checks read the same buffers back with the same strides. Rectangle
 * checks read the big-document record's 32-bit rectangles when the picture offers one, and the
 * record's 16-bit ones otherwise. DirectRender renders through the engine into a copy of the
 * record, and ThreadCount counts this process's threads.
 */
#include "tests/host/filter_run_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#include <tlhelp32.h>
#else
#include <filesystem>
#endif

#include "engine/param_layout.h"
#include "engine/param_store.h"
#include "engine/slotted_engine.h"
#include "host/host_binding.h"
#include "host/run_state.h"
#include "presets/factory_presets.h"
#include "tests/engine/render_fixture.h"
#include "textures/texture_library.h"
#include "ui/preview/preview_downscale.h"

namespace velquor::test {

TestHost::TestHost(const HostPicture& picture) : picture_(picture), recordBytes_(kHostFilterRecordBytes, 0) {
    // Negative sizes are treated as 0 for buffer sizing, while the record still gets the picture's
    // own values.
    const int W = std::max(picture.width, 0), H = std::max(picture.height, 0);
    const int bpp = deliveredPlanes();
    // Each buffer has one byte past its last row; paddingUntouched checks that byte in the output
    // to catch a write past the end.
    input.assign(size_t(inStride()) * H + 1, 0x3C);
    if (bpp >= 3) {  // fewer planes (a record the start selector refuses) keep the filler
        // The seed comes from the size: 700x40 gives 700 * 31 + 40 = 21740.
        const std::vector<uint8_t> pixels = MakePicture(W, H, bpp, uint32_t(W * 31 + H));
        for (int y = 0; y < H; ++y)
            std::memcpy(&input[size_t(y) * inStride()], &pixels[size_t(y) * W * bpp], size_t(W) * bpp);
    }
    output.assign(size_t(outStride()) * H + 1, kUntouched);
    FilterRecord* r = record();
    // The 16-bit fields are capped at 32767: a width of 40000 reads 32767 there, and the full size
    // lives only in the big-document record.
    r->imageSize.h = int16_t(std::min(picture.width, 32767));
    r->imageSize.v = int16_t(std::min(picture.height, 32767));
    if (picture.bigDocument) {
        big.imageSize32 = Point32{picture.height, picture.width};
        big.filterRect32 = Rect32{0, 0, picture.height, picture.width};
        big.wholeSize32 = big.imageSize32;
        r->bigDocumentData = &big;
    }
    r->planes = int16_t(picture.planes);
    r->filterCase = int16_t(picture.filterCase);
    r->inData = input.data();
    r->inRowBytes = inStride();
    r->outData = output.data();
    // A 0 stride here makes outStride fall back to inStride, so the output buffer is laid out like
    // the input.
    r->outRowBytes = picture.outStrideGiven ? outStride() : 0;
    if (picture.mask) {
        const std::vector<uint8_t> m = MakeMask(W, H);
        const int stride = W + picture.maskPadding;
        // Mask padding and the trailing byte hold 0x77 filler.
        mask.assign(size_t(stride) * H + 1, 0x77);
        for (int y = 0; y < H; ++y) std::memcpy(&mask[size_t(y) * stride], &m[size_t(y) * W], size_t(W));
        r->haveMask = 1;
        r->maskData = mask.data();
        r->maskRowBytes = stride;
    }
}

int TestHost::deliveredPlanes() const { return PlanesToProcess(picture_.planes, picture_.filterCase); }
// For example, width 640 with 4 planes and 5 bytes of padding gives 640 * 4 + 5 = 2565.
int TestHost::inStride() const { return std::max(picture_.width, 0) * deliveredPlanes() + picture_.inPadding; }
int TestHost::outStride() const {
    return picture_.outStrideGiven ? std::max(picture_.width, 0) * deliveredPlanes() + picture_.outPadding : inStride();
}

std::vector<uint8_t> TestHost::outputPixels() const {
    std::vector<uint8_t> out;
    // Copies only width * planes bytes of each row, so padding never enters the comparison.
    const size_t rowBytes = size_t(picture_.width) * deliveredPlanes();
    for (int y = 0; y < picture_.height; ++y)
        out.insert(out.end(), output.begin() + size_t(y) * outStride(),
                   output.begin() + size_t(y) * outStride() + rowBytes);
    return out;
}

bool TestHost::outputUntouched() const {
    return std::all_of(output.begin(), output.end(), [](uint8_t b) { return b == kUntouched; });
}

bool TestHost::paddingUntouched() const {
    const size_t rowBytes = size_t(picture_.width) * deliveredPlanes();
    for (int y = 0; y < picture_.height; ++y)
        for (size_t i = rowBytes; i < size_t(outStride()); ++i)
            if (output[size_t(y) * outStride() + i] != kUntouched) return false;
    // Also checks the extra byte after the last row.
    return output.back() == kUntouched;
}

namespace {
template <typename Rect>
bool Same(const Rect& r, int top, int left, int bottom, int right) {
    return r.top == top && r.left == left && r.bottom == bottom && r.right == right;
}

// The three rectangles where the run reads them: the big-document record's when the host offers one.
template <typename Check>
bool AllThree(const FilterRecord* r, const BigDocumentRecord& big, bool bigDocument, Check check) {
    return bigDocument ? check(big.inRect32, big.outRect32, big.maskRect32) : check(r->inRect, r->outRect, r->maskRect);
}
}  // namespace

bool TestHost::rectanglesRequestWholeImage() {
    const int H = picture_.height, W = picture_.width;
    const bool mask = picture_.mask;
    // The whole image is 0, 0, H, W for input and output; the mask rectangle matches that only
    // when there is a mask, and is empty otherwise.
    return AllThree(record(), big, picture_.bigDocument, [&](const auto& in, const auto& out, const auto& m) {
        return Same(in, 0, 0, H, W) && Same(out, 0, 0, H, W) && (mask ? Same(m, 0, 0, H, W) : Same(m, 0, 0, 0, 0));
    });
}

bool TestHost::rectanglesCleared() {
    const FilterRecord* r = record();
    // The 16-bit rectangles must be empty even for big documents, besides the ones AllThree reads.
    const bool cleared16 = Same(r->inRect, 0, 0, 0, 0) && Same(r->outRect, 0, 0, 0, 0) && Same(r->maskRect, 0, 0, 0, 0);
    return cleared16 && AllThree(r, big, picture_.bigDocument, [](const auto& in, const auto& out, const auto& m) {
               return Same(in, 0, 0, 0, 0) && Same(out, 0, 0, 0, 0) && Same(m, 0, 0, 0, 0);
           });
}

std::vector<uint8_t> DirectRender(TestHost& host, int planes) {
    std::vector<uint8_t> recordBytes(kHostFilterRecordBytes);
    // Renders into a copy, so the host's record and output stay as they are.
    std::memcpy(recordBytes.data(), host.record(), kHostFilterRecordBytes);
    FilterRecord* record = reinterpret_cast<FilterRecord*>(recordBytes.data());
    std::vector<uint8_t> output(host.output.size(), kUntouched);
    record->outData = output.data();
    // With the callbacks removed, the reference render cannot be aborted and leaves the host's
    // callback counters alone.
    record->abortProc = nullptr;
    record->progressProc = nullptr;

    ParamStore store(kProductRegistryKey, kRecordKind, kRecordVariant, kParamLayout, int(kRecordLength));
    store.planes = planes;
    store.scale = PreviewScaleFor(host.picture().width, host.picture().height);
    EXPECT_TRUE(LoadFactoryPreset(kDefaultFactoryPreset, store.record));
    HostBinding binding(store, record, planes);
    TextureLibrary library(kDefaultTextureGrid, ".8tx");
    SlottedEngine rig(&store, &library);
    EXPECT_EQ(rig.engine.render(), 0);

    std::vector<uint8_t> out;
    // Rows are read with the host's output stride, so with planes equal to deliveredPlanes the
    // result compares byte for byte with outputPixels.
    const size_t rowBytes = size_t(host.picture().width) * planes;
    for (int y = 0; y < host.picture().height; ++y)
        out.insert(out.end(), output.begin() + size_t(y) * host.outStride(),
                   output.begin() + size_t(y) * host.outStride() + rowBytes);
    return out;
}

int ThreadCount() {
#ifdef _WIN32
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    // -1 when no snapshot can be taken.
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    int count = 0;
    THREADENTRY32 entry;
    // Thread32First requires dwSize to be set first.
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
    CloseHandle(snapshot);
    return count;
#else
    int count = 0;
    std::error_code ec;
    // Counts entries of /proc/self/task, one per thread; if the folder cannot be read, ec ends the
    // loop early.
    for (std::filesystem::directory_iterator it("/proc/self/task", ec), end; !ec && it != end; it.increment(ec))
        ++count;
    return count;
#endif
}

}  // namespace velquor::test
