#pragma once
#include <cstdint>

#include "engine/effect_params.h"
#include "engine/image_view.h"
#include "engine/packed_params.h"
#include "engine/param_controls.h"
#include "engine/param_layout.h"
#include "engine/preview_link.h"

namespace velquor {

class RenderEngine;

// Owner of one filter run's current settings record, and the meeting point of the objects that read or write it.
// Each link is set by the object it names when that object is created and cleared when it is destroyed.
class ParamStore {
public:
    static constexpr int kRegistryKeyMax = 100;  // text of up to 99 characters and its terminator

    ParamStore();
    ParamStore(const char* registryKey, uint8_t kind, uint8_t variant, const ParamField* layout, int recordLength);

    // The record's packed fields into the slots.
    void unpack(EffectParams& params) const;
    // Every packed control's value into its slot and into the record; without a linked dialog, unpack instead.
    void collect(EffectParams& params);
    // Every packed slot's value into its control; needs a linked dialog.
    void pushToControls(const EffectParams& params);

    PackedParams record;

    RenderEngine* engine = nullptr;
    PreviewTarget* previewPanel = nullptr;   // set while the dialog's preview panel exists
    ProgressTarget* progressStrip = nullptr;
    ParamControls* dialogSkin = nullptr;     // the open dialog's controls, by creation index
    PreviewDialog* previewDialog = nullptr;  // the open dialog's interrupt poll and preview toggle

    // The picture being filtered, as the host adapter describes it (empty outside a filter run), and the host's
    // progress and abort test for the final render.
    RenderImage hostImage;
    RenderProgress* hostProgress = nullptr;
    int planes = 3;
    const ParamField* layout = kParamLayout;
    char registryKey[kRegistryKeyMax] = {};
    uint8_t kind = kRecordKind;
    uint8_t variant = kRecordVariant;
    float scale = 1.0f;
    // The effect's scale in the open dialog's preview: 1 for a 600-pixel panel; a larger panel on a high-DPI
    // screen reduces the picture less, and the preview then renders the effect larger by this factor.
    float previewScale = 1.0f;
    int recordLength = int(kRecordLength);
    int defaultPresetDistance = 2;
};

extern const char kProductRegistryKey[];  // "Software\\Corvendale\\Velquor"

}  // namespace velquor
