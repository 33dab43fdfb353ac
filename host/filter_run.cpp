#include "host/filter_run.h"

#include <memory>

#include "engine/param_layout.h"
#include "engine/param_store.h"
#include "engine/render_engine.h"
#include "engine/slotted_engine.h"
#include "host/host_binding.h"
#include "host/record_geometry.h"
#include "host/record_check.h"
#include "presets/factory_presets.h"
#include "textures/resource_extraction.h"
#include "textures/texture_library.h"
#include "ui/preview/preview_downscale.h"

namespace velquor {

namespace {
constexpr int kDefaultPresetDistance = 2;
constexpr char kTextureFileExtension[] = ".8tx";
}  // namespace

int16_t RunFilter(FilterRecord* record, int planes, FilterRunDialog dialog, void* context, const RunChoice& choice) {
    const int16_t refused = CheckContinueRecord(record, planes);
    if (refused != kResultOk) return refused;
    const Point32 size = ImageSizeOf(*record);
    const int width = size.h, height = size.v;

    ParamStore store(kProductRegistryKey, kRecordKind, kRecordVariant, kParamLayout, int(kRecordLength));
    store.planes = planes;
    store.scale = PreviewScaleFor(width, height);
    store.defaultPresetDistance = kDefaultPresetDistance;
    // The settings the dialog opens with, so that the record is a valid one from the start: those of an earlier run
    // when the host kept them, else the default preset.
    if (choice.remembered)
        store.record = *choice.remembered;
    else
        LoadFactoryPreset(kDefaultFactoryPreset, store.record);
    const bool showDialog = choice.showDialog;

    // The texture library file must be on disk before the collection searches for it.
    ExtractResources(kTextureLibraryResourceType);

    // The collection, the engine with its slots, and the binding to the host's record. Should anything throw, they
    // are destroyed all the same (the engine joining its worker threads).
    std::unique_ptr<TextureLibrary> library(new TextureLibrary(kDefaultTextureGrid, kTextureFileExtension));
    std::unique_ptr<SlottedEngine> rig(new SlottedEngine(&store, library.get()));
    RenderEngine* const engine = &rig->engine;
    std::unique_ptr<HostBinding> binding(new HostBinding(store, record, planes));

    int16_t result = kResultOk;
    if (!engine->allocatePlanes(width, height)) {
        result = kResultOutOfMemory;  // before the dialog opens: nothing has been written
    } else {
        library->sortForDisplay();
        FilterRunObjects objects;
        objects.store = &store;
        objects.engine = engine;
        objects.library = library.get();
        objects.surfaceSlot = &rig->surface;
        objects.backgroundSlot = &rig->background;
        objects.viewerSlot = &rig->viewer;
        objects.openingRecord = choice.remembered ? choice.remembered->bytes : nullptr;
        // Without a dialog the final render reads the opening settings from the store's record.
        if (showDialog) result = dialog ? dialog(objects, context) : int16_t(kResultOk);
        // The final render over the host's whole image (the dialog and its preview panel are gone).
        if (result == kResultOk) result = engine->renderFinal(store.hostImage, store.scale, store.hostProgress);
    }

    engine->releasePlanes();
    rig.reset();  // joins the worker threads, then frees the slots
    library.reset();
    binding.reset();

    if (result == kResultOk) {
        const Rect32 none = {0, 0, 0, 0};
        RequestRects(record, none, none, none);
        if (choice.applied) *choice.applied = store.record;
    }
    return result;
}

}  // namespace velquor
