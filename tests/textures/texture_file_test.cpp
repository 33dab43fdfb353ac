/*
 * Pins the texture file format: the checksum on fixed inputs, where each field sits in the
 * 104-byte header, which header bytes the checksum covers, where a walk over joined records stops,
 * and how a written file reads back. Records come from the fixtures' MakeRecord, are joined with
 * Concat and read through a MemoryByteSource, so only the WriteTextureFile test touches the disk.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "texture_fixtures.h"
#include "textures/texture_file.h"

namespace velquor {
namespace {

using testing::Bytes;

// Fixed values for the empty, one-byte and three-byte prefixes of one buffer; since the header
// stores this checksum and validity depends on it, any change to the algorithm would make existing
// headers read as invalid.
TEST(TextureChecksum, KnownValues) {
    const uint8_t abc[] = {'a', 'b', 'c'};
    EXPECT_EQ(TextureChecksum(abc, 0), 0u);
    EXPECT_EQ(TextureChecksum(abc, 1), 0xB6u);
    EXPECT_EQ(TextureChecksum(abc, 3), 0x2D85B8B8u);
}

// Every field gets a distinct value so a wrong offset shows up; the layout checked is magic at 0,
// id at 4, a 24-byte name at 8, stats from 36, created at 64 as two 32-bit words, dataSize at 80,
// height at 96 before width at 98, and the format tag in bytes 102 and 103.
TEST(TextureHeader, FieldsLieAtTheirOffsetsHeightBeforeWidth) {
    TextureHeader h;
    h.magic = kTextureMagic;
    h.id = 0x11223344;
    SetTextureName(h, "Flowers");
    h.stampMinutes = 0x01020304;
    h.stats.bytes[8] = 77;
    h.flags = kFactoryFlag;
    h.created = 0x0102030405060708ull;
    h.sortTime = 0x1112131415161718ull;
    h.dataSize = 40159;
    h.height = 187;
    h.width = 194;
    h.channels = 3;
    h.formatTag = kStoredFormatTag;
    uint8_t raw[kTextureHeaderSize];
    SerializeTextureHeader(h, raw);
    EXPECT_EQ(Bytes(raw, raw + 4), (Bytes{0x12, 0xEF, 0xCD, 0xAB}));
    EXPECT_EQ(LoadU32(raw + 4), 0x11223344u);
    EXPECT_STREQ(reinterpret_cast<char*>(raw + 8), "Flowers");
    EXPECT_EQ(raw[36 + 8], 77);
    EXPECT_EQ(LoadU32(raw + 64), 0x05060708u);  // low word first
    EXPECT_EQ(LoadU32(raw + 68), 0x01020304u);
    EXPECT_EQ(LoadU32(raw + 80), 40159u);
    EXPECT_EQ(LoadU16(raw + 96), 187);  // height
    EXPECT_EQ(LoadU16(raw + 98), 194);  // width
    EXPECT_EQ(Bytes(raw + 102, raw + 104), (Bytes{0x20, 0x32}));
    TextureHeader back;
    // Parsing back must restore width and height in their swapped order and both 64-bit times from
    // their split words.
    ParseTextureHeader(raw, back);
    EXPECT_EQ(back.width, 194);
    EXPECT_EQ(back.height, 187);
    EXPECT_EQ(back.created, h.created);
    EXPECT_EQ(back.sortTime, h.sortTime);
}

// The checksum stored at 84 covers the 84 bytes before it and the 14 bytes from 88 to 101, 98 in
// all; bytes 84 to 87 hold the checksum itself and 102 and 103 lie outside it.
TEST(TextureHeader, ChecksumLeavesOutItsOwnFieldAndTheLastTwoBytes) {
    Bytes file = testing::MakeRecord(testing::GradientRecord("A", 8, 8, 0));
    uint8_t* raw = file.data();
    ASSERT_TRUE(IsValidTextureHeader(raw));
    uint8_t joined[98];
    std::memcpy(joined, raw, 84);
    std::memcpy(joined + 84, raw + 88, 14);
    EXPECT_EQ(LoadU32(raw + 84), TextureChecksum(joined, sizeof joined));
    raw[102] ^= 0xFF;  // the format tag's high byte is not covered
    EXPECT_TRUE(IsValidTextureHeader(raw));
    raw[92] ^= 1;  // reserved1 is covered
    EXPECT_FALSE(IsValidTextureHeader(raw));
}

// The reject flag makes the second record invalid, so the walk ends there and never reaches the
// valid third record behind it.
TEST(TextureRecords, ReadsRecordsUntilTheFirstInvalidOne) {
    Bytes a = testing::MakeRecord(testing::GradientRecord("First", 8, 8, 1));
    testing::RecordSpec rejected = testing::GradientRecord("Rejected", 8, 8, 2);
    rejected.flags = kRejectFlag;
    Bytes b = testing::MakeRecord(rejected);
    Bytes c = testing::MakeRecord(testing::GradientRecord("Third", 8, 8, 3));
    Bytes file = testing::Concat({a, b, c});
    MemoryByteSource source(file.data(), file.size());
    auto records = ReadAllTextureRecords(source);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_STREQ(records[0].header.name, "First");
    EXPECT_EQ(records[0].nextOffset, a.size());  // the next header starts with the magic, so it is linked
}

TEST(TextureRecords, NextRecordRuleAndTrailingBytes) {
    Bytes a = testing::MakeRecord(testing::GradientRecord("One", 8, 8, 1));
    Bytes b = testing::MakeRecord(testing::GradientRecord("Two", 16, 8, 2));
    struct Case {
        const char* what;
        Bytes file;
        size_t expected;
    } cases[] = {
        {"two records", testing::Concat({a, b}), 2},
        {"junk after the last record", testing::Concat({a, b, Bytes(300, 0x5A)}), 2},
        {"fewer than 104 bytes of a next header", testing::Concat({a, Bytes(b.begin(), b.begin() + 103)}), 1},
        {"damaged second header", [&] { Bytes f = testing::Concat({a, b}); f[a.size() + 50] ^= 1; return f; }(), 1},
        {"empty file", Bytes(), 0},
        {"header cut short", Bytes(a.begin(), a.begin() + 100), 0},
    };
    // A next record needs a full 104-byte header with a valid checksum; trailing junk, a 103-byte
    // stub or one flipped bit ends the walk after the records already read, and a file without one
    // complete first header yields none.
    for (const Case& c : cases) {
        MemoryByteSource source(c.file.data(), c.file.size());
        EXPECT_EQ(ReadAllTextureRecords(source).size(), c.expected) << c.what;
    }
}

TEST(TextureRecords, NameOfTwentyFourCharactersReadsAsTwentyThree) {
    Bytes file = testing::MakeRecord(testing::GradientRecord("x", 8, 8, 0));
    // Filling all 24 name bytes leaves no terminator; after the checksum is recomputed the record
    // is still valid, and the reader keeps only the first 23 bytes so the name ends in a
    // terminator.
    std::memset(file.data() + 8, 'N', 24);
    uint8_t* raw = file.data();
    // HeaderChecksumOf must be stored again after any edit to covered bytes, or the record reads
    // as invalid.
    StoreU32(raw + 84, HeaderChecksumOf(raw));
    MemoryByteSource source(file.data(), file.size());
    TextureRecord record;
    ASSERT_EQ(ReadTextureRecord(source, 0, record), RecordKind::Valid);
    EXPECT_EQ(std::string(record.header.name), std::string(23, 'N'));
}

// ReadTextureRecord tells a bare JPEG, starting with the bytes asserted here, apart from a texture
// record rather than treating it as invalid.
TEST(TextureRecords, PlainJpegIsRecognised) {
    Bytes jpeg = testing::GradientJpeg(8, 8);
    ASSERT_EQ(Bytes(jpeg.begin(), jpeg.begin() + 4), (Bytes{0xFF, 0xD8, 0xFF, 0xE0}));
    MemoryByteSource source(jpeg.data(), jpeg.size());
    TextureRecord record;
    EXPECT_EQ(ReadTextureRecord(source, 0, record), RecordKind::PlainJpeg);
}

// A dataSize close to the 32-bit maximum would carry the next offset past the end; the header
// stays valid, and nextOffset 0 marks that no record follows.
TEST(TextureRecords, HugeDataSizeEndsTheWalkWithoutWrapping) {
    Bytes file = testing::MakeRecord(testing::GradientRecord("Big", 8, 8, 0));
    StoreU32(file.data() + 80, 0xFFFFFFF0u);
    StoreU32(file.data() + 84, HeaderChecksumOf(file.data()));
    MemoryByteSource source(file.data(), file.size());
    TextureRecord record;
    ASSERT_EQ(ReadTextureRecord(source, 0, record), RecordKind::Valid);
    EXPECT_EQ(record.nextOffset, 0u);
}

// The file must be exactly the record prefix plus the JPEG bytes, holding one record whose
// sortTime equals created, with both reserved fields zero and no next record.
TEST(TextureFile, WrittenFileReadsBackAsOneRecord) {
    testing::TempFolder folder;
    Bytes jpeg = testing::GradientJpeg(12, 10);
    NewTextureRecord r;
    r.name = "My Texture";
    r.width = 12;
    r.height = 10;
    r.created = FileTimeFromUnixSeconds(1172394720);
    r.jpeg = jpeg.data();
    r.jpegSize = uint32_t(jpeg.size());
    r.sourceId = kInputImageId;  // reserved ids are replaced by the checksum of the data
    const std::string path = folder.file("new.8tx");
    // WriteTextureFile returns 1 on success and 0 when the target folder does not exist.
    ASSERT_EQ(WriteTextureFile(path.c_str(), r), 1);
    Bytes file = testing::ReadBytes(path);
    EXPECT_EQ(file.size(), kRecordPrefixSize + jpeg.size());
    MemoryByteSource source(file.data(), file.size());
    auto records = ReadAllTextureRecords(source);
    ASSERT_EQ(records.size(), 1u);
    const TextureHeader& h = records[0].header;
    EXPECT_EQ(h.created, h.sortTime);
    EXPECT_EQ(h.id, TextureChecksum(jpeg.data(), jpeg.size()));
    EXPECT_EQ(h.width, 12);
    EXPECT_EQ(h.height, 10);
    EXPECT_EQ(h.reserved0, 0u);
    EXPECT_EQ(h.reserved1, 0u);
    EXPECT_EQ(records[0].nextOffset, 0u);

    r.sourceId = 0xCAFEF00D;  // a texture re-added from a record keeps its id
    ASSERT_EQ(WriteTextureFile(path.c_str(), r), 1);
    file = testing::ReadBytes(path);
    EXPECT_EQ(LoadU32(file.data() + 4), 0xCAFEF00Du);
    EXPECT_EQ(WriteTextureFile(folder.file("missing/x.8tx").c_str(), r), 0);
}

TEST(TextureFile, StampMinutes) {
    // 2007-02-25 09:12 UTC.
    const uint32_t expected = ((((2007u * 12 + 2) * 31 + 25) * 24 + 9) * 60) + 12;
    // The expected value treats every month as 31 days and uses the month number as is, so it is
    // an ordered stamp rather than elapsed minutes: ((2007*12+2)*31+25)*24+9 hours, times 60, plus
    // 12.
    EXPECT_EQ(StampMinutesOf(FileTimeFromUnixSeconds(1172394720)), expected);
    // Pins the file time that the Unix epoch maps to, the offset every conversion from seconds
    // builds on.
    EXPECT_EQ(FileTimeFromUnixSeconds(0), 116444736000000000ull);
}

}  // namespace
}  // namespace velquor
