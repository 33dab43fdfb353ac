/*
 * Tests how the start selector picks and requests planes and how the run state survives between
 * selectors. `PlanesToProcess` maps the offered planes and filter case to a count, and
 * `StartSelector` turns it into whole-image rectangles and high-plane indices on the record.
 * `BeginMenuRun` and `AfterSelector` decide what state one run leaves to the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/descriptor_procs.h"
#include "host/run_decision.h"
#include "host/run_state.h"

namespace velquor {
namespace {

struct PlanesCase {
    int offered, filterCase, expected;
};

TEST(StartSelector, PlanesToProcess) {
    // Worked cases: 3 offered planes become 4 only in cases 4 and 5, and 5 or 8 offered planes are
    // cut to 4.
    const PlanesCase cases[] = {{3, 1, 3}, {3, 2, 3}, {3, 3, 3}, {3, 4, 4}, {3, 5, 4}, {3, 6, 3},
                                {3, 7, 3}, {4, 1, 4}, {5, 1, 4}, {8, 6, 4}, {4, 4, 4}};
    for (const PlanesCase& c : cases)
        EXPECT_EQ(PlanesToProcess(c.offered, c.filterCase), c.expected) << c.offered << " planes, case " << c.filterCase;
}

TEST(StartSelector, RequestsTheWholeImage) {
    std::vector<uint8_t> memory(kHostFilterRecordBytes, 0);
    FilterRecord* record = reinterpret_cast<FilterRecord*>(memory.data());
    record->planes = 4;
    record->imageSize = {300, 500};
    record->haveMask = 1;
    // With 4 planes the high plane indices are 3, one less than the count, and the mask rectangle
    // is filled because haveMask is set.
    ASSERT_EQ(StartSelector(record), kResultOk);
    EXPECT_EQ(record->inRect.bottom, 300);
    EXPECT_EQ(record->inRect.right, 500);
    EXPECT_EQ(record->outRect.bottom, 300);
    EXPECT_EQ(record->maskRect.right, 500);
    EXPECT_EQ(record->inHiPlane, 3);
    EXPECT_EQ(record->outHiPlane, 3);

    // The same record is reused, so the empty mask rectangle shows that the start clears it when
    // there is no mask, not just that it was never set.
    record->haveMask = 0;
    record->planes = 3;
    record->filterCase = 1;
    ASSERT_EQ(StartSelector(record), kResultOk);
    EXPECT_EQ(record->maskRect.bottom, 0);
    EXPECT_EQ(record->inHiPlane, 2);
}

TEST(StartSelector, FewerThanThreePlanesIsRefused) {
    std::vector<uint8_t> memory(kHostFilterRecordBytes, 0);
    FilterRecord* record = reinterpret_cast<FilterRecord*>(memory.data());
    record->planes = 1;
    record->imageSize = {10, 10};
    EXPECT_EQ(StartSelector(record), kResultBadPlanes);
    // A refusal leaves the rectangles zeroed, so the host is never asked for pixels.
    EXPECT_EQ(record->inRect.bottom, 0);  // nothing requested
}

// Every way a run can end leaves a clean state to the next run: the finish selector, a start or a continue that
// ends with an error (the host calls nothing more for that run). Selectors that go on with the run keep its state.
TEST(RunLifecycle, EveryEndOfARunClearsItsState) {
    // Any non-OK result from start or continue ends the run like finish does; OK results from
    // prepare, start, continue and about keep the state.
    const struct {
        short selector;
        int16_t result;
        bool ends;
    } cases[] = {
        {kSelectorFinish, kResultOk, true},           {kSelectorStart, kResultBadPlanes, true},
        {kSelectorStart, kResultParamError, true},    {kSelectorContinue, kResultUserCancelled, true},
        {kSelectorContinue, kResultOutOfMemory, true}, {kSelectorPrepare, kResultOk, false},
        {kSelectorStart, kResultOk, false},            {kSelectorContinue, kResultOk, false},
        {kSelectorAbout, kResultOk, false},
    };
    for (const auto& c : cases) {
        RunState run;
        // `BeginMenuRun` comes first so that parametersAsked is true, which lets the check tell a
        // cleared state from an untouched one.
        BeginMenuRun(run);
        run.planes = 3;
        run.hasRemembered = true;
        run.descriptorOffered = run.descriptorValid = true;
        run.playInfo = kPlaySilent;
        AfterSelector(run, c.selector, c.result);
        const std::string name = "selector " + std::to_string(c.selector) + ", result " + std::to_string(c.result);
        EXPECT_EQ(run.parametersAsked, !c.ends) << name;
        EXPECT_EQ(run.hasRemembered, !c.ends) << name;
        EXPECT_EQ(run.descriptorOffered, !c.ends) << name;
        EXPECT_EQ(run.planes, c.ends ? 0 : 3) << name;
        // A cleared state falls back to `kPlayDisplay`, not to zero.
        EXPECT_EQ(run.playInfo, c.ends ? int(kPlayDisplay) : int(kPlaySilent)) << name;
    }
}

TEST(RunLifecycle, AMenuRunStartsClean) {
    RunState run;
    run.hasRemembered = run.descriptorOffered = true;
    run.planes = 4;
    BeginMenuRun(run);
    EXPECT_TRUE(run.parametersAsked);
    EXPECT_FALSE(run.hasRemembered);
    EXPECT_FALSE(run.descriptorOffered);
    EXPECT_EQ(run.planes, 0);
}

}  // namespace
}  // namespace velquor
