#pragma once
// 16-bit final renders for the engine tests: synthetic 16-bit pictures and a run that renders them through the
// row-wise passes or the literal shader, beside the 8-bit run of the same fixture (render_fixture.h).
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base/sample_range.h"
#include "presets/factory_presets.h"
#include "tests/engine/render_fixture.h"

namespace velquor::test {

// The kinds of 16-bit pictures: smooth ramps (every value between the 8-bit levels), noise over the whole range,
// hard edges between black, white and mid grey, and the fixture's 8-bit picture taken to exact 16-bit levels.
enum class Picture16 { Ramp, Noise, Edges, Levels };

inline const char* Picture16Name(Picture16 kind) {
    switch (kind) {
        case Picture16::Ramp: return "ramp";
        case Picture16::Noise: return "noise";
        case Picture16::Edges: return "edges";
        default: return "levels";
    }
}

inline std::vector<uint16_t> MakePicture16(Picture16 kind, int W, int H, int channels, uint32_t seed) {
    std::vector<uint16_t> px(size_t(W) * H * channels);
    std::mt19937 rng(seed);
    const std::vector<uint8_t> levels = MakePicture(W, H, channels, seed);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int k = 0; k < channels; ++k) {
                const size_t i = (size_t(y) * W + x) * channels + k;
                switch (kind) {
                    case Picture16::Ramp:
                        px[i] = uint16_t((int64_t(x) * W + y * 97 + k * 4099) * kHostSample16Max / (int64_t(W) * W + H * 97 + 3 * 4099));
                        break;
                    case Picture16::Noise: px[i] = uint16_t(rng() % (kHostSample16Max + 1)); break;
                    case Picture16::Edges: {
                        const int cell = ((x / 5) + (y / 4) + k) % 3;
                        px[i] = uint16_t(cell == 0 ? 0 : cell == 1 ? kHostSample16Max : 16384 + k);
                        break;
                    }
                    case Picture16::Levels: px[i] = HostSample16From8(levels[i]); break;
                }
            }
    return px;
}

// Every factory preset's settings, on the fixture's fake surface texture and pattern.
inline std::vector<std::pair<std::string, EffectParams>> FactoryPresetsOnFakeTextures() {
    std::vector<std::pair<std::string, EffectParams>> presets;
    for (const std::string& name : FactoryPresetDisplayNames()) {
        EffectParams p;
        if (!LoadFactoryPresetParams(name.c_str(), p)) continue;
        p[kTextureId] = 1001;
        p[kPatternId] = 1002;
        presets.emplace_back(name, p);
    }
    return presets;
}

// One filter run over a 16-bit picture (input16, output16), with the fixture's 8-bit run (input, output) beside it:
// the same store, engine, slots and mask.
struct Render16Run : RenderRun {
    int channels;
    std::vector<uint16_t> input16, output16;

    Render16Run(int w, int h, int ch, bool withMask, std::vector<uint16_t> picture)
        : RenderRun(w, h, ch, withMask), channels(ch), input16(std::move(picture)) {
        output16.assign(input16.size(), 0);
        // The 8-bit run renders the same picture rounded to 8 bits.
        for (size_t i = 0; i < input16.size(); ++i) input[i] = Sample8FromHost16(input16[i]);
    }

    RenderImage image16() {
        RenderImage image;
        const int rowBytes = W * channels * 2;
        image.source = BorrowedImage{reinterpret_cast<const uint8_t*>(input16.data()), W, H, channels * 2, rowBytes};
        image.destination = MutableImageView{reinterpret_cast<uint8_t*>(output16.data()), W, H, channels, rowBytes};
        if (!mask.empty()) image.mask = MaskView{mask.data(), W};
        image.depth = 16;
        return image;
    }
    int16_t render16(float scale, bool reference, int threads = 1) {
        LiteralShader::Use(*engine, reference);
        engine->setThreadCount(threads);
        store.scale = scale;
        return engine->renderFinal(image16(), scale, nullptr);
    }
    std::vector<int16_t> heights() const {
        return std::vector<int16_t>(engine->planes().height.get(), engine->planes().height.get() + size_t(W) * H);
    }
    // The relief the last render left: heights, shade (x strength) and the blurred gradients.
    struct Relief {
        std::vector<int16_t> height, gu, gv;
        std::vector<int32_t> shade;
        bool operator==(const Relief& o) const {
            return height == o.height && gu == o.gu && gv == o.gv && shade == o.shade;
        }
    };
    Relief relief() const {
        const WorkPlanes& planes = engine->planes();
        const size_t n = size_t(W) * H;
        return Relief{heights(), std::vector<int16_t>(planes.gu.get(), planes.gu.get() + n),
                      std::vector<int16_t>(planes.gv.get(), planes.gv.get() + n),
                      std::vector<int32_t>(planes.shade.get(), planes.shade.get() + n)};
    }
    // The 16-bit render's residual plane (HeightSpan::residual).
    std::vector<int8_t> residuals() const {
        const int8_t* r = engine->planes().residual.get();
        return std::vector<int8_t>(r, r + size_t(W) * H);
    }
};

}  // namespace velquor::test
