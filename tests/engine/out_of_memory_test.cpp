// When the memory runs out in the middle of a render: the pool starts fewer threads, the render returns -108 with its
// caches forgotten, and the next render, with memory again, gives the bytes a new engine gives.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>

#include "engine/worker_pool.h"
#include "tests/engine/failing_allocations.h"
#include "tests/engine/render16_fixture.h"
#include "tests/engine/render_fixture.h"
#include "textures/texture_file.h"
#include "textures/texture_library.h"

namespace velquor::test {
namespace {

int CountItems(WorkerPool& pool, int items) {
    std::atomic<int> handled{0};
    pool.run(items, [&](int b, int e, int) { handled += e - b; });
    return handled;
}

TEST(OutOfMemory, APoolWhoseThreadsCannotStartWorksWithFewer) {
    std::optional<WorkerPool> pool;
    {
        FailingAllocations fail(1);  // not even the list of workers
        pool.emplace(4);
    }
    EXPECT_EQ(pool->threads(), 1);
    EXPECT_EQ(CountItems(*pool, 100), 100);
    {
        FailingAllocations fail(1, 4);  // the lock, the list of workers and the first thread's two records; the second fails
        pool.emplace(4);
        EXPECT_EQ(fail.refused(), 1u);
    }
    EXPECT_EQ(pool->threads(), 2);
    EXPECT_EQ(CountItems(*pool, 100), 100);
    EXPECT_EQ(CountItems(*pool, 7), 7);
}

// Rows of int32 are 2400 bytes at this width; the blur halves take a band of such rows at once, more than the
// smallest refused request, so the failure comes from inside the passes (on a worker thread too).
constexpr int kW = 600, kH = 120;
constexpr size_t kRefusedFrom = 10000;

struct OutOfMemoryCase {
    bool preview;
    int threads;
};

std::string Name(const OutOfMemoryCase& c) {
    return std::string(c.preview ? "preview" : "final render") + ", " + std::to_string(c.threads) + " threads";
}

int16_t Render(PreviewRun& run, const OutOfMemoryCase& c) {
    if (!c.preview) {
        run.store.previewPanel = nullptr;
        return run.renderFinal(1.0f, false, c.threads);
    }
    run.engine->setThreadCount(c.threads);
    return run.renderPreview(false);
}

std::vector<uint8_t> Result(PreviewRun& run, const OutOfMemoryCase& c) { return c.preview ? run.image() : run.output; }

TEST(OutOfMemory, ARenderWhoseScratchCannotGrowReturnsMinus108AndRecomputesNextTime) {
    EffectParams a = DefaultEffect(), b = DefaultEffect();
    b[kRadius] = 35;                // a new relief
    b[kBackgroundSaturation] = 70;  // and a new background
    for (const OutOfMemoryCase& c : {OutOfMemoryCase{true, 1}, OutOfMemoryCase{true, 2},
                                     OutOfMemoryCase{false, 1}, OutOfMemoryCase{false, 2}}) {
        PreviewRun run(kW, kH, 3, false);
        run.setParams(a);
        ASSERT_EQ(Render(run, c), 0) << Name(c);
        run.setParams(b);
        {
            FailingAllocations fail(kRefusedFrom);
            EXPECT_EQ(Render(run, c), kResultOutOfMemory) << Name(c);
            EXPECT_GT(fail.refused(), 0u) << Name(c);
        }
        EXPECT_FALSE(run.engine->backgroundBlur().valid) << Name(c);
        EXPECT_FALSE(run.engine->reliefBlur().valid) << Name(c);
        EXPECT_EQ(run.engine->meanShade(), -1) << Name(c);

        // Again with memory, on the same engine and pool.
        ASSERT_EQ(Render(run, c), 0) << Name(c);
        PreviewRun fresh(kW, kH, 3, false);
        fresh.setParams(b);
        ASSERT_EQ(Render(fresh, c), 0) << Name(c);
        EXPECT_TRUE(Result(run, c) == Result(fresh, c)) << Name(c);
    }
}

TEST(OutOfMemory, A16BitRenderWithoutMemoryForTheInputImageCopyReturnsMinus108) {
    // The "Input Image" pattern of a 16-bit render needs the source's 8-bit copy, the render's one request of
    // kW x kH x 3 bytes (the planes are allocated before).
    EffectParams p = DefaultEffect();
    p[kTextureId] = int32_t(kInputImageId);
    p[kTextureIntensity] = 70;
    const std::vector<uint16_t> picture = MakePicture16(Picture16::Noise, kW, kH, 3, 2);
    TextureLibrary library("", "", kDefaultTextureGrid, ".8tx");
    Render16Run run(kW, kH, 3, false, picture);
    run.engine->library = &library;
    run.setParams(p);
    {
        FailingAllocations fail(size_t(kW) * kH * 3);
        EXPECT_EQ(run.render16(1.0f, false, 2), kResultOutOfMemory);
        EXPECT_EQ(fail.refused(), 1u);
    }
    EXPECT_EQ(run.output16, std::vector<uint16_t>(run.output16.size(), 0));  // nothing written
    ASSERT_EQ(run.render16(1.0f, false, 2), kRenderDone);
    TextureLibrary freshLibrary("", "", kDefaultTextureGrid, ".8tx");
    Render16Run fresh(kW, kH, 3, false, picture);
    fresh.engine->library = &freshLibrary;
    fresh.setParams(p);
    ASSERT_EQ(fresh.render16(1.0f, false, 2), kRenderDone);
    EXPECT_TRUE(run.output16 == fresh.output16);
    run.engine->library = nullptr;
    fresh.engine->library = nullptr;
}

TEST(OutOfMemory, A16BitRenderWithoutMemoryForTheResidualPlaneReturnsMinus108) {
    // A 16-bit render's residual plane (one byte per pixel) comes with its first 16-bit render; the 8-bit render
    // before it never asks for it.
    const std::vector<uint16_t> picture = MakePicture16(Picture16::Ramp, kW, kH, 3, 2);
    Render16Run run(kW, kH, 3, false, picture);
    run.setParams(DefaultEffect());
    ASSERT_EQ(run.renderFinal(1.0f, false, 2), kRenderDone);
    EXPECT_EQ(run.engine->planes().residual, nullptr);
    {
        FailingAllocations fail(size_t(kW) * kH);
        EXPECT_EQ(run.render16(1.0f, false, 2), kResultOutOfMemory);
        EXPECT_GE(fail.refused(), 1u);
    }
    EXPECT_EQ(run.output16, std::vector<uint16_t>(run.output16.size(), 0));  // nothing written
    ASSERT_EQ(run.render16(1.0f, false, 2), kRenderDone);
    Render16Run fresh(kW, kH, 3, false, picture);
    fresh.setParams(DefaultEffect());
    ASSERT_EQ(fresh.render16(1.0f, false, 2), kRenderDone);
    EXPECT_TRUE(run.output16 == fresh.output16);
}

}  // namespace
}  // namespace velquor::test
