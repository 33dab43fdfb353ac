#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/crt_random.h"
#include "engine/effect_params.h"
#include "engine/gauss_blur.h"
#include "engine/packed_params.h"
#include "engine/render_setup.h"
#include "engine/work_planes.h"

namespace velquor {

class ParamStore;
class TextureSlot;
class TextureLibrary;
class WorkerPool;
struct BandScratch;

// The image a render works on: non-owning pointers, interleaved bytes (red, green, blue and, with 4 bytes per pixel,
// transparency). Source and destination share the row stride.
struct WorkingImage {
    const uint8_t* source = nullptr;
    uint8_t* destination = nullptr;
    const uint8_t* mask = nullptr;  // one byte per pixel, or none
    int bytesPerPixel = 3;
    int width = 0, height = 0;
    int rowStride = 0;
    int maskRowStride = 0;
};

// Process-wide flags of the render (see the undo history and the dialog's "Preview" toggle).
extern bool g_historyStepFlag;   // set by undo/redo: the next completed preview adds no snapshot
extern bool g_previewRearmFlag;  // set at load: the next preview switches the "Preview" toggle on

constexpr int kHistorySize = 200;
constexpr int kHistoryWrapIndex = 50;

// Turns the current settings into pixels: the preview inside the dialog (a preview panel is linked to the parameter
// store) or the final render over the host's image (no panel). Five passes per pixel; two blur caches let a change of
// the late-stage settings re-run only the composition.
class RenderEngine {
public:
    explicit RenderEngine(ParamStore* store);
    ~RenderEngine();
    RenderEngine(const RenderEngine&) = delete;
    RenderEngine& operator=(const RenderEngine&) = delete;

    // 0 when the render completed or had nothing to do; -128 when the host asked to abort (final render only);
    // -108 when the memory ran out (the work planes, or the scratch rows of a pass). Other exceptions pass on to the
    // caller. Either way the caches are forgotten, so that the next render computes every stage.
    int16_t render();

    // The work planes for the full host image. False when the memory is not available.
    bool allocatePlanes(int width, int height);
    void releasePlanes() { planes_.release(); }

    void setPassCount(int count) { passCount = count; }
    // Threads for the passes, the calling thread included (default: one per processor, at most 16). The host's
    // progress and abort calls and the preview's interrupt poll stay on the calling thread; results do not depend
    // on the count.
    void setThreadCount(int count);
    int threadCount() const { return threadCount_; }
    // Shade every pixel with the literal per-pixel shader instead of the row-wise passes (for comparisons).
    void setReferenceMode(bool on) { referenceMode_ = on; }
    // Forgets both caches, so that the next render computes every stage (as at the start of a run).
    void invalidateCaches() {
        backgroundBlur_.valid = false;
        reliefBlur_.valid = false;
        meanShade_ = -1;
    }

    // The texture slots and the collection they select from (owned by the filter run).
    TextureSlot* surfaceSlot = nullptr;
    TextureSlot* backgroundSlot = nullptr;
    TextureSlot* viewerSlot = nullptr;
    TextureLibrary* library = nullptr;

    EffectParams params;
    PackedParams history[kHistorySize];
    int historyIndex = 0;
    int historyTop = 0;
    bool force = false;
    PackedParams lastRendered;
    int passCount = 1;
    float scale = 1.0f;

    // Read-only views for tests and tools.
    const WorkingImage& image() const { return image_; }
    const RenderSetup& setupState() const { return setup_; }
    const GaussBlur& backgroundBlur() const { return backgroundBlur_; }
    const GaussBlur& reliefBlur() const { return reliefBlur_; }
    const WorkPlanes& planes() const { return planes_; }
    int meanShade() const { return meanShade_; }
    bool dialogOpen() const { return dialogOpen_; }

private:
    int16_t renderPreview();
    int16_t renderFinal();
    bool ensurePlanes();
    void setup();
    void selectTextures();
    bool surfaceIsVirtual() const;

    // One pass over rows [y0, y1): the literal per-pixel shader or the row-wise form.
    void shadeRows(int pass, int y0, int y1);
    void shadePixel(int pass, int y, int x);  // the literal shader (pixel_shader.cpp)

    // Row-wise passes (fast_passes.cpp); each does exactly what the per-pixel shader does for those rows.
    void beginPass(int pass);
    void passColourAndHeight(int y0, int y1);
    void passAnalysis(int y0, int y1);
    void passBlurSecondAndReliefFirst(int y0, int y1);
    void passReliefSecond(int y0, int y1);
    void passCompose(int y0, int y1);
    void passEditorPicture(int y0, int y1);
    void finishShadeSum(int y0, int y1);
    template <typename Fn>
    void forRows(int y0, int y1, Fn fn);

    // Per-pixel primitives of the literal shader (image_primitives.cpp).
    void blurFirstHalfBackground(int y, int x);
    void blurSecondHalfBackground(int y, int x);
    void blurFirstHalfRelief(int y, int x);
    void blurSecondHalfRelief(int y, int x);
    void analyseRelief(int y, int x, double& shade, int& gu, int& gv) const;
    void displacedSample(int y, int x, int dy, int dx, uint8_t out[3]) const;
    void textureSample(int y, int x, uint8_t out[3]) const;

    ParamStore* store_;
    WorkingImage image_;
    RenderSetup setup_;
    GaussBlur backgroundBlur_;
    GaussBlur reliefBlur_;
    WorkPlanes planes_;
    CrtRandom random_;
    int meanShade_ = -1;
    int refraction_ = 0;  // the refraction factor F of the current render
    int64_t brightnessParam_ = INT64_MIN;  // the setting the brightness table was built for
    bool dialogOpen_ = false;
    bool effectOff_ = false;  // the dialog is open and the "Preview" toggle is off
    bool referenceMode_ = false;
    int threadCount_ = 1;  // set by the constructor
    std::unique_ptr<WorkerPool> pool_;  // its threads are joined when the engine is destroyed
    std::vector<std::unique_ptr<BandScratch>> scratch_;  // one per thread
};

}  // namespace velquor
