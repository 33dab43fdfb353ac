// The real render engine against the literal reference renderer, byte for byte, over many small images and
// parameter sets: every factory preset and deterministic random sets covering the shader modes, cutoff modes, fine
// cutoff, cavity, rotation and scaling extremes, both virtual patterns, and scales above 1 for final renders.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/dialog_mode.h"
#include "engine/packed_params.h"
#include "engine/param_layout.h"
#include "engine/param_store.h"
#include "engine/preview_link.h"
#include "engine/render_engine.h"
#include "presets/factory_presets.h"
#include "tests/reference/reference_fixture.h"
#include "tests/reference/reference_render.h"
#include "textures/texture_library.h"
#include "textures/texture_slot.h"
#include "ui/preview_downscale.h"

namespace velquor {
namespace reference {
namespace {

struct CompareCase {
    std::string label;
    EffectParams params;
    int width = 7, height = 5, planes = 3;
    Content content = Content::Noise;
    uint32_t seed = 1;
    bool mask = false;
    float scale = 1.0f;
};

enum class EngineMode { Fast, Literal, Threaded };

std::string Describe(const CompareCase& c, EngineMode mode, bool preview) {
    std::ostringstream s;
    s << c.label << " [" << (preview ? "preview" : "final") << ", engine "
      << (mode == EngineMode::Fast ? "fast" : mode == EngineMode::Literal ? "literal" : "3 threads") << "] " << c.width << "x" << c.height << "x" << c.planes
      << (c.mask ? " mask" : "") << " content " << int(c.content) << " seed " << c.seed << " scale " << c.scale
      << "\n  params:";
    for (int i = 0; i < kEffectParamCount; ++i) s << " P" << i << "=" << c.params[i];
    return s.str();
}

// The first few bytes where two outputs differ, as "(y, x) plane k: engine e, reference r".
std::string Differences(const std::vector<uint8_t>& engine, const std::vector<uint8_t>& ref, const TestImage& img) {
    std::ostringstream s;
    int shown = 0, total = 0;
    for (size_t i = 0; i < engine.size(); ++i) {
        if (engine[i] == ref[i]) continue;
        ++total;
        if (shown < 6) {
            const int y = int(i / img.rowStride), rest = int(i % img.rowStride);
            s << "\n  (" << y << ", " << rest / img.planes << ") plane " << rest % img.planes << ": engine "
              << int(engine[i]) << ", reference " << int(ref[i]);
            ++shown;
        }
    }
    s << "\n  " << total << " differing bytes";
    return s.str();
}

// The preview panel and the dialog around it, as the render loop sees them.
class TestPanel : public PreviewTarget {
public:
    TestPanel(TestImage& image, std::vector<uint8_t>& output) : image_(image), output_(output) {}
    const uint8_t* previewSource() const override { return image_.pixels.data(); }
    uint8_t* previewOutput() override { return output_.data(); }
    const uint8_t* previewMask() const override { return image_.mask.empty() ? nullptr : image_.mask.data(); }
    int imageCols() const override { return image_.width; }
    int imageRows() const override { return image_.height; }
    int bitmapWidth() const override { return image_.rowStride / image_.planes; }
    bool primed() const override { return primed_; }
    void setPrimed(bool on) { primed_ = on; }
    bool renderPending() const override { return false; }
    void setRenderStart(uint32_t) override {}
    void clearConverted() override {}
    void redrawPanel() override {}

private:
    TestImage& image_;
    std::vector<uint8_t>& output_;
    bool primed_ = false;
};

class TestDialog : public PreviewDialog {
public:
    bool PollInterrupt() override {
        ++polls;
        return onPoll ? onPoll(polls) : false;
    }
    void RearmPreviewToggle() override {}

    int polls = 0;
    std::function<bool(int)> onPoll;  // poll number (from 1) -> interrupt
};

class TestSlotDialog : public TextureSlotDialog {
public:
    explicit TestSlotDialog(const TestImage& image) : image_(image) {}
    void showSlotTexture(int, const uint8_t*, const char*) override {}
    void setSlotTextureId(int, uint32_t) override {}
    BorrowedImage previewSourceImage() override {
        BorrowedImage b;
        b.pixels = image_.pixels.data();
        b.width = image_.width;
        b.height = image_.height;
        b.bytesPerPixel = image_.planes;
        b.rowStride = image_.rowStride;
        return b;
    }

private:
    const TestImage& image_;
};

// The slots and collection of one run, and an engine over them.
struct EngineRun {
    ParamStore store;
    std::unique_ptr<RenderEngine> engine;
    TextureSlot surface{5, 6}, pattern{7, 8}, viewer{0, 0};

    EngineRun(TextureLibrary& library, FilterRecord* host, const TestImage& img, float scale, EngineMode mode) {
        store.filterRecord = host;
        store.planes = img.planes;
        store.scale = scale;
        engine.reset(new RenderEngine(&store));
        engine->setPassCount(5);
        engine->allocatePlanes(img.width, img.height);
        engine->setReferenceMode(mode == EngineMode::Literal);
        engine->setThreadCount(mode == EngineMode::Threaded ? 3 : 1);
        engine->surfaceSlot = &surface;
        engine->backgroundSlot = &pattern;
        engine->viewerSlot = &viewer;
        engine->library = &library;
    }
};

RefImage ReferenceImage(const TestImage& img, std::vector<uint8_t>& out) {
    RefImage ri;
    ri.source = img.pixels.data();
    ri.destination = out.data();
    ri.mask = img.mask.empty() ? nullptr : img.mask.data();
    ri.bytesPerPixel = img.planes;
    ri.width = img.width;
    ri.height = img.height;
    ri.rowStride = img.rowStride;
    ri.maskRowStride = img.maskRowStride;
    return ri;
}

// Renders one case through the engine and the reference on the final path; returns "" when they agree.
std::string CompareFinal(const CompareCase& c, EngineMode mode) {
    TestImage img = MakeTestImage(c.width, c.height, c.planes, c.content, c.seed, c.mask, 1);
    std::vector<uint8_t> engineOut(img.pixels.size(), 0x5A), refOut(img.pixels.size(), 0x5A);
    std::unique_ptr<TextureLibrary> library = MakeTestLibrary();
    TestHost host(img, engineOut);

    EffectParams unpacked;
    {
        EngineRun run(*library, host.record(), img, c.scale, mode);
        PackAll(kParamLayout, c.params, run.store.record);
        UnpackAll(kParamLayout, run.store.record, unpacked);
        const int16_t result = run.engine->render();
        if (result != 0) return Describe(c, mode, false) + "\n  engine returned " + std::to_string(result);
    }
    ReferenceRender ref(*library);
    ref.render(unpacked, ReferenceImage(img, refOut), false, c.scale);
    if (engineOut == refOut) return "";
    return Describe(c, mode, false) + Differences(engineOut, refOut, img);
}

// The same on the preview path: the image is the panel's source (rows longer than the image), scale 1. Renders
// each parameter set of `sequence` in turn on one engine, so that later renders run on valid caches.
std::string ComparePreview(const CompareCase& c, const std::vector<EffectParams>& sequence, EngineMode mode) {
    TestImage img = MakeTestImage(c.width, c.height, c.planes, c.content, c.seed, c.mask, 3);
    std::vector<uint8_t> hostOut(img.pixels.size(), 0), engineOut(img.pixels.size(), 0x5A);
    std::unique_ptr<TextureLibrary> library = MakeTestLibrary();
    TestHost host(img, hostOut);
    TestPanel panel(img, engineOut);
    TestDialog dialog;
    TestSlotDialog slotDialog(img);
    PublishTextureSlotDialog(&slotDialog);
    g_previewRearmFlag = false;

    std::string failure;
    {
        EngineRun run(*library, host.record(), img, 1.0f, mode);
        run.store.previewPanel = &panel;
        run.store.previewDialog = &dialog;
        for (size_t step = 0; step < sequence.size() && failure.empty(); ++step) {
            CompareCase stepCase = c;
            stepCase.params = sequence[step];
            stepCase.label = c.label + " step " + std::to_string(step);
            PackAll(kParamLayout, sequence[step], run.store.record);
            EffectParams unpacked;
            UnpackAll(kParamLayout, run.store.record, unpacked);
            const int16_t result = run.engine->render();
            if (result != 0) {
                failure = Describe(stepCase, mode, true) + "\n  engine returned " + std::to_string(result);
                break;
            }
            if (!run.engine->dialogOpen()) {
                failure = Describe(stepCase, mode, true) + "\n  the engine did not treat the dialog as open";
                break;
            }
            std::vector<uint8_t> refOut(img.pixels.size(), 0x5A);
            ReferenceRender ref(*library);
            ref.render(unpacked, ReferenceImage(img, refOut), true, 1.0f);
            if (engineOut != refOut) failure = Describe(stepCase, mode, true) + Differences(engineOut, refOut, img);
        }
        run.store.previewPanel = nullptr;
        run.store.previewDialog = nullptr;
    }
    PublishTextureSlotDialog(nullptr);
    g_previewRearmFlag = true;
    return failure;
}

// A whole run at scale 1: previews with `sequence` in the open dialog, then the final render with `finalParams` on
// the same engine (its caches may still be valid from the previews). The final result must equal a fresh render.
std::string CompareRun(const CompareCase& c, const std::vector<EffectParams>& sequence, const EffectParams& finalParams) {
    TestImage host = MakeTestImage(c.width, c.height, c.planes, c.content, c.seed, c.mask, 1);
    TestImage preview = MakeTestImage(c.width, c.height, c.planes, c.content, c.seed, c.mask, 3);
    std::vector<uint8_t> engineOut(host.pixels.size(), 0x5A), refOut(host.pixels.size(), 0x5A);
    std::vector<uint8_t> previewOut(preview.pixels.size(), 0);
    std::unique_ptr<TextureLibrary> library = MakeTestLibrary();
    TestHost hostRecord(host, engineOut);
    TestPanel panel(preview, previewOut);
    TestDialog dialog;
    TestSlotDialog slotDialog(preview);
    g_previewRearmFlag = false;

    EffectParams unpacked;
    {
        EngineRun run(*library, hostRecord.record(), host, 1.0f, EngineMode::Fast);
        PublishTextureSlotDialog(&slotDialog);
        run.store.previewPanel = &panel;
        run.store.previewDialog = &dialog;
        for (const EffectParams& p : sequence) {
            PackAll(kParamLayout, p, run.store.record);
            run.engine->render();
        }
        run.store.previewPanel = nullptr;
        run.store.previewDialog = nullptr;
        PublishTextureSlotDialog(nullptr);
        PackAll(kParamLayout, finalParams, run.store.record);
        UnpackAll(kParamLayout, run.store.record, unpacked);
        const int16_t result = run.engine->render();
        if (result != 0) return Describe(c, EngineMode::Fast, false) + "\n  engine returned " + std::to_string(result);
    }
    g_previewRearmFlag = true;
    ReferenceRender ref(*library);
    ref.render(unpacked, ReferenceImage(host, refOut), false, 1.0f);
    if (engineOut == refOut) return "";
    CompareCase last = c;
    last.params = unpacked;
    return Describe(last, EngineMode::Fast, false) + " (after previews)" + Differences(engineOut, refOut, host);
}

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
    p[2] = r.range(0, 5) == 0 ? kToggleOff : kToggleOn;
    p[5] = texture();
    p[7] = texture();
    p[19] = r.range(0, 1) ? kToggleOn : kToggleOff;
    p[23] = r.range(0, 1) ? kToggleOn : kToggleOff;
    p[20] = LightAngleValue(r.range(0, 50), r.range(0, 50));
    p[22] = CutoffColorValue(uint8_t(r.next()), uint8_t(r.next()), uint8_t(r.next()), r.range(0, 3));
    // Cutoff levels that actually cut somewhere, often.
    if (r.range(0, 2) == 0) p[21] = r.range(60, 100);
    return p;
}

// Values a record can carry but the controls never produce: every 7-bit slider up to 127, the 8-bit shadow up to 255,
// toggles of 1 and 3, pad positions beyond the pad. (The brightness slider stays at most 100: above it the exponent of
// the brightness table turns negative and the table is not defined.)
EffectParams WideRandomParams(TestRandom& r, const TestTextures& t) {
    EffectParams p = RandomParams(r, t);
    for (int i : {0, 3, 4, 9, 10, 11, 12, 13, 14, 15, 17, 18, 21})
        if (r.range(0, 2) == 0) p[i] = r.range(0, 1) ? 127 : r.range(101, 127);
    if (r.range(0, 1)) p[1] = r.range(101, 255);
    p[2] = r.range(0, 3);
    p[19] = r.range(0, 3);
    p[23] = r.range(0, 3);
    p[20] = LightAngleValue(r.range(0, 127), r.range(0, 127));
    return p;
}

const Content kContents[] = {Content::Noise, Content::Gradient, Content::Uniform, Content::Blocks, Content::Rings};

struct Geometry {
    int width, height, planes;
    bool mask;
};
const Geometry kGeometries[] = {
    {7, 5, 3, false}, {33, 17, 4, true}, {64, 48, 3, true}, {33, 17, 3, false}, {7, 5, 4, true}, {64, 48, 4, false},
    {2, 9, 3, false}, {1, 1, 4, true},  {13, 2, 3, true}, {97, 61, 4, true}, {131, 9, 3, false},
};

std::vector<CompareCase> RandomCases(int count, uint32_t seed, bool finalPath) {
    TestRandom r(seed);
    const TestTextures& t = SharedTestTextures();
    std::vector<CompareCase> cases;
    const float scales[] = {1.0f, 1.0f, 1.37f, 2.0f, 3.5f, 4.0f};
    for (int i = 0; i < count; ++i) {
        CompareCase c;
        c.label = (finalPath ? "random final #" : "random preview #") + std::to_string(i);
        c.params = RandomParams(r, t);
        const Geometry& g = kGeometries[i % (sizeof kGeometries / sizeof kGeometries[0])];
        c.width = g.width;
        c.height = g.height;
        c.planes = g.planes;
        c.mask = g.mask;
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
                c.params[5] = int32_t(t.stripesId);
                c.params[7] = int32_t(k % 2 ? t.dotsId : 1);
            }
            const Geometry& g = kGeometries[(k + variant) % 6];
            c.width = g.width;
            c.height = g.height;
            c.planes = g.planes;
            c.mask = g.mask;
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
    base[2] = kToggleOn;
    base[5] = int32_t(t.stripesId);
    base[7] = int32_t(t.wideId);
    base[20] = LightAngleValue(0, 50);
    base[22] = CutoffColorValue(10, 200, 30, 3);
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
        if (variant == 1) { c.params[9] = 40; c.params[21] = 0; c.params[19] = kToggleOn; c.params[4] = 0; c.params[11] = 20; }
        if (variant == 2) { for (int i : {0, 4, 11, 12, 17, 18}) c.params[i] = 0; c.params[23] = kToggleOn; }
        if (variant == 3) {  // a shade beyond 32767: light from the bright side of a sharp edge
            c.params[9] = 0;
            c.params[13] = 0;
            c.params[21] = 0;
            c.params[20] = LightAngleValue(0, 0);
            c.params[12] = 50;
            c.content = Content::Edge;  // two rows: every pixel sees the edge, so the mean shade is high as well
            c.width = 24;
            c.height = 2;
        }
        if (variant == 4) { c.params[5] = 1; c.params[7] = 0; c.params[12] = 0; }
        if (variant == 5) { c.params[5] = 0; c.params[7] = 1; c.params[16] = 0; c.params[15] = 0; }
        cases.push_back(c);
    }
    return cases;
}

void RunFinal(const std::vector<CompareCase>& cases, EngineMode mode) {
    int failures = 0;
    for (const CompareCase& c : cases) {
        const std::string f = CompareFinal(c, mode);
        if (f.empty()) continue;
        if (++failures <= 5) ADD_FAILURE() << f;
    }
    EXPECT_EQ(failures, 0) << "of " << cases.size() << " cases";
}

void RunPreview(const std::vector<CompareCase>& cases, EngineMode mode) {
    int failures = 0;
    for (const CompareCase& c : cases) {
        const std::string f = ComparePreview(c, {c.params}, mode);
        if (f.empty()) continue;
        if (++failures <= 5) ADD_FAILURE() << f;
    }
    EXPECT_EQ(failures, 0) << "of " << cases.size() << " cases";
}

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
    cases[0].params[0] = 127;  // ring skipping with an inclination above 100
    cases[0].params[3] = 127;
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
        CompareCase c;
        c.label = "sequence #" + std::to_string(i);
        c.params = RandomParams(r, t);
        c.params[2] = kToggleOn;
        const Geometry& g = kGeometries[i % 6];
        c.width = g.width;
        c.height = g.height;
        c.planes = g.planes;
        c.mask = g.mask;
        c.content = kContents[i % 5];
        c.seed = r.next();
        std::vector<EffectParams> seq{c.params};
        EffectParams p = c.params;
        p[10] = r.range(0, 100);  // late stage
        p[12] = r.range(0, 100);
        p[21] = r.range(0, 100);
        p[22] = CutoffColorValue(uint8_t(r.next()), 7, 9, r.range(0, 3));
        p[23] = p[23] ? kToggleOff : kToggleOn;
        seq.push_back(p);
        p[2] = kToggleOff;  // preview off, then on again
        seq.push_back(p);
        p[2] = kToggleOn;
        seq.push_back(p);
        p[11] = r.range(0, 100);  // background only
        p[14] = r.range(0, 100);
        p[7] = int32_t(i % 2 ? t.dotsId : 1);
        seq.push_back(p);
        p[13] = r.range(1, 100);  // relief again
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

TEST(ReferenceCompare, FinalRenderAfterPreviews) {
    TestRandom r(31);
    const TestTextures& t = SharedTestTextures();
    int failures = 0;
    for (int i = 0; i < 16; ++i) {
        CompareCase c;
        c.label = "run #" + std::to_string(i);
        c.params = RandomParams(r, t);
        c.params[2] = kToggleOn;
        const Geometry& g = kGeometries[i % 6];
        c.width = g.width;
        c.height = g.height;
        c.planes = g.planes;
        c.mask = g.mask;
        c.content = kContents[i % 5];
        c.seed = r.next();
        std::vector<EffectParams> seq{c.params};
        EffectParams p = c.params;
        if (i % 4 == 1) p[2] = kToggleOff;  // the last preview showed the source
        if (i % 4 == 3) p[5] = 1;           // the surface is the input image
        seq.push_back(p);
        EffectParams last = p;
        if (i % 4 == 2) last[10] = r.range(0, 100);  // a late-stage change that no preview showed
        const std::string f = CompareRun(c, seq, last);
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

TEST(ReferenceCompare, InterruptedPreviewShowsTheNewSettings) {
    // A control takes a mouse message during the render (poll k, every 16 rows): the render restarts with the new
    // settings and must end exactly like a fresh render of them, whichever pass was interrupted.
    TestRandom r(41);
    const TestTextures& t = SharedTestTextures();
    int failures = 0, interrupted = 0;
    for (int k = 1; k <= 10; ++k) {
        TestImage img = MakeTestImage(21, 40, k % 2 ? 4 : 3, kContents[k % 5], r.next(), k % 3 == 0, 3);
        std::vector<uint8_t> hostOut(img.pixels.size(), 0), engineOut(img.pixels.size(), 0x5A);
        std::vector<uint8_t> refOut(img.pixels.size(), 0x5A);
        std::unique_ptr<TextureLibrary> library = MakeTestLibrary();
        TestHost host(img, hostOut);
        TestPanel panel(img, engineOut);
        panel.setPrimed(true);
        TestDialog dialog;
        TestSlotDialog slotDialog(img);
        PublishTextureSlotDialog(&slotDialog);
        g_previewRearmFlag = false;

        EffectParams a = RandomParams(r, t), b = a;
        a[2] = b[2] = kToggleOn;
        b[k % 2 ? 0 : 11] = r.range(0, 100);  // a relief or a background change
        b[10] = r.range(0, 100);
        EffectParams unpacked;
        {
            EngineRun run(*library, host.record(), img, 1.0f, EngineMode::Fast);
            run.store.previewPanel = &panel;
            run.store.previewDialog = &dialog;
            dialog.onPoll = [&](int poll) {
                if (poll != k) return false;
                PackAll(kParamLayout, b, run.store.record);
                return true;
            };
            PackAll(kParamLayout, a, run.store.record);
            run.engine->render();
            UnpackAll(kParamLayout, run.store.record, unpacked);
            run.store.previewPanel = nullptr;
            run.store.previewDialog = nullptr;
        }
        if (dialog.polls >= k) ++interrupted;
        ReferenceRender ref(*library);
        ref.render(unpacked, ReferenceImage(img, refOut), true, 1.0f);
        PublishTextureSlotDialog(nullptr);
        g_previewRearmFlag = true;
        if (engineOut == refOut) continue;
        CompareCase c;
        c.label = "interrupted at poll " + std::to_string(k);
        c.params = unpacked;
        c.width = img.width;
        c.height = img.height;
        c.planes = img.planes;
        if (++failures <= 5) ADD_FAILURE() << Describe(c, EngineMode::Fast, true) << Differences(engineOut, refOut, img);
    }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(interrupted, 10) << "the render loop did not poll as often as expected";
}

TEST(ReferenceCompare, EditorAndViewerModes) {
    // The editor shows the viewer slot's texture at one texel per pixel; the viewer mode leaves the output alone.
    const TestTextures& t = SharedTestTextures();
    int failures = 0;
    for (int k = 0; k < 4; ++k) {
        TestImage img = MakeTestImage(k % 2 ? 37 : 9, k % 2 ? 20 : 6, k % 2 ? 4 : 3, Content::Noise, uint32_t(k), k > 1,
                                      3);
        std::vector<uint8_t> hostOut(img.pixels.size(), 0), engineOut(img.pixels.size(), 0x5A);
        std::vector<uint8_t> refOut(img.pixels.size(), 0x5A);
        std::unique_ptr<TextureLibrary> library = MakeTestLibrary();
        TestHost host(img, hostOut);
        TestPanel panel(img, engineOut);
        TestDialog dialog;
        TestSlotDialog slotDialog(img);
        PublishTextureSlotDialog(&slotDialog);
        g_previewRearmFlag = false;
        const bool editor = k != 3;
        {
            EngineRun run(*library, host.record(), img, 1.0f, EngineMode::Fast);
            run.store.previewPanel = &panel;
            run.store.previewDialog = &dialog;
            const uint32_t id = k == 0 ? t.stripesId : k == 1 ? t.dotsId : t.wideId;
            run.viewer.selectById(*library, id);
            EffectParams p;
            p[2] = kToggleOn;
            p[5] = int32_t(t.stripesId);
            PackAll(kParamLayout, p, run.store.record);
            SetDialogMode(editor ? DialogMode::Editor : DialogMode::Viewer);
            run.engine->render();
            SetDialogMode(DialogMode::Effect);
            if (editor) {
                ReferenceRender ref(*library);
                ref.renderEditorPicture(run.viewer, ReferenceImage(img, refOut));
            }
            run.store.previewPanel = nullptr;
            run.store.previewDialog = nullptr;
        }
        PublishTextureSlotDialog(nullptr);
        g_previewRearmFlag = true;
        if (engineOut == refOut) continue;
        if (++failures <= 3)
            ADD_FAILURE() << (editor ? "editor" : "viewer") << " mode, case " << k << Differences(engineOut, refOut, img);
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace reference
}  // namespace velquor

namespace velquor {
namespace reference {
namespace {

TEST(ReferenceCompare, PreviewOfALargerImageThenFinal) {
    // The work planes are sized for the host image; the preview works on a smaller image in the same planes, and the
    // final render then covers the whole image at the stored scale.
    TestRandom r(51);
    const TestTextures& t = SharedTestTextures();
    int failures = 0;
    for (int k = 0; k < 3; ++k) {
        const int planes = k == 1 ? 4 : 3;
        TestImage host = MakeTestImage(1300, 20 + 7 * k, planes, kContents[k], r.next(), k != 0, 1);
        const float scale = PreviewScaleFor(host.width, host.height);
        const PreviewGeometry g = PreviewGeometryFor(host.width, host.height, scale);
        TestImage preview = MakeTestImage(g.cols, g.rows, planes, kContents[k + 1], r.next(), k != 0, 4);
        std::vector<uint8_t> engineFinal(host.pixels.size(), 0x5A), refFinal(host.pixels.size(), 0x5A);
        std::vector<uint8_t> enginePreview(preview.pixels.size(), 0x5A), refPreview(preview.pixels.size(), 0x5A);
        std::unique_ptr<TextureLibrary> library = MakeTestLibrary();
        TestHost hostRecord(host, engineFinal);
        TestPanel panel(preview, enginePreview);
        TestDialog dialog;
        TestSlotDialog slotDialog(preview);
        g_previewRearmFlag = false;

        EffectParams p = RandomParams(r, t);
        p[2] = kToggleOn;
        p[5] = int32_t(k == 2 ? 1 : t.stripesId);
        p[7] = int32_t(k == 0 ? 1 : t.wideId);
        EffectParams unpacked;
        {
            EngineRun run(*library, hostRecord.record(), host, scale, EngineMode::Fast);
            PackAll(kParamLayout, p, run.store.record);
            UnpackAll(kParamLayout, run.store.record, unpacked);
            PublishTextureSlotDialog(&slotDialog);
            run.store.previewPanel = &panel;
            run.store.previewDialog = &dialog;
            run.engine->render();
            run.store.previewPanel = nullptr;
            run.store.previewDialog = nullptr;
            {
                ReferenceRender ref(*library);
                ref.render(unpacked, ReferenceImage(preview, refPreview), true, 1.0f);
            }
            PublishTextureSlotDialog(nullptr);
            run.engine->render();
        }
        g_previewRearmFlag = true;
        ReferenceRender ref(*library);
        ref.render(unpacked, ReferenceImage(host, refFinal), false, scale);

        CompareCase c;
        c.params = unpacked;
        c.planes = planes;
        c.mask = k != 0;
        c.scale = scale;
        if (enginePreview != refPreview && ++failures <= 3) {
            c.label = "larger host, preview " + std::to_string(k);
            c.width = preview.width;
            c.height = preview.height;
            ADD_FAILURE() << Describe(c, EngineMode::Fast, true) << Differences(enginePreview, refPreview, preview);
        }
        if (engineFinal != refFinal && ++failures <= 3) {
            c.label = "larger host, final after preview " + std::to_string(k);
            c.width = host.width;
            c.height = host.height;
            ADD_FAILURE() << Describe(c, EngineMode::Fast, false) << Differences(engineFinal, refFinal, host);
        }
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace reference
}  // namespace velquor
