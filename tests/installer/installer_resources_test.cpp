// The built installers carry their art in every art set (base/screen_scale.h), each bitmap the generator's file byte
// for byte at the set's device size, the plug-in's check box strip and hand cursor in every set as well, an icon with
// the sizes Windows asks for, and a manifest that makes them per-monitor DPI aware. Read from the programs' resource
// sections: the native program checks both installers, each Windows program its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/screen_scale.h"
#include "tests/ui/pe_resources.h"
#include "ui/skin/skin_catalog.h"

namespace velquor {
namespace {

using testing::PeResource;

constexpr uint32_t kTypeCursor = 1, kTypeBitmap = 2, kTypeGroupCursor = 12, kTypeGroupIcon = 14, kTypeManifest = 24;

int Le16(const std::vector<uint8_t>& d, size_t at) { return d[at] | d[at + 1] << 8; }
int32_t Le32(const std::vector<uint8_t>& d, size_t at) {
    return int32_t(uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 | uint32_t(d[at + 3]) << 24);
}

const PeResource* Find(const std::vector<PeResource>& all, uint32_t type, uint32_t id, const char* name = "") {
    for (const PeResource& r : all)
        if (r.type == type && r.id == id && r.name == name) return &r;
    return nullptr;
}

void CheckInstallerResources(const std::string& path) {
    std::vector<PeResource> resources;
    std::string machine;
    ASSERT_TRUE(testing::ReadPeResources(path, resources, machine)) << path;
    struct Picture {
        int id, width, height;
        const char* folder;  // in the generator's output
    };
    const Picture pictures[] = {{222, 500, 292, "installer"}, {203, 58, 19, "installer"}, {213, 40, 40, "installer"},
                                {219, 60, 19, "installer"},   {220, 60, 19, "installer"}, {128, 52, 13, "."}};
    for (int set = 0; set < kArtSetCount; ++set) {
        const ScreenScale scale(kArtSetDpi[set]);
        for (const Picture& p : pictures) {
            const uint32_t id = ArtSetResourceId(uint32_t(p.id), set);
            const PeResource* r = Find(resources, kTypeBitmap, id);
            ASSERT_NE(r, nullptr) << path << ": bitmap " << id;
            ASSERT_GE(r->data.size(), 40u);
            EXPECT_EQ(Le32(r->data, 4), scale.Px(p.width)) << id;
            EXPECT_EQ(Le32(r->data, 8), scale.Px(p.height)) << id;
            std::vector<uint8_t> file;
            ASSERT_TRUE(testing::ReadWholeFile(std::string(VELQUOR_GENERATED) + "/skin/" + p.folder + "/bitmap_" +
                                                   std::to_string(id) + ".bmp",
                                               file));
            EXPECT_TRUE(file.size() > 14 && std::vector<uint8_t>(file.begin() + 14, file.end()) == r->data)
                << path << ": bitmap " << id << " is not the generator's";
        }
        const PeResource* group = Find(resources, kTypeGroupCursor, ArtSetResourceId(kSkinHandCursor, set));
        ASSERT_NE(group, nullptr) << path << ": cursor of set " << set;
        ASSERT_GE(group->data.size(), 6u + 14u);
        const PeResource* image = Find(resources, kTypeCursor, uint32_t(Le16(group->data, 6 + 12)));
        ASSERT_NE(image, nullptr);
        ASSERT_GE(image->data.size(), 4u + 40u);
        EXPECT_EQ(Le32(image->data, 4 + 4), HandCursorSize(set));
    }

    const PeResource* icon = Find(resources, kTypeGroupIcon, 0, "MAINICON");
    ASSERT_NE(icon, nullptr) << path;
    ASSERT_GE(icon->data.size(), 6u);
    std::vector<int> sides;
    for (int i = 0; i < Le16(icon->data, 4) && icon->data.size() >= 6u + 14u * (i + 1); ++i)
        sides.push_back(icon->data[6 + 14 * i] ? icon->data[6 + 14 * i] : 256);
    EXPECT_EQ(sides, (std::vector<int>{16, 24, 32, 48, 64, 256})) << path;

    const PeResource* manifest = Find(resources, kTypeManifest, 1);
    ASSERT_NE(manifest, nullptr) << path << ": manifest";
    const std::string text(manifest->data.begin(), manifest->data.end());
    EXPECT_NE(text.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
                        "PerMonitorV2, PerMonitor</dpiAwareness>"),
              std::string::npos);
    EXPECT_NE(text.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>"),
              std::string::npos);
    EXPECT_NE(text.find("<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"), std::string::npos);
    // No common controls 6: the installer's combo box keeps the look it has always had.
    EXPECT_EQ(text.find("Common-Controls"), std::string::npos);
}

#ifdef VELQUOR_INSTALLER_EXE
TEST(InstallerResources, ThisArchitecturesInstallerCarriesItsArtInEverySet) {
    CheckInstallerResources(VELQUOR_INSTALLER_EXE);
}
#endif
#ifdef VELQUOR_WIN64_INSTALLER
TEST(InstallerResources, X86_64InstallerCarriesItsArtInEverySet) { CheckInstallerResources(VELQUOR_WIN64_INSTALLER); }
#endif
#ifdef VELQUOR_WIN32_INSTALLER
TEST(InstallerResources, I686InstallerCarriesItsArtInEverySet) { CheckInstallerResources(VELQUOR_WIN32_INSTALLER); }
#endif

}  // namespace
}  // namespace velquor
