/*
 * Builds the inputs the reference tests share. It writes three small JPEG-backed texture files
 * into a per-run temporary folder exactly once, makes deterministic synthetic images and masks
 * from a content kind and a seed, and sets up a host filter record over an image. MakeTestLibrary
 * reads the folder that SharedTestTextures creates, and calls it first. TestHost replaces the
 * global filtered image and plane count when it is built and puts the saved values back when it is
 * destroyed, so hosts that live at the same time must be destroyed in reverse order.
 */
#include "tests/reference/reference_fixture.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "host/run_state.h"
#include "textures/colour_stats.h"
#include "textures/jpeg_codec.h"
#include "textures/texture_file.h"
#include "textures/texture_library.h"

namespace velquor {
namespace reference {

namespace {

uint32_t WriteTexture(const std::string& folder, const char* name, int w, int h, uint32_t seed) {
    CodecImage image;
    image.create(w, h);
    TestRandom random(seed);
    ColourStatsAccumulator stats;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Red rises across the columns and blue down the rows; a one-pixel side divides by 1
            // instead of 0. For example, w = 16 and x = 15 give r = 255.
            const int r = (x * 255) / (w > 1 ? w - 1 : 1);
            const int g = ((x + y) % 3) * 100 + random.range(0, 40);
            const int b = (y * 255) / (h > 1 ? h - 1 : 1);
            image.setPixel(x, h - 1 - y, uint8_t(b), uint8_t(g), uint8_t(r));
            // The statistics come from the exact values written before encoding, so they describe
            // the uncompressed pixels, not the lossy JPEG.
            stats.add(uint8_t(r), uint8_t(g), uint8_t(b));
        }
    image.setJpegQuality(95);
    std::vector<uint8_t> jpeg;
    image.encode(jpeg);

    NewTextureRecord record;
    record.name = name;
    record.width = uint16_t(w);
    record.height = uint16_t(h);
    record.channels = 3;
    record.stats = stats.finish(uint64_t(w) * h);
    // The timestamp is derived from the seed, so each texture gets a fixed, distinct creation time
    // on every run.
    record.created = FileTimeFromUnixSeconds(1700000000 + int64_t(seed));
    record.jpeg = jpeg.data();
    record.jpegSize = uint32_t(jpeg.size());
    const std::string path = folder + "/" + name + ".8tx";
    WriteTextureFile(path.c_str(), record);
    // The returned id comes from the record's header; tests store it as a pattern id (dotsId in
    // kPatternId).
    return MakeTextureHeader(record).id;
}

}  // namespace

const TestTextures& SharedTestTextures() {
    // A function-local static: the folder and files are created on the first call only, and every
    // later call returns the same ids.
    static TestTextures textures = [] {
        TestTextures t;
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("velquor-reference-" + std::to_string(uint64_t(stamp)));
        std::filesystem::create_directories(dir);
        // The path is kept in a static so the capture-less lambda given to atexit can reach it;
        // errors during removal are ignored.
        static std::string removeAtExit = dir.string();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removeAtExit, ignored);
        });
        t.folder = dir.string();
        t.stripesId = WriteTexture(t.folder, "Stripes", 16, 12, 1);
        t.dotsId = WriteTexture(t.folder, "Dots", 5, 7, 2);
        t.wideId = WriteTexture(t.folder, "Wide", 40, 3, 3);
        return t;
    }();
    return textures;
}

std::unique_ptr<TextureLibrary> MakeTestLibrary() {
    const TestTextures& t = SharedTestTextures();
    // The ".8tx" extension matches the files WriteTexture names.
    return std::unique_ptr<TextureLibrary>(new TextureLibrary(t.folder.c_str(), nullptr, kDefaultTextureGrid, ".8tx"));
}

TestImage MakeTestImage(int width, int height, int planes, Content content, uint32_t seed, bool withMask,
                        int extraPixels) {
    TestImage img;
    img.width = width;
    img.height = height;
    img.planes = planes;
    img.rowStride = (width + extraPixels) * planes;
    // Only the first width pixels of each row are written below, so any padding pixels keep the
    // fill value 0xA5.
    img.pixels.assign(size_t(img.rowStride) * height, 0xA5);
    TestRandom random(seed);
    const double cx = width / 2.0, cy = height / 2.0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &img.pixels[size_t(y) * img.rowStride + size_t(x) * planes];
            int v[4];
            switch (content) {
                case Content::Noise:
                    // Four values are drawn even for three planes, so the random stream, and with
                    // it the mask drawn later, does not depend on the plane count.
                    for (int k = 0; k < 4; ++k) v[k] = random.range(0, 255);
                    break;
                case Content::Gradient:
                    v[0] = x * 255 / (width > 1 ? width - 1 : 1);
                    v[1] = y * 255 / (height > 1 ? height - 1 : 1);
                    // For example, x = 3, y = 2, width 8 and height 4 give 5 * 255 / 12 = 106.
                    v[2] = (x + y) * 255 / (width + height);
                    v[3] = 255 - v[0];
                    break;
                case Content::Uniform:
                    v[0] = v[1] = v[2] = 200;
                    v[3] = 255;
                    break;
                case Content::Blocks: {
                    const bool on = ((x / 4) + (y / 3)) % 2 == 0;
                    v[0] = on ? 240 : 20;
                    v[1] = on ? 230 : 40;
                    v[2] = on ? 10 : 200;
                    v[3] = on ? 255 : 90;
                    break;
                }
                case Content::Edge:
                    v[0] = v[1] = v[2] = y >= height / 2 ? 255 : 0;
                    v[3] = 200;
                    break;
                case Content::Rings: {
                    const double d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
                    // Bands 3 pixels wide by distance from the centre: distances 0-2 are bright,
                    // 3-5 dark, 6-8 bright again.
                    const int ring = (int(d) % 6) < 3 ? 1 : 0;
                    v[0] = ring ? 250 : 30 + random.range(0, 30);
                    v[1] = ring ? 250 : 30;
                    v[2] = ring ? 250 : 60;
                    v[3] = random.range(0, 255);
                    break;
                }
            }
            // Only the first `planes` values are stored, so v[3] reaches the image only with 4
            // planes.
            for (int k = 0; k < planes; ++k) p[k] = uint8_t(v[k]);
        }
    if (withMask) {
        img.maskRowStride = width + extraPixels;
        img.mask.assign(size_t(img.maskRowStride) * height, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // A value is drawn for every pixel, even where it is overridden. With width 8,
                // columns 0-1 get 0, columns 6-7 get 255, and columns 2-5 keep the random value.
                int m = random.range(0, 255);
                if (x < width / 4) m = 0;
                if (x >= width - width / 4) m = 255;
                img.mask[size_t(y) * img.maskRowStride + x] = uint8_t(m);
            }
    }
    return img;
}

TestHost::TestHost(TestImage& image, std::vector<uint8_t>& output)
    : storage_(kHostFilterRecordBytes, 0), savedImage_(FilteredImage()), savedPlanes_(g_run.planes) {
    FilterRecord* r = record();
    r->imageSize.h = int16_t(image.width);
    r->imageSize.v = int16_t(image.height);
    r->planes = int16_t(image.planes);
    r->inData = image.pixels.data();
    r->inRowBytes = image.rowStride;
    r->outData = output.data();
    // The output uses the input's stride, so `output` must hold at least rowStride * height bytes.
    r->outRowBytes = image.rowStride;
    r->haveMask = image.mask.empty() ? 0 : 1;
    r->maskData = image.mask.empty() ? nullptr : image.mask.data();
    r->maskRowBytes = image.maskRowStride;
    r->filterCase = 1;
    SetFilteredImage(BorrowedImage{image.pixels.data(), image.width, image.height, image.planes, image.rowStride});
    g_run.planes = image.planes;
}

TestHost::~TestHost() {
    SetFilteredImage(savedImage_);
    g_run.planes = savedPlanes_;
}

}  // namespace reference
}  // namespace velquor
