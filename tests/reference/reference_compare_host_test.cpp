// The final render's conversation with the host: the abort test and the progress report every 32 rows of every
// pass, and an abort that leaves the output as far as it was written. Checked against the reference's pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/packed_params.h"
#include "engine/param_layout.h"
#include "tests/reference/reference_compare_cases.h"
#include "tests/reference/reference_compare_harness.h"
#include "textures/texture_library.h"

namespace velquor {
namespace reference {
namespace {

// What the host saw; the callbacks are plain functions, so the recorder is global to this file.
struct HostCalls {
    std::vector<std::string> log;  // "abort" and "progress done/total", in order
    int abortAtCall = -1;          // the abort test's call number (from 0) that answers yes
    int abortCalls = 0;
};
HostCalls g_calls;

uint8_t RecordAbort() {
    g_calls.log.push_back("abort");
    return g_calls.abortCalls++ == g_calls.abortAtCall ? 1 : 0;
}
void RecordProgress(int32_t done, int32_t total) {
    g_calls.log.push_back("progress " + std::to_string(done) + "/" + std::to_string(total));
}

// The calls the render loop makes for an image of `height` rows and 5 passes, up to an abort at call `abortAt`.
std::vector<std::string> ExpectedCalls(int height, int abortAt) {
    std::vector<std::string> calls;
    int rowsDone = 0, abortCalls = 0;
    for (int pass = 0; pass < 5; ++pass)
        for (int row = 0; row < height; ++row) {
            if ((row & 31) == 31) {
                calls.push_back("abort");
                if (abortCalls++ == abortAt) return calls;
                calls.push_back("progress " + std::to_string(rowsDone / 5) + "/" + std::to_string(height));
            }
            ++rowsDone;
        }
    return calls;
}

class ReferenceCompareHost : public ::testing::TestWithParam<EngineMode> {};

TEST_P(ReferenceCompareHost, AbortAndProgressEvery32Rows) {
    const TestTextures& t = SharedTestTextures();
    TestRandom r(71);
    // abortAt: -1 never; 0 before row 31 of pass 0; 9 before row 63 of pass 4 (rows 0-62 are composed by then).
    for (int abortAt : {-1, 0, 4, 9}) {
        TestImage img = MakeTestImage(11, 70, 3, Content::Rings, r.next(), true, 1);
        std::vector<uint8_t> engineOut(img.pixels.size(), 0x5A), refOut(img.pixels.size(), 0x5A);
        std::unique_ptr<TextureLibrary> library = MakeTestLibrary();
        TestHost host(img, engineOut);
        host.record()->abortProc = RecordAbort;
        host.record()->progressProc = RecordProgress;
        g_calls = HostCalls();
        g_calls.abortAtCall = abortAt;

        EffectParams p = RandomParams(r, t), unpacked;
        int16_t result;
        {
            EngineRun run(*library, host.record(), img, 1.0f, GetParam());
            PackAll(kParamLayout, p, run.store.record);
            UnpackAll(kParamLayout, run.store.record, unpacked);
            result = run.engine->render();
        }
        EXPECT_EQ(result, abortAt < 0 ? 0 : -128) << "abort at call " << abortAt;
        EXPECT_EQ(g_calls.log, ExpectedCalls(img.height, abortAt)) << "abort at call " << abortAt;

        ReferenceRender ref(*library);
        ref.render(unpacked, ReferenceImage(img, refOut), false, 1.0f);
        // Rows the render composed before the abort; the others keep what the host buffer held.
        const int composedRows = abortAt < 0 ? img.height : abortAt == 9 ? 63 : 0;
        for (int y = composedRows; y < img.height; ++y)
            std::fill(refOut.begin() + size_t(y) * img.rowStride, refOut.begin() + size_t(y + 1) * img.rowStride,
                      uint8_t(0x5A));
        CompareCase c;
        c.label = "abort at call " + std::to_string(abortAt);
        c.params = unpacked;
        c.width = img.width;
        c.height = img.height;
        c.mask = true;
        EXPECT_TRUE(engineOut == refOut) << Describe(c, GetParam(), false) << Differences(engineOut, refOut, img);
    }
}

INSTANTIATE_TEST_SUITE_P(Reference, ReferenceCompareHost, ::testing::Values(EngineMode::Fast, EngineMode::Threaded),
                         [](const ::testing::TestParamInfo<EngineMode>& info) {
                             return std::string(info.param == EngineMode::Fast ? "OneThread" : "ThreeThreads");
                         });

}  // namespace
}  // namespace reference
}  // namespace velquor
