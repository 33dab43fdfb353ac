// The built plug-in modules (and, in the Windows test program, the program itself) carry every skin bitmap and the
// hand cursor in every art set, with the size and colour depth of the skin's table at the set's DPI, each one the
// generator's file byte for byte; and the generator's 96-DPI art is the art the skin has always had. Read from the
// files' resource sections, so the native program checks both Windows modules without running them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/checksum.h"
#include "base/screen_scale.h"
#include "tests/ui/pe_resources.h"
#include "ui/skin/skin_catalog.h"

namespace velquor {
namespace {

using testing::PeResource;

constexpr uint32_t kTypeCursor = 1, kTypeBitmap = 2, kTypeGroupCursor = 12;
constexpr size_t kBitmapFileHeader = 14;  // a .bmp file is its resource after this header

int32_t Le32(const std::vector<uint8_t>& d, size_t at) {
    return int32_t(uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 | uint32_t(d[at + 3]) << 24);
}
int Le16(const std::vector<uint8_t>& d, size_t at) { return d[at] | d[at + 1] << 8; }

const PeResource* Find(const std::vector<PeResource>& all, uint32_t type, uint32_t id) {
    for (const PeResource& r : all)
        if (r.type == type && r.id == id) return &r;
    return nullptr;
}

std::string GeneratedSkinFile(const std::string& name) { return std::string(VELQUOR_GENERATED) + "/skin/" + name; }

void CheckSkinResources(const std::string& path, const char* expectedMachine) {
    std::vector<PeResource> resources;
    std::string machine;
    ASSERT_TRUE(testing::ReadPeResources(path, resources, machine)) << path;
    EXPECT_EQ(machine, expectedMachine) << path;
    for (int set = 0; set < kArtSetCount; ++set) {
        for (size_t i = 0; i < kSkinBitmapCount; ++i) {
            const SkinBitmapEntry& entry = kSkinBitmaps[i];
            const uint32_t id = ArtSetResourceId(uint32_t(entry.id), set);
            const SkinArtSize size = SkinBitmapSize(entry, set);
            const PeResource* r = Find(resources, kTypeBitmap, id);
            ASSERT_NE(r, nullptr) << path << ": bitmap " << id;
            ASSERT_GE(r->data.size(), 40u);
            EXPECT_EQ(Le32(r->data, 0), 40) << id;  // BITMAPINFOHEADER
            EXPECT_EQ(Le32(r->data, 4), size.width) << id;
            EXPECT_EQ(std::abs(Le32(r->data, 8)), size.height) << id;
            EXPECT_EQ(Le16(r->data, 14), entry.depth) << id;
            EXPECT_EQ(Le32(r->data, 16), 0) << id;  // BI_RGB
            std::vector<uint8_t> file;
            ASSERT_TRUE(testing::ReadWholeFile(GeneratedSkinFile("bitmap_" + std::to_string(id) + ".bmp"), file));
            EXPECT_TRUE(file.size() > kBitmapFileHeader &&
                        std::vector<uint8_t>(file.begin() + kBitmapFileHeader, file.end()) == r->data)
                << path << ": bitmap " << id << " is not the generator's";
        }
        const uint32_t groupId = ArtSetResourceId(kSkinHandCursor, set);
        const PeResource* group = Find(resources, kTypeGroupCursor, groupId);
        ASSERT_NE(group, nullptr) << path << ": group cursor " << groupId;
        ASSERT_GE(group->data.size(), 6u + 14u);
        EXPECT_EQ(Le16(group->data, 4), 1);  // one image
        const int imageId = Le16(group->data, 6 + 12);
        const PeResource* image = Find(resources, kTypeCursor, uint32_t(imageId));
        ASSERT_NE(image, nullptr);
        ASSERT_GE(image->data.size(), 4u + 40u);
        const int side = HandCursorSize(set);
        EXPECT_EQ(Le32(image->data, 4 + 4), side) << groupId;      // after the hot spot: the image's header
        EXPECT_EQ(Le32(image->data, 4 + 8), 2 * side) << groupId;  // XOR and AND masks
        EXPECT_LT(Le16(image->data, 0), side) << groupId;          // the hot spot lies on the image
        EXPECT_LT(Le16(image->data, 2), side) << groupId;
    }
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

// The 96-DPI art is pinned: drawing the other sets, or any change to the drawing code, must leave these files as
// they are (checksums of the generator's files; a deliberate change of the 96-DPI art updates the table).
TEST(SkinModuleResources, The96DpiArtIsUnchanged) {
    struct Pinned {
        const char* file;
        uint32_t checksum;
    };
    const Pinned pinned[] = {
        {"bitmap_117.bmp", 0xE7A4D300u}, {"bitmap_121.bmp", 0xAFB8F404u}, {"bitmap_128.bmp", 0xE24E9407u},
        {"bitmap_130.bmp", 0xC0F0A279u}, {"bitmap_141.bmp", 0x80EB27DCu}, {"bitmap_142.bmp", 0x6AC38C4Au},
        {"bitmap_200.bmp", 0xEA3C9FD2u}, {"bitmap_201.bmp", 0xF10D0AE6u}, {"bitmap_202.bmp", 0x18A4F1AFu},
        {"bitmap_203.bmp", 0x12780C07u}, {"bitmap_204.bmp", 0x98E0E942u}, {"bitmap_205.bmp", 0x40F33341u},
        {"bitmap_211.bmp", 0x35F1A7BBu}, {"bitmap_212.bmp", 0xA3EC74CCu}, {"bitmap_215.bmp", 0xC0A1BB81u},
        {"bitmap_219.bmp", 0x5832CB9Fu}, {"bitmap_220.bmp", 0x7DE41295u}, {"bitmap_221.bmp", 0x7482DFA3u},
        {"bitmap_222.bmp", 0x24C52FA1u}, {"bitmap_223.bmp", 0xB053D9E8u}, {"bitmap_224.bmp", 0xD7AC2746u},
        {"bitmap_225.bmp", 0xCD9435B4u}, {"bitmap_226.bmp", 0x3ED11421u}, {"bitmap_235.bmp", 0xC626F4C6u},
        {"bitmap_237.bmp", 0x6175F681u}, {"bitmap_238.bmp", 0x181F28ECu}, {"bitmap_248.bmp", 0xF8DCC866u},
        {"cursor_120.cur", 0x06FA9CFEu},
        {"installer/bitmap_203.bmp", 0xDBAAD320u}, {"installer/bitmap_213.bmp", 0x53FEE76Cu},
        {"installer/bitmap_219.bmp", 0xBD93C243u}, {"installer/bitmap_220.bmp", 0x06C2A1B2u},
        {"installer/bitmap_222.bmp", 0xFDFC889Eu},
    };
    for (const Pinned& p : pinned) {
        std::vector<uint8_t> file;
        ASSERT_TRUE(testing::ReadWholeFile(GeneratedSkinFile(p.file), file)) << p.file;
        EXPECT_EQ(RollingChecksum(file.data(), file.size()), p.checksum) << p.file;
    }
    for (size_t i = 0; i < kSkinBitmapCount; ++i) {  // and every bitmap of the skin's table is among them
        const std::string name = "bitmap_" + std::to_string(kSkinBitmaps[i].id) + ".bmp";
        bool found = false;
        for (const Pinned& p : pinned) found = found || name == p.file;
        EXPECT_TRUE(found) << name;
    }
}

TEST(SkinModuleResources, ReaderRejectsFilesThatAreNotModules) {
    std::vector<PeResource> resources;
    std::string machine;
    EXPECT_FALSE(testing::ReadPeResources(VELQUOR_TEST_DATA "/does-not-exist.8bf", resources, machine));
    EXPECT_FALSE(testing::ReadPeResources(__FILE__, resources, machine));
}

}  // namespace
}  // namespace velquor
