#pragma once
// One filter run over the host's record, without the window system: the run's objects are created, handed to a
// dialog, rendered over the whole image when the dialog applies, and destroyed again, in a fixed order. The continue
// selector (host/continue_selector.h) runs it with the main dialog.
#include <cstdint>

#include "host/filter_record.h"

namespace velquor {

class ParamStore;
struct PackedParams;
class RenderEngine;
class TextureLibrary;
class TextureSlot;

// What the dialog of a run works with; all of it belongs to the run.
struct FilterRunObjects {
    ParamStore* store = nullptr;
    RenderEngine* engine = nullptr;
    TextureLibrary* library = nullptr;
    TextureSlot* surfaceSlot = nullptr;
    TextureSlot* backgroundSlot = nullptr;
    TextureSlot* viewerSlot = nullptr;
    const uint8_t* openingRecord = nullptr;  // remembered settings the dialog opens on, or none (the default preset)
};

// What the run opens with, and whether it asks the user at all.
struct RunChoice {
    const PackedParams* remembered = nullptr;  // settings of an earlier run, or none: the default preset
    bool showDialog = true;  // false: `remembered` (or the default preset) is rendered without a dialog, as after Apply
    PackedParams* applied = nullptr;            // receives the settings of a run that ends with 0
};

// Shows the dialog over the run's objects. Returns 0 when the user applied, -128 when the user cancelled or the
// dialog could not be shown, -108 when a preview render failed.
typedef int16_t (*FilterRunDialog)(const FilterRunObjects& objects, void* context);

// The run for the planes the start selector chose. Refuses a record it cannot work on before it creates anything
// (see CheckContinueRecord); gives -108 before the dialog when the work planes cannot be allocated. On success the
// three rectangles are cleared, which tells the host the filter is done; on any other result the record is left as
// it was. No thread of the run outlives the call. The dialog opens on the remembered settings, or on the default
// preset without them; a run without a dialog renders those settings at once.
int16_t RunFilter(FilterRecord* record, int planes, FilterRunDialog dialog, void* context,
                  const RunChoice& choice = RunChoice());

}  // namespace velquor
