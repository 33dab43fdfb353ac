#include "ui/main_dialog/main_dialog.h"

#include "engine/dialog_mode.h"
#include "platform/message_box.h"
#include "platform/registry.h"
#include "platform/tick_count.h"
#include "presets/random_settings.h"
#include "textures/texture_image.h"
#include "ui/skin/frame_picture.h"
#include "ui/main_dialog/main_dialog_editor.h"
#include "ui/main_dialog/main_dialog_layout.h"
#include "ui/main_dialog/main_dialog_state.h"
#include "ui/dialogs/preset_name_dialog.h"
#include "ui/preview/preview_panel.h"
#include "ui/skin/progress_strip.h"
#include "ui/skin/skin_button.h"
#include "ui/dialogs/texture_viewer.h"

namespace velquor {

namespace {

MainDialogSession* g_session = nullptr;

// The preset list's name prompt: the "SAVE" dialog, owned by the open main dialog.
class SaveDialogPrompt : public PresetPrompt {
public:
    PresetPromptResult run(const char* settingsKey, int recordLength, const char* suggestedName) override {
        HMODULE module = g_session ? g_session->run.module : nullptr;
        HWND owner = g_session ? g_session->window : nullptr;
        PresetNameDialog dialog(module, owner, SystemRegistry());
        return dialog.run(settingsKey, recordLength, suggestedName);
    }
};

SaveDialogPrompt g_savePrompt;
PresetPrompt* g_promptOverride = nullptr;
MainDialogGlobals g_globals;
ScreenSizeQuery g_screenSizeQuery = nullptr;
// The main dialog's context, like the dialog itself, exists once.
SkinContext g_mainContext;

// The skin's preset list filler: the open dialog's store fills its list.
int FillFromStore(DialogSkin& skin, int listId) {
    MainDialogSession* s = g_session;
    if (!s || &s->skin != &skin) return 0;
    return s->presets.fill(listId);
}

// Undoes what RunMainDialog set up, also when something on the way throws.
class SessionScope {
public:
    explicit SessionScope(MainDialogSession& s) : s_(s) {
        g_session = &s;
        PublishTextureSlotDialog(&s.slots);
    }
    ~SessionScope() {
        ReleaseEditorImport(s_);
        delete s_.strip;
        s_.strip = nullptr;
        s_.presets.detach();
        s_.viewer.reset();
        s_.list.reset();
        s_.skin.Destroy();
        PublishTextureSlotDialog(nullptr);
        g_session = nullptr;
        SetDialogMode(DialogMode::Effect);
    }
    SessionScope(const SessionScope&) = delete;
    SessionScope& operator=(const SessionScope&) = delete;

private:
    MainDialogSession& s_;
};

constexpr int16_t kCancelled = -128;
const char kDialogFailedText[] = "E";

}  // namespace

MainDialogSession::MainDialogSession(const MainDialogRun& run_, SkinContext& context_, PresetPrompt& prompt_)
    : run(run_), context(context_), presets(*run_.store, SystemRegistry()), prompt(prompt_), slots(context_) {}

PreviewPanel* MainDialogSession::panel() const {
    if (context.controlCount <= kMainPanel) return nullptr;
    return static_cast<PreviewPanel*>(context.controls[kMainPanel]);
}

BorrowedImage MainDialogSession::inputImage() const {
    const PreviewPanel* p = panel();
    if (!p || !p->source) return BorrowedImage();
    return BorrowedImage{p->source, p->imageCols(), p->imageRows(), p->planes(), p->bitmapWidth() * p->planes()};
}

MainDialogSession* CurrentMainDialog() { return g_session; }

MainDialogGlobals& MainDialogProcessState() { return g_globals; }

void SetScreenSizeQuery(ScreenSizeQuery query) { g_screenSizeQuery = query; }

SIZE QueryScreenSize(HDC dc) {
    if (g_screenSizeQuery) return g_screenSizeQuery(dc);
    return SIZE{GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
}

void SetMainDialogPresetPrompt(PresetPrompt* prompt) { g_promptOverride = prompt; }

void MainDialogSlots::showSlotTexture(int pictureControl, const uint8_t* frame, const char* name) {
    if (pictureControl < 0 || pictureControl >= context_.controlCount || !context_.controls[pictureControl]) return;
    SkinButton* button = static_cast<SkinButton*>(context_.controls[pictureControl]);
    if (frame && button->normalImage && button->normalImage->dc)
        DrawFramePicture(button->normalImage->dc, context_.scale, frame);
    button->SetCaption(name ? name : "");
    button->Redraw();
}

void MainDialogSlots::setSlotTextureId(int idControl, uint32_t id) {
    if (idControl < 0 || idControl >= context_.controlCount || !context_.controls[idControl]) return;
    context_.controls[idControl]->SetValue(int(id));
}

int16_t RunMainDialog(const MainDialogRun& run) {
    const OwnerWindow owner = reinterpret_cast<OwnerWindow>(run.owner);
    if (!run.store) {  // nothing to edit: the dialog cannot be shown
        ShowMessage(owner, kDialogFailedText, "", MessageIcon::None);
        return kCancelled;
    }
    g_mainContext = SkinContext();
    MainDialogSession session(run, g_mainContext, g_promptOverride ? *g_promptOverride : g_savePrompt);
    session.skin.Create(&g_mainContext, run.module, run.store);
    SetPresetListFiller(&FillFromStore);
    SessionScope scope(session);
    session.presets.openOn(run.openingRecord);
    SettingsRandom().seed(TickCount());

    const INT_PTR shown = DialogBoxParamA(run.module, "main", run.owner, &MainDialogProc, 0);
    // The dialog always ends itself with 0; anything else means it could not be shown (or was torn down).
    if (shown != 0) {
        ShowMessage(owner, kDialogFailedText, "", MessageIcon::None);
        session.result = kCancelled;
    }
    return session.result;
}

}  // namespace velquor
