// The `parameters` handle of a host without handle procedures, in this process: a block of ours is read and
// rewritten in place; anything else a host may leave there (its own heap memory, a pointer into its data, a handle
// it freed, a block of its own) reads as no handle, is never written or freed, and the settings go into a new block.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/packed_params.h"
#include "host/filter_record.h"
#include "host/parameters_handle.h"
#include "host/remembered_settings.h"

namespace velquor {
namespace {

struct RecordMemory {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(kHostFilterRecordBytes, 0);
    FilterRecord* record() { return reinterpret_cast<FilterRecord*>(bytes.data()); }
};

std::vector<uint8_t> Block() {
    PackedParams settings;
    return EncodeRememberedSettings(settings);
}

HGLOBAL GlobalWith(const std::vector<uint8_t>& bytes) {
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(handle), bytes.data(), bytes.size());
    GlobalUnlock(handle);
    return handle;
}

std::vector<uint8_t> GlobalBytes(HGLOBAL handle) {
    const SIZE_T size = GlobalSize(handle);
    const uint8_t* data = static_cast<const uint8_t*>(GlobalLock(handle));
    std::vector<uint8_t> bytes(data, data + size);
    GlobalUnlock(handle);
    return bytes;
}

alignas(16) uint8_t g_hostData[512];

TEST(ParametersHandle, OurBlockIsReadAndRewrittenInPlace) {
    RecordMemory memory;
    const std::vector<uint8_t> block = Block();
    HGLOBAL ours = GlobalWith(block);
    memory.record()->parameters = ours;
    EXPECT_EQ(ReadParametersHandle(memory.record()), block);
    std::vector<uint8_t> next = block;
    next[kRememberedHeaderSize] ^= 1;
    ASSERT_TRUE(WriteParametersHandle(memory.record(), next));
    EXPECT_EQ(memory.record()->parameters, ours) << "the block the host kept is used again";
    EXPECT_EQ(GlobalBytes(ours), next);
    GlobalFree(ours);
}

TEST(ParametersHandle, ForeignValuesAreNoHandleAndLeftAsTheyWere) {
    const std::vector<uint8_t> block = Block();
    std::vector<uint8_t> pattern(300, 0x5A);
    std::vector<uint8_t> small(block.begin(), block.begin() + 16);
    std::vector<uint8_t> bigForeign(block.size() + 64, 0x33);

    // Memory of the host's heap, holding our very bytes: the global allocator would measure it, but it is no block.
    uint8_t* heap = static_cast<uint8_t*>(HeapAlloc(GetProcessHeap(), 0, pattern.size()));
    std::memcpy(heap, block.data(), block.size());
    std::memcpy(heap + block.size(), pattern.data(), pattern.size() - block.size());
    const std::vector<uint8_t> heapBefore(heap, heap + pattern.size());
    // A pointer into the host's data, shaped as a movable handle.
    std::memset(g_hostData, 0x77, sizeof g_hostData);
    void* data = g_hostData + sizeof(void*);
    // Blocks of the host's own: too small to be ours, and large enough but without our tag.
    HGLOBAL smallGlobal = GlobalWith(small);
    HGLOBAL bigGlobal = GlobalWith(bigForeign);
    // A handle the host freed (its bytes ours while it lived); the allocator may give it out again.
    HGLOBAL freed = GlobalWith(block);
    GlobalFree(freed);

    const struct {
        const char* name;
        void* value;
        bool live;
    } cases[] = {{"host heap", heap, true}, {"host data", data, true}, {"freed", freed, false},
                 {"small", smallGlobal, true}, {"foreign block", bigGlobal, true}};
    for (const auto& c : cases) {
        RecordMemory memory;
        memory.record()->parameters = c.value;
        EXPECT_TRUE(ReadParametersHandle(memory.record()).empty()) << c.name;
        ASSERT_TRUE(WriteParametersHandle(memory.record(), block)) << c.name;
        HGLOBAL written = static_cast<HGLOBAL>(memory.record()->parameters);
        if (c.live) EXPECT_NE(written, c.value) << c.name << ": the host's value was written as if it were ours";
        EXPECT_EQ(GlobalBytes(written), block) << c.name << ": the new block is not a live block of ours";
        GlobalFree(written);
    }
    EXPECT_EQ(std::vector<uint8_t>(heap, heap + pattern.size()), heapBefore);
    EXPECT_EQ(HeapSize(GetProcessHeap(), 0, heap), pattern.size());
    for (uint8_t b : g_hostData) ASSERT_EQ(b, 0x77);
    EXPECT_EQ(GlobalBytes(smallGlobal), small) << "the host's small block was freed or changed";
    EXPECT_EQ(GlobalBytes(bigGlobal), bigForeign) << "the host's block was freed or changed";
    HeapFree(GetProcessHeap(), 0, heap);
    GlobalFree(smallGlobal);
    GlobalFree(bigGlobal);
}

}  // namespace
}  // namespace velquor
