#pragma once
// Renders synthetic pictures through the engine's row-wise passes or the literal shader (literal_shader.h), with
// synthetic textures, for the engine tests.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/effect_params.h"
#include "engine/packed_params.h"
#include "engine/param_store.h"
#include "engine/param_table.h"
#include "engine/preview_buffers.h"
#include "engine/render_engine.h"
#include "engine/slotted_engine.h"
#include "host/filter_record.h"
#include "host/host_binding.h"
#include "tests/engine/literal_shader.h"
#include "textures/texture_slot.h"

namespace velquor::test {

// A picture with shapes, gradients and some noise, so that every stage has something to do.
inline std::vector<uint8_t> MakePicture(int W, int H, int bpp, uint32_t seed) {
    std::vector<uint8_t> px(size_t(W) * H * bpp);
    std::mt19937 rng(seed);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            uint8_t* p = &px[(size_t(y) * W + x) * bpp];
            const bool disc = (x - W / 3) * (x - W / 3) + (y - H / 2) * (y - H / 2) < (W * W) / 16;
            const bool bar = x > W / 2 && x < W / 2 + W / 8 + 1;
            const int base = disc ? 230 : bar ? 20 : (x * 255 / (W > 1 ? W - 1 : 1));
            p[0] = uint8_t(base);
            p[1] = uint8_t((base + y * 3) & 255);
            p[2] = uint8_t(rng() & 255);
            if (bpp == 4) p[3] = uint8_t((x * 37 + y * 11) & 255);
        }
    return px;
}

inline std::vector<uint8_t> MakeMask(int W, int H) {
    std::vector<uint8_t> m(size_t(W) * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) m[size_t(y) * W + x] = uint8_t(x < W / 4 ? 0 : x < W / 2 ? 255 : (x * 7 + y) & 255);
    return m;
}

// A texture the slots hold without a library.
struct FakeTexture {
    std::vector<uint8_t> pixels;
    TextureImage entry;
    int width = 0, height = 0;

    FakeTexture(int w, int h, uint32_t id, uint32_t seed) : width(w), height(h) {
        pixels = MakePicture(w, h, 3, seed);
        entry.header.id = id;
        std::snprintf(entry.path, sizeof entry.path, "fake-%u.8tx", id);
    }
    void into(TextureSlot& slot) {
        slot.pixels = pixels.data();
        slot.width = int16_t(width);
        slot.height = int16_t(height);
        slot.bytesPerPixel = 3;
        slot.rowStride = width * 3;
        slot.texture = &entry;
        uint64_t sum[3] = {0, 0, 0};
        for (size_t i = 0; i < pixels.size(); ++i) sum[i % 3] += pixels[i];
        for (int k = 0; k < 3; ++k) slot.stats.bytes[8 + k] = uint8_t(sum[k] / (size_t(width) * height));
    }
};

// The parameter table's defaults, with the fixture's two fake textures as surface and background.
inline EffectParams DefaultEffect() {
    EffectParams p = DefaultEffectParams();
    p[kTextureId] = 1001;
    p[kPatternId] = 1002;
    return p;
}

inline EffectParams RandomEffect(std::mt19937& rng) {
    auto slider = [&] { return int32_t(rng() % 101); };
    auto toggle = [&] { return (rng() & 1) ? kToggleOn : kToggleOff; };
    EffectParams p = DefaultEffect();
    for (int i : {kRadius, kShadowIntensity, kInclination, kSmoothness, kTextureIntensity, kRefraction, kBackgroundBlur,
                  kLightDarkBalance, kNoise, kBackgroundHue, kBackgroundSaturation, kBackgroundBrightness,
                  kTextureScaling, kTextureRotation, kCutoffLevel})
        p[i] = slider();
    if (rng() % 4 == 0) p[kTextureIntensity] = 100;
    if (rng() % 5 == 0) p[kTextureIntensity] = 0;
    if (rng() % 5 == 0) p[kNoise] = 0;
    p[kCavity] = toggle();
    p[kFineCutoff] = toggle();
    p[kLightAngle] = LightAngleValue(int(rng() % 51), int(rng() % 51));
    p[kCutoffColor] = CutoffColorValue(uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), int(rng() % 4));
    p[kTextureId] = (rng() % 3 == 0) ? 0 : 1001;
    return p;
}

// One filter run over a synthetic host image: parameter store, engine, slots and planes.
struct RenderRun {
    int W, H, bpp;
    std::vector<uint8_t> input, output, mask;
    std::vector<uint8_t> recordBytes = std::vector<uint8_t>(kHostFilterRecordBytes, 0);
    FilterRecord* record;
    ParamStore store;
    std::unique_ptr<HostBinding> binding;  // the record as the module's host adapter reads it
    SlottedEngine rig{&store, nullptr};
    RenderEngine* const engine = &rig.engine;
    TextureSlot &surface = rig.surface, &background = rig.background, &viewer = rig.viewer;
    FakeTexture surfaceTexture{37, 29, 1001, 7}, backgroundTexture{23, 41, 1002, 9};

    RenderRun(int w, int h, int b, bool withMask, uint32_t seed = 1) : W(w), H(h), bpp(b) {
        input = MakePicture(W, H, bpp, seed);
        output.assign(input.size(), 0);
        if (withMask) mask = MakeMask(W, H);
        record = reinterpret_cast<FilterRecord*>(recordBytes.data());
        record->imageSize.h = int16_t(W);
        record->imageSize.v = int16_t(H);
        record->planes = int16_t(bpp);
        record->inData = input.data();
        record->outData = output.data();
        record->inRowBytes = record->outRowBytes = W * bpp;
        record->haveMask = withMask ? 1 : 0;
        record->maskData = withMask ? mask.data() : nullptr;
        record->maskRowBytes = W;
        binding.reset(new HostBinding(store, record, bpp));
        surfaceTexture.into(surface);
        backgroundTexture.into(background);
        engine->allocatePlanes(W, H);
    }
    ~RenderRun() {
        for (TextureSlot* s : {&surface, &background, &viewer}) {
            s->pixels = nullptr;
            s->texture = nullptr;
        }
    }

    void setParams(const EffectParams& p) {
        store.record = PackedParams();
        PackAll(store.layout, p, store.record);
    }
    int16_t renderFinal(float scale, bool reference, int threads = 1) {
        store.scale = scale;
        LiteralShader::Use(*engine, reference);
        engine->setThreadCount(threads);
        return engine->render();
    }
};

// A preview over a synthetic panel source.
struct PreviewRun : RenderRun {
    PreviewBuffers panel;
    PreviewRun(int w, int h, int b, bool withMask, uint32_t seed = 1) : RenderRun(w, h, b, withMask, seed) {
        panel.allocate(w + 3, h + 2, b, withMask);
        panel.cols = w;
        panel.rows = h;
        for (int y = 0; y < h; ++y) {
            std::memcpy(&panel.source[size_t(y) * panel.rowStride()], &input[size_t(y) * w * b], size_t(w) * b);
            if (withMask) std::memcpy(&panel.mask[size_t(y) * panel.bmpWidth], &mask[size_t(y) * w], size_t(w));
        }
        store.previewPanel = &panel;
        g_previewRearmFlag = false;
    }
    ~PreviewRun() { store.previewPanel = nullptr; }
    std::vector<uint8_t> image() const {
        std::vector<uint8_t> out;
        for (int y = 0; y < panel.rows; ++y)
            out.insert(out.end(), panel.output.begin() + size_t(y) * panel.rowStride(),
                       panel.output.begin() + size_t(y) * panel.rowStride() + size_t(panel.cols) * bpp);
        return out;
    }
    int16_t renderPreview(bool reference) {
        LiteralShader::Use(*engine, reference);
        engine->force = true;
        return engine->render();
    }
};

}  // namespace velquor::test
