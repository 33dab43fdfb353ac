// The built plug-in modules (and, in the Windows test program, the program itself) carry every skin bitmap with the
// size and colour depth of the skin's table, and the 32 x 32 hand cursor. Read from the files' resource sections,
// so the native program checks both Windows modules without running them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/ui/pe_resources.h"
#include "ui/skin_catalog.h"

namespace velquor {
namespace {

using testing::PeResource;

constexpr uint32_t kTypeCursor = 1, kTypeBitmap = 2, kTypeGroupCursor = 12;

int32_t Le32(const std::vector<uint8_t>& d, size_t at) {
    return int32_t(uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 | uint32_t(d[at + 3]) << 24);
}
int Le16(const std::vector<uint8_t>& d, size_t at) { return d[at] | d[at + 1] << 8; }

const PeResource* Find(const std::vector<PeResource>& all, uint32_t type, uint32_t id) {
    for (const PeResource& r : all)
        if (r.type == type && r.id == id) return &r;
    return nullptr;
}

void CheckSkinResources(const std::string& path, const char* expectedMachine) {
    std::vector<PeResource> resources;
    std::string machine;
    ASSERT_TRUE(testing::ReadPeResources(path, resources, machine)) << path;
    EXPECT_EQ(machine, expectedMachine) << path;
    for (size_t i = 0; i < kSkinBitmapCount; ++i) {
        const SkinBitmapEntry& entry = kSkinBitmaps[i];
        const PeResource* r = Find(resources, kTypeBitmap, uint32_t(entry.id));
        ASSERT_NE(r, nullptr) << path << ": bitmap " << entry.id;
        ASSERT_GE(r->data.size(), 40u);
        EXPECT_EQ(Le32(r->data, 0), 40) << entry.id;  // BITMAPINFOHEADER
        EXPECT_EQ(Le32(r->data, 4), entry.width) << entry.id;
        EXPECT_EQ(std::abs(Le32(r->data, 8)), entry.height) << entry.id;
        EXPECT_EQ(Le16(r->data, 14), entry.depth) << entry.id;
        EXPECT_EQ(Le32(r->data, 16), 0) << entry.id;  // BI_RGB
    }
    const PeResource* group = Find(resources, kTypeGroupCursor, uint32_t(kSkinHandCursor));
    ASSERT_NE(group, nullptr) << path << ": group cursor 120";
    ASSERT_GE(group->data.size(), 6u + 14u);
    EXPECT_EQ(Le16(group->data, 4), 1);  // one image
    const int imageId = Le16(group->data, 6 + 12);
    const PeResource* image = Find(resources, kTypeCursor, uint32_t(imageId));
    ASSERT_NE(image, nullptr);
    ASSERT_GE(image->data.size(), 4u + 40u);
    EXPECT_EQ(Le32(image->data, 4 + 4), kHandCursorSize);       // after the hot spot: the image's header
    EXPECT_EQ(Le32(image->data, 4 + 8), 2 * kHandCursorSize);   // XOR and AND masks
}

#ifdef VELQUOR_WIN32_MODULE
TEST(SkinModuleResources, I686ModuleCarriesTheSkin) { CheckSkinResources(VELQUOR_WIN32_MODULE, "i386"); }
#endif

#ifdef VELQUOR_WIN64_MODULE
#ifdef _WIN32
// Each Windows test program is given, under this name, the module built in its own tree: the x86_64 one in the x86_64
// program, the i686 one in the i686 program.
TEST(SkinModuleResources, ModuleOfThisArchitectureCarriesTheSkin) {
    CheckSkinResources(VELQUOR_WIN64_MODULE, sizeof(void*) == 8 ? "x86_64" : "i386");
}
#else
TEST(SkinModuleResources, X86_64ModuleCarriesTheSkin) { CheckSkinResources(VELQUOR_WIN64_MODULE, "x86_64"); }
#endif
#endif

TEST(SkinModuleResources, ReaderRejectsFilesThatAreNotModules) {
    std::vector<PeResource> resources;
    std::string machine;
    EXPECT_FALSE(testing::ReadPeResources(VELQUOR_TEST_DATA "/does-not-exist.8bf", resources, machine));
    EXPECT_FALSE(testing::ReadPeResources(__FILE__, resources, machine));
}

}  // namespace
}  // namespace velquor
