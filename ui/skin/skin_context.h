#pragma once
// The record that every control of one skinned dialog points to.
#include <windows.h>

#include "base/screen_scale.h"

namespace velquor {

class HostColours;
class ParamStore;
class SkinBitmap;
class SkinControl;

constexpr int kMaxSkinControls = 150;

struct SkinContext {
    int controlCount = 0;
    HMODULE module = nullptr;  // source of bitmaps and cursors
    HWND window = nullptr;     // the dialog
    ScreenScale scale;         // what the dialog is drawn at; every coordinate in the controls is 96-DPI
    HDC paintDc = nullptr;     // set while a paint cycle or a mouse dispatch runs
    HDC bufferDc = nullptr;    // memory DC of the back buffer
    SkinBitmap* background = nullptr;
    SkinControl* controls[kMaxSkinControls] = {};
    RECT statusRect = {};  // empty for dialogs without a status line
    COLORREF statusTextColor = RGB(0, 0, 0);  // the installer draws its help texts in white on a dark band
    ParamStore* paramStore = nullptr;
    HostColours* hostColours = nullptr;  // the host application's colours and picker, when it has them
    int presetListId = 0;
};

}  // namespace velquor
