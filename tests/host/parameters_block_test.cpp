// What a `parameters` value from a host without handle procedures must show before it is read or rewritten: the
// shape of a movable handle, a size of ours, our tag.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/packed_params.h"
#include "host/parameters_block.h"
#include "host/remembered_settings.h"

namespace velquor {
namespace {

TEST(ParametersBlock, OnlyValuesOfAMovableHandlesShapeAreProbed) {
    constexpr uintptr_t P = sizeof(void*);
    const struct {
        uintptr_t value;
        bool movable;
    } cases[] = {
        {0x00A00000 + P, true},       // an entry's address field, one pointer past a two-pointer boundary
        {0x00A00000 + 3 * P, true},
        {0x00A00000, false},          // a block's own address: heap memory, a fixed block
        {0x00A00000 + 2 * P, false},
        {0x00A00000 + 1, false},      // a pointer into the middle of data
        {0x00A00000 + P + 2, false},
        {P, false},                   // small numbers are never mapped
        {0xFFF0 + P, false},
    };
    for (const auto& c : cases) EXPECT_EQ(HasMovableHandleShape(c.value), c.movable) << std::hex << c.value;
}

TEST(ParametersBlock, OnlyOurSizeAndTagAreOurs) {
    PackedParams settings;
    const std::vector<uint8_t> ours = EncodeRememberedSettings(settings);
    std::vector<uint8_t> rounded = ours;
    rounded.resize(ours.size() + 8, 0);  // an allocator's rounding
    std::vector<uint8_t> otherTag = ours;
    otherTag[0] ^= 0xFF;
    const std::vector<uint8_t> small(ours.begin(), ours.begin() + 16);
    std::vector<uint8_t> huge = ours;
    huge.resize(70000, 0);
    const struct {
        const char* name;
        const std::vector<uint8_t>& block;
        bool ours;
    } cases[] = {
        {"our block", ours, true},          {"rounded up", rounded, true}, {"another tag", otherTag, false},
        {"a small block", small, false},   {"a huge block", huge, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsOurParametersBlock(c.block.size(), c.block.data(), c.block.size()), c.ours) << c.name;
    EXPECT_FALSE(IsOurParametersBlock(ours.size(), nullptr, 0));
    EXPECT_FALSE(IsOurParametersBlock(ours.size(), ours.data(), 2)) << "fewer bytes than the tag";
    EXPECT_FALSE(IsOurParametersBlock(8, ours.data(), ours.size())) << "more bytes than the block holds";
}

}  // namespace
}  // namespace velquor
