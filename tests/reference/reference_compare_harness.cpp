/*
 * Renders each comparison case twice, once through a real RenderEngine built by EngineRun and once
 * through ReferenceRender, and turns any byte difference into a failure message. Parameters are
 * packed into the store's record and unpacked again, and only the unpacked values reach the
 * reference, so both renderers see what the record can carry. CompareFinal, ComparePreview and
 * CompareRun each build their own image, texture library, host and, for previews, the panel and
 * dialogs, and return an empty string on agreement. RunFinal and RunPreview loop the first two
 * over a case list and report through gtest.
 */
#include "tests/reference/reference_compare_harness.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/packed_params.h"
#include "engine/param_layout.h"
#include "textures/texture_library.h"

namespace velquor {
namespace reference {

std::string Describe(const CompareCase& c, EngineMode mode, bool preview) {
    std::ostringstream s;
    // Any mode other than Fast or Literal is printed as "3 threads", matching the thread count
    // EngineRun sets for Threaded.
    const char* engine = mode == EngineMode::Fast ? "fast" : mode == EngineMode::Literal ? "literal" : "3 threads";
    s << c.label << " [" << (preview ? "preview" : "final") << ", engine " << engine << "] " << c.width << "x"
      << c.height << "x" << c.planes << (c.mask ? " mask" : "") << " content " << int(c.content) << " seed " << c.seed
      << " scale " << c.scale << "\n  params:";
    // Every effect parameter is printed as P<index>=<value>, so a failing case can be rebuilt from
    // the message alone.
    for (int i = 0; i < kEffectParamCount; ++i) s << " P" << i << "=" << c.params[i];
    return s.str();
}

// Walks every byte of `engine` and indexes `ref` at the same position, so `ref` must be at least
// as long; the callers size both from the same image. Every differing byte is counted, but only
// the first six are described.
std::string Differences(const std::vector<uint8_t>& engine, const std::vector<uint8_t>& ref, const TestImage& img) {
    std::ostringstream s;
    int shown = 0, total = 0;
    for (size_t i = 0; i < engine.size(); ++i) {
        if (engine[i] == ref[i]) continue;
        ++total;
        if (shown < 6) {
            // Turns a byte index back into row, column and plane; with rowStride 24 and 3 planes,
            // index 29 gives y 1, rest 5, so column 1, plane 2.
            const int y = int(i / img.rowStride), rest = int(i % img.rowStride);
            s << "\n  (" << y << ", " << rest / img.planes << ") plane " << rest % img.planes << ": engine "
              << int(engine[i]) << ", reference " << int(ref[i]);
            ++shown;
        }
    }
    s << "\n  " << total << " differing bytes";
    return s.str();
}

// The RefImage points into `img` and `out` without copying, so it is only usable while both live
// and `out` is not resized. An empty mask becomes nullptr.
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
    // Both outputs start with the same fill byte, so bytes neither renderer writes compare equal,
    // while a byte only one of them writes shows up as a difference.
    std::vector<uint8_t> engineOut(img.pixels.size(), 0x5A), refOut(img.pixels.size(), 0x5A);
    std::unique_ptr<TextureLibrary> library = MakeTestLibrary();
    TestHost host(img, engineOut);

    EffectParams unpacked;
    {
        // The engine, its binding and its slots exist only inside this block and are gone before
        // the reference renders with the same library.
        EngineRun run(*library, host.record(), img, c.scale, mode);
        // Packing into the record and unpacking again gives the reference whatever the layout
        // keeps of c.params, not c.params itself.
        PackAll(kParamLayout, c.params, run.store.record);
        UnpackAll(kParamLayout, run.store.record, unpacked);
        const int16_t result = run.engine->render();
        // A nonzero engine result is reported without comparing any pixels.
        if (result != 0) return Describe(c, mode, false) + "\n  engine returned " + std::to_string(result);
    }
    ReferenceRender ref(*library);
    ref.render(unpacked, ReferenceImage(img, refOut), false, c.scale);
    // Vector equality checks the sizes and then every byte, padding included.
    if (engineOut == refOut) return "";
    return Describe(c, mode, false) + Differences(engineOut, refOut, img);
}

// The same on the preview path: the image is the panel's source (rows longer than the image), scale 1. Renders
// each parameter set of `sequence` in turn on one engine, so that later renders run on valid caches.
std::string ComparePreview(const CompareCase& c, const std::vector<EffectParams>& sequence, EngineMode mode) {
    TestImage img = MakeTestImage(c.width, c.height, c.planes, c.content, c.seed, c.mask, 3);
    // On the preview path the engine writes into the panel's output, engineOut; hostOut only backs
    // the host record and is never compared.
    std::vector<uint8_t> hostOut(img.pixels.size(), 0), engineOut(img.pixels.size(), 0x5A);
    std::unique_ptr<TextureLibrary> library = MakeTestLibrary();
    TestHost host(img, hostOut);
    TestPanel panel(img, engineOut);
    TestDialog dialog;
    TestSlotDialog slotDialog(img);
    // The slot dialog is published globally. The loop below records failures and breaks instead of
    // returning, so the unpublish near the end is always reached before slotDialog is destroyed.
    PublishTextureSlotDialog(&slotDialog);
    const RearmFlagOff rearmOff;

    std::string failure;
    {
        // The preview always runs at scale 1, whatever c.scale holds.
        EngineRun run(*library, host.record(), img, 1.0f, mode);
        run.store.previewPanel = &panel;
        run.store.previewDialog = &dialog;
        for (size_t step = 0; step < sequence.size() && failure.empty(); ++step) {
            // Each step gets its own copy of the case so that a failure message shows that step's
            // parameters and number.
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
            // The panel and dialog are attached, so a render the engine did not treat as an open
            // dialog ran the wrong path and its pixels are not compared.
            if (!run.engine->dialogOpen()) {
                failure = Describe(stepCase, mode, true) + "\n  the engine did not treat the dialog as open";
                break;
            }
            // refOut and the reference are fresh on every step, while engineOut keeps the previous
            // step's pixels, so a later render that leaves bytes an earlier one wrote shows up as
            // a difference.
            std::vector<uint8_t> refOut(img.pixels.size(), 0x5A);
            ReferenceRender ref(*library);
            ref.render(unpacked, ReferenceImage(img, refOut), true, 1.0f);
            if (engineOut != refOut) failure = Describe(stepCase, mode, true) + Differences(engineOut, refOut, img);
        }
        // The panel and dialog are detached before the run is torn down.
        run.store.previewPanel = nullptr;
        run.store.previewDialog = nullptr;
    }
    PublishTextureSlotDialog(nullptr);
    return failure;
}

// A whole run at scale 1: previews with `sequence` in the open dialog, then the final render with `finalParams` on
// the same engine (its caches may still be valid from the previews). The final result must equal a fresh render.
std::string CompareRun(const CompareCase& c, const std::vector<EffectParams>& sequence, const EffectParams& finalParams) {
    TestImage host = MakeTestImage(c.width, c.height, c.planes, c.content, c.seed, c.mask, 1);
    // Both images use the same content and seed: `host` is the final render's target and `preview`
    // is the panel's source.
    TestImage preview = MakeTestImage(c.width, c.height, c.planes, c.content, c.seed, c.mask, 3);
    std::vector<uint8_t> engineOut(host.pixels.size(), 0x5A), refOut(host.pixels.size(), 0x5A);
    std::vector<uint8_t> previewOut(preview.pixels.size(), 0);
    std::unique_ptr<TextureLibrary> library = MakeTestLibrary();
    TestHost hostRecord(host, engineOut);
    TestPanel panel(preview, previewOut);
    TestDialog dialog;
    TestSlotDialog slotDialog(preview);
    const RearmFlagOff rearmOff;

    EffectParams unpacked;
    {
        EngineRun run(*library, hostRecord.record(), host, 1.0f, EngineMode::Fast);
        // Unlike ComparePreview, the slot dialog is published only while the previews run and is
        // withdrawn before the final render.
        PublishTextureSlotDialog(&slotDialog);
        run.store.previewPanel = &panel;
        run.store.previewDialog = &dialog;
        for (const EffectParams& p : sequence) {
            PackAll(kParamLayout, p, run.store.record);
            // The previews' results and pixels are not checked; they only leave state behind in
            // the engine that the final render must not be misled by.
            run.engine->render();
        }
        // With the panel and dialog detached, the next render is the final render into the host's
        // output.
        run.store.previewPanel = nullptr;
        run.store.previewDialog = nullptr;
        PublishTextureSlotDialog(nullptr);
        PackAll(kParamLayout, finalParams, run.store.record);
        UnpackAll(kParamLayout, run.store.record, unpacked);
        const int16_t result = run.engine->render();
        // An early return here is harmless for the slot dialog, which is already unpublished.
        if (result != 0) return Describe(c, EngineMode::Fast, false) + "\n  engine returned " + std::to_string(result);
    }
    ReferenceRender ref(*library);
    // The reference starts from nothing, so any state the previews left that changes the final
    // pixels makes the outputs differ.
    ref.render(unpacked, ReferenceImage(host, refOut), false, 1.0f);
    if (engineOut == refOut) return "";
    CompareCase last = c;
    // The message describes the final parameters, not the ones the case started with.
    last.params = unpacked;
    return Describe(last, EngineMode::Fast, false) + " (after previews)" + Differences(engineOut, refOut, host);
}

void RunFinal(const std::vector<CompareCase>& cases, EngineMode mode) {
    int failures = 0;
    for (const CompareCase& c : cases) {
        const std::string f = CompareFinal(c, mode);
        if (f.empty()) continue;
        // Every case still runs after a failure; only the first five messages are printed, and the
        // count below gives the total.
        if (++failures <= 5) ADD_FAILURE() << f;
    }
    EXPECT_EQ(failures, 0) << "of " << cases.size() << " cases";
}

void RunPreview(const std::vector<CompareCase>& cases, EngineMode mode) {
    int failures = 0;
    for (const CompareCase& c : cases) {
        // Each case's own parameters form a one-step sequence.
        const std::string f = ComparePreview(c, {c.params}, mode);
        if (f.empty()) continue;
        if (++failures <= 5) ADD_FAILURE() << f;
    }
    EXPECT_EQ(failures, 0) << "of " << cases.size() << " cases";
}

}  // namespace reference
}  // namespace velquor
