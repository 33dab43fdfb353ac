#include "tools/test_host/dialog_timing.h"

#include <cstdio>

namespace testhost {

namespace {

struct State {
    bool active = false;
    HWND owner = nullptr;
    HHOOK hook = nullptr;
    LARGE_INTEGER frequency = {}, start = {}, click = {};
    bool painted = false, firstReported = false, clickPending = false;
};
State g_state;

double MillisecondsSince(const LARGE_INTEGER& from) {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart - from.QuadPart) * 1000.0 / double(g_state.frequency.QuadPart);
}

LRESULT CALLBACK OnGetMessage(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        if (msg->message == WM_PAINT && msg->hwnd && msg->hwnd != g_state.owner) g_state.painted = true;
    }
    return CallNextHookEx(g_state.hook, code, wParam, lParam);
}

}  // namespace

void DialogTiming::Start(HWND owner) {
    g_state = State();
    g_state.active = true;
    g_state.owner = owner;
    QueryPerformanceFrequency(&g_state.frequency);
    g_state.hook = SetWindowsHookExW(WH_GETMESSAGE, OnGetMessage, nullptr, GetCurrentThreadId());
    QueryPerformanceCounter(&g_state.start);
}

void DialogTiming::Stop() {
    if (g_state.hook) UnhookWindowsHookEx(g_state.hook);
    g_state = State();
}

bool DialogTiming::Active() { return g_state.active; }

void DialogTiming::OnClick() {
    if (!g_state.active) return;
    QueryPerformanceCounter(&g_state.click);
    g_state.clickPending = true;
}

void DialogTiming::OnIdle() {
    if (!g_state.active) return;
    if (!g_state.firstReported && g_state.painted) {
        g_state.firstReported = true;
        std::printf("bench: first preview on screen %.1f ms after the continue call\n", MillisecondsSince(g_state.start));
    } else if (g_state.clickPending) {
        g_state.clickPending = false;
        std::printf("bench: input to its new preview %.1f ms\n", MillisecondsSince(g_state.click));
    }
    std::fflush(stdout);
}

}  // namespace testhost
