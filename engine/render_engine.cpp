#include "engine/render_engine.h"

#include <atomic>
#include <cstring>
#include <new>
#include <thread>

#include "engine/band_scratch.h"
#include "engine/dialog_mode.h"
#include "engine/param_store.h"
#include "engine/preview_link.h"
#include "engine/worker_pool.h"
#include "platform/tick_count.h"
#include "textures/texture_library.h"
#include "textures/texture_slot.h"

namespace velquor {

bool g_historyStepFlag = false;
bool g_previewRearmFlag = true;

namespace {
// The preview polls the dialog's mouse messages and advances the progress strip every 16 rows (row 15, 31, ...);
// the final render asks the host whether to stop and reports progress every 32 rows.
constexpr int kPreviewPollMask = 15;
constexpr int kHostReportMask = 31;
// The progress strip fills in about this many steps over a preview.
constexpr int kPreviewProgressSteps = 15;
constexpr int kMaxThreads = 16;
constexpr int kComposePass = 4;
}  // namespace

RenderEngine::RenderEngine(ParamStore* store) : store_(store) {
    std::memset(lastRendered.bytes, 0xFF, kRecordLength);
    // Every processor by default; the bands of a pass give the same bytes on any number of threads.
    const unsigned processors = std::thread::hardware_concurrency();
    threadCount_ = processors == 0 ? 1 : (processors > kMaxThreads ? kMaxThreads : int(processors));
    if (store_) store_->engine = this;
}

RenderEngine::~RenderEngine() {
    if (store_ && store_->engine == this) store_->engine = nullptr;
}

bool RenderEngine::allocatePlanes(int width, int height) { return planes_.allocate(width, height); }

bool RenderEngine::ensurePlanes() {
    // The host entry allocates the planes for the whole image; a working image they do not cover (or planes that
    // were never allocated) gets planes of its own rather than writes past their end.
    if (image_.width <= 0 || image_.height <= 0 || planes_.fits(image_.width, image_.height)) return true;
    backgroundBlur_.valid = false;
    reliefBlur_.valid = false;
    return planes_.allocate(image_.width, image_.height);
}

void RenderEngine::setThreadCount(int count) {
    threadCount_ = count < 1 ? 1 : count;
    pool_.reset();
    scratch_.clear();
}

template <typename Fn>
int16_t RenderEngine::guarded(Fn fn) {
    try {
        return fn();
    } catch (const std::bad_alloc&) {
        // The passes' scratch rows grow as they go (on any thread: the pool hands the failure to this one). The
        // planes may be half written: the next render computes every stage again.
        invalidateCaches();
        return kRenderOutOfMemory;
    } catch (...) {
        invalidateCaches();
        throw;
    }
}

int16_t RenderEngine::render() {
    if (!store_) return kRenderDone;
    if (store_->previewPanel) return guarded([&] { return renderPreview(); });
    return renderFinal(store_->hostImage, store_->scale, store_->hostProgress);
}

int16_t RenderEngine::renderPreview() {
    ParamStore& store = *store_;
    PreviewTarget& panel = *store.previewPanel;
    dialogOpen_ = true;
restart:
    if (store.previewDialog && store.previewDialog->RenderMustStop()) {
        // The pool's threads have joined; what the render wrote is incomplete, and the next render does it all again.
        panel.clearConverted();
        force = true;
        return 0;
    }
    if (passCount < 1) passCount = 1;
    if (store.progressStrip) store.progressStrip->Step(ProgressTarget::kClear);
    if (CurrentDialogMode() == DialogMode::Effect && g_previewRearmFlag) {
        if (store.previewDialog) {
            store.previewDialog->RearmPreviewToggle();
        } else {
            // Without a dialog the toggle lives in the record itself.
            EffectParams p;
            store.unpack(p);
            p[kPreview] = kToggleOn;
            PackAll(store.layout, p, store.record);
        }
        g_previewRearmFlag = false;
    }
    store.collect(params);
    if (SameSettings(store.record, lastRendered) && !force) {
        g_historyStepFlag = false;
        return 0;
    }
    panel.setRenderStart(TickCount());

    image_.bytesPerPixel = store.planes;
    setDepth(8);
    image_.source = panel.previewSource();
    image_.destination = panel.previewOutput();
    image_.mask = panel.previewMask();
    image_.width = panel.imageCols();
    image_.height = panel.imageRows();
    image_.rowStride = ptrdiff_t(panel.bitmapWidth()) * store.planes;
    image_.destinationStride = image_.rowStride;
    image_.maskRowStride = panel.bitmapWidth();
    scale = store.previewScale;
    if (!ensurePlanes()) return kRenderOutOfMemory;

    setup();
    store.collect(params);
    effectOff_ = params[kPreview] == 0;

    const int height = image_.height;
    const int progressStep = height * passCount / kPreviewProgressSteps;
    // The effect's passes go in bands over every thread; the editor's picture and the tests' per-pixel shader row
    // by row on this one.
    const bool onPool = threadCount_ > 1 && !literalShader_ && CurrentDialogMode() == DialogMode::Effect;
    for (int pass = 0; pass < passCount; ++pass) {
        beginPass(pass);
        if (onPool) {
            if (!previewPassOnPool(pass, progressStep)) goto restart;
            continue;
        }
        int y0 = 0;
        for (int y = 0; y < height; ++y) {
            if ((y & kPreviewPollMask) != kPreviewPollMask) continue;
            shadeRows(pass, y0, y);
            y0 = y;
            if (store.progressStrip) store.progressStrip->Step(progressStep);
            if (store.previewDialog && panel.primed() && store.previewDialog->PollInterrupt()) goto restart;
        }
        shadeRows(pass, y0, height);
    }

    panel.clearConverted();
    if (store.progressStrip) store.progressStrip->ArmClear();
    if (panel.primed() && !panel.renderPending()) panel.redrawPanel();
    if (force) {
        g_historyStepFlag = false;
        force = false;
        return 0;
    }
    std::memcpy(lastRendered.bytes, store.record.bytes, kRecordBuffer);
    if (!g_historyStepFlag) {
        ++historyIndex;
        if (historyIndex == kHistorySize) historyIndex = kHistoryWrapIndex;
        historyTop = historyIndex;
        std::memcpy(history[historyIndex].bytes, lastRendered.bytes, kRecordBuffer);
    }
    g_historyStepFlag = false;
    return 0;
}

template <typename Answer>
bool RenderEngine::passInBands(int pass, int mask, Answer answer) {
    const int height = image_.height;
    // Band b ends at the b-th row y with (y & mask) == mask, the last one at the image's end.
    const int boundaries = height / (mask + 1), bands = boundaries + 1;
    auto bandStart = [&](int b) { return b == 0 ? 0 : b * (mask + 1) - 1; };
    auto bandEnd = [&](int b) { return b == boundaries ? height : bandStart(b + 1); };
    // The analysis pass adds its shades to the shade sum here, band by band in scan order (a floating-point sum).
    const bool shadeSum = pass == 1 && !effectOff_ && !reliefBlur_.valid;
    ensureWorkers();
    std::unique_ptr<std::atomic<bool>[]> done(new std::atomic<bool>[size_t(bands)]);
    for (int b = 0; b < bands; ++b) done[b].store(false);
    std::atomic<int> next(0);
    std::atomic<bool> stop(false);
    int answered = 0;  // bands whose answer (and shade sum) this thread has done, in order
    bool stopped = false;
    auto answerDone = [&] {
        while (!stopped && answered < bands && done[answered].load(std::memory_order_acquire)) {
            const int b = answered++;
            if (shadeSum) finishShadeSum(bandStart(b), bandEnd(b));
            if (b == boundaries) break;
            if (!answer(bandEnd(b))) {
                stopped = true;
                stop.store(true);
            }
        }
    };
    auto work = [&](int, int, int thread) {
        while (!stop.load()) {
            const int b = next.fetch_add(1);
            if (b >= bands) break;
            shadeRows(pass, bandStart(b), bandEnd(b), thread);
            done[b].store(true, std::memory_order_release);
            if (thread == 0) answerDone();
        }
    };
    if (pool_)
        pool_->run(pool_->threads(), work);
    else
        work(0, 1, 0);
    answerDone();  // the bands the workers finished last
    return !stopped;
}

bool RenderEngine::previewPassOnPool(int pass, int progressStep) {
    ParamStore& store = *store_;
    PreviewTarget& panel = *store.previewPanel;
    return passInBands(pass, kPreviewPollMask, [&](int) {
        if (store.progressStrip) store.progressStrip->Step(progressStep);
        return !(store.previewDialog && panel.primed() && store.previewDialog->PollInterrupt());
    });
}

namespace {
// Whether a render image's pixel size fits its depth. The 8-bit render takes the source's pixel size as it comes;
// 16-bit samples must lie on 2-byte boundaries.
bool ImageFitsDepth(const RenderImage& target) {
    if (target.depth == 8) return true;
    if (target.depth != 16) return false;
    const int bpp = target.source.bytesPerPixel;
    const auto even = [](uintptr_t v) { return (v & 1) == 0; };
    return (bpp == 6 || bpp == 8) && target.destination.planes * 2 == bpp &&
           even(uintptr_t(target.source.pixels)) && even(uintptr_t(target.destination.pixels)) &&
           even(uintptr_t(target.source.rowStride)) && even(uintptr_t(target.destination.rowStride));
}
}  // namespace

int16_t RenderEngine::renderFinal(const RenderImage& target, float finalScale, RenderProgress* progress) {
    if (!ImageFitsDepth(target)) return kRenderBadImage;
    // The 16-bit source's 8-bit copy lives for this render only: the slots that borrowed it let go of it after.
    struct Source8Release {
        RenderEngine& engine;
        ~Source8Release() { engine.releaseSource8(); }
    } release{*this};
    return guarded([&] { return renderFinalPasses(target, finalScale, progress); });
}

int16_t RenderEngine::renderFinalPasses(const RenderImage& target, float finalScale, RenderProgress* progress) {
    if (target.empty()) return kRenderDone;
    dialogOpen_ = false;
    effectOff_ = false;
    if (passCount < 1) passCount = 1;
    if (store_) store_->unpack(params);

    image_.bytesPerPixel = target.source.bytesPerPixel;
    setDepth(target.depth);
    image_.source = target.source.pixels;
    image_.destination = target.destination.pixels;
    image_.mask = target.mask.pixels;
    image_.width = target.source.width;
    image_.height = target.source.height;
    image_.rowStride = target.source.rowStride;
    image_.destinationStride = target.destination.rowStride;
    image_.maskRowStride = target.mask.rowStride;
    scale = finalScale;
    if (!ensurePlanes() || !prepareSource8()) return kRenderOutOfMemory;
    if (image_.depth == 16 && !planes_.allocateResidual()) {
        invalidateCaches();
        return kRenderOutOfMemory;
    }

    setup();

    const int height = image_.height;
    int64_t rowsDone = 0;
    const bool onPool = threadCount_ > 1 && !literalShader_ && CurrentDialogMode() == DialogMode::Effect;
    for (int pass = 0; pass < passCount; ++pass) {
        beginPass(pass);
        // The passes before the composition go in bands over every thread; the host is asked and told here, after
        // each band of 32 rows in order. The composition writes the host's buffer, where an abort must leave the
        // rows below the last band untouched: its bands of 32 rows run one after another, each split over the
        // threads.
        if (onPool && pass < kComposePass) {
            int y0 = 0;
            const bool finished = passInBands(pass, kHostReportMask, [&](int y) {
                rowsDone += y - y0;
                y0 = y;
                if (progress && progress->abortRequested()) return false;
                if (progress) progress->reportProgress(int32_t(rowsDone / passCount), height);
                return true;
            });
            if (!finished) return kRenderCancelled;
            rowsDone += height - y0;
            continue;
        }
        int y0 = 0;
        for (int y = 0; y < height; ++y) {
            if ((y & kHostReportMask) != kHostReportMask) continue;
            shadeRows(pass, y0, y);
            rowsDone += y - y0;
            y0 = y;
            if (progress && progress->abortRequested()) return kRenderCancelled;
            if (progress) progress->reportProgress(int32_t(rowsDone / passCount), height);
        }
        shadeRows(pass, y0, height);
        rowsDone += height - y0;
    }
    return kRenderDone;
}

void RenderEngine::setDepth(int depth) {
    // The cached relief (and the background, when the pattern is the picture) came from samples of the last depth:
    // the dialog's 8-bit preview of a small picture has the final render's size, but not its 16-bit heights.
    if (depth != image_.depth) invalidateCaches();
    image_.depth = depth;
}

bool RenderEngine::surfaceIsVirtual() const {
    return !surfaceSlot || !surfaceSlot->texture || surfaceSlot->texture->path[0] == '\0';
}

void RenderEngine::selectTextures() {
    if (!dialogOpen_) {
        if (surfaceSlot && surfaceSlot->holdsInputImage()) surfaceSlot->clearTexture();
        if (backgroundSlot && backgroundSlot->holdsInputImage()) backgroundSlot->clearTexture();
    }
    if (library) {
        // The "Input Image" pattern shows the source being rendered: the preview's copy, or the whole picture (of a
        // 16-bit picture, its 8-bit copy).
        const BorrowedImage input = image_.depth == 16 ? BorrowedImage{source8_.data(), image_.width, image_.height,
                                                                       image_.channels(), image_.width * image_.channels()}
                                                       : BorrowedImage{image_.source, image_.width, image_.height,
                                                                       image_.bytesPerPixel, int(image_.rowStride)};
        if (surfaceSlot) surfaceSlot->selectById(*library, uint32_t(params[kTextureId]), input);
        if (backgroundSlot) backgroundSlot->selectById(*library, uint32_t(params[kPatternId]), input);
    }
}

void RenderEngine::setup() {
    const DialogMode mode = CurrentDialogMode();
    if (mode == DialogMode::Viewer || mode == DialogMode::Editor) return;
    RenderSetup& s = setup_;
    const EffectParams& p = params;
    const int W = image_.width, H = image_.height;

    const int32_t cutoff = p[kCutoffColor];
    s.cutoffColour[0] = cutoff & 0xFF;
    s.cutoffColour[1] = (cutoff >> 8) & 0xFF;
    s.cutoffColour[2] = (cutoff >> 16) & 0xFF;
    s.transparentCutoff = ((uint32_t(cutoff) >> 24) & 0xFF) == uint32_t(kCutoffModeTransparent);
    if (image_.channels() == 4 && s.transparentCutoff) s.cutoffColour[0] = s.cutoffColour[1] = s.cutoffColour[2] = 128;

    s.rotationCos = RotationCos(p[kTextureRotation]);
    s.rotationSin = RotationSin(p[kTextureRotation]);
    s.lightAngle = LightAngle(p[kLightAngle]);
    s.shadowStrength = ShadowStrength(p[kShadowIntensity], p[kInclination]);
    s.cutoffThreshold = p[kCutoffLevel] * 10;
    s.balanceFactor = BalanceFactor(p[kLightDarkBalance]);
    s.noiseAmplitude = NoiseAmplitude(p[kNoise]);
    const int reliefRadius = ReliefRadius(p[kRadius], scale);
    s.kernel.build(reliefRadius, W, p[kInclination], s.lightAngle);

    selectTextures();
    s.textureMean = surfaceSlot ? surfaceSlot->stats.meanSum() : 0;
    s.textureStep = TextureStep(p[kTextureScaling], scale, dialogOpen_, surfaceIsVirtual());

    // Each cache stays valid only while every input of its planes is exactly what it was.
    backgroundBlur_.configure(BackgroundSigma(p[kBackgroundBlur], scale), W, H, BackgroundKey(p, backgroundSlot));
    reliefBlur_.configure(ReliefSigma(p[kSmoothness], scale), W, H, ReliefKey(p, surfaceSlot, s, reliefRadius));
    if (!reliefBlur_.valid) meanShade_ = -1;
    s.shadeSum = 0.0;
    if (p[kBackgroundBrightness] != brightnessParam_) {  // 256 powers: only when the setting changed
        BrightnessTable(p[kBackgroundBrightness], s.brightness);
        brightnessParam_ = p[kBackgroundBrightness];
    }
    s.texturePicture = false;
    random_.seed(0);
    refraction_ = RefractionFactor(p[kRefraction], scale);
}

void RenderEngine::shadeRows(int pass, int y0, int y1, int thread) {
    if (y0 >= y1) return;
    if (literalShader_) {
        literalShader_(*this, pass, y0, y1);
        return;
    }
    const DialogMode mode = CurrentDialogMode();
    if (mode == DialogMode::Viewer) return;
    if (mode == DialogMode::Editor) {
        if (pass == 0) passEditorPicture(y0, y1);
        return;
    }
    switch (pass) {
        case 0: passColourAndHeight(y0, y1, thread); break;
        case 1: passAnalysis(y0, y1, thread); break;
        case 2: passBlurSecondAndReliefFirst(y0, y1, thread); break;
        case 3: passReliefSecond(y0, y1, thread); break;
        case 4: passCompose(y0, y1, thread); break;
        default: break;
    }
}

}  // namespace velquor
