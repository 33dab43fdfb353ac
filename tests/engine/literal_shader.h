#pragma once
// The literal per-pixel shader: what the effect does to one pixel in one pass, pixel by pixel as it is defined. The
// product runs only the row-wise passes (engine/fast_passes.cpp); the tests put this shader in their place and compare
// the bytes, which must be the same.
//
// It runs inside the engine's own render loop (setup, caches, progress, interruptions) and works on the engine's own
// planes and state, as the passes do: RenderEngine names it a friend and keeps one hook for it, which shadeRows calls
// instead of the passes while it is set. Nothing else in the engine knows of it. Its members are references to the
// engine's state under the engine's names, so that the shader reads as the engine's code.
#include <cstdint>

#include "engine/render_engine.h"

namespace velquor {

struct LiteralShader {
    // Every row of this engine shaded by the literal shader from now on (on), or by the row-wise passes again (off).
    static void Use(RenderEngine& engine, bool on);
    // The shade sum (a floating-point sum over every pixel in scan order) that the engine's last render left.
    static double ShadeSum(const RenderEngine& engine) { return engine.setup_.shadeSum; }

private:
    explicit LiteralShader(RenderEngine& engine);
    static void ShadeRows(RenderEngine& engine, int pass, int y0, int y1);

    void shadePixel(int pass, int y, int x);
    // The composition of a 16-bit picture's pixel from its displaced background samples, shading factor and cutoff
    // weight.
    void composeDeep(int y, int x, const uint8_t bg[3], int o, int weight);

    // The per-pixel primitives (literal_primitives.cpp).
    void blurFirstHalfBackground(int y, int x);
    void blurSecondHalfBackground(int y, int x);
    void blurFirstHalfRelief(int y, int x);
    void blurSecondHalfRelief(int y, int x);
    void analyseRelief(int y, int x, double& shade, int& gu, int& gv) const;
    void analyseRelief16(int y, int x, double& shade, int& gu, int& gv) const;
    void displacedSample(int y, int x, int dy, int dx, uint8_t out[3]) const;
    void textureSample(int y, int x, uint8_t out[3]) const;

    // The engine's state.
    const WorkingImage& image_;
    RenderSetup& setup_;
    GaussBlur& backgroundBlur_;
    GaussBlur& reliefBlur_;
    WorkPlanes& planes_;
    CrtRandom& random_;
    int& meanShade_;
    const int& refraction_;
    const bool& effectOff_;
    const EffectParams& params;
    TextureSlot* const& surfaceSlot;
    TextureSlot* const& backgroundSlot;
    TextureSlot* const& viewerSlot;
};

}  // namespace velquor
