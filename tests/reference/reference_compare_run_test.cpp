// The real render engine against the reference renderer over whole runs: previews then the final render on one
// engine, interrupted previews, the texture editor's picture, and a preview of an image larger than the preview.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/dialog_mode.h"
#include "engine/packed_params.h"
#include "engine/param_layout.h"
#include "tests/reference/reference_compare_cases.h"
#include "tests/reference/reference_compare_harness.h"
#include "textures/texture_library.h"
#include "ui/preview/preview_downscale.h"

namespace velquor {
namespace reference {
namespace {

TEST(ReferenceCompare, FinalRenderAfterPreviews) {
    TestRandom r(31);
    const TestTextures& t = SharedTestTextures();
    int failures = 0;
    // Sixteen runs, each two previews then a final render; i % 4 picks the variation: 0 keeps the
    // same settings throughout, 1 turns the preview off in the last preview, 2 changes refraction
    // only in the final render, 3 sets texture id 1 for the last preview and the final.
    for (int i = 0; i < 16; ++i) {
        CompareCase c = SequenceStart(r, t, i, "run #" + std::to_string(i));
        // The first preview uses the settings SequenceStart returned, with the preview toggle on.
        std::vector<EffectParams> seq{c.params};
        EffectParams p = c.params;
        if (i % 4 == 1) p[kPreview] = kToggleOff;  // the last preview showed the source
        if (i % 4 == 3) p[kTextureId] = 1;           // the surface is the input image
        seq.push_back(p);
        EffectParams last = p;
        if (i % 4 == 2) last[kRefraction] = r.range(0, 100);  // a late-stage change that no preview showed
        // The run keeps c's geometry, content and seed but renders `last` as its final settings.
        const std::string f = CompareRun(c, seq, last);
        if (f.empty()) continue;
        // Only the first five failures are printed; the count after the loop covers all of them.
        if (++failures <= 5) ADD_FAILURE() << f;
    }
    EXPECT_EQ(failures, 0);
}

TEST(ReferenceCompare, InterruptedPreviewShowsTheNewSettings) {
    // A control takes a mouse message during the render (poll k, every 16 rows): the render restarts with the new
    // settings and must end exactly like a fresh render of them, whichever pass was interrupted.
    TestRandom r(41);
    const TestTextures& t = SharedTestTextures();
    // `interrupted` counts the cases whose dialog was polled at least k times, that is, whose
    // interrupt actually fired.
    int failures = 0, interrupted = 0;
    for (int k = 1; k <= 10; ++k) {
        // Width 21 and height 40; 4 planes for odd k and 3 for even; a mask when k is a multiple
        // of 3. For example, k 3 gives 4 planes, a mask and kContents[3].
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
        const RearmFlagOff rearmOff;

        // `b` starts as a copy of `a`, so only parameter 0 or 11 and refraction can differ between
        // them.
        EffectParams a = RandomParams(r, t), b = a;
        a[kPreview] = b[kPreview] = kToggleOn;
        b[k % 2 ? 0 : 11] = r.range(0, 100);  // a relief or a background change
        b[kRefraction] = r.range(0, 100);
        EffectParams unpacked;
        {
            EngineRun run(*library, host.record(), img, 1.0f, EngineMode::Fast);
            run.store.previewPanel = &panel;
            run.store.previewDialog = &dialog;
            // At poll k the callback packs `b` into the record while the render is running and
            // answers "interrupt"; every other poll answers no. The lambda captures `run` by
            // reference and is only called during the render below.
            dialog.onPoll = [&](int poll) {
                if (poll != k) return false;
                PackAll(kParamLayout, b, run.store.record);
                return true;
            };
            PackAll(kParamLayout, a, run.store.record);
            run.engine->render();
            // Unpacked after the render, so it holds `b` if poll k was reached and `a` otherwise;
            // the reference renders exactly those settings.
            UnpackAll(kParamLayout, run.store.record, unpacked);
            run.store.previewPanel = nullptr;
            run.store.previewDialog = nullptr;
        }
        if (dialog.polls >= k) ++interrupted;
        ReferenceRender ref(*library);
        // A single fresh preview-path render of the final settings, which the interrupted render
        // must match byte for byte.
        ref.render(unpacked, ReferenceImage(img, refOut), true, 1.0f);
        PublishTextureSlotDialog(nullptr);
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
    // Ten means every k from 1 to 10 reached its poll.
    EXPECT_EQ(interrupted, 10) << "the render loop did not poll as often as expected";
}

TEST(ReferenceCompare, EditorAndViewerModes) {
    // The editor shows the viewer slot's texture at one texel per pixel; the viewer mode leaves the output alone.
    const TestTextures& t = SharedTestTextures();
    int failures = 0;
    for (int k = 0; k < 4; ++k) {
        // Odd k gives a 37 by 20 image with 4 planes, even k a 9 by 6 image with 3; k 2 and 3 have
        // a mask, and the seed is k.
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
        const RearmFlagOff rearmOff;
        // Cases 0 to 2 use the editor and case 3 the viewer.
        const bool editor = k != 3;
        {
            EngineRun run(*library, host.record(), img, 1.0f, EngineMode::Fast);
            run.store.previewPanel = &panel;
            run.store.previewDialog = &dialog;
            // The viewer slot shows stripes, dots, then the wide texture for k 2 and 3, while the
            // texture parameter is always stripes, so the editor picture must come from the viewer
            // slot and not from the parameter.
            const uint32_t id = k == 0 ? t.stripesId : k == 1 ? t.dotsId : t.wideId;
            run.viewer().selectById(*library, id);
            EffectParams p;
            p[kPreview] = kToggleOn;
            p[kTextureId] = int32_t(t.stripesId);
            PackAll(kParamLayout, p, run.store.record);
            // The dialog mode is global; it is set just for this render and put back to Effect
            // straight after.
            SetDialogMode(editor ? DialogMode::Editor : DialogMode::Viewer);
            run.engine->render();
            SetDialogMode(DialogMode::Effect);
            // In viewer mode no reference is rendered and refOut stays filled with 0x5A, so the
            // engine must not write any byte of the panel's output.
            if (editor) {
                ReferenceRender ref(*library);
                // Rendered inside the block because the viewer slot belongs to the run's rig.
                ref.renderEditorPicture(run.viewer(), ReferenceImage(img, refOut));
            }
            run.store.previewPanel = nullptr;
            run.store.previewDialog = nullptr;
        }
        PublishTextureSlotDialog(nullptr);
        if (engineOut == refOut) continue;
        if (++failures <= 3)
            ADD_FAILURE() << (editor ? "editor" : "viewer") << " mode, case " << k << Differences(engineOut, refOut, img);
    }
    EXPECT_EQ(failures, 0);
}

TEST(ReferenceCompare, PreviewOfALargerImageThenFinal) {
    // The work planes are sized for the host image; the preview works on a smaller image in the same planes, and the
    // final render then covers the whole image at the stored scale.
    TestRandom r(51);
    const TestTextures& t = SharedTestTextures();
    int failures = 0;
    for (int k = 0; k < 3; ++k) {
        const int planes = k == 1 ? 4 : 3;
        // Width 1300 with heights 20, 27 and 34; 4 planes only for k 1; a mask for k 1 and 2.
        TestImage host = MakeTestImage(1300, 20 + 7 * k, planes, kContents[k], r.next(), k != 0, 1);
        // The preview scale and the preview's size both derive from the host's size, and the
        // preview image is built at that size.
        const float scale = PreviewScaleFor(host.width, host.height);
        const PreviewGeometry g = PreviewGeometryFor(host.width, host.height, scale);
        // The preview has its own content and seed, so its pixels need not match the host's; each
        // output is only compared with its own reference.
        TestImage preview = MakeTestImage(g.cols, g.rows, planes, kContents[k + 1], r.next(), k != 0, 4);
        std::vector<uint8_t> engineFinal(host.pixels.size(), 0x5A), refFinal(host.pixels.size(), 0x5A);
        std::vector<uint8_t> enginePreview(preview.pixels.size(), 0x5A), refPreview(preview.pixels.size(), 0x5A);
        std::unique_ptr<TextureLibrary> library = MakeTestLibrary();
        TestHost hostRecord(host, engineFinal);
        TestPanel panel(preview, enginePreview);
        TestDialog dialog;
        TestSlotDialog slotDialog(preview);
        const RearmFlagOff rearmOff;

        EffectParams p = RandomParams(r, t);
        p[kPreview] = kToggleOn;
        // k 2 uses texture id 1 and k 0 uses pattern id 1; the others use library textures.
        p[kTextureId] = int32_t(k == 2 ? 1 : t.stripesId);
        p[kPatternId] = int32_t(k == 0 ? 1 : t.wideId);
        EffectParams unpacked;
        {
            // Built on the host image and the stored scale, so the work planes are allocated for
            // the host's size.
            EngineRun run(*library, hostRecord.record(), host, scale, EngineMode::Fast);
            PackAll(kParamLayout, p, run.store.record);
            UnpackAll(kParamLayout, run.store.record, unpacked);
            PublishTextureSlotDialog(&slotDialog);
            run.store.previewPanel = &panel;
            run.store.previewDialog = &dialog;
            // The first render goes to the panel's output; after the panel and dialog are
            // detached, the second render is the final render into the host's output.
            run.engine->render();
            run.store.previewPanel = nullptr;
            run.store.previewDialog = nullptr;
            {
                ReferenceRender ref(*library);
                // The preview reference renders at scale 1 while the slot dialog is still
                // published.
                ref.render(unpacked, ReferenceImage(preview, refPreview), true, 1.0f);
            }
            PublishTextureSlotDialog(nullptr);
            run.engine->render();
        }
        ReferenceRender ref(*library);
        // The final reference renders at the host's preview scale, the same scale the engine was
        // given.
        ref.render(unpacked, ReferenceImage(host, refFinal), false, scale);

        // One case serves both messages; label and size are set for whichever output differs.
        CompareCase c;
        c.params = unpacked;
        c.planes = planes;
        c.mask = k != 0;
        c.scale = scale;
        // failures is only incremented when the outputs differ, and at most three messages are
        // printed across the preview and final checks together.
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
