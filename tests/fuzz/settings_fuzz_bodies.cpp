#include "settings_fuzz_bodies.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/param_layout.h"
#include "engine/param_store.h"
#include "engine/preview_buffers.h"
#include "engine/render_engine.h"
#include "host/descriptor_coding.h"
#include "host/remembered_settings.h"

namespace velquor {

namespace {

uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void RenderPreview(const PackedParams& record) {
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

}  // namespace

void FuzzRememberedSettings(const uint8_t* data, size_t size) {
    PackedParams record;
    if (DecodeRememberedSettings(data, size, record)) RenderPreview(record);
}

void FuzzDescriptorItems(const uint8_t* data, size_t size) {
    std::vector<DescriptorItem> items(size / 12);
    for (size_t i = 0; i < items.size(); ++i)
        items[i] = {Le32(data + 12 * i), Le32(data + 12 * i + 4), int32_t(Le32(data + 12 * i + 8))};
    PackedParams base;
    PackAll(kParamLayout, DefaultEffectParams(), base);
    base.seal();
    PackedParams record;
    std::string problem;
    if (!DecodeDescriptorItems(items.data(), items.size(), base, record, problem)) return;
    // What was taken is a valid record that a recording writes and a replay reads back unchanged.
    const std::vector<DescriptorItem> again = EncodeDescriptorItems(record);
    PackedParams back;
    if (!IsValidRecord(record.bytes) ||
        !DecodeDescriptorItems(again.data(), again.size(), base, back, problem) || !SameSettings(back, record))
        std::abort();
    RenderPreview(record);
}

}  // namespace velquor
