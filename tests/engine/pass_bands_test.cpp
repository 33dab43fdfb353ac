// Passes split into bands over several threads: the same bytes as on one thread; the preview's progress strip and
// interrupt poll, and the final render's abort and progress calls, made as often and with the same values; an
// interruption in any pass restarting with the new settings, an abort in any pass stopping the render.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/render_fixture.h"

namespace velquor::test {
namespace {

struct CountingStrip : ProgressTarget {
    int steps = 0, filled = 0;
    void Step(int total) override {
        if (total == kClear) return;
        ++steps;
        filled += total;
    }
    void ArmClear() override {}
};

// Answers every poll; touches the settings at poll touchAt (0: never).
struct PollingDialog : PreviewDialog {
    RenderRun* run = nullptr;
    EffectParams next;
    int polls = 0, touchAt = 0;
    bool PollInterrupt() override {
        if (++polls != touchAt) return false;
        run->setParams(next);
        return true;
    }
    void RearmPreviewToggle() override {}
    void PostRepaint() override {}
};

struct PreviewOutcome {
    std::vector<uint8_t> image;
    int polls = 0, steps = 0, filled = 0;
};

PreviewOutcome Preview(int W, int H, int threads, const EffectParams& p, const EffectParams* touch = nullptr,
                       int touchAt = 0) {
    PreviewRun run(W, H, 3, true);
    run.panel.isPrimed = true;
    CountingStrip strip;
    PollingDialog dialog;
    dialog.run = &run;
    if (touch) dialog.next = *touch;
    dialog.touchAt = touchAt;
    run.store.progressStrip = &strip;
    run.store.previewDialog = &dialog;
    run.engine->setThreadCount(threads);
    run.setParams(p);
    run.engine->render();
    run.store.previewDialog = nullptr;
    run.store.progressStrip = nullptr;
    return {run.image(), dialog.polls, strip.steps, strip.filled};
}

TEST(PassBands, AnyThreadCountGivesTheSameBytesPollsAndSteps) {
    std::mt19937 rng(3);
    // Heights below, at and around the 16-row poll, and a tall one with many bands.
    const int sizes[][2] = {{23, 1}, {9, 15}, {31, 16}, {20, 17}, {64, 47}, {40, 130}};
    for (const auto& size : sizes) {
        const EffectParams p = RandomEffect(rng);
        const PreviewOutcome one = Preview(size[0], size[1], 1, p);
        EXPECT_EQ(one.polls, size[1] / 16 * 5);
        for (int threads : {2, 3, 5}) {
            const PreviewOutcome many = Preview(size[0], size[1], threads, p);
            EXPECT_EQ(many.image, one.image) << size[0] << "x" << size[1] << " on " << threads;
            EXPECT_EQ(many.polls, one.polls) << size[0] << "x" << size[1] << " on " << threads;
            EXPECT_EQ(many.steps, one.steps);
            EXPECT_EQ(many.filled, one.filled);
        }
    }
}

TEST(PassBands, AnInterruptionInAnyPassRestartsWithTheNewSettings) {
    std::mt19937 rng(9);
    const EffectParams a = RandomEffect(rng), b = RandomEffect(rng);
    const PreviewOutcome direct = Preview(30, 70, 1, b);
    // Four polls per pass of 70 rows: touches in passes 0 to 4.
    for (int touchAt : {1, 4, 6, 11, 16, 20}) {
        for (int threads : {1, 3}) {
            const PreviewOutcome touched = Preview(30, 70, threads, a, &b, touchAt);
            EXPECT_EQ(touched.image, direct.image) << "poll " << touchAt << " on " << threads;
            EXPECT_EQ(touched.polls, touchAt + direct.polls) << "poll " << touchAt << " on " << threads;
        }
    }
}

std::vector<std::pair<int, int>> g_reports;
int g_asked = 0, g_abortAt = 0;
uint8_t AbortAt() { return ++g_asked == g_abortAt ? 1 : 0; }
void Report(int32_t done, int32_t total) { g_reports.emplace_back(done, total); }

struct FinalOutcome {
    int16_t result;
    std::vector<uint8_t> image;
    int asked;
    std::vector<std::pair<int, int>> reports;
};

FinalOutcome Final(int threads, int abortAt) {
    RenderRun run(37, 101, 4, true);
    std::mt19937 rng(4);
    run.setParams(RandomEffect(rng));
    run.record->abortProc = AbortAt;
    run.record->progressProc = Report;
    g_asked = 0;
    g_abortAt = abortAt;
    g_reports.clear();
    std::fill(run.output.begin(), run.output.end(), uint8_t(0x5A));
    const int16_t result = run.renderFinal(1.5f, false, threads);
    return {result, run.output, g_asked, g_reports};
}

TEST(PassBands, FinalRenderAsksAndReportsAsOnOneThread) {
    // Three questions per pass of 101 rows; aborts in passes 0, 2 and 4, and none.
    for (int abortAt : {0, 2, 7, 13, 15}) {
        const FinalOutcome one = Final(1, abortAt);
        EXPECT_EQ(one.result, abortAt ? kRenderCancelled : kRenderDone);
        for (int threads : {2, 3}) {
            const FinalOutcome many = Final(threads, abortAt);
            EXPECT_EQ(many.result, one.result) << abortAt << " on " << threads;
            EXPECT_EQ(many.asked, one.asked) << abortAt << " on " << threads;
            EXPECT_EQ(many.reports, one.reports) << abortAt << " on " << threads;
            if (!abortAt) {
                EXPECT_EQ(many.image, one.image) << threads;
            }
            // An abort in the composition (at its row 31 or 95) leaves the host's rows below it as they were.
            const size_t composedBytes = size_t(abortAt == 13 ? 31 : abortAt == 15 ? 95 : 0) * 37 * 4;
            if (abortAt >= 13) {
                EXPECT_TRUE(std::equal(many.image.begin(), many.image.begin() + composedBytes, one.image.begin()));
                EXPECT_EQ(std::count(many.image.begin() + composedBytes, many.image.end(), uint8_t(0x5A)),
                          ptrdiff_t(many.image.size() - composedBytes))
                    << abortAt << " on " << threads;
            }
        }
    }
}

}  // namespace
}  // namespace velquor::test
