// Speed of the renderer: full 600 x 600 previews of every factory preset, full 1200 x 1200 previews (the dialog's
// preview at 200 % screen scale) on two threads, a re-render after a late-stage change with valid caches, and final
// renders of a 6000 x 4000 picture at 8 and at 16 bits. Peak memory of the final renders is reported per pixel, and
// the working memory (the peak less the host's input and output pictures); the process's peak is the largest so far,
// so each final render's figures are its own when it runs alone (--benchmark_filter=FinalRender16 and so on).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/sample_range.h"
#include "engine/param_store.h"
#include "engine/preview_buffers.h"
#include "engine/render_engine.h"
#include "engine/slotted_engine.h"
#include "presets/factory_presets.h"
#include "textures/texture_library.h"

namespace velquor {
namespace {

// Bold shapes on a gradient, like the demo picture.
void DrawPicture(uint8_t* px, int W, int H, int bpp, size_t stride) {
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            uint8_t* p = px + size_t(y) * stride + size_t(x) * bpp;
            const double u = double(x) / W, v = double(y) / H;
            const bool disc = (u - 0.3) * (u - 0.3) + (v - 0.5) * (v - 0.5) < 0.04;
            const bool bars = int(u * 12) % 2 == 0 && v > 0.75 && v < 0.9;
            const bool ring = std::fabs(std::hypot(u - 0.7, v - 0.4) - 0.15) < 0.04;
            const int base = disc ? 220 : bars ? 30 : ring ? 60 : int(80 + 100 * v);
            p[0] = uint8_t(base);
            p[1] = uint8_t(disc ? 40 : base);
            p[2] = uint8_t(ring ? 220 : base / 2 + 40);
            if (bpp == 4) p[3] = 255;
        }
}

// The same picture as a photograph gives it: soft shading over the shapes and a fine grain of a few levels on every
// sample (a fixed generator, so that every run renders the same bytes).
void DrawPhoto(uint8_t* px, int W, int H, int bpp, size_t stride) {
    DrawPicture(px, W, H, bpp, stride);
    uint32_t state = 12345;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            uint8_t* p = px + size_t(y) * stride + size_t(x) * bpp;
            const double u = double(x) / W, v = double(y) / H;
            const int shading = int(18 * std::sin(9 * u + 3 * v) * std::cos(7 * v - 2 * u));
            for (int c = 0; c < 3; ++c) {
                state = state * 1103515245u + 12345u;
                const int grain = int((state >> 16) % 9) - 4;
                p[c] = uint8_t(std::min(255, std::max(0, p[c] + shading + grain)));
            }
        }
}

// The factory library, as the module finds it beside itself.
TextureLibrary* FactoryLibrary() {
    TextureLibrary* library = new TextureLibrary("", "", kDefaultTextureGrid, ".8tx");
    library->addFile((std::string(VELQUOR_GENERATED) + "/Velquor.8tx").c_str(), true);
    return library;
}

struct Session {
    ParamStore store;
    std::unique_ptr<TextureLibrary> library{FactoryLibrary()};
    SlottedEngine rig{&store, library.get()};
    RenderEngine* const engine = &rig.engine;

    bool preset(const char* name) {
        EffectParams p;
        if (!LoadFactoryPresetParams(name, p)) return false;
        p[kPreview] = kToggleOn;
        store.record = PackedParams();
        PackAll(store.layout, p, store.record);
        return true;
    }
};

struct PreviewSession : Session {
    PreviewBuffers panel;
    // A side x side preview panel linked to the store, as the dialog links its own.
    explicit PreviewSession(int side = 600, bool photo = false) {
        panel.allocate(side, side, 3, false);
        panel.cols = panel.rows = side;
        (photo ? DrawPhoto : DrawPicture)(panel.source.data(), side, side, 3, panel.rowStride());
        store.previewPanel = &panel;
        store.planes = 3;
        engine->allocatePlanes(side, side);
        engine->setThreadCount(1);  // previews are measured on one core
        g_previewRearmFlag = false;
    }
    ~PreviewSession() { store.previewPanel = nullptr; }
};

// threads: 1 = one core; 0 = the engine's default, one per processor, as the plug-in runs.
void BM_PreviewFull(benchmark::State& state, std::string presetName, int threads) {
    PreviewSession s;
    if (threads != 1) s.engine->setThreadCount(int(std::max(1u, std::thread::hardware_concurrency())));
    if (!s.preset(presetName.c_str())) {
        state.SkipWithError("no such preset");
        return;
    }
    for (auto _ : state) {
        s.engine->invalidateCaches();
        s.engine->force = true;
        s.engine->render();
    }
}

// The dialog's preview at 200 % screen scale: 1200 x 1200 preview pixels of a photograph-like picture, every stage
// computed, on two threads.
// Arguments: k, threads. With k > 0 only the first k passes run: the differences between k - 1 and k are the time of
// pass k.
void BM_PreviewFull1200(benchmark::State& state, std::string presetName) {
    PreviewSession s(1200, true);
    s.engine->setThreadCount(int(state.range(1)));
    if (state.range(0) > 0) s.engine->setPassCount(int(state.range(0)));
    if (!s.preset(presetName.c_str())) {
        state.SkipWithError("no such preset");
        return;
    }
    // The processor time of both threads together per render: on a machine busy with other work the wall time says
    // little, while this (about twice the wall time of an idle machine when the threads share the work evenly) does.
    const auto processSeconds = [] {
        timespec t;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    };
    const double start = processSeconds();
    for (auto _ : state) {
        s.engine->invalidateCaches();
        s.engine->force = true;
        s.engine->render();
    }
    state.counters["process_cpu_ms"] =
        benchmark::Counter((processSeconds() - start) * 1e3 / double(state.iterations()));
}

// Argument: threads (1 = one core; 0 = the engine's default, one per processor, as the plug-in runs).
void BM_PreviewLateChange(benchmark::State& state) {
    PreviewSession s;
    if (state.range(0) > 0)
        s.engine->setThreadCount(int(state.range(0)));
    else
        s.engine->setThreadCount(int(std::max(1u, std::thread::hardware_concurrency())));
    s.preset(kDefaultFactoryPreset);
    s.engine->render();
    EffectParams p;
    s.store.unpack(p);
    int k = 0;
    for (auto _ : state) {
        p[kRefraction] = (k++ & 1) ? 30 : 70;
        p[kCutoffLevel] = (k & 1) ? 20 : 40;
        PackAll(s.store.layout, p, s.store.record);
        s.engine->render();
    }
}
BENCHMARK(BM_PreviewLateChange)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The process's peak memory in bytes.
double PeakBytes() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) * 1024.0;
}

// A final render of the 6000 x 4000 picture at depth 8 or 16 (the same picture taken to 16 bits, with a smooth
// shading of a few 1/128 levels that 8 bits cannot hold), on state.range(0) threads.
void BM_FinalRender(benchmark::State& state, std::string presetName, int depth) {
    const int W = 6000, H = 4000, bytes = depth / 8;
    Session s;
    std::vector<uint8_t> picture(size_t(W) * H * 3);
    DrawPicture(picture.data(), W, H, 3, size_t(W) * 3);
    std::vector<uint8_t> input, output;
    if (depth == 16) {
        std::vector<uint8_t>(size_t(W) * H * 3 * 2).swap(input);
        uint16_t* in16 = reinterpret_cast<uint16_t*>(input.data());
        for (size_t i = 0; i < picture.size(); ++i) {
            const size_t x = (i / 3) % size_t(W);
            in16[i] = uint16_t(std::min<int>(kHostSample16Max, HostSample16From8(picture[i]) + int(x % 97)));
        }
        std::vector<uint8_t>().swap(picture);
    } else {
        input.swap(picture);
    }
    output.resize(input.size());
    s.store.hostImage.source = BorrowedImage{input.data(), W, H, 3 * bytes, W * 3 * bytes};
    s.store.hostImage.destination = MutableImageView{output.data(), W, H, 3, ptrdiff_t(W) * 3 * bytes};
    s.store.hostImage.depth = depth;
    s.store.planes = 3;
    s.store.scale = float(std::max(1.0, 6000.0 / 600));
    s.preset(presetName.c_str());
    s.engine->setThreadCount(int(state.range(0)));
    s.engine->allocatePlanes(W, H);
    for (auto _ : state) {
        s.engine->invalidateCaches();
        if (s.engine->render() != kRenderDone) state.SkipWithError("render failed");
    }
    const double pixels = double(W) * H;
    state.counters["peak_bytes_per_pixel"] = PeakBytes() / pixels;
    state.counters["working_bytes_per_pixel"] = (PeakBytes() - double(input.size() + output.size())) / pixels;
}

}  // namespace
}  // namespace velquor

int main(int argc, char** argv) {
    using namespace velquor;
    // The final renders first, so that the peak memory figure is theirs; the 16-bit ones after the 8-bit ones, whose
    // peak is the smaller.
    std::vector<std::string> finals = {"Curved", "Pink Stone"};
    for (const std::string& name : FactoryPresetDisplayNames())  // every preset has a final-render goal
        if (name != "Curved" && name != "Pink Stone") finals.push_back(name);
    for (int depth : {8, 16})
        for (const std::string& name : finals)
            benchmark::RegisterBenchmark(
                ((depth == 8 ? "BM_FinalRender6000x4000/" : "BM_FinalRender16_6000x4000/") + name).c_str(),
                BM_FinalRender, name, depth)
                ->Arg(2)
                ->Iterations(1)
                ->Unit(benchmark::kSecond)
                ->UseRealTime();
    for (const std::string& name : FactoryPresetDisplayNames())
        benchmark::RegisterBenchmark(("BM_PreviewFull600/" + name).c_str(), BM_PreviewFull, name, 1)
            ->Unit(benchmark::kMillisecond);
    for (const std::string& name : FactoryPresetDisplayNames())
        benchmark::RegisterBenchmark(("BM_PreviewFull600AllCores/" + name).c_str(), BM_PreviewFull, name, 0)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    for (const std::string& name : FactoryPresetDisplayNames())
        benchmark::RegisterBenchmark(("BM_PreviewFull1200TwoThreads/" + name).c_str(), BM_PreviewFull1200, name)
            ->Args({0, 2})
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    // The same, pass by pass, on two threads and on one (--benchmark_filter=Preview1200Passes/Curved).
    for (const std::string& name : FactoryPresetDisplayNames())
        benchmark::RegisterBenchmark(("BM_Preview1200Passes/" + name).c_str(), BM_PreviewFull1200, name)
            ->ArgsProduct({{1, 2, 3, 4, 5}, {2, 1}})
            ->ArgNames({"passes", "threads"})
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
