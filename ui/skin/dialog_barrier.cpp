#include "ui/skin/dialog_barrier.h"

#include <string>

#include "platform/message_box.h"
#include "ui/skin/dialog_skin.h"

namespace velquor {

namespace {
// Set while a failure is being reported: the report's own message loop may deliver a message that fails again.
thread_local bool t_reporting = false;
}  // namespace

void EndFailedDialog(HWND window, DialogSkin* skin, const char* reason, void (*end)(HWND, void*), void* data,
                     FailureReport report) noexcept {
    if (skin) skin->ReleaseHeldDcs();
    try {
        end(window, data);
    } catch (...) {
        EndDialog(window, -1);  // the dialog's own ending failed too: the plain one cannot
    }
    if (report != FailureReport::Message || t_reporting) return;
    t_reporting = true;
    try {
        const std::string text = std::string("Velquor could not go on and closed this window: ") +
                                 (reason && *reason ? reason : "an unexpected error") + ".";
        HWND owner = GetWindow(window, GW_OWNER);
        ShowMessage(reinterpret_cast<OwnerWindow>(owner ? owner : window), text.c_str(), "Velquor", MessageIcon::Error);
    } catch (...) {
        // No memory even for the message: the window is closed, which is what matters.
    }
    t_reporting = false;
}

}  // namespace velquor
