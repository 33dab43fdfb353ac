// The block the module leaves in the host's parameters handle: what it writes comes back, and nothing else is
// taken for it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/effect_params.h"
#include "engine/param_layout.h"
#include "host/remembered_settings.h"

namespace velquor {
namespace {

PackedParams Settings() {
    EffectParams p = DefaultEffectParams();
    p[kRadius] = 37;
    PackedParams r;
    PackAll(kParamLayout, p, r);  // not sealed: a run's record carries no checksum of its own
    return r;
}

TEST(RememberedSettings, WhatIsWrittenComesBack) {
    const std::vector<uint8_t> block = EncodeRememberedSettings(Settings());
    ASSERT_EQ(block.size(), kRememberedSize);
    EXPECT_EQ(std::memcmp(block.data(), "VqSt", 4), 0);
    PackedParams back;
    ASSERT_TRUE(DecodeRememberedSettings(block.data(), block.size(), back));
    EXPECT_TRUE(SameSettings(back, Settings()));
    EXPECT_TRUE(IsValidRecord(back.bytes));
    // A host that hands back a block rounded up to its allocation size.
    std::vector<uint8_t> rounded = block;
    rounded.resize(256, 0xEE);
    EXPECT_TRUE(DecodeRememberedSettings(rounded.data(), rounded.size(), back));
}

TEST(RememberedSettings, NothingElseIsTakenForIt) {
    const std::vector<uint8_t> good = EncodeRememberedSettings(Settings());
    const struct {
        const char* name;
        size_t flip;  // the byte inverted, or SIZE_MAX for none
        size_t size;  // the bytes handed over
    } cases[] = {
        {"another tag", 1, good.size()},      {"a newer version", 4, good.size()},
        {"another length", 6, good.size()},   {"a wrong checksum", 8, good.size()},
        {"another kind of record", 12, good.size()}, {"damaged settings", 100, good.size()},
        {"cut short", SIZE_MAX, good.size() - 1},     {"only the header", SIZE_MAX, kRememberedHeaderSize},
        {"nothing", SIZE_MAX, 0},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = good;
        if (c.flip != SIZE_MAX) bytes[c.flip] ^= 0xFF;
        PackedParams out;
        EXPECT_FALSE(DecodeRememberedSettings(bytes.data(), c.size, out)) << c.name;
    }
    PackedParams out;
    EXPECT_FALSE(DecodeRememberedSettings(nullptr, kRememberedSize, out));
}

}  // namespace
}  // namespace velquor
