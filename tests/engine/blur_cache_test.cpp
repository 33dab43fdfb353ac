// The two blur caches: a render that reuses them must give the same bytes as a render on a new engine, whatever
// changed in between (settings that once cancelled out in the caches' keys, textures, the working size).
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/engine/render_fixture.h"

namespace velquor::test {
namespace {

constexpr int kW = 57, kH = 43;
constexpr uint32_t kOtherIdOffset = 123456;  // 0.00001 x this = 1.23456, the weight of the hue and of the noise

// Which texture a slot holds: the fixture's, another of the same size whose id is 123456 higher, or the fixture's
// entry without pixels (a texture that could not be loaded: the placeholder colour).
enum class Held { Own, Other, NoPixels };

// What a render sees: the settings and the two slots' textures.
struct Scene {
    EffectParams params = DefaultEffect();
    Held surface = Held::Own, pattern = Held::Own;
};

// Textures that stand in for the fixture's own in a scene (same sizes, other pixels and ids).
struct OtherTextures {
    FakeTexture surface{37, 29, 1001 + kOtherIdOffset, 17};
    FakeTexture pattern{23, 41, 1002 + kOtherIdOffset, 19};
};

void Hold(TextureSlot& slot, FakeTexture& own, FakeTexture& other, Held held) {
    (held == Held::Other ? other : own).into(slot);
    if (held == Held::NoPixels) slot.pixels = nullptr;
}

void Show(RenderRun& run, OtherTextures& others, const Scene& s) {
    Hold(run.surface, run.surfaceTexture, others.surface, s.surface);
    Hold(run.background, run.backgroundTexture, others.pattern, s.pattern);
    run.setParams(s.params);
}

// The preview of `after`, rendered on the caches left by a preview of `before` (fresh: on a new engine).
std::vector<uint8_t> Preview(const Scene* before, const Scene& after) {
    OtherTextures others;  // outlives the run, whose slots may point at it
    PreviewRun run(kW, kH, 4, true);
    if (before) {
        Show(run, others, *before);
        EXPECT_EQ(run.renderPreview(false), 0);
    }
    Show(run, others, after);
    EXPECT_EQ(run.renderPreview(false), 0);
    return run.image();
}

// The final render of `after` at scale 1, after a preview of `before` in the same run (fresh: no preview).
std::vector<uint8_t> Final(const Scene* before, const Scene& after) {
    OtherTextures others;  // outlives the run, whose slots may point at it
    PreviewRun run(kW, kH, 4, true);
    if (before) {
        Show(run, others, *before);
        EXPECT_EQ(run.renderPreview(false), 0);
    }
    run.store.previewPanel = nullptr;
    Show(run, others, after);
    EXPECT_EQ(run.renderFinal(1.0f, false, 2), 0);
    return run.output;
}

void ExpectCachedEqualsFresh(const Scene& before, const Scene& after, const std::string& label) {
    EXPECT_TRUE(Preview(&before, after) == Preview(nullptr, after)) << label << ": preview";
    EXPECT_TRUE(Final(&before, after) == Final(nullptr, after)) << label << ": final render after a preview";
}

struct Delta {
    int index, by;
};

struct ChangeCase {
    const char* name;
    std::vector<Delta> deltas;
    Held surface = Held::Own, pattern = Held::Own;
};

TEST(BlurCache, ChangesThatCancelInAWeightedSumRenderAsFresh) {
    const ChangeCase cases[] = {
        // 2.34567 x -2 + 1.23456 + 3.45678 = 0
        {"background saturation, hue and brightness", {{kBackgroundSaturation, -2}, {kBackgroundHue, 1},
                                                       {kBackgroundBrightness, 1}}},
        // 1.23456 + 3.45678 + 2.34567 x -2 = 0
        {"noise, shadow intensity and inclination", {{kNoise, 1}, {kShadowIntensity, 1}, {kInclination, -2}}},
        {"another pattern and hue", {{kBackgroundHue, -1}}, Held::Own, Held::Other},
        {"another surface texture and noise", {{kNoise, -1}}, Held::Other, Held::Own},
    };
    for (const ChangeCase& c : cases) {
        const Scene before;
        Scene after = before;
        for (const Delta& d : c.deltas) after.params[d.index] += d.by;
        after.surface = c.surface;
        after.pattern = c.pattern;
        ExpectCachedEqualsFresh(before, after, c.name);
        ExpectCachedEqualsFresh(after, before, std::string(c.name) + ", undone");
    }
}

// Each setting and each texture changed alone: every input of a cached plane must invalidate it.
TEST(BlurCache, EachInputChangedAloneRendersAsFresh) {
    const Scene before;
    std::vector<std::pair<std::string, Scene>> changes;
    for (int index = 0; index < kEffectParamCount; ++index) {
        if (index == kPreview || index == kTextureId || index == kTextureSelector || index == kPatternId ||
            index == kPatternSelector)
            continue;  // the toggle shows the source; the ids and selectors only choose the slots' textures
        Scene after = before;
        int32_t& v = after.params[index];
        if (index == kCavity || index == kFineCutoff)
            v = v ? kToggleOff : kToggleOn;
        else if (index == kLightAngle)
            v = LightAngleValue(30, 12);
        else if (index == kCutoffColor)
            v = CutoffColorValue(20, 90, 160, 1);
        else
            v = v > 90 ? v - 9 : v + 9;
        changes.emplace_back("setting " + std::to_string(index), after);
    }
    for (Held held : {Held::Other, Held::NoPixels}) {
        Scene surface = before, pattern = before;
        surface.surface = held;
        pattern.pattern = held;
        const std::string how = held == Held::Other ? "another " : "without pixels: ";
        changes.emplace_back(how + "surface texture", surface);
        changes.emplace_back(how + "pattern", pattern);
    }
    for (const auto& change : changes) ExpectCachedEqualsFresh(before, change.second, change.first);
}

// Random changes of one to five settings (or textures) at once, as presets, undo and the random commands make them.
TEST(BlurCache, RandomChangesOfSeveralSettingsRenderAsFresh) {
    const int sliders[] = {kRadius, kShadowIntensity, kInclination, kSmoothness, kTextureIntensity, kRefraction,
                           kBackgroundBlur, kLightDarkBalance, kNoise, kBackgroundHue, kBackgroundSaturation,
                           kBackgroundBrightness, kTextureScaling, kTextureRotation, kCutoffLevel};
    std::mt19937 rng(2024);
    for (int i = 0; i < 16; ++i) {
        Scene before;
        before.params = RandomEffect(rng);
        Scene after = before;
        const int changes = 1 + int(rng() % 5);
        std::string label = "case " + std::to_string(i) + ":";
        for (int k = 0; k < changes; ++k) {
            const int what = int(rng() % 20);
            if (what < 15) {
                const int index = sliders[what];
                // Small steps, as the sliders' arrows make them, or a new value anywhere.
                const int step = int(rng() % 5) - 2;
                int32_t& v = after.params[index];
                v = rng() % 2 ? v + step : int32_t(rng() % 101);
                v = v < 0 ? 0 : (v > 100 ? 100 : v);
                label += " setting " + std::to_string(index);
            } else if (what == 15) {
                after.params[kCavity] = after.params[kCavity] ? kToggleOff : kToggleOn;
                label += " cavity";
            } else if (what == 16) {
                after.params[kLightAngle] = LightAngleValue(int(rng() % 51), int(rng() % 51));
                label += " light";
            } else if (what == 17) {
                after.surface = Held(rng() % 3);
                label += " surface texture";
            } else if (what == 18) {
                after.pattern = Held(rng() % 3);
                label += " pattern";
            } else {
                after.params[kFineCutoff] = after.params[kFineCutoff] ? kToggleOff : kToggleOn;
                label += " fine cutoff";
            }
        }
        ExpectCachedEqualsFresh(before, after, label);
    }
}

// The same settings at another working size (the panel shows fewer rows and columns of the same picture).
TEST(BlurCache, AnotherWorkingSizeRendersAsFresh) {
    struct Size {
        int cols, rows;
    };
    for (const Size& s : {Size{kW - 9, kH}, Size{kW, kH - 5}, Size{kH, kW - 20}, Size{kW - 2, kH - 1}}) {
        PreviewRun cached(kW, kH, 3, false), fresh(kW, kH, 3, false);
        cached.setParams(DefaultEffect());
        fresh.setParams(DefaultEffect());
        EXPECT_EQ(cached.renderPreview(false), 0);
        cached.panel.cols = fresh.panel.cols = s.cols;
        cached.panel.rows = fresh.panel.rows = s.rows;
        EXPECT_EQ(cached.renderPreview(false), 0);
        EXPECT_EQ(fresh.renderPreview(false), 0);
        EXPECT_TRUE(cached.image() == fresh.image()) << s.cols << "x" << s.rows;
    }
}

}  // namespace
}  // namespace velquor::test
