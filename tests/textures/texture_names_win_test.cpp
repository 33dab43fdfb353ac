// Texture files whose names (and folders) hold letters outside ASCII, made the way a user's program makes them: with
// the wide functions. The library must find them, the slots must read them, and files it writes must carry the
// intended Unicode names.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "texture_fixtures.h"
#include "textures/jpeg_codec.h"
#include "textures/texture_library.h"
#include "textures/texture_slot.h"

namespace velquor {
namespace {

using testing::Bytes;

const std::wstring kFolderName = L"J\u00fcrgen_\u0422\u0435\u043a\u0441\u0442\u0443\u0440\u044b";  // Jürgen_Текстуры

// UTF-8 of a wide path through the standard library's own conversion, independent of the code under test.
std::string Utf8(const std::wstring& wide) { return std::filesystem::path(wide).u8string(); }

bool WriteWide(const std::wstring& path, const Bytes& bytes) {
    std::FILE* f = _wfopen(path.c_str(), L"wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

class TextureNamesWin32 : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.path().empty());
        wide = std::filesystem::u8path(temp.path()).wstring() + L"\\" + kFolderName;
        ASSERT_TRUE(CreateDirectoryW(wide.c_str(), nullptr));
        folder = Utf8(wide);
        ASSERT_EQ(folder, temp.path() + "\\Jürgen_Текстуры");
    }
    testing::TempFolder temp;  // removes everything below it at the end
    std::wstring wide;
    std::string folder;
};

TEST_F(TextureNamesWin32, LibraryFindsAndSlotsReadFilesNamedOutsideAscii) {
    const Bytes library = testing::Concat({testing::MakeRecord(testing::GradientRecord("Eins", 6, 4, 1)),
                                           testing::MakeRecord(testing::GradientRecord("Zwei", 7, 3, 2))});
    ASSERT_TRUE(WriteWide(wide + L"\\f\u00fcr.8tx", library));
    ASSERT_TRUE(WriteWide(wide + L"\\plain.8tx", testing::MakeRecord(testing::GradientRecord("Drei", 5, 5, 3))));

    TextureLibrary collection(folder.c_str(), "", kDefaultTextureGrid, ".8tx");
    ASSERT_EQ(collection.count(), 5);
    std::vector<std::string> names, paths;
    for (int i = 2; i < collection.count(); ++i) {
        names.push_back(collection.entry(i)->header.name);
        paths.push_back(collection.entry(i)->path);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Drei", "Eins", "Zwei"}));
    EXPECT_NE(std::find(paths.begin(), paths.end(), folder + "\\für.8tx"), paths.end());

    for (int i = 2; i < collection.count(); ++i) {
        TextureSlot slot(0, 0);
        EXPECT_EQ(slot.select(collection.entry(i)), 1);
        EXPECT_TRUE(slot.hasPixels()) << collection.entry(i)->path;
    }
}

TEST_F(TextureNamesWin32, FileWrittenUnderSuchANameIsThereAtTheNextRun) {
    testing::RecordSpec recipe = testing::GradientRecord("Neu", 8, 8, 4);
    NewTextureRecord record;
    record.name = "Neu";
    record.width = record.height = 8;
    record.jpeg = recipe.jpeg.data();
    record.jpegSize = uint32_t(recipe.jpeg.size());
    ASSERT_EQ(WriteTextureFile((folder + "\\Neu_Текстура.8tx").c_str(), record), 1);
    EXPECT_NE(GetFileAttributesW((wide + L"\\Neu_\u0422\u0435\u043a\u0441\u0442\u0443\u0440\u0430.8tx").c_str()),
              INVALID_FILE_ATTRIBUTES);

    TextureLibrary next(folder.c_str(), "", kDefaultTextureGrid, ".8tx");
    ASSERT_EQ(next.count(), 3);
    EXPECT_STREQ(next.entry(2)->header.name, "Neu");
}

TEST_F(TextureNamesWin32, JpegFilesAreReadByTheirUnicodeNames) {
    ASSERT_TRUE(WriteWide(wide + L"\\Gr\u00fc\u00dfe.jpg", testing::GradientJpeg(10, 6)));
    CodecImage image;
    ASSERT_TRUE(image.loadFile((folder + "\\Grüße.jpg").c_str()));
    EXPECT_EQ(image.width(), 10);
    EXPECT_EQ(image.height(), 6);
    TextureImage entry;
    entry.load((folder + "\\Grüße.jpg").c_str(), 0);
    EXPECT_FALSE(entry.noImage);
    EXPECT_EQ(entry.header.width, 10);
    // The same name in the ANSI code page names no file here.
    EXPECT_FALSE(image.loadFile((folder + "\\Gr\xFC\xDF" "e.jpg").c_str()));
}

}  // namespace
}  // namespace velquor
