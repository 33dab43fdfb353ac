// A picture thinner than one preview pixel (1 x 1200, 1200 x 1) in the preview panel of a run: the preview keeps one
// column (row) of it, copies the picture in, and the preview render, with the "Input Image" pattern on the reduced
// copy, has pixels to sample and statistics to take.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/param_store.h"
#include "engine/param_table.h"
#include "engine/render_engine.h"
#include "engine/slotted_engine.h"
#include "host/host_binding.h"
#include "platform/file_registry.h"
#include "tests/ui/skin_test_window.h"
#include "textures/texture_file.h"
#include "textures/texture_library.h"
#include "ui/preview/preview_downscale.h"
#include "ui/preview/preview_panel.h"

namespace velquor {
namespace {

const uint8_t kPixel[3] = {90, 120, 150};

struct ThinRun {
    FileRegistry registry;
    ParamStore store;
    std::vector<uint8_t> recordBytes = std::vector<uint8_t>(kHostFilterRecordBytes, 0);
    std::vector<uint8_t> in, out;
    std::unique_ptr<HostBinding> binding;
    std::unique_ptr<TextureLibrary> library;
    std::unique_ptr<SlottedEngine> rig;
    RenderEngine* engine = nullptr;
    testing::SkinTestWindow* window = nullptr;
    PreviewPanel* panel = nullptr;

    ThinRun(int width, int height) {
        SetSystemRegistry(&registry);
        in.resize(size_t(width) * height * 3);
        for (size_t i = 0; i < in.size(); ++i) in[i] = kPixel[i % 3];
        out.resize(in.size());
        FilterRecord* r = reinterpret_cast<FilterRecord*>(recordBytes.data());
        r->imageSize = {int16_t(height), int16_t(width)};
        r->planes = 3;
        r->inData = in.data();
        r->outData = out.data();
        r->inRowBytes = r->outRowBytes = width * 3;
        binding.reset(new HostBinding(store, r, 3));
        store.scale = PreviewScaleFor(width, height);
        // Both textures are the "Input Image" pattern: the slots borrow the preview's reduced copy.
        EffectParams p = DefaultEffectParams();
        p[kTextureId] = int32_t(kInputImageId);
        p[kPatternId] = int32_t(kInputImageId);
        PackAll(store.layout, p, store.record);
        library.reset(new TextureLibrary("", "", kDefaultTextureGrid, ".8tx"));
        rig.reset(new SlottedEngine(&store, library.get()));
        engine = &rig->engine;
        engine->allocatePlanes(width, height);
        g_previewRearmFlag = false;
        window = new testing::SkinTestWindow(&store);
        panel = new PreviewPanel(&window->context, RECT{5, 21, 605, 621}, RECT{5, 625, 35, 640}, 2001);
        store.dialogSkin = nullptr;  // no effect controls here: the settings come from the record
    }
    ~ThinRun() {
        delete window;  // deletes the panel
        rig.reset();
        SetSystemRegistry(nullptr);
    }
};

TEST(ThinPreview, OneColumnOrRowIsKeptAndRendered) {
    const struct {
        int width, height, cols, rows;
    } cases[] = {{1, 1200, 1, 600}, {1200, 1, 600, 1}, {1, 1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ThinRun run(c.width, c.height);
        PreviewPanel& panel = *run.panel;
        ASSERT_EQ(panel.failed, 0);
        EXPECT_EQ(panel.imageCols(), c.cols);
        EXPECT_EQ(panel.imageRows(), c.rows);
        panel.Redraw();  // first paint: copy in and render
        ASSERT_TRUE(panel.primed());
        const int stride = panel.bmpWidth * 3;
        for (int y : {0, c.rows - 1})
            for (int x : {0, c.cols - 1})
                for (int k = 0; k < 3; ++k)
                    EXPECT_EQ(panel.source[size_t(y) * stride + size_t(x) * 3 + k], kPixel[k]) << x << "," << y;
        EXPECT_EQ(run.engine->image().width, c.cols);
        EXPECT_EQ(run.engine->image().height, c.rows);
        ASSERT_TRUE(run.rig->surface.holdsInputImage());
        EXPECT_EQ(run.rig->surface.width, c.cols);
        EXPECT_EQ(run.rig->surface.height, c.rows);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(run.rig->surface.stats.bytes[8 + k], kPixel[k]) << "mean of channel " << k;
    }
}

}  // namespace
}  // namespace velquor
