#include "settings_fuzz_bodies.h"

#include <memory>

#include "engine/param_store.h"
#include "engine/preview_buffers.h"
#include "engine/render_engine.h"
#include "host/remembered_settings.h"

namespace velquor {

void FuzzRememberedSettings(const uint8_t* data, size_t size) {
    PackedParams record;
    if (!DecodeRememberedSettings(data, size, record)) return;
    ParamStore params;
    params.record = record;
    PreviewBuffers panel;
    if (!panel.allocate(16, 12, 3, false)) return;
    for (size_t i = 0; i < panel.source.size(); ++i) panel.source[i] = uint8_t(i * 31);
    panel.cols = 16;
    panel.rows = 12;
    panel.isPrimed = true;
    params.previewPanel = &panel;
    std::unique_ptr<RenderEngine> engine(new RenderEngine(&params));
    if (engine->allocatePlanes(16, 12)) engine->render();
}

}  // namespace velquor
