// The texture editor's file names, name markers and checked file writing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/file_replace.h"
#include "platform/file_system.h"
#include "platform/module_resources.h"
#include "texture_fixtures.h"
#include "textures/texture_editor_files.h"
#include "textures/texture_file.h"

namespace velquor {
namespace {

using testing::Bytes;

TEST(EditorNames, MarkersComeOffTheEnd) {
    struct Case {
        const char* typed;
        const char* name;
        uint32_t flags;
    };
    const Case cases[] = {
        {"Stone", "Stone", 0},
        {"Stone`", "Stone", kFactoryFlag},
        {"Stone~", "Stone", kFactoryFlag | kMarkerFlag},
        {"Stone~`", "Stone", kFactoryFlag | kMarkerFlag},  // the accent first, then the tilde
        {"Stone`~", "Stone`", kFactoryFlag | kMarkerFlag},  // only a trailing accent counts
        {"Sto`ne", "Sto`ne", 0},
        {"Stone``", "Stone`", kFactoryFlag},
        {"`", "", kFactoryFlag},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        const MarkedName m = SplitNameMarkers(c.typed);
        EXPECT_EQ(m.name, c.name) << c.typed;
        EXPECT_EQ(m.flags, c.flags) << c.typed;
    }
}

bool LatinAndCyrillic(char32_t c) {
    return AsciiLetterOrDigit(c) || (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7) || (c >= 0x410 && c <= 0x44F);
}

TEST(EditorNames, FileNamesKeepLettersAndDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"Marble 2", "Marble2"},
        {"Stone~", "Stone"},
        {"a/b\\c:d*e?f\"g<h>i|j.k", "abcdefghijk"},
        {"--- !!! ---", ""},
        {"Grün Ähre", "GrünÄhre"},
        {"Текстура №1", "Текстура1"},
        {"x\xC3(y\xE2\x82z\xFF", "xyz"},  // broken UTF-8 sequences are left out
    };
    for (const auto& c : cases) EXPECT_EQ(LettersAndDigits(c.first, &LatinAndCyrillic), c.second) << c.first;
}

class EditorFiles : public ::testing::Test {
protected:
    void Touch(const testing::TempFolder& f, const std::string& name) {
        ASSERT_TRUE(testing::WriteBytes(f.file(name), Bytes{1, 2, 3}));
    }
    testing::TempFolder module, data;
};

TEST_F(EditorFiles, FirstNameFreeInBothFolders) {
    EXPECT_EQ(NewTextureFileName("Stone", module.path(), data.path()), "Stone.8tx");
    Touch(module, "Stone.8tx");
    EXPECT_EQ(NewTextureFileName("Stone", module.path(), data.path()), "Stone01.8tx");
    Touch(data, "Stone01.8tx");
    EXPECT_EQ(NewTextureFileName("Stone", module.path(), data.path()), "Stone02.8tx");
    ASSERT_TRUE(CreateFolder(module.file("Stone02.8tx").c_str()));  // a folder takes the name too
    EXPECT_EQ(NewTextureFileName("Stone", module.path(), data.path()), "Stone03.8tx");
    EXPECT_EQ(NewTextureFileName("", module.path(), data.path()), "Texture.8tx");  // no letters or digits at all
    // A folder that is not known is not looked at.
    EXPECT_EQ(NewTextureFileName("Stone", "", data.path()), "Stone.8tx");
}

TEST_F(EditorFiles, AllHundredNamesTaken) {
    for (int k = 0; k < 100; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, k ? "Wall%02d.8tx" : "Wall.8tx", k);
        Touch(k % 2 ? data : module, name);
    }
    EXPECT_EQ(NewTextureFileName("Wall", module.path(), data.path()), "");
    EXPECT_EQ(NewTextureFileName("Wal", module.path(), data.path()), "Wal.8tx");
}

// Windows opens the device for these names, whatever the extension: they never become a texture's file name, and
// neither does the name of a partial file written beside one.
TEST_F(EditorFiles, DeviceNamesAreNumberedAtOnce) {
    const std::pair<const char*, const char*> cases[] = {
        {"COM1", "COM101.8tx"}, {"nul", "nul01.8tx"},   {"Lpt9", "Lpt901.8tx"},   {"CON", "CON01.8tx"},
        {"prn", "prn01.8tx"},   {"aUx", "aUx01.8tx"},   {"com\xC2\xB9", "com\xC2\xB9" "01.8tx"},
        {"LPT\xC2\xB3", "LPT\xC2\xB3" "01.8tx"},
        // Names that only look alike are ordinary.
        {"COM10", "COM10.8tx"}, {"CONS", "CONS.8tx"}, {"NU", "NU.8tx"}, {"LPT", "LPT.8tx"}, {"AUX1", "AUX1.8tx"},
        {"COM\xC2\xB4", "COM\xC2\xB4.8tx"},
    };
    for (const auto& c : cases) EXPECT_EQ(NewTextureFileName(c.first, module.path(), data.path()), c.second) << c.first;
    // Numbering goes on from there as for any name.
    Touch(module, "COM101.8tx");
    EXPECT_EQ(NewTextureFileName("COM1", module.path(), data.path()), "COM102.8tx");
}

TEST_F(EditorFiles, WritesAreWholeOrNothing) {
    const Bytes bytes = {9, 8, 7, 6};
    const Bytes kept = {1, 2, 3};
    const std::string target = module.file("new.8tx");
    EXPECT_FALSE(WriteFileBeside("", bytes.data(), bytes.size(), true));

    ASSERT_TRUE(WriteFileBeside(target, bytes.data(), bytes.size(), false));
    EXPECT_EQ(testing::ReadBytes(target), bytes);
    EXPECT_EQ(ListFilesEndingWith(module.path().c_str(), "").size(), 1u);  // no partial file left beside it

    // Without replace an existing file stays as it was.
    Touch(module, "old.8tx");
    EXPECT_FALSE(WriteFileBeside(module.file("old.8tx"), bytes.data(), bytes.size(), false));
    EXPECT_EQ(testing::ReadBytes(module.file("old.8tx")), kept);
    EXPECT_TRUE(WriteFileBeside(module.file("old.8tx"), bytes.data(), bytes.size(), true));
    EXPECT_EQ(testing::ReadBytes(module.file("old.8tx")), bytes);

    // A file named like the partial file is not touched.
    Touch(module, "x.jpg.partial");
    ASSERT_TRUE(WriteFileBeside(module.file("x.jpg"), bytes.data(), bytes.size(), false));
    EXPECT_EQ(testing::ReadBytes(module.file("x.jpg.partial")), kept);

    // A folder that does not exist takes nothing, and nothing is left anywhere.
    EXPECT_FALSE(WriteFileBeside(module.file("missing") + kPathSeparator + "a.8tx", bytes.data(), bytes.size(), true));
    EXPECT_EQ(ListFilesEndingWith(module.path().c_str(), "").size(), 4u);
}

}  // namespace
}  // namespace velquor
