#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/resource_names.h"

namespace velquor {
namespace {

TEST(PresetNames, DisplayNameFromResourceName) {
    const char* cases[][2] = {
        {"ALIEN_SKIN", "Alien Skin"}, {"RED_SQUARES", "Red Squares"}, {"DON'T_STOP", "Don't Stop"},
        {"A__B_C", "AB C"},           {"MY_1ST_PRESET", "My 1St Preset"}, {"A.B.C", "A.b.c"},
        {"VELQUOR.8TX", "Velquor.8tx"}, {"VELQUOR.CHM", "Velquor.chm"}, {"ICE_AGE", "Ice Age"},
        {":ABC", "abc"},              {"A:B", "Ab"},                  {"", ""},
        {"X", "X"},                   {"AB_", "Ab_"},                 {"_A", " A"},
    };
    for (auto& c : cases) {
        char buffer[64];
        std::strcpy(buffer, c[0]);
        EXPECT_STREQ(DisplayNameFromResourceName(buffer), c[1]) << c[0];
        EXPECT_EQ(DisplayNameFromResourceName(std::string(c[0])), c[1]) << c[0];
    }
}

TEST(PresetNames, ResourceNameFromDisplayName) {
    const char* cases[][2] = {{"Pink Stone", "PINK_STONE"}, {"ice age", "ICE_AGE"}, {"", ""}, {"a  b", "A__B"}};
    for (auto& c : cases) {
        char buffer[64];
        std::strcpy(buffer, c[0]);
        EXPECT_STREQ(ResourceNameFromDisplayName(buffer), c[1]) << c[0];
    }
}

}  // namespace
}  // namespace velquor
