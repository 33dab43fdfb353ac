// The real render engine against the literal reference renderer, byte for byte, over many small images and
// parameter sets: every factory preset and deterministic random sets covering the shader modes, cutoff modes, fine
// cutoff, cavity, rotation and scaling extremes, both virtual patterns, and scales above 1 for final renders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/reference/reference_compare_cases.h"
#include "tests/reference/reference_compare_harness.h"

namespace velquor {
namespace reference {
namespace {

TEST(ReferenceCompare, FactoryPresetsFinal) { RunFinal(PresetCases(), EngineMode::Fast); }
TEST(ReferenceCompare, FactoryPresetsFinalLiteralEngine) { RunFinal(PresetCases(), EngineMode::Literal); }
TEST(ReferenceCompare, ExtremeSettingsFinal) { RunFinal(ExtremeCases(), EngineMode::Fast); }
TEST(ReferenceCompare, RandomSettingsFinal) { RunFinal(RandomCases(120, 11, true), EngineMode::Fast); }
TEST(ReferenceCompare, RandomSettingsFinalLiteralEngine) { RunFinal(RandomCases(40, 12, true), EngineMode::Literal); }
TEST(ReferenceCompare, FactoryPresetsFinalThreaded) { RunFinal(PresetCases(), EngineMode::Threaded); }
TEST(ReferenceCompare, RandomSettingsFinalThreaded) { RunFinal(RandomCases(40, 14, true), EngineMode::Threaded); }
TEST(ReferenceCompare, ValuesBeyondTheControlsFinal) {
    std::vector<CompareCase> cases = RandomCases(40, 15, true);
    TestRandom r(16);
    for (CompareCase& c : cases) {
        c.params = WideRandomParams(r, SharedTestTextures());
        c.label = "wide " + c.label;
    }
    cases[0].params[kRadius] = 127;  // ring skipping with an inclination above 100
    cases[0].params[kInclination] = 127;
    cases[0].scale = 4.0f;
    RunFinal(cases, EngineMode::Fast);
}

TEST(ReferenceCompare, ValuesBeyondTheControlsPreview) {
    std::vector<CompareCase> cases = RandomCases(30, 17, false);
    TestRandom r(18);
    for (CompareCase& c : cases) {
        c.params = WideRandomParams(r, SharedTestTextures());
        c.label = "wide " + c.label;
    }
    RunPreview(cases, EngineMode::Fast);
}

TEST(ReferenceCompare, FactoryPresetsPreview) { RunPreview(PresetCases(), EngineMode::Fast); }
TEST(ReferenceCompare, RandomSettingsPreview) { RunPreview(RandomCases(80, 13, false), EngineMode::Fast); }

TEST(ReferenceCompare, PreviewSequencesOnValidCaches) {
    // Late-stage changes re-run only the composition; background changes the background and the composition.
    TestRandom r(21);
    const TestTextures& t = SharedTestTextures();
    int failures = 0;
    for (int i = 0; i < 12; ++i) {
        CompareCase c = SequenceStart(r, t, i, "sequence #" + std::to_string(i));
        std::vector<EffectParams> seq{c.params};
        EffectParams p = c.params;
        p[kRefraction] = r.range(0, 100);  // late stage
        p[kLightDarkBalance] = r.range(0, 100);
        p[kCutoffLevel] = r.range(0, 100);
        p[kCutoffColor] = CutoffColorValue(uint8_t(r.next()), 7, 9, r.range(0, 3));
        p[kFineCutoff] = p[kFineCutoff] ? kToggleOff : kToggleOn;
        seq.push_back(p);
        p[kPreview] = kToggleOff;  // preview off, then on again
        seq.push_back(p);
        p[kPreview] = kToggleOn;
        seq.push_back(p);
        p[kBackgroundBlur] = r.range(0, 100);  // background only
        p[kBackgroundHue] = r.range(0, 100);
        p[kPatternId] = int32_t(i % 2 ? t.dotsId : 1);
        seq.push_back(p);
        p[kBackgroundBrightness] = r.range(0, 100);  // brightness alone, then back
        seq.push_back(p);
        p[kBackgroundBrightness] = seq[0][kBackgroundBrightness];
        seq.push_back(p);
        p[kNoise] = r.range(1, 100);  // relief again
        seq.push_back(p);
        const std::string f = ComparePreview(c, seq, EngineMode::Fast);
        if (f.empty()) continue;
        if (++failures <= 5) ADD_FAILURE() << f;
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace reference
}  // namespace velquor

namespace velquor {
namespace reference {
namespace {

// Every small width and a few around vector-width multiples, with radii reaching past the borders: the engine's
// border and tail handling against the plain clamped reads of the reference.
std::vector<CompareCase> SizeSweepCases(uint32_t seed) {
    TestRandom r(seed);
    std::vector<CompareCase> cases;
    std::vector<int> widths;
    for (int w = 1; w <= 24; ++w) widths.push_back(w);
    for (int w : {30, 31, 32, 33, 34, 47, 48, 49, 63, 64, 65}) widths.push_back(w);
    for (int w : widths) {
        CompareCase c;
        c.label = "width " + std::to_string(w);
        c.params = RandomParams(r, SharedTestTextures());
        if (r.range(0, 1)) c.params[kRadius] = 100;
        c.width = w;
        c.height = 1 + (w * 7) % 23;
        c.planes = w % 2 ? 4 : 3;
        c.mask = w % 3 == 0;
        c.content = kContents[w % 5];
        c.seed = r.next();
        c.scale = w % 4 == 0 ? 2.0f : 1.0f;
        cases.push_back(c);
    }
    return cases;
}

TEST(ReferenceCompare, SizeSweepFinal) { RunFinal(SizeSweepCases(61), EngineMode::Fast); }
TEST(ReferenceCompare, SizeSweepFinalThreaded) { RunFinal(SizeSweepCases(62), EngineMode::Threaded); }
TEST(ReferenceCompare, SizeSweepPreview) {
    std::vector<CompareCase> cases = SizeSweepCases(63);
    for (CompareCase& c : cases) c.scale = 1.0f;
    RunPreview(cases, EngineMode::Fast);
}

}  // namespace
}  // namespace reference
}  // namespace velquor
