// The tool's PNG writer: what it writes reads back as the same pixels with libpng, for pictures of one block of
// rows and of many, with padded rows; the file is the same for any thread count; a file that cannot be written
// says so.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "cli/picture_io.h"
#include "tests/textures/texture_fixtures.h"

namespace velquor::cli {
namespace {

struct Shape {
    int width, height, planes, padding;  // padding: bytes after each row in memory
};

// Smooth areas, hard edges and noise: deflate finds long matches, short ones and none.
std::vector<uint8_t> MakeRows(const Shape& s, uint32_t seed) {
    const size_t stride = size_t(s.width) * s.planes + s.padding;
    std::vector<uint8_t> px(stride * s.height, 0xEE);
    std::mt19937 rng(seed);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width * s.planes; ++x) {
            const int band = (x / s.planes + y) / 37 % 3;
            px[size_t(y) * stride + x] = uint8_t(band == 0 ? x + y : band == 1 ? 200 : rng());
        }
    return px;
}

std::vector<uint8_t> FileBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        uint8_t buffer[65536];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
        std::fclose(f);
    }
    return bytes;
}

TEST(PictureIo, WrittenPngReadsBackTheSamePixelsForAnyThreadCount) {
    const Shape shapes[] = {
        {1, 1, 3, 0},      {3, 2, 4, 5},  // tiny
        {7000, 100, 3, 0},                 // rows of 21 KB: many blocks of few rows
        {300, 2500, 4, 3},                 // short rows, padded: blocks of many rows
        {6000, 40, 4, 0},
    };
    velquor::testing::TempFolder folder;
    for (const Shape& s : shapes) {
        const std::vector<uint8_t> rows = MakeRows(s, uint32_t(s.width * 7 + s.height));
        const int stride = s.width * s.planes + s.padding;
        std::vector<uint8_t> files[3];
        for (int threads : {1, 2, 5}) {
            const std::string path = folder.file("out" + std::to_string(threads) + ".png");
            std::string error;
            ASSERT_TRUE(WritePng(path.c_str(), rows.data(), s.width, s.height, s.planes, stride, error, threads))
                << error;
            files[threads == 1 ? 0 : threads == 2 ? 1 : 2] = FileBytes(path);
            Picture back;
            ASSERT_TRUE(ReadPicture(path.c_str(), false, back, error)) << s.width << "x" << s.height << ": " << error;
            ASSERT_EQ(back.width, s.width);
            ASSERT_EQ(back.height, s.height);
            ASSERT_EQ(back.planes, s.planes);
            bool same = true;
            for (int y = 0; y < s.height && same; ++y)
                same = std::equal(rows.begin() + size_t(y) * stride, rows.begin() + size_t(y) * stride + size_t(s.width) * s.planes,
                                  back.pixels.data() + size_t(y) * s.width * s.planes);
            EXPECT_TRUE(same) << s.width << "x" << s.height << " on " << threads << " threads";
        }
        EXPECT_EQ(files[1], files[0]) << s.width << "x" << s.height;
        EXPECT_EQ(files[2], files[0]) << s.width << "x" << s.height;
    }
}

TEST(PictureIo, SmoothPictureIsCompressed) {
    const Shape s = {2000, 600, 3, 0};
    std::vector<uint8_t> rows(size_t(s.width) * s.height * 3);
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = uint8_t(i / 3 % size_t(s.width) / 8);
    velquor::testing::TempFolder folder;
    const std::string path = folder.file("smooth.png");
    std::string error;
    ASSERT_TRUE(WritePng(path.c_str(), rows.data(), s.width, s.height, 3, s.width * 3, error)) << error;
    EXPECT_LT(FileBytes(path).size(), rows.size() / 50);
}

TEST(PictureIo, UnwritableFileIsReported) {
    const uint8_t pixels[2 * 2 * 3] = {};
    for (const char* path : {"/nonexistent-folder/out.png", "/dev/full"}) {
        std::string error;
        EXPECT_FALSE(WritePng(path, pixels, 2, 2, 3, 6, error, 2)) << path;
        EXPECT_NE(error.find("cannot write"), std::string::npos) << path << ": " << error;
    }
}

}  // namespace
}  // namespace velquor::cli
