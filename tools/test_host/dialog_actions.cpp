#include "tools/test_host/dialog_actions.h"

#include <cstdio>
#include <memory>
#include <string>

#include "tools/test_host/dialog_probe.h"
#include "tools/test_host/dialog_timing.h"
#include "tools/test_host/png_files.h"

namespace testhost {

namespace {

constexpr UINT kRetryMs = 25;  // how soon an action tries again when the dialog is not open yet
constexpr int kPresetListId = 1033;  // the dialog's preset list (a drop-down combo box)

struct DialogSearch {
    HWND owner;
    HWND found;
};

BOOL CALLBACK ConsiderWindow(HWND window, LPARAM param) {
    DialogSearch* search = reinterpret_cast<DialogSearch*>(param);
    if (window == search->owner || !IsWindowVisible(window)) return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

DialogActions* DialogActions::active_ = nullptr;

HWND FindModuleDialog(HWND owner) {
    DialogSearch search = {owner, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), ConsiderWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool SaveClientArea(HWND window, const std::wstring& file, std::string& error) {
    RECT client = {};
    if (window) {
        if (!GetClientRect(window, &client)) client = RECT{};
    } else {
        // The whole screen: the desktop's device context shows every program's windows.
        client.right = GetSystemMetrics(SM_CXSCREEN);
        client.bottom = GetSystemMetrics(SM_CYSCREEN);
    }
    if (client.right <= 0 || client.bottom <= 0) {
        error = "the dialog has no client area";
        return false;
    }
    const int width = client.right, height = client.bottom;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC windowDc = GetDC(window);
    HDC memoryDc = CreateCompatibleDC(windowDc);
    HBITMAP bitmap = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool copied = false;
    if (memoryDc && bitmap && bits) {
        HGDIOBJ previous = SelectObject(memoryDc, bitmap);
        copied = BitBlt(memoryDc, 0, 0, width, height, windowDc, 0, 0, SRCCOPY) != 0;
        GdiFlush();
        SelectObject(memoryDc, previous);
    }
    std::vector<uint8_t> rgb;
    if (copied) {
        rgb.resize(size_t(width) * height * 3);
        const uint8_t* bgrx = static_cast<const uint8_t*>(bits);
        for (size_t i = 0, n = size_t(width) * height; i < n; ++i) {
            rgb[i * 3 + 0] = bgrx[i * 4 + 2];
            rgb[i * 3 + 1] = bgrx[i * 4 + 1];
            rgb[i * 3 + 2] = bgrx[i * 4 + 0];
        }
    }
    if (bitmap) DeleteObject(bitmap);
    if (memoryDc) DeleteDC(memoryDc);
    ReleaseDC(window, windowDc);
    if (!copied) {
        error = "cannot copy the dialog's pixels";
        return false;
    }
    return WritePng(file, rgb.data(), width, height, 3, size_t(width) * 3, error);
}

DialogActions::DialogActions(const std::vector<ScheduledAction>& actions, HWND owner) : owner_(owner) {
    active_ = this;
    armed_.resize(actions.size());
    for (size_t i = 0; i < actions.size(); ++i) {
        armed_[i].action = actions[i];
        armed_[i].timer = SetTimer(nullptr, 0, actions[i].delayMs, OnTimer);
    }
}

DialogActions::~DialogActions() {
    for (Armed& a : armed_)
        if (!a.done && a.timer) KillTimer(nullptr, a.timer);
    // A WM_TIMER already queued for a killed timer is dropped by the system; nothing refers to this object later.
    active_ = nullptr;
    // The dialog is gone by now, so a sender still waiting gets its answer at once.
    for (HANDLE thread : threads_) {
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
}

int DialogActions::pending() const {
    int n = 0;
    for (const Armed& a : armed_) n += a.done || a.action.kind == ScheduledAction::kTimeout ? 0 : 1;
    return n;
}

void CALLBACK DialogActions::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    if (!active_) {
        KillTimer(nullptr, id);
        return;
    }
    for (Armed& a : active_->armed_)
        if (!a.done && a.timer == id) {
            active_->fire(a);
            return;
        }
    KillTimer(nullptr, id);
}

bool DialogActions::earlierPending(const Armed& armed) const {
    if (armed.action.kind == ScheduledAction::kTimeout) return false;
    bool givenBefore = true;  // of two actions due at the same time, the one given first goes first
    for (const Armed& other : armed_) {
        if (&other == &armed) {
            givenBefore = false;
            continue;
        }
        if (other.done || other.action.kind == ScheduledAction::kTimeout) continue;
        const unsigned due = other.action.delayMs;
        if (due < armed.action.delayMs || (givenBefore && due == armed.action.delayMs)) return true;
    }
    return false;
}

void DialogActions::fire(Armed& armed) {
    HWND dialog = FindModuleDialog(owner_);
    // Actions waiting for the dialog keep their order: one waits while an earlier one has not been done.
    if (!dialog || earlierPending(armed)) {
        // Not open yet (or no longer): try again shortly. The same timer id is re-armed with the short delay.
        armed.timer = SetTimer(nullptr, armed.timer, kRetryMs, OnTimer);
        return;
    }
    KillTimer(nullptr, armed.timer);
    armed.done = true;
    const ScheduledAction& a = armed.action;
    if (a.kind == ScheduledAction::kScreenshot) {
        // Let the dialog finish painting what is pending first.
        UpdateWindow(dialog);
        std::string error;
        if (SaveClientArea(a.wholeScreen ? nullptr : dialog, a.file, error)) {
            std::printf("action: %s: saved\n", a.text.c_str());
        } else {
            std::printf("action: %s: %s\n", a.text.c_str(), error.c_str());
            failed_ = true;
        }
    } else if (a.kind == ScheduledAction::kControlBounds) {
        std::string error;
        if (WriteDialogLayout(dialog, a.file, error)) {
            std::printf("action: %s: written\n", a.text.c_str());
        } else {
            std::printf("action: %s: %s\n", a.text.c_str(), error.c_str());
            failed_ = true;
        }
    } else if (a.kind == ScheduledAction::kDpiChange) {
        RECT suggested = {};
        const UINT old = SendDpiChange(dialog, UINT(a.wParam), suggested);
        RECT client = {};
        GetClientRect(dialog, &client);
        std::printf("action: %s: from %u, suggested window %ld,%ld-%ld,%ld; client now %ld x %ld, dialog dpi %u\n",
                    a.text.c_str(), old, suggested.left, suggested.top, suggested.right, suggested.bottom,
                    client.right, client.bottom, AskDialogDpi(dialog));
    } else if (a.kind == ScheduledAction::kDpiChangeFromThread) {
        startDpiChangeThread(dialog, a);
    } else if (a.kind == ScheduledAction::kPickPreset) {
        // As a user's choice in the list: the selection, then the parent's CBN_SELCHANGE.
        HWND list = GetDlgItem(dialog, kPresetListId);
        const LRESULT index =
            list ? SendMessageW(list, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(a.file.c_str()))
                 : CB_ERR;
        if (index == CB_ERR) {
            std::printf("action: %s: no such entry in the preset list\n", a.text.c_str());
            failed_ = true;
        } else {
            std::printf("action: %s: entry %d\n", a.text.c_str(), int(index));
            SendMessageW(list, CB_SETCURSEL, WPARAM(index), 0);
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(kPresetListId, CBN_SELCHANGE), LPARAM(list));
        }
    } else if (a.kind == ScheduledAction::kClick) {
        std::printf("action: %s\n", a.text.c_str());
        DialogTiming::OnClick();
        const LPARAM point = LPARAM(a.lParam);
        PostMessageW(dialog, WM_MOUSEMOVE, 0, point);
        PostMessageW(dialog, WM_LBUTTONDOWN, MK_LBUTTON, point);
        PostMessageW(dialog, WM_LBUTTONUP, 0, point);
    } else if (a.kind == ScheduledAction::kDrag) {
        std::printf("action: %s\n", a.text.c_str());
        DialogTiming::OnClick();
        const LPARAM from = LPARAM(a.lParam), to = LPARAM(a.wParam);
        PostMessageW(dialog, WM_MOUSEMOVE, 0, from);
        PostMessageW(dialog, WM_LBUTTONDOWN, MK_LBUTTON, from);
        PostMessageW(dialog, WM_MOUSEMOVE, MK_LBUTTON, to);
        PostMessageW(dialog, WM_LBUTTONUP, 0, to);
    } else {
        if (a.kind == ScheduledAction::kTimeout) {
            timedOut_ = true;
            std::printf("action: %s: the dialog is still open; cancelling it\n", a.text.c_str());
        } else {
            std::printf("action: %s\n", a.text.c_str());
        }
        PostMessageW(dialog, UINT(a.message), WPARAM(a.wParam), LPARAM(a.lParam));
    }
    std::fflush(stdout);
}

namespace {
struct ThreadedDpiChange {
    HWND dialog;
    UINT dpi;
    DWORD delayMs;
    std::string text;
};

DWORD WINAPI SendDpiChangeFromThread(void* parameter) {
    std::unique_ptr<ThreadedDpiChange> change(static_cast<ThreadedDpiChange*>(parameter));
    Sleep(change->delayMs);
    RECT suggested = {};
    // Blocks until the dialog's thread takes the message: in its message loop, or inside a render's poll.
    const UINT old = SendDpiChange(change->dialog, change->dpi, suggested);
    std::printf("action: %s: sent from another thread, from %u, dialog dpi now %u\n", change->text.c_str(), old,
                AskDialogDpi(change->dialog));
    std::fflush(stdout);
    return 0;
}
}  // namespace

void DialogActions::startDpiChangeThread(HWND dialog, const ScheduledAction& a) {
    std::unique_ptr<ThreadedDpiChange> change(
        new ThreadedDpiChange{dialog, UINT(a.wParam), DWORD(a.lParam), a.text});
    HANDLE thread = CreateThread(nullptr, 0, SendDpiChangeFromThread, change.get(), 0, nullptr);
    if (!thread) {
        std::printf("action: %s: no thread\n", a.text.c_str());
        failed_ = true;
        return;
    }
    change.release();
    threads_.push_back(thread);
}

}  // namespace testhost
