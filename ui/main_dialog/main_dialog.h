#pragma once
// The plug-in's main dialog: the 905 x 643 skinned window with the preview, the effect controls, the texture viewer
// and the texture editor.
#include <windows.h>

#include <cstdint>

namespace velquor {

class ParamStore;
class RenderEngine;
class TextureLibrary;
class TextureSlot;

// The objects of one filter run that the dialog works with; the continue selector owns them all.
struct MainDialogRun {
    HMODULE module = nullptr;  // resources: the templates, the skin, the factory presets
    HWND owner = nullptr;      // the host's window, or none
    ParamStore* store = nullptr;
    RenderEngine* engine = nullptr;
    TextureLibrary* library = nullptr;
    TextureSlot* surfaceSlot = nullptr;
    TextureSlot* backgroundSlot = nullptr;
    TextureSlot* viewerSlot = nullptr;
    // Settings of an earlier run (kRecordLength bytes) the dialog opens on instead of the default preset, or none.
    const uint8_t* openingRecord = nullptr;
};

// Shows the dialog modally and destroys it again. Returns the run's result: 0 when the user applied, -128 when the
// user cancelled or the dialog could not be shown (after telling the user), -108 when a preview render failed.
int16_t RunMainDialog(const MainDialogRun& run);

}  // namespace velquor
