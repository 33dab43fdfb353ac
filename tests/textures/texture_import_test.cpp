// Importing a file into the texture editor: what is accepted, and the damaged or foreign files that give the
// placeholder however their headers look.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "texture_fixtures.h"
#include "textures/texture_file.h"
#include "textures/texture_import.h"
#include "textures/texture_slot.h"

namespace velquor {
namespace {

using testing::Bytes;

// A record whose header is rewritten after the fact (the checksum made right again), so that only the field under
// test is wrong.
Bytes Doctored(const Bytes& record, const std::function<void(TextureHeader&)>& change) {
    Bytes out = record;
    TextureHeader h;
    ParseTextureHeader(out.data(), h);
    change(h);
    SerializeTextureHeader(h, out.data());
    h.headerChecksum = HeaderChecksumOf(out.data());
    SerializeTextureHeader(h, out.data());
    return out;
}

class TextureImport : public ::testing::Test {
protected:
    std::string Put(const std::string& name, const Bytes& bytes) {
        const std::string path = folder.file(name);
        EXPECT_TRUE(testing::WriteBytes(path, bytes));
        return path;
    }
    testing::TempFolder folder;
    Bytes record = testing::MakeRecord(testing::GradientRecord("Stone", 6, 4, 1000));
};

TEST_F(TextureImport, LibraryFileGivesItsFirstRecordWithoutItsId) {
    const Bytes second = testing::MakeRecord(testing::GradientRecord("Other", 5, 5, 2000));
    const std::string path = Put("two.8tx", testing::Concat({record, second}));
    TextureImage entry;
    ASSERT_TRUE(ImportTextureFile(path.c_str(), entry));
    EXPECT_STREQ(entry.header.name, "Stone");
    EXPECT_EQ(entry.header.width, 6);
    EXPECT_EQ(entry.header.height, 4);
    EXPECT_EQ(entry.id(), 0u);  // computed anew when the texture is added
    EXPECT_EQ(entry.path, path);

    TextureSlot slot(0, 0);
    slot.select(&entry);
    ASSERT_TRUE(slot.hasPixels());
    EXPECT_EQ(slot.jpeg, testing::GradientJpeg(6, 4));
}

TEST_F(TextureImport, JfifFileGivesItsImage) {
    const Bytes jpeg = testing::GradientJpeg(9, 7);
    const std::string path = Put("wood.texture.jpg", jpeg);
    TextureImage entry;
    ASSERT_TRUE(ImportTextureFile(path.c_str(), entry));
    EXPECT_EQ(entry.header.width, 9);
    EXPECT_EQ(entry.header.height, 7);
    EXPECT_EQ(entry.id(), 0u);
    TextureSlot slot(0, 0);
    slot.select(&entry);
    ASSERT_TRUE(slot.hasPixels());
    EXPECT_EQ(slot.jpeg, jpeg);  // the whole file is the JPEG data
}

TEST_F(TextureImport, DamagedAndForeignFilesGiveThePlaceholder) {
    const Bytes jpeg = testing::GradientJpeg(6, 4);
    Bytes cut = record;
    cut.resize(cut.size() - 10);
    Bytes badJpeg = record;
    badJpeg[kRecordPrefixSize + 20] ^= 0xFF;
    badJpeg[kRecordPrefixSize + 21] ^= 0xFF;
    Bytes wrongChecksum = record;
    wrongChecksum[10] ^= 1;
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"two channels", Doctored(record, [](TextureHeader& h) { h.channels = 2; })},
        {"five channels", Doctored(record, [](TextureHeader& h) { h.channels = 5; })},
        {"header wider than the JPEG", Doctored(record, [](TextureHeader& h) { h.width = 7; })},
        {"header lower than the JPEG", Doctored(record, [](TextureHeader& h) { h.height = 3; })},
        {"sizes swapped", Doctored(record, [](TextureHeader& h) { std::swap(h.width, h.height); })},
        {"width 0", Doctored(record, [](TextureHeader& h) { h.width = 0; })},
        {"huge size", Doctored(record, [](TextureHeader& h) { h.width = h.height = 0xFFFF; })},
        {"data past the end", Doctored(record, [](TextureHeader& h) { h.dataSize += 100; })},
        {"data cut short", cut},
        {"data that does not decode", badJpeg},
        {"wrong header checksum", wrongChecksum},
        {"CMYK JPEG", testing::CmykJpeg(8, 8)},
        {"a JPEG without JFIF header", Bytes{0xFF, 0xD8, 0xFF, 0xE1, 0, 0, 0, 0}},
        {"JFIF signature only", Bytes{0xFF, 0xD8, 0xFF, 0xE0}},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}},
        {"empty", Bytes{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Put("damaged.8tx", c.bytes);
        TextureImage entry;
        EXPECT_FALSE(ImportTextureFile(path.c_str(), entry));
        EXPECT_STREQ(entry.header.name, "default raw");
        EXPECT_EQ(entry.id(), 0u);
        EXPECT_TRUE(entry.noImage);
        TextureSlot slot(0, 0);
        slot.select(&entry);
        EXPECT_FALSE(slot.hasPixels());
        EXPECT_TRUE(slot.jpeg.empty());
    }
    TextureImage missing;
    EXPECT_FALSE(ImportTextureFile(folder.file("missing.jpg").c_str(), missing));
    EXPECT_TRUE(missing.noImage);
}

TEST(ImportedTitleName, CutBeforeTheFirstDotButNotAtTheStart) {
    const std::pair<const char*, const char*> cases[] = {
        {"wood.texture.jpg", "wood"}, {"Stone.8tx", "Stone"}, {"plain", "plain"},
        {".hidden.jpg", ".hidden"},   {"Grün.jpg", "Grün"},   {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ImportedTitleName(c.first), c.second) << c.first;
}

}  // namespace
}  // namespace velquor
