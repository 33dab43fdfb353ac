// The texture editor's commands inside the main dialog: the dialog's side of them (the name box, button 40, the
// remembered folders, the owner window). What each command does with the texture and its files is decided in
// textures/texture_editor_actions.*.
#include "ui/main_dialog/main_dialog_editor.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/file_dialogs.h"
#include "platform/message_box.h"
#include "platform/registry.h"
#include "platform/utf8_win32.h"
#include "presets/preset_store.h"
#include "textures/texture_editor_actions.h"
#include "textures/texture_library.h"
#include "textures/texture_slot.h"
#include "textures/texture_thumbnail.h"
#include "ui/skin/frame_picture.h"
#include "ui/main_dialog/main_dialog_layout.h"
#include "ui/main_dialog/main_dialog_state.h"
#include "ui/skin/skin_bitmap.h"
#include "ui/skin/skin_button.h"

namespace velquor {

namespace {

// Shown in the name box when the editor's slot has no texture or holds the input image.
// RefreshEditorNameBox copies it with its terminator.
const char kUntitled[] = "Untitled";
// Registry value names for the last import and export folders. RememberFolder writes one only
// after its command succeeded and returned a non-empty folder.
const char kImportFolderSetting[] = "TexturesImportDir";
const char kExportFolderSetting[] = "TexturesExportDir";
// The thumbnail sliders: horizontal shift, vertical shift, scaling.
constexpr int kShiftXSlider = 41, kShiftYSlider = 42, kScalingSlider = 43;

// A letter or a digit as Windows classifies it (characters beyond the basic plane are neither).
bool WindowsLetterOrDigit(char32_t c) { return c <= 0xFFFF && IsCharAlphaNumericW(wchar_t(c)); }

// The name box's text (at most 23 characters), as UTF-8; a surrogate pair cut in half is dropped.
std::string NameBoxText(const MainDialogSession& s) {
    // One slot more than kEditorNameLength, so GetDlgItemTextW cuts longer text and still
    // terminates it.
    wchar_t text[kEditorNameLength + 1] = {};
    int n = GetDlgItemTextW(s.window, kTextureNameItem, text, int(kEditorNameLength + 1));
    // A negative count is treated as an empty box.
    if (n < 0) n = 0;
    // Only the last unit is checked, because a cut can strand only a high surrogate (0xD800 to
    // 0xDBFF) whose low half did not fit.
    if (n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
    std::string utf8;
    WideToUtf8(text, size_t(n), utf8);
    return utf8;
}

void SetNameBoxText(const MainDialogSession& s, const std::string& utf8) {
    std::wstring wide;
    // If the UTF-8 does not convert, the box keeps its previous text.
    if (Utf8ToWide(utf8, wide)) SetDlgItemTextW(s.window, kTextureNameItem, wide.c_str());
}

// A stored texture name is 8-bit text in the system's code page, at most 23 bytes, never cut inside a character.
std::string StoredNameOf(const std::string& utf8) {
    std::wstring wide;
    // Invalid UTF-8 or an empty name gives an empty stored name.
    if (!Utf8ToWide(utf8, wide) || wide.empty()) return std::string();
    // The first call, with no buffer, only measures the byte count; the second call fills a string
    // of exactly that size.
    const int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::string();
    std::string ansi(size_t(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), &ansi[0], n, nullptr, nullptr);
    size_t keep = 0;
    // Steps whole characters, counting a DBCS lead byte together with its trail byte. With the
    // limit of 23, if 22 bytes are kept and a lead byte sits at index 22, then 22 + 2 > 23, so the
    // loop stops and keep stays 22.
    for (size_t i = 0; i < ansi.size();) {
        const size_t len = IsDBCSLeadByte(BYTE(ansi[i])) ? 2 : 1;
        if (i + len > kEditorNameLength) break;
        i += len;
        keep = i;
    }
    ansi.resize(keep);
    return ansi;
}

EditorPrompts PromptsOf(const MainDialogSession& s) {
    // Every command gets the system message boxes and file dialogs, with the dialog window as
    // their owner.
    return EditorPrompts{SystemMessageBoxes(), SystemFileDialogs(), reinterpret_cast<OwnerWindow>(s.window)};
}

void RememberFolder(const char* setting, const std::string& folder) {
    // An empty folder leaves the stored setting as it was.
    if (!folder.empty()) WriteFolderSetting(SystemRegistry(), setting, folder);
}

void DrawThumbnailButton(MainDialogSession& s) {
    // Does nothing when the context holds fewer than 41 controls or control 40 was never made.
    if (s.context.controlCount <= kMainThumbnailPreview || !s.context.controls[kMainThumbnailPreview]) return;
    SkinButton* button = static_cast<SkinButton*>(s.context.controls[kMainThumbnailPreview]);
    if (button->normalImage && button->normalImage->dc) {
        const ScreenScale& scale = s.context.scale;
        // At unit scale, or with no slot to sample from, the stored thumbnailPicture is drawn
        // unchanged.
        if (scale.unit() || !s.run.viewerSlot) {
            DrawFramePicture(button->normalImage->dc, scale, s.thumbnailPicture);
        } else {
            // On a high-DPI screen the picture is sampled from the texture at the scale, not enlarged.
            const int side = ThumbnailPictureSide(scale);
            // Three bytes per pixel, side by side pixels.
            std::vector<uint8_t> picture(size_t(side) * size_t(side) * 3);
            RenderThumbnailPicture(*s.run.viewerSlot, s.skin.GetValue(kScalingSlider), s.skin.GetValue(kShiftXSlider),
                                   s.skin.GetValue(kShiftYSlider), scale, picture.data());
            DrawSquarePicture(button->normalImage->dc, picture.data(), side);
        }
    }
    // Runs even when the button had no bitmap DC to draw into.
    button->Redraw();
}

}  // namespace

bool RemoveEditedTexture(MainDialogSession& s) {
    // Both the library and the editor's slot are needed; otherwise the command is refused and the
    // editor stays open.
    if (!s.run.library || !s.run.viewerSlot) return false;
    EditorPrompts prompts = PromptsOf(s);
    // Only Removed counts as done; every other result keeps the editor open.
    return RemoveTextureFile(*s.run.library, *s.run.viewerSlot, prompts) == RemoveResult::Removed;
}

bool AddEditedTexture(MainDialogSession& s) {
    if (!s.run.library || !s.run.viewerSlot) return false;
    // The name box text is filtered with WindowsLetterOrDigit. The next line re-encodes storedName
    // in the system code page, cut at the byte limit.
    AddRequest request = MakeAddRequest(NameBoxText(s), &WindowsLetterOrDigit);
    request.storedName = StoredNameOf(request.storedName);
    // Stack buffer: request.thumbnail points into it, so it stays valid only for this call.
    uint8_t thumbnail[kThumbnailSize];
    ThumbnailFromPreview(s.thumbnailPicture, thumbnail);
    request.thumbnail = thumbnail;
    EditorPrompts prompts = PromptsOf(s);
    return AddTextureToCollection(*s.run.library, *s.run.viewerSlot, request, prompts, CurrentFileTime()).result ==
           AddResult::Added;
}

bool ImportIntoEditor(MainDialogSession& s) {
    if (!s.run.viewerSlot) return false;
    // Made on the first import and reused by later ones, until ReleaseEditorImport frees it.
    if (!s.importEntry) s.importEntry.reset(new TextureImage());
    EditorPrompts prompts = PromptsOf(s);
    const ImportOutcome outcome = ImportTextureIntoSlot(
        *s.importEntry, *s.run.viewerSlot, ReadFolderSetting(SystemRegistry(), kImportFolderSetting), prompts);
    // A cancelled dialog changes neither the remembered folder nor the name box.
    if (!outcome.chosen) return false;
    RememberFolder(kImportFolderSetting, outcome.folder);
    SetNameBoxText(s, outcome.name);
    return true;
}

bool ExportEditedTexture(MainDialogSession& s) {
    if (!s.run.viewerSlot) return false;
    EditorPrompts prompts = PromptsOf(s);
    const ExportOutcome outcome =
        ExportTextureJpeg(*s.run.viewerSlot, NameBoxText(s), &WindowsLetterOrDigit,
                          ReadFolderSetting(SystemRegistry(), kExportFolderSetting), prompts);
    // Only Written counts; the folder is remembered only then.
    if (outcome.result != ExportResult::Written) return false;
    RememberFolder(kExportFolderSetting, outcome.folder);
    return true;
}

void UpdateEditorThumbnail(MainDialogSession& s) {
    if (!s.run.viewerSlot) return;
    // The three slider values are passed in the order scaling, horizontal shift, vertical shift.
    RenderThumbnailPreview(*s.run.viewerSlot, s.skin.GetValue(kScalingSlider), s.skin.GetValue(kShiftXSlider),
                           s.skin.GetValue(kShiftYSlider), s.thumbnailPicture);
    DrawThumbnailButton(s);
}

void RefreshEditorNameBox(MainDialogSession& s) {
    // The extra byte keeps the text terminated when the header's name fills all kTextureNameField
    // bytes.
    char name[kTextureNameField + 1] = {};
    const TextureSlot* slot = s.run.viewerSlot;
    if (slot && slot->texture && !slot->holdsInputImage())
        std::memcpy(name, slot->texture->header.name, kTextureNameField);  // the field need not be terminated
    else
        std::memcpy(name, kUntitled, sizeof kUntitled);
    SetDlgItemTextA(s.window, kTextureNameItem, name);
}

void ReleaseEditorImport(MainDialogSession& s) {
    // The slot's pointer is cleared before the reset, so the slot never points at the freed
    // texture.
    if (s.run.viewerSlot && s.importEntry && s.run.viewerSlot->texture == s.importEntry.get())
        s.run.viewerSlot->texture = nullptr;
    s.importEntry.reset();
}

}  // namespace velquor
