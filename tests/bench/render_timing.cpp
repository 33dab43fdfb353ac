// Times the three steps of a final render from file to file - reading the picture, rendering, writing the PNG - with
// the command-line tool's own picture code (cli/picture_io.cpp) and the same engine setup as `velquor render`.
// With --literal the effect runs through the tests' literal per-pixel shader (tests/engine/literal_shader.*) on one
// thread instead of the row-wise passes: the same bytes, for comparing the product's speed with a plain
// implementation. tools/bench/literal-ratio.sh and tools/bench/file-side.sh drive it.
//
//   velquor_render_timing INPUT OUTPUT [--preset NAME] [--literal] [--threads N] [--library FILE]
//       prints "read CPU WALL", "render CPU WALL" and "write CPU WALL" lines (seconds) on standard output, and
//       "pixels CRC": the CRC-32 of the rendered pixels, which builds that write the file differently share; fails when
//       OUTPUT does not read back as those pixels
//   velquor_render_timing --photo INPUT OUTPUT
//       writes INPUT with fine grain added: a picture that compresses about as badly as a photograph
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <zlib.h>

#include "cli/picture_io.h"
#include "engine/effect_params.h"
#include "engine/packed_params.h"
#include "engine/param_store.h"
#include "engine/param_table.h"
#include "engine/render_engine.h"
#include "engine/slotted_engine.h"
#include "presets/factory_presets.h"
#include "tests/engine/literal_shader.h"
#include "textures/borrowed_image.h"
#include "textures/texture_library.h"
#include "ui/preview/preview_downscale.h"

namespace velquor {
namespace {

struct Clock {
    double cpu, wall;
    static Clock Now() {
        timespec c, w;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c);
        clock_gettime(CLOCK_MONOTONIC, &w);
        return {double(c.tv_sec) + double(c.tv_nsec) * 1e-9, double(w.tv_sec) + double(w.tv_nsec) * 1e-9};
    }
};

void Report(const char* step, const Clock& from) {
    const Clock to = Clock::Now();
    std::printf("%s %.3f %.3f\n", step, to.cpu - from.cpu, to.wall - from.wall);
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "velquor_render_timing: %s\n", message.c_str());
    return 1;
}

// Grain of a few levels on every sample, as a camera's sensor leaves it: deflate finds few repeats in it.
int AddGrain(const char* input, const char* output) {
    cli::Picture picture;
    std::string error;
    if (!cli::ReadPicture(input, false, picture, error)) return Fail(error);
    std::mt19937 rng(1);
    std::normal_distribution<double> grain(0.0, 4.0);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        uint8_t& v = picture.pixels.data()[i];
        v = uint8_t(std::clamp(int(v) + int(std::lround(grain(rng))), 0, 255));
    }
    if (!cli::WritePng(output, picture.pixels.data(), picture.width, picture.height, picture.planes,
                       picture.width * picture.planes, error))
        return Fail(error);
    return 0;
}

int Run(int argc, char** argv) {
    if (argc == 4 && !std::strcmp(argv[1], "--photo")) return AddGrain(argv[2], argv[3]);
    const char* input = nullptr;
    const char* output = nullptr;
    const char* preset = kDefaultFactoryPreset;
    std::string libraryFile = std::string(VELQUOR_GENERATED) + "/Velquor.8tx";
    bool literal = false;
    int threads = int(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--literal")) {
            literal = true;
        } else if (!std::strcmp(argv[i], "--preset") && hasValue) {
            preset = argv[++i];
        } else if (!std::strcmp(argv[i], "--library") && hasValue) {
            libraryFile = argv[++i];
        } else if (!std::strcmp(argv[i], "--threads") && hasValue) {
            threads = std::max(1, std::atoi(argv[++i]));
        } else if (argv[i][0] != '-' && !input) {
            input = argv[i];
        } else if (argv[i][0] != '-' && !output) {
            output = argv[i];
        } else {
            return Fail(std::string("unexpected argument '") + argv[i] + "'");
        }
    }
    if (!input || !output)
        return Fail("usage: velquor_render_timing INPUT OUTPUT [--preset NAME] [--literal] [--threads N] [--library F]");

    PackedParams record;
    if (!LoadFactoryPreset(preset, record)) return Fail(std::string("unknown preset '") + preset + "'");
    EffectParams params;
    UnpackAll(kParamLayout, record, params);

    Clock start = Clock::Now();
    cli::Picture picture;
    std::string error;
    if (!cli::ReadPicture(input, false, picture, error)) return Fail(error);
    Report("read", start);

    // The same collection, host image and engine as `velquor render` builds for a final render.
    start = Clock::Now();
    const int W = picture.width, H = picture.height, planes = picture.planes;
    TextureLibrary library("", "", kDefaultTextureGrid, ".8tx");
    library.addFile(libraryFile.c_str(), false);
    if (library.count() == 0) return Fail("no textures in " + libraryFile);
    library.sortForDisplay();
    cli::PictureBuffer result;
    if (!result.allocate(picture.pixels.size())) return Fail("not enough memory for the output");
    std::memset(result.data(), 0, result.size());
    ParamStore store(kProductRegistryKey, kRecordKind, kRecordVariant, kParamLayout, int(kRecordLength));
    store.planes = planes;
    store.hostImage.source = BorrowedImage{picture.pixels.data(), W, H, planes, W * planes};
    store.hostImage.destination = MutableImageView{result.data(), W, H, planes, ptrdiff_t(W) * planes};
    SetFilteredImage(store.hostImage.source);
    store.scale = PreviewScaleFor(W, H);
    PackAll(store.layout, params, store.record);
    SlottedEngine rig(&store, &library);
    RenderEngine& engine = rig.engine;
    engine.setThreadCount(literal ? 1 : threads);
    LiteralShader::Use(engine, literal);
    if (!engine.allocatePlanes(W, H)) return Fail("not enough memory for the work planes");
    const int status = engine.render();
    SetFilteredImage(BorrowedImage());
    if (status != 0) return Fail("render failed with " + std::to_string(status));
    Report("render", start);
    std::printf("pixels %08lx\n", crc32(0, result.data(), uInt(result.size())));

    start = Clock::Now();
    if (!cli::WritePng(output, result.data(), W, H, planes, W * planes, error)) return Fail(error);
    Report("write", start);

    // Untimed: the file must give back the rendered pixels.
    cli::Picture written;
    if (!cli::ReadPicture(output, false, written, error)) return Fail(error);
    if (written.pixels.size() != result.size() || std::memcmp(written.pixels.data(), result.data(), result.size()) != 0)
        return Fail(std::string(output) + " does not read back as the rendered pixels");
    return 0;
}

}  // namespace
}  // namespace velquor

int main(int argc, char** argv) { return velquor::Run(argc, argv); }
