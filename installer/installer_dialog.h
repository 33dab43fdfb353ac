#pragma once
// The installer's one skinned dialog. Choosing state: the folder list (the candidates found by the folder search,
// then a browse entry), the plug-in's check box, INSTALL, CANCEL and the link to the maker's page. INSTALL writes
// the carried files into the chosen folder and turns the dialog into the installed state: a completion notice, the
// link and FINISH.
#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>

#include "installer/candidate_list.h"
#include "installer/host_detection.h"
#include "installer/installer_shell.h"
#include "platform/message_box.h"
#include "platform/registry.h"
#include "ui/skin/dialog_skin.h"
#include "ui/skin/scaled_dialog.h"
#include "ui/skin/skin_context.h"

namespace velquor {

class LinkLabel;
class SkinButton;
class StateButton;

// What the dialog reads and asks for; the program passes the system's, the tests doubles.
struct InstallerServices {
    Registry* registry = nullptr;
    DetectionEnvironment* environment = nullptr;
    InstallerShell* shell = nullptr;
    MessageBoxes* messages = nullptr;
};

class InstallerDialog {
public:
    // `resources`: the module that carries the dialog template, the skin and the files to write (the installer
    // itself; the tests load the built installer as a data file).
    InstallerDialog(HMODULE resources, const InstallerServices& services);
    InstallerDialog(const InstallerDialog&) = delete;
    InstallerDialog& operator=(const InstallerDialog&) = delete;
    ~InstallerDialog();

    // Shows the dialog modally, without owner; the dialog's result, or -1 when it could not be created.
    INT_PTR RunModal();
    // The same dialog without a modal loop, not shown (tests drive it with messages); nullptr on failure.
    HWND CreateModeless();

    // Called once, with the dialog on the screen, right after it has opened (the test run of the program).
    std::function<void(InstallerDialog&)> afterOpening;

    HWND window() const { return window_; }
    bool installed() const { return installed_; }
    size_t candidateCount() const { return candidates_.size(); }
    bool browsed() const { return browsed_; }
    bool closed() const { return closed_; }
    INT_PTR result() const { return result_; }
    const CandidateList& candidates() const { return candidates_; }
    // The entries of the folder list, in order (UTF-8).
    std::vector<std::string> ListEntries() const;
    HWND folderList() const;

    // The controls, in creation order.
    SkinButton* cancelButton = nullptr;
    SkinButton* installButton = nullptr;
    SkinButton* finishButton = nullptr;
    LinkLabel* link = nullptr;
    SkinButton* picture = nullptr;
    StateButton* component = nullptr;

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog();
    void OnPaint();
    void OnCommand(int id, int notification);
    void OnSkinCommand(int code);
    void UpdateInstallButton();
    bool AnyComponentOn() const;
    void Install();
    void ShowInstalledState();
    void Browse();
    void ClickHiddenButton();
    void PlaceChildren();
    void Close(INT_PTR result);

    HMODULE resources_;
    InstallerServices services_;
    SkinContext context_;
    DialogSkin skin_;
    ScaledDialog layout_;
    HWND window_ = nullptr;
    bool modal_ = false;
    bool installed_ = false;
    bool browsed_ = false;
    bool closed_ = false;
    INT_PTR result_ = 0;
    CandidateList candidates_;
    HFONT completionFont_ = nullptr;
};

}  // namespace velquor
