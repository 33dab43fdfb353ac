#include <gtest/gtest.h>

#include <algorithm>

#include "platform/file_system.h"
#include "platform/module_resources.h"
#include "texture_fixtures.h"
#include "textures/jpeg_codec.h"
#include "textures/texture_library.h"
#include "textures/texture_slot.h"

namespace velquor {
namespace {

using testing::Bytes;

Bytes Record(const std::string& name, FileTime created, int w = 8, int h = 8) {
    return testing::MakeRecord(testing::GradientRecord(name, w, h, created));
}

TEST(TextureLibrary, EmptyFoldersGiveTheTwoVirtualPatterns) {
    TextureLibrary library("", "", kDefaultTextureGrid, ".8tx");
    ASSERT_EQ(library.count(), 2);
    EXPECT_STREQ(library.entry(0)->header.name, "default raw");
    EXPECT_EQ(library.entry(0)->id(), 0u);
    EXPECT_EQ(library.entry(0)->header.formatTag, kPlaceholderFormatTag);
    EXPECT_TRUE(library.entry(0)->noImage);
    EXPECT_STREQ(library.entry(1)->header.name, "Input Image");
    EXPECT_EQ(library.entry(1)->id(), 1u);
    EXPECT_EQ(library.entry(1)->inputImageState, 1);
    EXPECT_EQ(library.entry(2), nullptr);
    const ColourStats& s = library.entry(0)->header.stats;
    EXPECT_EQ(s.meanRed(), 128);
    EXPECT_EQ(s.meanGreen(), 64);
    EXPECT_EQ(s.meanBlue(), 64);
}

TEST(TextureLibrary, SearchesBothFoldersForTheExtensionOnly) {
    testing::TempFolder module, data;
    testing::WriteBytes(module.file("a.8tx"), Record("A", 3));
    testing::WriteBytes(module.file("B.8TX"), Record("B", 2));
    testing::WriteBytes(module.file("c.txt"), Record("C", 1));
    testing::WriteBytes(module.file("photo.8tx"), testing::GradientJpeg(8, 8));  // a JPEG: not accepted
    testing::WriteBytes(module.file("junk.8tx"), Bytes(50, 7));
    testing::WriteBytes(data.file("d.8tx"), Record("D", 0));
    TextureLibrary library(module.path().c_str(), data.path().c_str(), kDefaultTextureGrid, ".8tx");
    ASSERT_EQ(library.count(), 5);
    library.sortForDisplay();
    EXPECT_STREQ(library.displayed(2)->header.name, "D");
    EXPECT_STREQ(library.displayed(3)->header.name, "B");
    EXPECT_STREQ(library.displayed(4)->header.name, "A");
}

TEST(TextureLibrary, DuplicateRecordEndsTheWalkOfItsFile) {
    testing::TempFolder folder;
    Bytes a = Record("A", 1), b = Record("B", 2), c = Record("C", 3);
    testing::WriteBytes(folder.file("first.8tx"), a);
    testing::WriteBytes(folder.file("second.8tx"), testing::Concat({b, a, c}));
    TextureLibrary library("", "", kDefaultTextureGrid, ".8tx");
    EXPECT_EQ(library.addFile(folder.file("first.8tx").c_str(), false), 2);
    EXPECT_EQ(library.addFile(folder.file("second.8tx").c_str(), true), 3);
    ASSERT_EQ(library.count(), 4);
    EXPECT_STREQ(library.entry(3)->header.name, "B");
}

TEST(TextureLibrary, SortIsStableAndKeepsTheVirtualPatternsFirst) {
    testing::TempFolder folder;
    testing::WriteBytes(folder.file("x.8tx"),
                        testing::Concat({Record("Late", 50), Record("Early1", 10), Record("Early2", 10), Record("Mid", 20)}));
    TextureLibrary library("", "", kDefaultTextureGrid, ".8tx");
    library.addFile(folder.file("x.8tx").c_str(), true);
    const char* expected[] = {"default raw", "Input Image", "Early1", "Early2", "Mid", "Late"};
    ASSERT_EQ(library.count(), 6);
    for (int k = 0; k < 6; ++k) EXPECT_STREQ(library.displayed(k)->header.name, expected[k]);
}

TEST(TextureLibrary, FewerThanFourEntriesAreNotSorted) {
    testing::TempFolder folder;
    testing::WriteBytes(folder.file("x.8tx"), Record("Only", 5));
    TextureLibrary library("", "", kDefaultTextureGrid, ".8tx");
    library.addFile(folder.file("x.8tx").c_str(), true);
    EXPECT_EQ(library.displayOrder(2), 2);
}

TEST(TextureLibrary, StopsAtTheCapacity) {
    testing::TempFolder folder;
    Bytes jpeg = testing::GradientJpeg(8, 8);
    std::vector<Bytes> records;
    for (int i = 0; i < kLibraryMaxCount + 10; ++i) {
        testing::RecordSpec recipe;
        recipe.name = "T" + std::to_string(i);
        recipe.width = recipe.height = 8;
        recipe.created = FileTime(i);
        recipe.jpeg = jpeg;
        records.push_back(testing::MakeRecord(recipe));
    }
    testing::WriteBytes(folder.file("many.8tx"), testing::Concat(records));
    TextureLibrary library("", "", kDefaultTextureGrid, ".8tx");
    EXPECT_EQ(library.addFile(folder.file("many.8tx").c_str(), false), 0);
    EXPECT_EQ(library.count(), kLibraryMaxCount);
    EXPECT_EQ(library.addFile(folder.file("many.8tx").c_str(), false), 0);
    EXPECT_EQ(library.count(), kLibraryMaxCount);
}

TEST(TextureImage, PlainJpegEntryAndBaseName) {
    testing::TempFolder folder;
    const std::string path = folder.file("My Photo.final.jpg");
    testing::WriteBytes(path, testing::GradientJpeg(10, 6));
    TextureImage image;
    image.load(path.c_str(), 0);
    EXPECT_STREQ(image.header.name, "My Photo");
    EXPECT_EQ(image.id(), 0u);
    EXPECT_EQ(image.header.width, 10);
    EXPECT_EQ(image.header.height, 6);
    EXPECT_EQ(image.header.dataSize, testing::ReadBytes(path).size());
    EXPECT_EQ(image.dataOffset, 0u);
    EXPECT_FALSE(image.noImage);

    char name[kTextureNameField];
    TextureBaseName("noextension_and_a_very_long_name_indeed", name);
    EXPECT_STREQ(name, "noextension_and_a_very_");
}

TEST(TextureImage, FrameHasItsRingsAndTheThumbnail) {
    testing::TempFolder folder;
    testing::WriteBytes(folder.file("x.8tx"), Record("A", 1));
    TextureImage image;
    image.load(folder.file("x.8tx").c_str(), 0);
    auto px = [&](int x, int y) { return image.frame + (y * kFrameSide + x) * 3; };
    EXPECT_EQ(px(0, 0)[0], 0);
    EXPECT_EQ(px(43, 20)[1], 0);
    EXPECT_EQ(px(1, 1)[0], 254);
    EXPECT_EQ(px(42, 30)[2], 254);
    EXPECT_EQ(px(2, 2)[0], 30);  // blue, green, red of the fixture's thumbnail
    EXPECT_EQ(px(41, 41)[2], 90);
}

// File and folder names outside ASCII: the library lists them, its entries keep working paths, a slot decodes the
// image from there, and a file written later under such a name is found by the next library.
TEST(TextureLibraryNames, FilesAndFoldersOutsideAscii) {
    testing::TempFolder temp;
    const std::string module = temp.file("Ünïcødé"), data = temp.file("Jürgen_Текстуры");
    ASSERT_TRUE(CreateFolder(module.c_str()));
    ASSERT_TRUE(CreateFolder(data.c_str()));
    const std::string fuer = module + kPathSeparator + "für.8tx";
    ASSERT_TRUE(testing::WriteBytes(fuer, testing::Concat({Record("Eins", 1), Record("Zwei", 2)})));
    ASSERT_TRUE(testing::WriteBytes(data + kPathSeparator + "Текстуры.8TX", Record("Drei", 3)));
    {
        TextureLibrary library(module.c_str(), data.c_str(), kDefaultTextureGrid, ".8tx");
        ASSERT_EQ(library.count(), 5);
        EXPECT_STREQ(library.entry(2)->header.name, "Eins");
        EXPECT_EQ(library.entry(2)->path, fuer);
        EXPECT_EQ(library.entry(3)->path, fuer);
        EXPECT_EQ(library.entry(4)->path, data + kPathSeparator + "Текстуры.8TX");
        TextureSlot slot(0, 0);
        EXPECT_EQ(slot.select(library.entry(3)), 1);
        EXPECT_TRUE(slot.hasPixels());
    }
    testing::RecordSpec recipe = testing::GradientRecord("Neu", 8, 8, 4);
    NewTextureRecord added;
    added.name = "Neu";
    added.width = added.height = 8;
    added.created = 4;
    added.jpeg = recipe.jpeg.data();
    added.jpegSize = uint32_t(recipe.jpeg.size());
    ASSERT_EQ(WriteTextureFile((data + kPathSeparator + "Neu_Текстура.8tx").c_str(), added), 1);
    TextureLibrary next(module.c_str(), data.c_str(), kDefaultTextureGrid, ".8tx");
    ASSERT_EQ(next.count(), 6);
    std::vector<std::string> names;
    for (int i = 2; i < next.count(); ++i) names.push_back(next.entry(i)->header.name);
    std::sort(names.begin() + 2, names.end());  // the data folder's files come in listing order
    EXPECT_EQ(names, (std::vector<std::string>{"Eins", "Zwei", "Drei", "Neu"}));
}

TEST(TextureLibraryNames, JpegFileOutsideAscii) {
    testing::TempFolder temp;
    const std::string path = temp.file("Grüße_Фото.jpg");
    ASSERT_TRUE(testing::WriteBytes(path, testing::GradientJpeg(10, 6)));
    CodecImage image;
    ASSERT_TRUE(image.loadFile(path.c_str()));
    EXPECT_EQ(image.width(), 10);
    TextureImage entry;
    entry.load(path.c_str(), 0);
    EXPECT_FALSE(entry.noImage);
    EXPECT_STREQ(entry.header.name, "Grüße_Фото");
    EXPECT_EQ(entry.path, path);
}

// Paths that do not fit an entry's 512-byte buffer are never cut short (the cut path could name another file).
TEST(TextureLibraryNames, PathThatDoesNotFitIsUnreadable) {
    testing::TempFolder temp;
    // The same file through a path longer than the buffer: the entry is the unreadable placeholder.
    ASSERT_TRUE(testing::WriteBytes(temp.file("x.8tx"), Record("X", 1)));
    std::string longPath = temp.path();
    while (longPath.size() < size_t(kTexturePathMax)) longPath += std::string(1, kPathSeparator) + ".";
    longPath += std::string(1, kPathSeparator) + "x.8tx";
    TextureImage entry;
    entry.load(longPath.c_str(), 0);
    EXPECT_TRUE(entry.noImage);
    EXPECT_STREQ(entry.path, "");
    EXPECT_EQ(entry.header.id, kPlaceholderId);
}

TEST(TextureLibraryNames, FolderFilesWhosePathsDoNotFitAreLeftOut) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows folder paths stop at 248 characters, short of the 512-byte buffer";
#endif
    testing::TempFolder temp;
    // A folder whose path leaves room for exactly "a.8tx" (bytes counted: two for each "ü").
    const size_t target = size_t(kTexturePathMax) - 1 - 1 - std::string("a.8tx").size();
    std::string folder = temp.path();
    while (folder.size() < target) {
        const size_t left = target - folder.size();
        size_t take = std::min<size_t>(left, 201);
        if (left - take == 1) take -= 2;  // a separator alone would be no folder
        std::string part(1, kPathSeparator);
        if (take % 2 == 0) part += "x";
        while (part.size() < take) part += "ü";
        folder += part;
        ASSERT_TRUE(CreateFolder(folder.c_str()));
    }
    ASSERT_EQ(folder.size(), target);
    ASSERT_TRUE(testing::WriteBytes(folder + kPathSeparator + "a.8tx", Record("Fits", 1)));       // 511 bytes
    ASSERT_TRUE(testing::WriteBytes(folder + kPathSeparator + "ab.8tx", Record("Too long", 2)));  // 512 bytes
    TextureLibrary library(folder.c_str(), "", kDefaultTextureGrid, ".8tx");
    ASSERT_EQ(library.count(), 3);
    EXPECT_STREQ(library.entry(2)->header.name, "Fits");
}

}  // namespace
}  // namespace velquor
