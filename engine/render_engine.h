#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/crt_random.h"
#include "engine/effect_params.h"
#include "engine/gauss_blur.h"
#include "engine/image_view.h"
#include "engine/packed_params.h"
#include "engine/render_setup.h"
#include "engine/work_planes.h"

namespace velquor {

class ParamStore;
class TextureSlot;
class TextureLibrary;
class WorkerPool;
struct BandScratch;

// The image a render works on: non-owning pointers, interleaved samples (red, green, blue and, with 4 channels,
// transparency) of 8 bits, or of 16 at depth 16 (final renders only; bytesPerPixel and the strides count bytes).
struct WorkingImage {
    const uint8_t* source = nullptr;
    uint8_t* destination = nullptr;
    const uint8_t* mask = nullptr;  // one byte per pixel, or none
    int bytesPerPixel = 3;
    int depth = 8;
    int width = 0, height = 0;
    ptrdiff_t rowStride = 0;  // of the source
    ptrdiff_t destinationStride = 0;
    ptrdiff_t maskRowStride = 0;

    int channels() const { return depth == 16 ? bytesPerPixel / 2 : bytesPerPixel; }
};

// What render() returns. The values are the host's result codes for the same outcomes.
enum RenderResult : int16_t {
    kRenderDone = 0,
    kRenderOutOfMemory = -108,
    kRenderBadImage = -50,  // a render image of another depth than 8 or 16, or a pixel size that does not fit it
    kRenderCancelled = -128,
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

    // The preview when a preview panel is linked to the store, else the final render over the store's host image.
    // kRenderDone when the render completed or had nothing to do; kRenderCancelled when the host asked to abort
    // (final render only); kRenderOutOfMemory when the memory ran out (the work planes, or the scratch rows of a
    // pass). Other exceptions pass on to the caller. After a failure the caches are forgotten, so that the next
    // render computes every stage.
    int16_t render();
    // The final render over image at the given scale (the preview's reduction factor), reporting to progress (may be
    // null), with render()'s results, and kRenderBadImage (nothing written) for a depth other than 8 or 16 or a
    // bytesPerPixel or destination that does not match it. The dialog is closed for this render: textures are taken
    // at full size and the "Input Image" pattern is the source itself (of a 16-bit source, an 8-bit copy rounded to
    // the nearest levels, which the render allocates and frees).
    int16_t renderFinal(const RenderImage& image, float scale, RenderProgress* progress);

    // The work planes for the full host image. False when the memory is not available.
    bool allocatePlanes(int width, int height);
    void releasePlanes() { planes_.release(); }

    void setPassCount(int count) { passCount = count; }
    // Threads for the passes, the calling thread included (default: one per processor, at most 16). The host's
    // progress and abort calls and the preview's interrupt poll stay on the calling thread; results do not depend
    // on the count.
    void setThreadCount(int count);
    int threadCount() const { return threadCount_; }
    // The undo history: steps back or forward through the snapshots of completed previews, restores the chosen one
    // into the store's record and the controls, and asks the panel to render it at the next paint. Before the first
    // snapshot of a run they do nothing.
    void undo();
    void redo();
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
    int16_t renderFinalPasses(const RenderImage& image, float scale, RenderProgress* progress);
    // The "Input Image" pattern's picture of a 16-bit render (render_source8.cpp): an 8-bit copy of the source when a
    // slot selects that pattern, else nothing. False when the memory is not available.
    bool prepareSource8();
    void releaseSource8();
    // Runs a render, turning an allocation failure into kRenderOutOfMemory; forgets the caches after any failure.
    template <typename Fn>
    int16_t guarded(Fn fn);
    bool ensurePlanes();
    // Sets the working image's depth, forgetting the caches when it changes.
    void setDepth(int depth);
    void setup();
    void selectTextures();
    bool surfaceIsVirtual() const;

    // One pass over rows [y0, y1); thread >= 0 when the rows are a band already running on that thread of the
    // pool (the pass then stays on it), -1 when the pass may split the rows over the pool itself.
    void shadeRows(int pass, int y0, int y1, int thread = -1);
    // One pass in bands over the pool, each band ending at a row y with (y & mask) == mask or at the image's end.
    // After each band but the last, in order, the calling thread calls answer(y) (the host's or the dialog's calls,
    // as the serial loops make them there); false from it stops the bands still waiting, and the pass returns false.
    template <typename Answer>
    bool passInBands(int pass, int mask, Answer answer);
    // A pass of the preview that way: the progress strip and the interrupt poll every 16 rows. False when
    // interrupted.
    bool previewPassOnPool(int pass, int progressStep);

    // Row-wise passes (fast_passes.cpp); each does exactly what the tests' literal per-pixel shader does for those
    // rows. thread as for shadeRows; passAnalysis adds the band's shades to the shade sum only when thread < 0.
    void beginPass(int pass);
    void passColourAndHeight(int y0, int y1, int thread);
    void passAnalysis(int y0, int y1, int thread);
    void passBlurSecondAndReliefFirst(int y0, int y1, int thread);
    void passReliefSecond(int y0, int y1, int thread);
    void passCompose(int y0, int y1, int thread);
    void passEditorPicture(int y0, int y1);
    // The per-column tables of the colour and height pass, which depend only on the settings and the sizes: built
    // once before the pass, read by every band.
    void buildColumnTables();
    void finishShadeSum(int y0, int y1);
    void ensureWorkers();
    template <typename Fn>
    void forRows(int y0, int y1, int thread, Fn fn);

    ParamStore* store_;
    WorkingImage image_;
    RenderSetup setup_;
    GaussBlur backgroundBlur_;
    GaussBlur reliefBlur_;
    WorkPlanes planes_;
    CrtRandom random_;
    int meanShade_ = -1;
    struct ColumnTables {
        std::vector<int32_t> pattern;          // the pattern's column position of each image column
        std::vector<int64_t> cosineU, sineU;   // the texture mapping's products with each column's coordinate
    } columns_;
    int refraction_ = 0;  // the refraction factor F of the current render
    int64_t brightnessParam_ = INT64_MIN;  // the setting the brightness table was built for
    bool dialogOpen_ = false;  // true while rendering the preview, the one place that knows the dialog is open
    bool effectOff_ = false;  // the dialog is open and the "Preview" toggle is off
    // The tests compare the passes with a literal per-pixel shader of their own (tests/engine/literal_shader.h), run
    // through this same render loop: while it sets this hook, shadeRows calls it instead of the passes, and it works
    // on the planes and state above as a friend. The product never sets it.
    friend struct LiteralShader;
    void (*literalShader_)(RenderEngine& engine, int pass, int y0, int y1) = nullptr;
    int threadCount_ = 1;  // set by the constructor
    std::unique_ptr<WorkerPool> pool_;  // its threads are joined when the engine is destroyed
    std::vector<std::unique_ptr<BandScratch>> scratch_;  // one per thread
    std::vector<uint8_t> source8_;  // the 16-bit source rounded to 8 bits, while a 16-bit render needs it
};

}  // namespace velquor
