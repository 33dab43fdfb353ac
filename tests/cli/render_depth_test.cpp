// `velquor render` at 16 bits, run as the user runs it: a 16-bit PNG renders at 16 bits into a 16-bit PNG that holds
// exactly the engine's 16-bit final render of the same picture; --depth 8 on a 16-bit picture of exact 8-bit levels
// gives the 8-bit render's file, byte for byte (a 16-bit mask likewise); a bad --depth is refused before anything
// is written.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/sample_range.h"
#include "cli/picture_depth.h"
#include "cli/picture_io.h"
#include "engine/effect_params.h"
#include "engine/packed_params.h"
#include "engine/param_store.h"
#include "engine/param_table.h"
#include "engine/render_engine.h"
#include "engine/slotted_engine.h"
#include "presets/factory_presets.h"
#include "tests/cli/png_fixture.h"
#include "tests/textures/texture_fixtures.h"
#include "textures/borrowed_image.h"
#include "textures/texture_library.h"
#include "ui/preview/preview_downscale.h"

namespace velquor::cli {
namespace {

constexpr int kWidth = 120, kHeight = 90;

// Runs the tool with arguments; its exit status, and what it printed on standard error in errors.
int RunTool(const std::string& arguments, const velquor::testing::TempFolder& folder, std::string& errors) {
    const std::string errorFile = folder.file("stderr.txt");
    const std::string command = std::string(VELQUOR_TOOL) + " " + arguments + " >/dev/null 2>" + errorFile;
    const int status = std::system(command.c_str());
    const velquor::testing::Bytes bytes = velquor::testing::ReadBytes(errorFile);
    errors.assign(bytes.begin(), bytes.end());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A picture's file samples (0-65535, or 0-255 with levels8): shapes, gradients and noise, so that every stage of the
// effect has something to do. With levels8 the 16-bit file holds exact 8-bit levels (v * 257).
test::PngSamples MakeFile(int channels, int bitDepth, bool levels8, uint32_t seed) {
    test::PngSamples file;
    file.width = kWidth;
    file.height = kHeight;
    file.bitDepth = bitDepth;
    file.colourType = channels == 1   ? PNG_COLOR_TYPE_GRAY
                      : channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA
                                      : PNG_COLOR_TYPE_RGB;
    std::mt19937 rng(seed);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int k = 0; k < channels; ++k) {
                const bool disc = (x - 40) * (x - 40) + (y - 45) * (y - 45) < 600;
                uint32_t v = disc ? 60000 : (uint32_t(x) * 65535 / (kWidth - 1) + uint32_t(y) * 300 * k) % 65536;
                v = (v + rng() % 2000) % 65536;
                if (channels == 1) v = uint32_t(x + y) * 65535 / (kWidth + kHeight - 2);  // a mask: a smooth ramp
                if (bitDepth == 8) v >>= 8;
                else if (levels8) v = (v >> 8) * 257;
                file.samples.push_back(uint16_t(v));
            }
    return file;
}

// The engine's final render of a picture as the tool sets it up (default preset, factory library), at 16 bits when
// the picture is; the mask one byte a pixel.
std::vector<uint8_t> EngineRender(const Picture& picture, const uint8_t* mask) {
    PackedParams record;
    EXPECT_TRUE(LoadFactoryPreset(kDefaultFactoryPreset, record));
    EffectParams params;
    UnpackAll(kParamLayout, record, params);
    TextureLibrary library("", "", kDefaultTextureGrid, ".8tx");
    library.addFile((std::string(VELQUOR_GENERATED) + "/Velquor.8tx").c_str(), false);
    EXPECT_GT(library.count(), 0);
    library.sortForDisplay();

    const int W = picture.width, H = picture.height, planes = picture.planes, bytes = planes * picture.depth / 8;
    std::vector<uint8_t> out(size_t(W) * H * bytes);
    // The "Input Image" pattern borrows the picture as bytes.
    Picture input8;
    std::string error;
    EXPECT_TRUE(PictureAtDepth(picture, 8, input8, error)) << error;
    ParamStore store(kProductRegistryKey, kRecordKind, kRecordVariant, kParamLayout, int(kRecordLength));
    store.planes = planes;
    store.hostImage.source = BorrowedImage{picture.pixels.data(), W, H, bytes, W * bytes};
    store.hostImage.destination = MutableImageView{out.data(), W, H, planes, ptrdiff_t(W) * bytes};
    store.hostImage.depth = picture.depth;
    if (mask) store.hostImage.mask = MaskView{mask, W};
    SetFilteredImage(BorrowedImage{input8.pixels.data(), W, H, planes, W * planes});
    store.scale = PreviewScaleFor(W, H);
    PackAll(store.layout, params, store.record);
    {
        SlottedEngine rig(&store, &library);
        rig.engine.setThreadCount(2);
        EXPECT_TRUE(rig.engine.allocatePlanes(W, H));
        EXPECT_EQ(rig.engine.renderFinal(store.hostImage, store.scale, nullptr), 0);
    }
    SetFilteredImage(BorrowedImage());
    return out;
}

TEST(RenderDepth, BadDepthIsRefusedBeforeAnythingIsWritten) {
    const struct {
        const char* options;
        const char* message;
    } cases[] = {
        {"--depth 12", "--depth needs 8 or 16, got '12'"},
        {"--depth sixteen", "--depth needs 8 or 16, got 'sixteen'"},
        {"--depth 016", "--depth needs 8 or 16, got '016'"},
        {"--depth ''", "--depth needs 8 or 16, got ''"},
        {"--depth", "--depth needs a value"},
        {"--depth 16 --preview", "--depth 16 does not go with it"},
    };
    velquor::testing::TempFolder folder;
    const std::string in = folder.file("in.png"), out = folder.file("out.png");
    ASSERT_TRUE(test::WriteTestPng(in.c_str(), MakeFile(3, 16, false, 1)));
    for (const auto& c : cases) {
        std::string errors;
        EXPECT_NE(RunTool("render " + in + " " + out + " " + c.options, folder, errors), 0) << c.options;
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.options << ": " << errors;
        EXPECT_TRUE(velquor::testing::ReadBytes(out).empty()) << c.options << " wrote the output";
    }
}

TEST(RenderDepth, Depth8OfExactLevelsIsTheEightBitRender) {
    velquor::testing::TempFolder folder;
    const std::string mask8 = folder.file("mask8.png"), mask16 = folder.file("mask16.png");
    ASSERT_TRUE(test::WriteTestPng(mask8.c_str(), MakeFile(1, 8, false, 0)));
    ASSERT_TRUE(test::WriteTestPng(mask16.c_str(), MakeFile(1, 16, true, 0)));
    for (int channels : {3, 4}) {
        SCOPED_TRACE(std::to_string(channels) + " channels");
        const std::string in8 = folder.file("in8.png"), in16 = folder.file("in16.png");
        ASSERT_TRUE(test::WriteTestPng(in8.c_str(), MakeFile(channels, 8, false, 7)));
        ASSERT_TRUE(test::WriteTestPng(in16.c_str(), MakeFile(channels, 16, true, 7)));
        std::string errors;
        // options of the 8-bit render, of the 16-bit picture's
        const std::pair<std::string, std::string> runs[] = {
            {"", "--depth 8"},
            {"--mask " + mask8, "--depth 8 --mask " + mask16},
        };
        for (const auto& [options8, options16] : runs) {
            const std::string out8 = folder.file("out8.png"), out16 = folder.file("out16.png");
            ASSERT_EQ(RunTool("render " + in8 + " " + out8 + " " + options8, folder, errors), 0) << errors;
            ASSERT_EQ(RunTool("render " + in16 + " " + out16 + " " + options16, folder, errors), 0) << errors;
            const velquor::testing::Bytes file8 = velquor::testing::ReadBytes(out8);
            EXPECT_FALSE(file8.empty());
            EXPECT_TRUE(file8 == velquor::testing::ReadBytes(out16)) << options16;
        }
    }
}

TEST(RenderDepth, SixteenBitFileHoldsTheEnginesSixteenBitRender) {
    struct Case {
        const char* name;
        int channels, bitDepth;
        const char* options;
        bool mask;
        int colourType;  // of the output
    };
    const Case cases[] = {
        {"16-bit RGB", 3, 16, "", false, PNG_COLOR_TYPE_RGB},
        {"16-bit RGBA, 16-bit mask", 4, 16, "--depth 16", true, PNG_COLOR_TYPE_RGB_ALPHA},
        {"8-bit RGB at --depth 16", 3, 8, "--depth 16", false, PNG_COLOR_TYPE_RGB},
    };
    velquor::testing::TempFolder folder;
    const std::string maskFile = folder.file("mask.png");
    const test::PngSamples maskSamples = MakeFile(1, 16, false, 0);
    ASSERT_TRUE(test::WriteTestPng(maskFile.c_str(), maskSamples));
    std::vector<uint8_t> mask;
    for (uint16_t v : maskSamples.samples) mask.push_back(Sample8FromHost16(HostSample16FromPng(v)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string in = folder.file("in.png"), out = folder.file("out.png");
        ASSERT_TRUE(test::WriteTestPng(in.c_str(), MakeFile(c.channels, c.bitDepth, false, 3)));
        std::string errors;
        const std::string options = std::string(c.options) + (c.mask ? " --mask " + maskFile : "");
        ASSERT_EQ(RunTool("render " + in + " " + out + " --threads 2 " + options, folder, errors), 0) << errors;

        test::PngSamples file;
        ASSERT_TRUE(test::ReadTestPng(out.c_str(), file));
        EXPECT_EQ(file.bitDepth, 16);
        EXPECT_EQ(file.colourType, c.colourType);

        // The same picture in the host range, rendered by the engine directly.
        Picture picture, written;
        ASSERT_TRUE(ReadPicture(in.c_str(), false, picture, errors, true)) << errors;
        ASSERT_TRUE(ConvertPictureDepth(picture, 16, errors)) << errors;
        const std::vector<uint8_t> expected = EngineRender(picture, c.mask ? mask.data() : nullptr);
        ASSERT_TRUE(ReadPicture(out.c_str(), false, written, errors, true)) << errors;
        ASSERT_EQ(written.depth, 16);
        ASSERT_EQ(written.pixels.size(), expected.size());
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), written.pixels.data()));
        // The render did something: the output is not the input.
        EXPECT_FALSE(std::equal(expected.begin(), expected.end(), picture.pixels.data()));
    }
}

}  // namespace
}  // namespace velquor::cli
