#include "preset_fuzz_bodies.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/effect_params.h"
#include "engine/packed_params.h"
#include "engine/param_layout.h"
#include "engine/param_store.h"
#include "engine/preview_buffers.h"
#include "engine/render_engine.h"
#include "presets/preset_export.h"
#include "presets/preset_script.h"
#include "presets/preset_store.h"
#include "tests/presets/preset_fakes.h"

namespace velquor {

namespace {

const char kKey[] = "Software\\Corvendale\\Velquor";

// Takes n bytes from the input (fewer at its end).
std::string Take(const uint8_t*& data, size_t& size, size_t n) {
    if (n > size) n = size;
    std::string out(reinterpret_cast<const char*>(data), n);
    data += n;
    size -= n;
    return out;
}

}  // namespace

void FuzzUserPresets(const uint8_t* data, size_t size) {
    // The registry: values one after another, each a flags byte, a name length and the name, a 16-bit data length
    // and the data. Flags: 1 also in the machine-wide hive, 2 text instead of binary data, 4 the data made a sealed
    // record (its checksum right, whatever its settings), so that garbage settings get past the checksum.
    FileRegistry registry;
    while (size >= 4) {
        const uint8_t flags = data[0];
        const size_t nameLength = data[1];
        data += 2;
        size -= 2;
        const std::string name = Take(data, size, nameLength);
        if (size < 2) break;
        const size_t dataLength = size_t(data[0]) | size_t(data[1]) << 8;
        data += 2;
        size -= 2;
        std::string bytes = Take(data, size, dataLength);
        if ((flags & 4) && bytes.size() == kRecordLength) {
            PackedParams record;
            std::copy(bytes.begin(), bytes.end(), record.bytes);
            record.seal();
            bytes.assign(reinterpret_cast<const char*>(record.bytes), kRecordLength);
        }
        for (RegistryHive hive : {RegistryHive::CurrentUser, RegistryHive::LocalMachine}) {
            if (hive == RegistryHive::LocalMachine && !(flags & 1)) continue;
            if (flags & 2)
                registry.writeString(hive, kKey, name, bytes);
            else
                registry.writeBinary(hive, kKey, name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        }
    }

    // A dialog around the store: the engine, the controls and a small primed preview.
    ParamStore params;
    std::unique_ptr<RenderEngine> engine(new RenderEngine(&params));
    test::TableControls controls;
    PreviewBuffers panel;
    test::RepaintCounter dialog;
    test::FakePresetList list;
    test::FakePresetPrompt prompt;
    test::RecordedMessages messages;
    if (!panel.allocate(24, 16, 3, false)) return;
    for (size_t i = 0; i < panel.source.size(); ++i) panel.source[i] = uint8_t(i * 29);
    panel.isPrimed = true;
    params.dialogSkin = &controls;
    params.previewPanel = &panel;
    params.previewDialog = &dialog;
    PresetStore store(params, registry);
    store.attach(&list, &prompt, 0);
    store.fill(1);
    for (int i = 0; i < store.userCount(); ++i) {
        store.apply(i);
        engine->render();
    }
    ListUserPresetValues(registry, kKey, 1 << 20);
    PresetExportScript(registry, kKey);
    store.detach();
}

void FuzzPresetScript(const uint8_t* data, size_t size) {
    std::vector<ScriptPreset> presets;
    std::string error;
    if (!ReadPresetScript(std::string(reinterpret_cast<const char*>(data), size), kKey, presets, error)) return;
    for (const ScriptPreset& preset : presets) {
        const ScriptPreset* found = FindScriptPreset(presets, preset.name);
        if (!found || !preset.valid) continue;
        PackedParams record;
        std::copy(preset.data.begin(), preset.data.end(), record.bytes);
        EffectParams params;
        UnpackAll(kParamLayout, record, params);
    }
}

}  // namespace velquor
