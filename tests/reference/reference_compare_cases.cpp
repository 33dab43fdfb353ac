#include "tests/reference/reference_compare_cases.h"

#include <string>

#include "presets/factory_presets.h"

namespace velquor {
namespace reference {

// Deterministic random parameter sets, favouring the ends of every range.
EffectParams RandomParams(TestRandom& r, const TestTextures& t) {
    auto slider = [&r]() {
        const int pick = r.range(0, 9);
        if (pick == 0) return 0;
        if (pick == 1) return 100;
        if (pick == 2) return 50;
        return r.range(0, 100);
    };
    auto texture = [&r, &t]() -> int32_t {
        switch (r.range(0, 7)) {
            case 0: return 0;                               // "default raw"
            case 1: return 1;                               // "Input Image"
            case 2: return int32_t(t.dotsId);
            case 3: return int32_t(t.wideId);
            case 4: return int32_t(0x80000000u | r.next());  // no such texture: the placeholder
            default: return int32_t(t.stripesId);
        }
    };
    EffectParams p;
    for (int i : {0, 1, 3, 4, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 21}) p[i] = slider();
    p[kPreview] = r.range(0, 5) == 0 ? kToggleOff : kToggleOn;
    p[kTextureId] = texture();
    p[kPatternId] = texture();
    p[kCavity] = r.range(0, 1) ? kToggleOn : kToggleOff;
    p[kFineCutoff] = r.range(0, 1) ? kToggleOn : kToggleOff;
    p[kLightAngle] = LightAngleValue(r.range(0, 50), r.range(0, 50));
    p[kCutoffColor] = CutoffColorValue(uint8_t(r.next()), uint8_t(r.next()), uint8_t(r.next()), r.range(0, 3));
    // Cutoff levels that actually cut somewhere, often.
    if (r.range(0, 2) == 0) p[kCutoffLevel] = r.range(60, 100);
    return p;
}

// Values a record can carry but the controls never produce: every 7-bit slider up to 127, the 8-bit shadow up to 255,
// toggles of 1 and 3, pad positions beyond the pad. (The brightness slider stays at most 100: above it the exponent of
// the brightness table turns negative and the table is not defined.)
EffectParams WideRandomParams(TestRandom& r, const TestTextures& t) {
    EffectParams p = RandomParams(r, t);
    for (int i : {0, 3, 4, 9, 10, 11, 12, 13, 14, 15, 17, 18, 21})
        if (r.range(0, 2) == 0) p[i] = r.range(0, 1) ? 127 : r.range(101, 127);
    if (r.range(0, 1)) p[kShadowIntensity] = r.range(101, 255);
    p[kPreview] = r.range(0, 3);
    p[kCavity] = r.range(0, 3);
    p[kFineCutoff] = r.range(0, 3);
    p[kLightAngle] = LightAngleValue(r.range(0, 127), r.range(0, 127));
    return p;
}

const Content kContents[5] = {Content::Noise, Content::Gradient, Content::Uniform, Content::Blocks, Content::Rings};

const Geometry kGeometries[11] = {
    {7, 5, 3, false}, {33, 17, 4, true}, {64, 48, 3, true}, {33, 17, 3, false}, {7, 5, 4, true}, {64, 48, 4, false},
    {2, 9, 3, false}, {1, 1, 4, true},  {13, 2, 3, true}, {97, 61, 4, true}, {131, 9, 3, false},
};

void ApplyGeometry(CompareCase& c, const Geometry& g) {
    c.width = g.width;
    c.height = g.height;
    c.planes = g.planes;
    c.mask = g.mask;
}

CompareCase SequenceStart(TestRandom& r, const TestTextures& t, int i, const std::string& label) {
    CompareCase c;
    c.label = label;
    c.params = RandomParams(r, t);
    c.params[kPreview] = kToggleOn;
    ApplyGeometry(c, kGeometries[i % 6]);
    c.content = kContents[i % 5];
    c.seed = r.next();
    return c;
}

std::vector<CompareCase> RandomCases(int count, uint32_t seed, bool finalPath) {
    TestRandom r(seed);
    const TestTextures& t = SharedTestTextures();
    std::vector<CompareCase> cases;
    const float scales[] = {1.0f, 1.0f, 1.37f, 2.0f, 3.5f, 4.0f};
    for (int i = 0; i < count; ++i) {
        CompareCase c;
        c.label = (finalPath ? "random final #" : "random preview #") + std::to_string(i);
        c.params = RandomParams(r, t);
        ApplyGeometry(c, kGeometries[i % (sizeof kGeometries / sizeof kGeometries[0])]);
        c.content = kContents[r.range(0, 4)];
        c.seed = r.next();
        c.scale = finalPath ? scales[r.range(0, 5)] : 1.0f;
        cases.push_back(c);
    }
    return cases;
}

std::vector<CompareCase> PresetCases() {
    std::vector<CompareCase> cases;
    const TestTextures& t = SharedTestTextures();
    int k = 0;
    for (const std::string& name : FactoryPresetDisplayNames()) {
        EffectParams p;
        if (!LoadFactoryPresetParams(name.c_str(), p)) continue;
        for (int variant = 0; variant < 2; ++variant) {
            CompareCase c;
            c.label = "preset " + name + (variant ? " (test textures)" : "");
            c.params = p;
            if (variant) {  // the factory ids are not in the test collection; swap in test textures
                c.params[kTextureId] = int32_t(t.stripesId);
                c.params[kPatternId] = int32_t(k % 2 ? t.dotsId : 1);
            }
            ApplyGeometry(c, kGeometries[(k + variant) % 6]);
            c.content = kContents[(k + variant) % 5];
            c.seed = uint32_t(100 + k);
            c.scale = variant ? 1.6f : 1.0f;
            cases.push_back(c);
        }
        ++k;
    }
    return cases;
}

// Strong settings: every slider at an end, ring skipping at scale 4, the largest shadow with strong relief.
std::vector<CompareCase> ExtremeCases() {
    std::vector<CompareCase> cases;
    const TestTextures& t = SharedTestTextures();
    EffectParams base;
    for (int i : {0, 1, 3, 4, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 21}) base[i] = 100;
    base[kPreview] = kToggleOn;
    base[kTextureId] = int32_t(t.stripesId);
    base[kPatternId] = int32_t(t.wideId);
    base[kLightAngle] = LightAngleValue(0, 50);
    base[kCutoffColor] = CutoffColorValue(10, 200, 30, 3);
    for (int variant = 0; variant < 6; ++variant) {
        CompareCase c;
        c.params = base;
        c.label = "extreme #" + std::to_string(variant);
        c.width = 33;
        c.height = 17;
        c.planes = 4;
        c.mask = variant % 2 == 0;
        c.content = Content::Blocks;
        c.seed = uint32_t(variant);
        c.scale = variant < 3 ? 4.0f : 1.0f;  // R = 208, N = 45: rings are skipped
        if (variant == 1) c.scale = 1.3f;     // scale x 10000: 13000 in single precision, 12999.9995 in double
        if (variant == 1) {
            c.params[kTextureIntensity] = 40;
            c.params[kCutoffLevel] = 0;
            c.params[kCavity] = kToggleOn;
            c.params[kSmoothness] = 0;
            c.params[kBackgroundBlur] = 20;
        }
        if (variant == 2) {
            for (int i : {kRadius, kSmoothness, kBackgroundBlur, kLightDarkBalance, kTextureScaling, kTextureRotation})
                c.params[i] = 0;
            c.params[kFineCutoff] = kToggleOn;
        }
        if (variant == 3) {  // a shade beyond 32767: light from the bright side of a sharp edge
            c.params[kTextureIntensity] = 0;
            c.params[kNoise] = 0;
            c.params[kCutoffLevel] = 0;
            c.params[kLightAngle] = LightAngleValue(0, 0);
            c.params[kLightDarkBalance] = 50;
            c.content = Content::Edge;  // two rows: every pixel sees the edge, so the mean shade is high as well
            c.width = 24;
            c.height = 2;
        }
        if (variant == 4) { c.params[kTextureId] = 1; c.params[kPatternId] = 0; c.params[kLightDarkBalance] = 0; }
        if (variant == 5) {
            c.params[kTextureId] = 0;
            c.params[kPatternId] = 1;
            c.params[kBackgroundBrightness] = 0;
            c.params[kBackgroundSaturation] = 0;
        }
        cases.push_back(c);
    }
    return cases;
}

}  // namespace reference
}  // namespace velquor
