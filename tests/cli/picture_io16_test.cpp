// The tool's 16-bit pictures: every value of the editors' range 0-32768 goes into a PNG and comes back unchanged, the
// file holding 0-65535 most significant byte first; every colour type a 16-bit PNG comes in reads into that range
// (or reduced to 8 bits), and 8-bit pictures go to 16 bits and back unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "base/sample_range.h"
#include "cli/picture_depth.h"
#include "cli/picture_io.h"
#include "tests/cli/png_fixture.h"
#include "tests/textures/texture_fixtures.h"

namespace velquor::cli {
namespace {

// One and three threads write the same padded picture, cycling through every host value. The test
// then checks three things: the pixels ReadPicture gives back with 16 bits kept, the raw file
// samples against PngSampleFromHost16, and that both thread counts write identical bytes.
TEST(PictureIo16, EveryHostValueSurvivesTheFile) {
    struct Case {
        int width, height, planes, padding;  // padding: bytes after each row in memory
    };
    // Each picture holds 0-32768 in turn on every sample, so both hold every host value at least once.
    const Case cases[] = {{181, 61, 3, 0}, {181, 46, 4, 6}};
    velquor::testing::TempFolder folder;
    for (const Case& c : cases) {
        // Padding is counted in bytes but the rows hold uint16_t, so the stride grows by padding /
        // 2 samples: 6 bytes on the RGBA case add 3 samples per row, left at 0xBEEF and never
        // meant to reach the file.
        const size_t rowSamples = size_t(c.width) * c.planes, stride = rowSamples + c.padding / 2;
        std::vector<uint16_t> pixels(stride * c.height, 0xBEEF);
        size_t n = 0;
        for (int y = 0; y < c.height; ++y)
            for (size_t i = 0; i < rowSamples; ++i) pixels[y * stride + i] = uint16_t(n++ % (kHostSample16Max + 1));
        // n counts the samples written, and it must pass the largest host value or some values
        // would never appear: 181 x 61 x 3 = 33123 and 181 x 46 x 4 = 33304 samples.
        ASSERT_GT(n, size_t(kHostSample16Max));
        std::vector<uint8_t> files[2];
        // files[0] keeps the one-thread file and files[1] the three-thread one, so the two can be
        // compared after the loop.
        for (int threads : {1, 3}) {
            const std::string path = folder.file("out" + std::to_string(threads) + ".png");
            std::string error;
            ASSERT_TRUE(WritePng16(path.c_str(), pixels.data(), c.width, c.height, c.planes,
                                   ptrdiff_t(stride * 2), error, threads))
                << error;
            files[threads == 1 ? 0 : 1] = velquor::testing::ReadBytes(path);

            Picture back;
            // The final true asks the reader to keep 16 bits rather than reduce to 8.
            ASSERT_TRUE(ReadPicture(path.c_str(), false, back, error, true)) << error;
            ASSERT_EQ(back.depth, 16);
            ASSERT_EQ(back.planes, c.planes);
            ASSERT_EQ(back.width, c.width);
            ASSERT_EQ(back.height, c.height);
            // The read-back samples are packed with no padding, so they are indexed by rowSamples
            // while the source is indexed by its padded stride.
            size_t wrong = 0;
            for (int y = 0; y < c.height; ++y)
                for (size_t i = 0; i < rowSamples; ++i)
                    wrong += back.samples16()[y * rowSamples + i] != pixels[y * stride + i];
            EXPECT_EQ(wrong, 0u) << c.planes << " planes on " << threads << " threads";

            // The file itself: 16 bits, RGB or RGBA, 0-65535.
            test::PngSamples file;
            // ReadTestPng reads the file's own samples apart from ReadPicture, so this checks the
            // stored 0-65535 values and not just the round trip.
            ASSERT_TRUE(test::ReadTestPng(path.c_str(), file));
            EXPECT_EQ(file.bitDepth, 16);
            EXPECT_EQ(file.colourType, c.planes == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB);
            wrong = 0;
            for (int y = 0; y < c.height; ++y)
                for (size_t i = 0; i < rowSamples; ++i)
                    wrong += file.samples[y * rowSamples + i] != PngSampleFromHost16(pixels[y * stride + i]);
            EXPECT_EQ(wrong, 0u);
        }
        EXPECT_EQ(files[1], files[0]) << "the thread count changes the file";
    }
}

// The host value is not simply doubled: 32767 goes to 65533 and the top value 32768 to 65535.
TEST(PictureIo16, FileValuesOfTheRangesEnds) {
    // host value, value in the file
    const uint16_t pairs[][2] = {{0, 0}, {1, 2}, {16384, 32768}, {32767, 65533}, {32768, 65535}};
    velquor::testing::TempFolder folder;
    std::vector<uint16_t> pixels;
    // Each host value becomes one grey RGB pixel of three equal samples, so samples[i * 3] is
    // pixel i's value in the file.
    for (const auto& p : pairs) pixels.insert(pixels.end(), {p[0], p[0], p[0]});
    const std::string path = folder.file("ends.png");
    std::string error;
    // One row of five pixels, whose stride of pixels.size() * 2 = 30 bytes is exactly the row with
    // no padding.
    ASSERT_TRUE(
        WritePng16(path.c_str(), pixels.data(), int(std::size(pairs)), 1, 3, ptrdiff_t(pixels.size() * 2), error))
        << error;
    test::PngSamples file;
    ASSERT_TRUE(test::ReadTestPng(path.c_str(), file));
    for (size_t i = 0; i < std::size(pairs); ++i) EXPECT_EQ(file.samples[i * 3], pairs[i][1]) << "host " << pairs[i][0];
}

// Builds a PNG of each colour type with WriteTestPng, works out what every pixel must read as,
// then reads it with keep16 on and off.
TEST(PictureIo16, EveryColourTypeReadsIntoTheHostRange) {
    struct Case {
        const char* name;
        int colourType, bitDepth;
        bool transparentColour, keepGrey;
        // Grey is spread to three planes unless keepGrey is set, and a transparent colour adds an
        // alpha plane, hence 4 for the grey and RGB cases that have one.
        int planes;  // what the reader gives
    };
    const Case cases[] = {
        {"grey", PNG_COLOR_TYPE_GRAY, 16, false, false, 3},
        {"grey kept", PNG_COLOR_TYPE_GRAY, 16, false, true, 1},
        {"grey, transparent colour", PNG_COLOR_TYPE_GRAY, 16, true, false, 4},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, false, 4},
        {"grey and alpha kept", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, true, 2},
        {"RGB", PNG_COLOR_TYPE_RGB, 16, false, false, 3},
        {"RGB, transparent colour", PNG_COLOR_TYPE_RGB, 16, true, false, 4},
        {"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false, 4},
        {"8-bit RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, 4},
    };
    velquor::testing::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::PngSamples file;
        file.width = 50;
        file.height = 3;
        file.colourType = c.colourType;
        file.bitDepth = c.bitDepth;
        file.transparentColour = c.transparentColour;
        const int channels = test::ChannelsOf(c.colourType);
        const uint32_t top = c.bitDepth == 16 ? 65535 : 255;
        // The range's ends and middle go in the first samples so that every case holds them; the
        // rest are spread over 0 to top.
        const uint16_t ends[] = {0, 1, 2, uint16_t(top / 2), uint16_t(top / 2 + 1), uint16_t(top - 1), uint16_t(top)};
        for (int i = 0; i < file.width * file.height * channels; ++i)
            file.samples.push_back(i < int(std::size(ends)) ? ends[i] : uint16_t(uint32_t(i) * 7919u % (top + 1)));
        // A few more pixels of the first one's colour, for the transparent colour.
        for (int pixel : {9, 70, 149})
            std::copy_n(file.samples.begin(), channels, file.samples.begin() + pixel * channels);
        const std::string path = folder.file("in.png");
        ASSERT_TRUE(test::WriteTestPng(path.c_str(), file));

        // What every pixel must read as, in the host range (or as bytes from an 8-bit file).
        std::vector<uint16_t> expected;
        const bool colour = (c.colourType & PNG_COLOR_MASK_COLOR) != 0;
        for (int p = 0; p < file.width * file.height; ++p) {
            const uint16_t* s = &file.samples[size_t(p) * channels];
            auto host = [&](uint16_t v) { return c.bitDepth == 16 ? HostSample16FromPng(v) : v; };
            // A grey sample is repeated into all three shown planes unless grey is kept, when one
            // plane holds it.
            const int shown = colour ? 3 : c.keepGrey ? 1 : 3;
            for (int k = 0; k < shown; ++k) expected.push_back(host(s[colour ? k : 0]));
            const uint16_t opaque = c.bitDepth == 16 ? kHostSample16Max : 255;
            if (c.colourType & PNG_COLOR_MASK_ALPHA) expected.push_back(host(s[channels - 1]));
            // Any pixel equal to the first one, including the copies placed at pixels 9, 70 and
            // 149, must read with alpha 0; every other pixel reads opaque.
            if (c.transparentColour)
                expected.push_back(std::equal(s, s + channels, file.samples.begin()) ? 0 : opaque);
        }

        for (bool keep16 : {true, false}) {
            Picture picture;
            std::string error;
            ASSERT_TRUE(ReadPicture(path.c_str(), c.keepGrey, picture, error, keep16)) << error;
            // Only a 16-bit file read with keep16 stays at 16 bits; an 8-bit file reads as 8 bits
            // either way.
            const int depth = keep16 && c.bitDepth == 16 ? 16 : 8;
            ASSERT_EQ(picture.depth, depth) << "keep16 " << keep16;
            ASSERT_EQ(picture.planes, c.planes);
            ASSERT_EQ(picture.pixels.size(), expected.size() * size_t(depth / 8));
            size_t wrong = 0;
            for (size_t i = 0; i < expected.size(); ++i) {
                // A 16-bit file reduced to 8 bits must match the expected host value taken through
                // Sample8FromHost16, while an 8-bit file's values already are bytes.
                const uint16_t want = depth == 16 || c.bitDepth == 8 ? expected[i] : Sample8FromHost16(expected[i]);
                wrong += (depth == 16 ? picture.samples16()[i] : picture.pixels.data()[i]) != want;
            }
            EXPECT_EQ(wrong, 0u) << "keep16 " << keep16;
        }
    }
}

// All 256 levels go to 16 bits through HostSample16From8, with 255 landing on kHostSample16Max,
// and back to 8 bits as the same levels.
TEST(PictureDepth, EightBitLevelsGoToSixteenBitsAndBackUnchanged) {
    Picture picture;
    picture.width = 256;
    picture.height = 1;
    picture.planes = 1;
    ASSERT_TRUE(picture.pixels.allocate(256));
    for (int v = 0; v < 256; ++v) picture.pixels.data()[v] = uint8_t(v);
    std::string error;
    ASSERT_TRUE(ConvertPictureDepth(picture, 16, error)) << error;
    ASSERT_EQ(picture.depth, 16);
    for (int v = 0; v < 256; ++v) EXPECT_EQ(picture.samples16()[v], HostSample16From8(uint8_t(v)));
    EXPECT_EQ(picture.samples16()[255], kHostSample16Max);
    ASSERT_TRUE(ConvertPictureDepth(picture, 8, error)) << error;
    ASSERT_EQ(picture.depth, 8);
    ASSERT_EQ(picture.pixels.size(), 256u);
    for (int v = 0; v < 256; ++v) EXPECT_EQ(picture.pixels.data()[v], v);
}

}  // namespace
}  // namespace velquor::cli
