#include "base/sample_range.h"

#include <cmath>

#include <gtest/gtest.h>

namespace velquor {
namespace {

// The nearest whole value of num / den, halves up, computed in floating point as a reference.
int Nearest(double num, double den) { return int(std::floor(num / den + 0.5)); }

TEST(SampleRange, EveryConversionRoundsToTheNearestValue) {
    for (int v = 0; v <= 65535; ++v) ASSERT_EQ(HostSample16FromPng(uint16_t(v)), Nearest(v * 32768.0, 65535)) << v;
    for (int h = 0; h <= kHostSample16Max; ++h) {
        ASSERT_EQ(PngSampleFromHost16(uint16_t(h)), Nearest(h * 65535.0, 32768)) << h;
        ASSERT_EQ(Sample8FromHost16(uint16_t(h)), Nearest(h * 255.0, 32768)) << h;
    }
    for (int v = 0; v <= 255; ++v) ASSERT_EQ(HostSample16From8(uint8_t(v)), Nearest(v * 32768.0, 255)) << v;
}

TEST(SampleRange, HostValuesSurviveThePngRangeAndEightBitLevelsTheHostRange) {
    for (int h = 0; h <= kHostSample16Max; ++h)
        ASSERT_EQ(HostSample16FromPng(PngSampleFromHost16(uint16_t(h))), h) << h;
    for (int v = 0; v <= 255; ++v) ASSERT_EQ(Sample8FromHost16(HostSample16From8(uint8_t(v))), v) << v;
}

TEST(SampleRange, ValuesAboveTheHostRangeAreReadAsItsTop) {
    for (uint16_t h : {uint16_t(32769), uint16_t(40000), uint16_t(65535)}) {
        EXPECT_EQ(ClampHostSample16(h), kHostSample16Max) << h;
        EXPECT_EQ(PngSampleFromHost16(h), 65535) << h;
        EXPECT_EQ(Sample8FromHost16(h), 255) << h;
    }
}

}  // namespace
}  // namespace velquor
