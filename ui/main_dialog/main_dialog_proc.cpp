// The main dialog's procedure: messages, the command table, the common tail and closing.
#include <exception>
#include <string>

#include "engine/dialog_mode.h"
#include "engine/render_engine.h"
#include "platform/message_box.h"
#include "platform/tick_count.h"
#include "presets/random_settings.h"
#include "presets/settings_reset.h"
#include "textures/texture_library.h"
#include "ui/dialogs/help_opener.h"
#include "ui/main_dialog/main_dialog_editor.h"
#include "ui/main_dialog/main_dialog_layout.h"
#include "ui/main_dialog/main_dialog_scale.h"
#include "ui/main_dialog/main_dialog_state.h"
#include "ui/preview/preview_panel.h"
#include "ui/dialogs/product_info.h"
#include "ui/skin/dialog_barrier.h"
#include "ui/skin/progress_strip.h"
#include "ui/skin/skin_message.h"
#include "ui/dialogs/texture_viewer.h"


namespace velquor {

namespace {

// Command codes the controls post with WM_SKIN_COMMAND.
enum MainCommand : int {
    kApply = 1,
    kCancel = 2,
    kEnterEditor = 108,
    kUndo = 191,
    kRedo = 192,
    kRandomAll = 197,
    kRandomTextures = 198,
    kRandomVariations = 199,
    kRandomBackgrounds = 200,
    kHelp = 215,
    kRemoveTexture = 219,
    kAddTexture = 220,
    kBackToViewer = 221,
    kImportTexture = 222,
    kExportTexture = 223,
    kPreviousPage = 224,
    kNextPage = 225,
    kResetAll = 262,
    kResetTexture = 263,
    kResetLocal = 264,
    kResetBackground = 265,
    kVisitMaker = 1029,
    kValueChanged = 2000,
    kPanelLeftRelease = 2001,
    kPanelRightPress = 2002,
    kPanelMove = 2003,
    kPanelOutside = 2004,
    kTextureSelector = 2006,
    kPatternSelector = 2008,
    kThumbnailChanged = 2100,
    kToggleChanged = 2300,
};

constexpr int16_t kApplied = 0;
constexpr int16_t kCancelled = -128;
constexpr int16_t kFailed = -108;
// The extra mouse buttons undo and redo.
constexpr int kFirstExtraButton = 1, kSecondExtraButton = 2;
// With fewer entries the factory library was not found.
constexpr int kMinLibraryEntries = 4;

LRESULT Send(MainDialogSession& s, int code) { return SendMessageA(s.window, WM_SKIN_COMMAND, WPARAM(code), 0); }

// The controls were written directly: repaint them all with their new values before the preview renders.
void RepaintControls(MainDialogSession& s) { SendMessageA(s.window, WM_PAINT, 0, 0); }

INT_PTR Random(MainDialogSession& s, RandomCommand command) {
    RandomTargets targets;
    targets.controls = &s.skin;
    targets.library = s.run.library;
    targets.surfaceSlot = s.run.surfaceSlot;
    targets.backgroundSlot = s.run.backgroundSlot;
    targets.inputImage = s.inputImage();
    RunRandomCommand(command, targets, SettingsRandom(), TickCount());
    RepaintControls(s);
    return CommonTail(s);
}

INT_PTR Reset(MainDialogSession& s, SettingsReset reset) {
    ApplySettingsReset(reset, s.skin);
    RepaintControls(s);
    return CommonTail(s);
}

void VisitMaker(MainDialogSession& s) { OpenMakerPage(reinterpret_cast<OwnerWindow>(s.window)); }

INT_PTR Paint(MainDialogSession& s) {
    {
        SkinPaintCycle cycle(s.skin);
        s.skin.PaintControls();
        if (CurrentDialogMode() == DialogMode::Viewer && s.viewer && cycle.dc()) s.viewer->drawPage(cycle.dc());
    }
    MainDialogGlobals& globals = MainDialogProcessState();
    if (!globals.databaseWarningShown && s.run.library && s.run.library->count() < kMinLibraryEntries) {
        globals.databaseWarningShown = true;  // before the box: its message loop paints the dialog again
        const std::string text =
            std::string("Patterns Database not found.\n") + s.run.library->moduleFolder() + "\\\n\n";
        ShowMessage(reinterpret_cast<OwnerWindow>(s.window), text.c_str(), "Warning", MessageIcon::Warning);
    }
    return TRUE;
}

INT_PTR Command(MainDialogSession& s, WPARAM wParam) {
    const int item = LOWORD(wParam);
    const DialogMode mode = CurrentDialogMode();
    switch (item) {
        case IDOK:
            if (mode == DialogMode::Viewer) {
                Send(s, kTextureSelector);
            } else {
                s.result = kApplied;
                CloseMainDialog(s);
            }
            return TRUE;
        case IDCANCEL:
            if (mode == DialogMode::Editor) {
                Send(s, kBackToViewer);
            } else {
                s.result = kCancelled;
                CloseMainDialog(s);
            }
            return TRUE;
        case kPresetListItem:
            if (HIWORD(wParam) == CBN_SELCHANGE && mode != DialogMode::Editor && s.list) {
                s.presets.apply(s.list->selection());
                if (CurrentDialogMode() == DialogMode::Viewer) Send(s, kValueChanged);
            }
            return TRUE;
        default:
            return FALSE;
    }
}

INT_PTR SkinCommand(MainDialogSession& s, int code, LPARAM lParam) {
    const int m = GridPosition(lParam);
    const DialogMode mode = CurrentDialogMode();
    switch (code) {
        case kApply:
            SendMessageA(s.window, WM_COMMAND, IDOK, 0);
            return TRUE;
        case kCancel:
            SendMessageA(s.window, WM_COMMAND, IDCANCEL, 0);
            return TRUE;
        case kEnterEditor:
            return EnterEditor(s);
        case kUndo:
        case kRedo:
            if (mode == DialogMode::Effect && s.run.engine) {
                if (code == kUndo)
                    s.run.engine->undo();
                else
                    s.run.engine->redo();
            }
            return TRUE;
        case kRandomAll:
            return Random(s, RandomCommand::All);
        case kRandomTextures:
            return Random(s, RandomCommand::Textures);
        case kRandomVariations:
            return Random(s, RandomCommand::Variations);
        case kRandomBackgrounds:
            return Random(s, RandomCommand::Backgrounds);
        case kHelp:
            OpenHelp(reinterpret_cast<OwnerWindow>(s.window));
            return TRUE;
        case kRemoveTexture:
            if (RemoveEditedTexture(s)) Send(s, kBackToViewer);
            return TRUE;
        case kAddTexture:
            if (AddEditedTexture(s)) {
                Send(s, kBackToViewer);
                if (s.viewer) s.viewer->showLastPage();
            }
            return TRUE;
        case kBackToViewer:
            return LeaveEditor(s);
        case kImportTexture:
            if (!ImportIntoEditor(s)) return TRUE;  // the import also names the texture after its file
            Send(s, kThumbnailChanged);
            // No setting changed, so the tail would keep the old picture: the large preview must show the import.
            if (s.run.engine) s.run.engine->force = true;
            return CommonTail(s);
        case kExportTexture:
            if (ExportEditedTexture(s)) Send(s, kBackToViewer);
            return TRUE;
        case kPreviousPage:
        case kNextPage:
            if (mode == DialogMode::Editor) {
                Send(s, kBackToViewer);
            } else if (mode == DialogMode::Viewer && s.viewer) {
                if (code == kPreviousPage)
                    s.viewer->previousPage();
                else
                    s.viewer->nextPage();
            }
            return TRUE;
        case kResetAll:
            return Reset(s, SettingsReset::All);
        case kResetTexture:
            return Reset(s, SettingsReset::Texture);
        case kResetLocal:
            return Reset(s, SettingsReset::Local);
        case kResetBackground:
            return Reset(s, SettingsReset::Background);
        case kVisitMaker:
            VisitMaker(s);
            return TRUE;
        case kPanelLeftRelease:
            if (mode == DialogMode::Effect) return CommonTail(s);
            if (mode == DialogMode::Viewer) return PickInViewer(s, m);
            return TRUE;
        case kPanelRightPress:
            if (mode == DialogMode::Effect) return CommonTail(s);
            if (mode == DialogMode::Viewer && s.viewer && s.run.viewerSlot) {
                // Textures with id 0 (the placeholder) are picked but cannot be edited.
                if (s.viewer->pickAt(*s.run.viewerSlot, m, s.inputImage()) && s.run.viewerSlot->textureId() != 0)
                    Send(s, kEnterEditor);
            }
            return TRUE;
        case kPanelMove:
            if (mode == DialogMode::Viewer && m != 0 && s.viewer) s.viewer->hover(m);
            return TRUE;
        case kPanelOutside:
            SetCursor(MainDialogProcessState().arrowCursor);
            return TRUE;
        case kTextureSelector:
        case kPatternSelector:
            MainDialogProcessState().viewerTarget = code == kTextureSelector ? 0 : 1;
            return ToggleViewer(s);
        case kThumbnailChanged:
            UpdateEditorThumbnail(s);
            return TRUE;
        case kToggleChanged:
            if (s.skin.GetValue(kMainPreviewToggle) == 0) g_previewRearmFlag = false;
            return CommonTail(s);
        default:  // kValueChanged and every code not above
            return CommonTail(s);
    }
}

INT_PTR Dispatch(MainDialogSession& s, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        InitMainDialog(s, dialog);
        return FALSE;  // no default focus
    }
    if (s.skin.TakeMessage(dialog, message, wParam, lParam)) return TRUE;
    if (message == DialogSkin::DeferredRescaleMessage()) {  // a move that came while a render ran
        int dpi = 0;
        RECT suggested = {};
        bool hasSuggested = false;
        if (s.skin.TakeDeferredRescale(dpi, suggested, hasSuggested))
            RescaleMainDialog(s, MAKEWPARAM(dpi, dpi), hasSuggested ? reinterpret_cast<LPARAM>(&suggested) : 0);
        return TRUE;
    }
    switch (message) {
        case WM_DPICHANGED:
            // During a render the move waits until the render has stopped: its buffers are made again.
            if (s.skin.DeferRescale(LOWORD(wParam), reinterpret_cast<const RECT*>(lParam))) return TRUE;
            RescaleMainDialog(s, wParam, lParam);
            return TRUE;
        case WM_PAINT:
            return Paint(s);
        case WM_HELP:
            Send(s, kHelp);
            return TRUE;
        case WM_COMMAND:
            if (s.closed) return TRUE;
            return Command(s, wParam);
        case WM_TIMER:
            if (s.strip) s.strip->Step(ProgressTarget::kClear);
            KillTimer(dialog, kProgressTimerId);
            return TRUE;
        case WM_XBUTTONUP:
            if (HIWORD(wParam) == kFirstExtraButton) Send(s, kUndo);
            if (HIWORD(wParam) == kSecondExtraButton) Send(s, kRedo);
            return TRUE;
        case WM_SKIN_COMMAND:
            if (s.closed) return TRUE;
            return SkinCommand(s, int(wParam), lParam);
        default:
            return FALSE;
    }
}

}  // namespace

INT_PTR CommonTail(MainDialogSession& s) {
    if (CurrentDialogMode() == DialogMode::Viewer) LeaveViewerQuietly(s);
    const int16_t rendered = s.run.engine ? s.run.engine->render() : int16_t(0);
    if (rendered != 0) {
        s.result = kFailed;
        CloseMainDialog(s);
        return TRUE;
    }
    g_previewRearmFlag = true;
    return TRUE;
}

void CloseMainDialog(MainDialogSession& s) {
    SetDialogMode(DialogMode::Effect);
    if (!s.closed) EndDialog(s.window, 0);
    s.closed = true;
    delete s.strip;
    s.strip = nullptr;
}

INT_PTR CALLBACK MainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    MainDialogSession* s = CurrentMainDialog();
    if (!s) return FALSE;
    // Whatever fails in a handler ends the dialog as a failed render would.
    return DialogBarrier(
        dialog, s->skin.context ? &s->skin : nullptr, [&] { return Dispatch(*s, dialog, message, wParam, lParam); },
        [s](HWND) {
            s->result = kFailed;
            if (s->window) CloseMainDialog(*s);
        });
}

}  // namespace velquor
