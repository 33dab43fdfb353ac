#include "installer/installer_dialog.h"

#include <cstring>
#include <cwchar>

#include "installer/install_files.h"
#include "installer/installer_resources.h"
#include "installer/installer_settings.h"
#include "platform/file_system.h"
#include "platform/utf8_win32.h"
#include "ui/skin/dialog_barrier.h"
#include "ui/skin/gdi_guards.h"
#include "ui/skin/link_label.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_draw.h"
#include "ui/skin/skin_message.h"
#include "ui/skin/skin_resources.h"
#include "ui/skin/state_button.h"

namespace velquor {

namespace {

constexpr int kClientWidth = 500, kClientHeight = 292;
constexpr RECT kStatusRect = {20, 273, 355, 293};
constexpr POINT kPromptAt = {20, 206};
constexpr int kCompletionX = 274, kCompletionY = 100, kCompletionStep = 16;
constexpr int kCompletionFontHeight = 16;
constexpr int kListX = 16, kListY = 232, kListWidth = 469;
// The list's window height is the height of its open drop-down: room for about a dozen folders.
constexpr int kListDropHeight = 200;
constexpr int kHiddenListY = 1000, kHiddenListWidth = 50, kHiddenListHeight = 10;

// Skin command codes.
constexpr int kCodeClose = 2;
constexpr int kCodeInstall = 219;
constexpr int kCodeLink = 1029;
constexpr int kCodeComponent = 2000;
constexpr UINT kAfterOpeningMessage = WM_APP + 1;

// The one component: the plug-in with its texture library.
constexpr const char* kComponentName = "Velquor";
constexpr const char* kComponentLabel = "Velquor plug-in";
constexpr const char* kComponentTooltip = "Select to install Velquor filter";
constexpr int kCheckOn = 2;  // check box states 2 and 3 are "on"

// A folder path as the list holds it: a target folder ends with a backslash.
std::string WithBackslash(std::string path) {
    if (path.empty() || path.back() != '\\') path += '\\';
    return path;
}

// Text offsets of the skin's controls are packed two to a 32-bit value, each biased by 0x8000.
uint32_t PackOffset(int dx, int dy) { return uint32_t(dx + 0x8000) << 16 | uint32_t(dy + 0x8000); }

}  // namespace

InstallerDialog::InstallerDialog(HMODULE resources, const InstallerServices& services)
    : resources_(resources), services_(services) {
    skin_.Create(&context_, resources_, nullptr);
}

InstallerDialog::~InstallerDialog() {
    if (window_ && !modal_ && IsWindow(window_)) DestroyWindow(window_);
    skin_.Destroy();
    if (completionFont_) DeleteObject(completionFont_);
}

INT_PTR InstallerDialog::RunModal() {
    modal_ = true;
    const INT_PTR result = DialogBoxParamW(resources_, WideFromUtf8(VELQUOR_INSTALLER_DIALOG).c_str(), nullptr,
                                           Procedure, reinterpret_cast<LPARAM>(this));
    window_ = nullptr;
    return result;
}

HWND InstallerDialog::CreateModeless() {
    modal_ = false;
    return CreateDialogParamW(resources_, WideFromUtf8(VELQUOR_INSTALLER_DIALOG).c_str(), nullptr, Procedure,
                              reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK InstallerDialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    InstallerDialog* self = nullptr;
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<InstallerDialog*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, lParam);
        self->window_ = window;
    } else {
        self = reinterpret_cast<InstallerDialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    }
    if (!self) return FALSE;
    // Whatever fails in a handler (the folder search, the installation, the browser) ends the dialog with -1, which
    // the program reports as an error.
    return DialogBarrier(
        window, self->skin_.context ? &self->skin_ : nullptr,
        [&]() -> INT_PTR {
            if (self->skin_.TakeMessage(window, message, wParam, lParam)) return TRUE;
            return self->Handle(message, wParam, lParam);
        },
        [self](HWND) { self->Close(-1); }, FailureReport::ByCaller);
}

INT_PTR InstallerDialog::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            OnInitDialog();
            if (afterOpening) PostMessageW(window_, kAfterOpeningMessage, 0, 0);
            return TRUE;
        case WM_PAINT:
            OnPaint();
            return TRUE;
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            return TRUE;
        case WM_CLOSE:
            SendMessageW(window_, WM_COMMAND, IDCANCEL, 0);
            return TRUE;
        case WM_SKIN_COMMAND:
            OnSkinCommand(int(wParam));
            return TRUE;
        case WM_DPICHANGED:
            // Dragged to a screen of another scale: everything drawn again at the new one, in the suggested place.
            layout_.Rescale(wParam, lParam, [this] {
                if (completionFont_) DeleteObject(completionFont_);
                completionFont_ = installed_ ? CreateSkinFont(kCompletionFontHeight, context_.scale) : nullptr;
            });
            return TRUE;
        case kAfterOpeningMessage:
            if (afterOpening) afterOpening(*this);
            return TRUE;
        default:
            return FALSE;
    }
}

void InstallerDialog::OnInitDialog() {
    installed_ = false;
    skin_.AttachWindow(window_, VELQUOR_INSTALLER_BACKGROUND, VELQUOR_INSTALLER_HAND_CURSOR, &kStatusRect);
    SkinDcScope dc(context_, window_, GetSkinWindowDc(window_, context_.scale));
    context_.statusTextColor = RGB(255, 255, 255);

    cancelButton = new SkinButton(&context_, RECT{437, 271, 0, 0}, VELQUOR_INSTALLER_CANCEL,
                                  VELQUOR_INSTALLER_CANCEL, kCodeClose, "Click to exit", nullptr, nullptr);
    installButton = new SkinButton(&context_, RECT{375, 271, 0, 0}, VELQUOR_INSTALLER_INSTALL,
                                   VELQUOR_INSTALLER_INSTALL, kCodeInstall, "Click to begin the installation",
                                   nullptr, nullptr);
    finishButton = new SkinButton(&context_, RECT{435, 271, 0, 0}, VELQUOR_INSTALLER_FINISH,
                                  VELQUOR_INSTALLER_FINISH, kCodeClose, "Click to finish the installation", nullptr,
                                  nullptr);
    finishButton->Show(false);
    link = new LinkLabel(&context_, POINT{300, 20}, kMakerWebAddress, kCodeLink, "Visit Corvendale Plugins Home Page");
    picture = new SkinButton(&context_, RECT{6, 6, 0, 0}, VELQUOR_INSTALLER_PICTURE, VELQUOR_INSTALLER_PICTURE, 0,
                             nullptr, nullptr, nullptr);
    picture->Show(false);
    component = new StateButton(&context_, RECT{290, 100, 20, 12}, VELQUOR_INSTALLER_CHECK_STRIP, PackOffset(20, 0),
                                kComponentLabel, 0, -3, kComponentTooltip, kCodeComponent, 0);
    component->SetValue(kCheckOn);

    if (services_.registry && services_.environment)
        DetectHostFolders(*services_.registry, *services_.environment, candidates_);

    HWND list = folderList();
    for (const Candidate& candidate : candidates_.entries())
        SendMessageW(list, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(WideFromUtf8(CandidateList::ListText(candidate)).c_str()));
    SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromUtf8(kBrowseEntry).c_str()));
    browsed_ = false;
    SendMessageW(list, CB_SETCURSEL, 0, 0);
    ClickHiddenButton();

    SetWindowTextW(window_, WideFromUtf8(kInstallerTitle).c_str());
    layout_.Attach(window_, skin_);
    // The client area becomes exactly the background's size at the scale, its centre staying where it was.
    layout_.SetClientSize(SIZE{kClientWidth, kClientHeight});
    PlaceChildren();
    layout_.FitWindowAroundCentre();
    skin_.CreateBackBuffer(window_);  // covering the client area at the scale
}

// The folder list where the state wants it: below the prompt, or out of sight once installed.
void InstallerDialog::PlaceChildren() {
    const int list = VELQUOR_INSTALLER_FOLDER_LIST;
    if (installed_)
        layout_.Place(list, RECT{kListX, kHiddenListY, kHiddenListWidth, kHiddenListHeight}, true);
    else
        layout_.Place(list, RECT{kListX, kListY, kListWidth, kListDropHeight});
}

void InstallerDialog::OnPaint() {
    SkinPaintCycle cycle(skin_);
    skin_.PaintControls();
    if (HDC dc = cycle.dc()) {
        SetTextColor(dc, RGB(0, 0, 0));
        if (installed_) {
            SelectionScope font(dc, completionFont_);
            int y = kCompletionY;
            for (const char* line : kCompletionLines) {
                TextAt(dc, kCompletionX, y, line, context_.scale);
                y += kCompletionStep;
            }
        } else {
            TextAt(dc, kPromptAt.x, kPromptAt.y, kFolderPrompt, context_.scale);
        }
    }
}

void InstallerDialog::OnCommand(int id, int notification) {
    switch (id) {
        case IDOK:
            if (installed_)
                Close(IDOK);
            else
                Install();
            return;
        case IDCANCEL:
            Close(0);
            return;
        case VELQUOR_INSTALLER_FOLDER_LIST:
            if (notification != CBN_SELCHANGE && notification != CBN_SELENDCANCEL) return;
            ClickHiddenButton();
            if (notification == CBN_SELCHANGE &&
                SendMessageW(folderList(), CB_GETCURSEL, 0, 0) == LRESULT(candidates_.size() + (browsed_ ? 1 : 0)))
                Browse();
            return;
        default:
            return;
    }
}

void InstallerDialog::OnSkinCommand(int code) {
    switch (code) {
        case kCodeClose:
            SendMessageW(window_, WM_COMMAND, IDCANCEL, 0);
            return;
        case kCodeInstall:
            SendMessageW(window_, WM_COMMAND, IDOK, 0);
            return;
        case kCodeLink:
            if (services_.shell) services_.shell->OpenWebPage(window_, kInstallationWebPage);
            return;
        case kCodeComponent:
            UpdateInstallButton();
            return;
        default:
            return;
    }
}

bool InstallerDialog::AnyComponentOn() const { return component && component->GetValue() >= kCheckOn; }

void InstallerDialog::UpdateInstallButton() {
    if (!installButton) return;
    if (AnyComponentOn()) {
        if (!installButton->visible) installButton->Show(true);
    } else if (installButton->visible) {
        installButton->Show(false);
        const RECT area = DeviceRect(context_.scale, installButton->buttonRect);
        InvalidateRect(window_, &area, TRUE);
    }
}

void InstallerDialog::ClickHiddenButton() {
    SendDlgItemMessageW(window_, VELQUOR_INSTALLER_HIDDEN_BUTTON, BM_CLICK, 0, 0);
}

HWND InstallerDialog::folderList() const { return GetDlgItem(window_, VELQUOR_INSTALLER_FOLDER_LIST); }

std::vector<std::string> InstallerDialog::ListEntries() const {
    std::vector<std::string> entries;
    HWND list = folderList();
    const LRESULT count = SendMessageW(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageW(list, CB_GETLBTEXTLEN, WPARAM(i), 0);
        std::wstring text(size_t(length > 0 ? length : 0) + 1, L'\0');
        const LRESULT got = SendMessageW(list, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(&text[0]));
        text.resize(got > 0 ? size_t(got) : 0);
        std::string utf8;
        WideToUtf8(text, utf8);
        entries.push_back(utf8);
    }
    return entries;
}

void InstallerDialog::Install() {
    if (!installButton || !installButton->visible || !AnyComponentOn()) return;
    const LRESULT selected = SendMessageW(folderList(), CB_GETCURSEL, 0, 0);
    const std::vector<std::string> entries = ListEntries();
    if (selected < 0 || size_t(selected) >= entries.size()) return;
    const std::string folder = WithBackslash(entries[size_t(selected)]);
    // The chosen folder, or one new folder in an existing parent (the maker's subfolder). A folder that can be
    // neither entered nor created (the browse entry itself, a parent that was removed) leaves the dialog as it is.
    if (!IsFolder(folder.c_str()) && !CreateFolder(folder.c_str())) return;

    SkipList skip;
    if (component->GetValue() < kCheckOn) skip.Add(kComponentName);
    const InstallOutcome outcome = InstallFiles(resources_, folder, skip);
    if (!outcome.complete) {
        const std::string text = InstallFailureText(outcome);
        if (services_.messages)
            services_.messages->show(reinterpret_cast<OwnerWindow>(window_), text.c_str(), "Error", MessageIcon::Error,
                                     MessageButtons::Ok);
        return;
    }
    ShowInstalledState();
}

void InstallerDialog::ShowInstalledState() {
    installed_ = true;
    for (int i = 0; i < context_.controlCount; ++i)
        if (context_.controls[i]) context_.controls[i]->Show(false);
    link->Show(true);
    finishButton->Show(true);
    // The picture shows, but never reacts to the mouse.
    picture->erased = 0;
    picture->visible = 1;
    picture->Redraw();
    PlaceChildren();
    if (!completionFont_) completionFont_ = CreateSkinFont(kCompletionFontHeight, context_.scale);
    InvalidateRect(window_, nullptr, TRUE);
}

void InstallerDialog::Browse() {
    HWND list = folderList();
    std::string folder;
    const bool chosen = services_.shell && services_.shell->ChooseFolder(window_, kBrowseTitle, folder);
    if (chosen) folder = WithBackslash(folder);
    if (!chosen || !IsFolder(folder.c_str())) {
        SendMessageW(list, CB_SETCURSEL, 0, 0);
        return;
    }
    const WPARAM at = WPARAM(candidates_.size());
    if (browsed_) SendMessageW(list, CB_DELETESTRING, at, 0);
    SendMessageW(list, CB_INSERTSTRING, at, reinterpret_cast<LPARAM>(WideFromUtf8(folder).c_str()));
    SendMessageW(list, CB_SETCURSEL, at, 0);
    browsed_ = true;
}

void InstallerDialog::Close(INT_PTR result) {
    result_ = result;
    closed_ = true;
    if (modal_)
        EndDialog(window_, result);
    else
        ShowWindow(window_, SW_HIDE);
}

}  // namespace velquor
