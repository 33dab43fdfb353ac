#pragma once
// Scheduled actions on the module's dialog. Thread timers (SetTimer without a window) fire inside whatever message
// loop the thread runs, the module's modal loop included; the dialog is then the visible top-level window of the
// thread other than the host's own window.
#include <windows.h>

#include <string>
#include <vector>

#include "tools/test_host/host_options.h"

namespace testhost {

class DialogActions {
public:
    // Arms every action; times count from now.
    DialogActions(const std::vector<ScheduledAction>& actions, HWND owner);
    // Disarms what has not fired.
    ~DialogActions();
    DialogActions(const DialogActions&) = delete;
    DialogActions& operator=(const DialogActions&) = delete;

    bool timedOut() const { return timedOut_; }
    bool failed() const { return failed_; }  // a screenshot or bounds file not written, a preset not in the list
    int pending() const;                      // actions that never found a dialog (a timeout need not fire)

private:
    struct Armed {
        ScheduledAction action;
        UINT_PTR timer = 0;
        bool done = false;
    };
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD);
    // An action due before this one (or at the same time and given first) is still waiting; timeouts neither wait
    // nor hold others back.
    bool earlierPending(const Armed& armed) const;
    void fire(Armed& armed);

    void startDpiChangeThread(HWND dialog, const ScheduledAction& a);

    std::vector<Armed> armed_;
    std::vector<HANDLE> threads_;  // senders of a change from another thread, joined at the end
    HWND owner_;
    bool timedOut_ = false, failed_ = false;
    static DialogActions* active_;
};

// The module's dialog: the first visible top-level window of this thread other than `owner`, or null.
HWND FindModuleDialog(HWND owner);

// Saves the window's client area (a null window: the whole screen) as an RGB PNG. False with a message.
bool SaveClientArea(HWND window, const std::wstring& file, std::string& error);

}  // namespace testhost
