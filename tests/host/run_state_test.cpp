#include <gtest/gtest.h>

#include <vector>

#include "host/run_state.h"

namespace velquor {
namespace {

struct PlanesCase {
    int offered, filterCase, expected;
};

TEST(StartSelector, PlanesToProcess) {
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
    ASSERT_EQ(StartSelector(record), kResultOk);
    EXPECT_EQ(record->inRect.bottom, 300);
    EXPECT_EQ(record->inRect.right, 500);
    EXPECT_EQ(record->outRect.bottom, 300);
    EXPECT_EQ(record->maskRect.right, 500);
    EXPECT_EQ(record->inHiPlane, 3);
    EXPECT_EQ(record->outHiPlane, 3);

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
    EXPECT_EQ(record->inRect.bottom, 0);  // nothing requested
}

}  // namespace
}  // namespace velquor
