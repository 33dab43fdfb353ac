#include <gtest/gtest.h>

#include "texture_fixtures.h"
#include "textures/jpeg_codec.h"

namespace velquor {
namespace {

using testing::Bytes;

TEST(CodecImage, PixelsCountRowsFromTheBottom) {
    CodecImage image;
    ASSERT_TRUE(image.create(3, 2));
    image.setPixel(0, 0, 1, 2, 3);  // bottom left
    uint8_t b, g, r;
    image.getPixel(0, 0, b, g, r);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(g, 2);
    EXPECT_EQ(r, 3);
    image.getPixel(0, 1, b, g, r);
    EXPECT_EQ(r, 0);
    image.setPixel(3, 0, 9, 9, 9);  // outside: ignored
    image.getPixel(-1, 0, b, g, r);  // outside: black
    EXPECT_EQ(b + g + r, 0);
    EXPECT_FALSE(image.create(0, 5));
    EXPECT_FALSE(image.create(70000, 70000));
}

TEST(CodecImage, DecodesWhatItEncodes) {
    CodecImage image;
    ASSERT_TRUE(image.decode(testing::GradientJpeg(9, 5).data(), testing::GradientJpeg(9, 5).size()));
    EXPECT_EQ(image.width(), 9);
    EXPECT_EQ(image.height(), 5);
    uint8_t b, g, r;
    image.getPixel(2, 4, b, g, r);  // top row, third column: red 80, green 0, blue 100 (chroma is subsampled)
    EXPECT_NEAR(r, 80, 20);
    EXPECT_NEAR(b, 100, 20);
    image.setJpegQuality(0);  // clamped to 1
    Bytes out;
    ASSERT_TRUE(image.encode(out));
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 4), (Bytes{0xFF, 0xD8, 0xFF, 0xE0}));
}

TEST(CodecImage, GreyIsExpandedAndCmykRefused) {
    CodecImage image;
    Bytes grey = testing::GreyJpeg(16, 8);
    ASSERT_TRUE(image.decode(grey.data(), grey.size()));
    uint8_t b, g, r;
    image.getPixel(15, 3, b, g, r);
    EXPECT_NEAR(r, 200, 6);
    EXPECT_EQ(r, g);
    EXPECT_EQ(g, b);
    Bytes cmyk = testing::CmykJpeg(8, 8);
    EXPECT_FALSE(image.decode(cmyk.data(), cmyk.size()));
    EXPECT_EQ(image.width(), 16);  // a failed decode leaves the image as it was
}

TEST(CodecImage, BadStreamsFailWithoutHarm) {
    Bytes good = testing::GradientJpeg(32, 32);
    CodecImage image;
    Bytes garbage(500, 0x33);
    EXPECT_FALSE(image.decode(garbage.data(), garbage.size()));
    EXPECT_FALSE(image.decode(good.data(), 10));  // header cut off: a libjpeg error, not an exit
    EXPECT_FALSE(image.decode(nullptr, 0));
    // Entropy data cut short is only a warning: the stream still decodes to its full size.
    EXPECT_TRUE(image.decode(good.data(), good.size() - 200));
    EXPECT_EQ(image.width(), 32);
    // A header that claims a huge image in a tiny stream is refused before anything is allocated.
    Bytes huge = good;
    for (size_t i = 0; i + 8 < huge.size(); ++i)
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            huge[i + 5] = 0xFF;  // height 0xFF20
            huge[i + 7] = 0xFF;  // width 0xFF20
            break;
        }
    EXPECT_FALSE(image.decode(huge.data(), huge.size()));
    EXPECT_FALSE(image.loadFile("/nonexistent/file.jpg"));
}

TEST(CodecImage, PlausibleSizes) {
    EXPECT_TRUE(PlausibleImageSize(400, 400, 3, 76492));
    EXPECT_FALSE(PlausibleImageSize(0, 10, 3, 1000));
    EXPECT_FALSE(PlausibleImageSize(65535, 65535, 4, 0xFFFFFFFFu));
    EXPECT_FALSE(PlausibleImageSize(1000, 1000, 3, 100));
}

}  // namespace
}  // namespace velquor
