#pragma once
// The harness that renders one image through the real render engine and through the reference renderer and reports
// where the two outputs differ: the preview panel, dialog and slot dialog the render loop talks to, one run's engine,
// slots and collection, and the final, preview and whole-run comparisons.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/effect_params.h"
#include "engine/param_store.h"
#include "engine/preview_link.h"
#include "engine/render_engine.h"
#include "engine/slotted_engine.h"
#include "host/host_binding.h"
#include "tests/engine/literal_shader.h"
#include "tests/reference/reference_fixture.h"
#include "tests/reference/reference_render.h"
#include "textures/texture_slot.h"

namespace velquor {

class TextureLibrary;

namespace reference {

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

// The case, the engine's path and mode, and all effect parameters, for a failure message.
std::string Describe(const CompareCase& c, EngineMode mode, bool preview);
// The first few bytes where two outputs differ, as "(y, x) plane k: engine e, reference r".
std::string Differences(const std::vector<uint8_t>& engine, const std::vector<uint8_t>& ref, const TestImage& img);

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
    void requestRender() override {}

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
    void PostRepaint() override {}

    int polls = 0;
    std::function<bool(int)> onPoll;  // poll number (from 1) -> interrupt
};

// The open dialog as the slots see it: it shows nothing. The slots borrow the "Input Image" from the engine, which
// hands them the image it renders.
class TestSlotDialog : public TextureSlotDialog {
public:
    explicit TestSlotDialog(const TestImage&) {}
    void showSlotTexture(int, const uint8_t*, const char*) override {}
    void setSlotTextureId(int, uint32_t) override {}
};

// Keeps the render loop from re-arming the "Preview" toggle (the test dialog has no controls) while alive.
struct RearmFlagOff {
    RearmFlagOff() : saved(g_previewRearmFlag) { g_previewRearmFlag = false; }
    ~RearmFlagOff() { g_previewRearmFlag = saved; }
    bool saved;
};

// The slots and collection of one run, and an engine over them.
struct EngineRun {
    ParamStore store;
    std::unique_ptr<HostBinding> binding;  // the host record as the module's host adapter reads it
    std::unique_ptr<SlottedEngine> rig;
    RenderEngine* engine = nullptr;
    TextureSlot& viewer() { return rig->viewer; }

    EngineRun(TextureLibrary& library, FilterRecord* host, const TestImage& img, float scale, EngineMode mode) {
        store.planes = img.planes;
        if (host) binding.reset(new HostBinding(store, host, img.planes));
        store.scale = scale;
        rig.reset(new SlottedEngine(&store, &library));
        engine = &rig->engine;
        engine->allocatePlanes(img.width, img.height);
        LiteralShader::Use(*engine, mode == EngineMode::Literal);
        engine->setThreadCount(mode == EngineMode::Threaded ? 3 : 1);
    }
};

RefImage ReferenceImage(const TestImage& img, std::vector<uint8_t>& out);

// Each returns "" when the engine and the reference agree, otherwise a description of the case and the differences.
// One case on the final path.
std::string CompareFinal(const CompareCase& c, EngineMode mode);
// The image as the preview panel's source (rows longer than the image), scale 1; each parameter set of `sequence` in
// turn on one engine, so that later renders run on valid caches.
std::string ComparePreview(const CompareCase& c, const std::vector<EffectParams>& sequence, EngineMode mode);
// A whole run at scale 1: previews with `sequence` in the open dialog, then the final render with `finalParams` on
// the same engine. The final result must equal a fresh render.
std::string CompareRun(const CompareCase& c, const std::vector<EffectParams>& sequence, const EffectParams& finalParams);

// Every case of a list through one path; reports the first five failures and the count.
void RunFinal(const std::vector<CompareCase>& cases, EngineMode mode);
void RunPreview(const std::vector<CompareCase>& cases, EngineMode mode);

}  // namespace reference
}  // namespace velquor
