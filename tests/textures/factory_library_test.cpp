// The generated factory library against the published table of its records.
#include <gtest/gtest.h>

#include <string>

#include "texture_fixtures.h"
#include "textures/jpeg_codec.h"
#include "textures/texture_file.h"
#include "textures/texture_library.h"

namespace velquor {
namespace {

// One row of the record table: name, id, decoded size, JPEG byte count, and the texture's place in
// the display order, counted from 1 after the two fixed entries.
struct Expected {
    const char* name;
    uint32_t id;
    int width, height;
    uint32_t dataSize;
    int position;
};

// Rows are in the order the file holds the records, which the first test relies on; display order
// comes only from position, so Background 04, second in the file, shows last.
const Expected kTable[] = {
    {"Background 03", 0xCDEE6FA5, 200, 200, 10126, 1}, {"Background 04", 0x994B9D19, 200, 200, 9402, 21},
    {"Background 05", 0x85AD67ED, 200, 200, 9630, 2},  {"Background 06", 0x8FD03E47, 200, 200, 6189, 3},
    {"Background 07", 0x42FF8D64, 200, 200, 7381, 4},  {"Background 09", 0x2CCE99C2, 200, 200, 3507, 5},
    {"Cells Green", 0xA3088193, 200, 200, 38857, 6},   {"Chess Board 2", 0xB6B9EA5D, 80, 80, 11672, 12},
    {"Flowers", 0x85FB9A0B, 194, 187, 40159, 9},       {"Framework", 0x974F141D, 269, 265, 52677, 10},
    {"Gray 14", 0xB9772185, 200, 200, 24274, 8},       {"Heap", 0x8CF929CD, 246, 222, 34272, 11},
    {"Stucco", 0xA4785B77, 400, 400, 76492, 7},        {"TileU0015", 0x685531DE, 300, 300, 41388, 14},
    {"TileU0023", 0x8E1D28C9, 300, 300, 32341, 15},    {"TileU0028", 0x2718B41C, 300, 300, 34897, 16},
    {"TileU0042", 0xCD7FA681, 300, 300, 40415, 17},    {"TileU0051", 0x4210B4C4, 300, 300, 41717, 18},
    {"TileU0055", 0xF9F81C93, 300, 300, 39357, 13},    {"TileU0059", 0x9B1DF6B1, 300, 300, 41637, 19},
    {"TileU0062", 0xA9769B5F, 300, 300, 44002, 20},
};

// The library is read from the folder that the build passes as VELQUOR_GENERATED.
const std::string kLibraryPath = std::string(VELQUOR_GENERATED) + "/Velquor.8tx";

TEST(FactoryLibrary, HoldsExactlyTheTwentyOneRecords) {
    testing::Bytes file = testing::ReadBytes(kLibraryPath);
    // This is an exact byte count, so a change in any record's JPEG, thumbnail or header fails
    // here first.
    ASSERT_EQ(file.size(), 743376u) << kLibraryPath;
    MemoryByteSource source(file.data(), file.size());
    auto records = ReadAllTextureRecords(source);
    ASSERT_EQ(records.size(), 21u);
    // 2007-02-25 00:00 and 2007-02-27 00:00 UTC.
    const FileTime from = FileTimeFromUnixSeconds(1172361600), to = FileTimeFromUnixSeconds(1172534400);
    for (size_t i = 0; i < records.size(); ++i) {
        const TextureRecord& r = records[i];
        const Expected& e = kTable[i];
        SCOPED_TRACE(e.name);
        EXPECT_STREQ(r.header.name, e.name);
        EXPECT_EQ(r.header.id, e.id);
        EXPECT_EQ(r.header.width, e.width);
        EXPECT_EQ(r.header.height, e.height);
        EXPECT_EQ(r.header.dataSize, e.dataSize);
        EXPECT_EQ(r.header.flags, kFactoryFlag);
        EXPECT_EQ(r.header.channels, 3);
        EXPECT_EQ(r.header.formatTag, kStoredFormatTag);
        EXPECT_EQ(r.header.created, r.header.sortTime);
        EXPECT_GE(r.header.created, from);
        EXPECT_LT(r.header.created, to);
        EXPECT_EQ(r.header.stampMinutes, StampMinutesOf(r.header.created));
        const uint8_t* data = file.data() + r.dataOffset;
        // The id is the checksum of the record's JPEG bytes, so replacing the data without a new
        // id fails here.
        EXPECT_EQ(TextureChecksum(data, r.header.dataSize), e.id);
        // A baseline JFIF stream from SOI to EOI that decodes to the record's size.
        EXPECT_EQ(testing::Bytes(data, data + 4), (testing::Bytes{0xFF, 0xD8, 0xFF, 0xE0}));
        EXPECT_EQ(data[r.header.dataSize - 2], 0xFF);
        EXPECT_EQ(data[r.header.dataSize - 1], 0xD9);
        // Scans for the FF C0 start-of-frame marker of a baseline JPEG; the search starts after
        // the two SOI bytes.
        bool baseline = false;
        for (uint32_t k = 2; k + 1 < r.header.dataSize && !baseline; ++k)
            baseline = data[k] == 0xFF && data[k + 1] == 0xC0;
        EXPECT_TRUE(baseline);
        CodecImage image;
        ASSERT_TRUE(image.decode(data, r.header.dataSize));
        EXPECT_EQ(image.width(), e.width);
        EXPECT_EQ(image.height(), e.height);
        bool redBitsClear = true;
        // Every third thumbnail byte from offset 2 must have its low bit clear.
        for (size_t k = 2; k < kThumbnailSize; k += 3) redBitsClear = redBitsClear && !(r.thumbnail[k] & 1);
        EXPECT_TRUE(redBitsClear);
    }
}

// The second pass also puts the same file in the data folder, and the count must stay 23 (21
// records plus default raw and Input Image), so a library present in both folders is listed once.
TEST(FactoryLibrary, CollectionShowsTheTableInDisplayOrder) {
    testing::TempFolder moduleFolder, dataFolder;
    ASSERT_TRUE(testing::WriteBytes(moduleFolder.file("Velquor.8tx"), testing::ReadBytes(kLibraryPath)));
    for (bool bothFolders : {false, true}) {
        if (bothFolders) {
            ASSERT_TRUE(testing::WriteBytes(dataFolder.file("Velquor.8tx"), testing::ReadBytes(kLibraryPath)));
        }
        TextureLibrary library(moduleFolder.path().c_str(), dataFolder.path().c_str(), kDefaultTextureGrid, ".8tx");
        library.sortForDisplay();
        ASSERT_EQ(library.count(), 23) << "both folders: " << bothFolders;
        EXPECT_STREQ(library.displayed(0)->header.name, "default raw");
        EXPECT_STREQ(library.displayed(1)->header.name, "Input Image");
        // Position p lands at display index 1 + p, after the two fixed entries.
        for (const Expected& e : kTable) EXPECT_STREQ(library.displayed(1 + e.position)->header.name, e.name);
    }
}

}  // namespace
}  // namespace velquor
