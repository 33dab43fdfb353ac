#include "tools/test_host/dialog_monkey.h"

#include <commdlg.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/test_host/filter_run.h"
#include "tools/test_host/monkey_driver.h"
#include "tools/test_host/monkey_random.h"
#include "tools/test_host/monkey_settings.h"
#include "tools/test_host/monkey_windows.h"
#include "tools/test_host/process_resources.h"

namespace testhost {

namespace {

HWND g_warmupOwner = nullptr;

// Growth allowed from the reference run to the last: as tests/host/test_host_runs.sh judges repeated runs.
constexpr long long kMemorySlack = 2 * 1024 * 1024;
constexpr long kHandleSlack = 1;
constexpr int kApplyPercent = 75;
constexpr size_t kRecordBytes = 128;

std::string Narrow(const std::wstring& s) {
    std::string out;
    for (wchar_t c : s) out += c < 0x80 ? char(c) : '?';
    return out;
}

// "out.png" -> "out"
std::wstring StemOf(const std::wstring& path) {
    const size_t dot = path.find_last_of(L'.');
    const size_t slash = path.find_last_of(L"\\/");
    return dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash) ? path : path.substr(0, dot);
}

void PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Presses Cancel (or the only button) in whatever window of the thread waits for the user.
void CALLBACK CancelWaitingWindow(HWND, UINT, UINT_PTR, DWORD) {
    for (const MonkeyWindow& w : VisibleModuleWindows(g_warmupOwner))
        if (IsWindowEnabled(w.window)) {
            const std::vector<HWND> buttons = PushButtons(w.window);
            HWND press = buttons.empty() ? nullptr : buttons.back();
            for (HWND b : buttons)
                if (GetDlgCtrlID(b) == IDCANCEL) press = b;
            if (press) PostMessageW(press, BM_CLICK, 0, 0);
            else PostMessageW(w.window, WM_COMMAND, IDCANCEL, 0);
        }
}

// An editor's user has opened the picture through the editor's file dialog and seen its message boxes before the
// filter runs: the system's file dialogs and message boxes (with each icon) are shown and cancelled once, so that
// what they load and keep for the process (shell libraries, image lists, icons, a thread, the registry's root
// handles) is not counted against the runs.
void WarmUpSystemDialogs(HWND owner) {
    g_warmupOwner = owner;
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, CancelWaitingWindow);
    wchar_t file[MAX_PATH] = L"warm-up.png";
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT;
    GetSaveFileNameW(&ofn);
    ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST;
    GetOpenFileNameW(&ofn);
    for (UINT style : {MB_OK | MB_ICONWARNING, MB_OK | MB_ICONERROR, MB_OK | MB_ICONINFORMATION,
                       MB_YESNO | MB_ICONQUESTION, MB_OKCANCEL})
        MessageBoxW(owner, L"The monkey starts.", L"velquor-host", style);
    KillTimer(nullptr, timer);
    // The registry functions keep a handle of each predefined root once it is first used.
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CLASSES_ROOT}) {
        HKEY key;
        if (RegOpenKeyExW(root, L"Software", 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) RegCloseKey(key);
    }
    PumpMessages();
}

// The reference run for the resource counts: the first runs load and cache what the system keeps for the process
// (the common dialogs' and the registry's own objects), so the counts are compared from a later run on.
int ReferenceRun(int runs) { return runs >= 8 ? runs / 4 : 1; }

// Growth from `first` to `last` (and `middle`, for the kernel handles) beyond what repeated runs may leave; empty
// when within.
std::string JudgeGrowth(const ProcessResources& first, const ProcessResources& middle, const ProcessResources& last) {
    std::string faults;
    auto add = [&](const std::string& text) { faults += (faults.empty() ? "" : "; ") + text; };
    const long gdi = long(last.gdiObjects) - long(first.gdiObjects);
    const long user = long(last.userObjects) - long(first.userObjects);
    const long threads = long(last.threads) - long(first.threads);
    const long handles = long(last.handles) - long(first.handles);
    const long long memory = (long long)last.privateBytes - (long long)first.privateBytes;
    if (gdi > 0) add("gdi objects grew by " + std::to_string(gdi));
    if (user > 0) add("user objects grew by " + std::to_string(user));
    if (threads > 0) add("threads grew by " + std::to_string(threads));
    // The system may open one kernel handle of its own once; a leak grows with the runs, over their second half too.
    if (handles > kHandleSlack || long(last.handles) > long(middle.handles))
        add("handles grew by " + std::to_string(handles) + " (" +
            std::to_string(long(last.handles) - long(middle.handles)) + " over the second half)");
    if (memory > kMemorySlack) add("private bytes grew by " + std::to_string(memory));
    return faults;
}

struct RunPlan {
    uint64_t seed;
    bool apply;
    int actions;
};

RunPlan PlanRun(uint64_t seed, int run, int maxActions) {
    RunPlan plan;
    plan.seed = MonkeyRandom::RunSeed(seed, run);
    MonkeyRandom r(plan.seed);
    plan.apply = r.percent(kApplyPercent);
    plan.actions = r.between(1, maxActions);
    plan.seed = r.next();
    return plan;
}

}  // namespace

int RunMonkey(const HostOptions& base, HWND owner) {
    RunInputs inputs;
    const int loaded = LoadInputs(base, inputs);
    if (loaded != 0) return loaded;
    const int runs = base.monkeyRuns;
    std::printf("monkey: %d runs, seed %llu, at most %d actions a run\n", runs, (unsigned long long)base.monkeySeed,
                base.monkeyActions);
    const int reference = ReferenceRun(runs), middle = reference + (runs - reference) / 2;
    ProcessResources atReference, atMiddle;
    LoadedFilter kept;
    int failedRuns = 0, applied = 0, cancelled = 0;
    WarmUpSystemDialogs(owner);
    const DWORD started = GetTickCount();
    for (int run = 1; run <= runs; ++run) {
        const RunPlan plan = PlanRun(base.monkeySeed, run, base.monkeyActions);
        HostOptions options = base;
        std::wstring stem;
        if (!base.output.empty()) {
            stem = StemOf(base.output) + L"-" + std::to_wstring(run);
            options.output = stem + L".png";
            DeleteFileW(options.output.c_str());
        }
        ForgetResultPreset();
        const DWORD runStarted = GetTickCount();
        MonkeyDriver driver(plan.seed, plan.actions, plan.apply, owner);
        const int status = RunFilter(options, inputs, owner, run, base.keepLoaded ? &kept : nullptr);
        driver.stop();
        PumpMessages();

        for (const MonkeyWindow& w : VisibleModuleWindows(owner))
            driver.fault(std::string("a ") + KindName(w.kind) + " " + DescribeWindow(w.window) +
                         " is still open after the run");
        const int expected = plan.apply ? kExitResultOk : kExitCancelled;
        if (status != expected)
            driver.fault("exit status " + std::to_string(status) + " after " + (plan.apply ? "Apply" : "Cancel") +
                         ", expected " + std::to_string(expected));
        std::string settings;
        if (plan.apply && status == kExitResultOk) {
            std::vector<uint8_t> record;
            if (!ReadResultPreset(record) || record.size() != kRecordBytes)
                driver.fault("the settings saved before Apply are not in the registry");
            else
                settings = Hex(record);
        }
        if (status == kExitResultOk) ++applied;
        if (status == kExitCancelled) ++cancelled;

        const bool failed = !driver.faults().empty();
        std::printf("monkey: run %d seed 0x%016llx %s actions %d answers %d (%.2f s): %s\n", run,
                    (unsigned long long)plan.seed, plan.apply ? "apply" : "cancel", driver.actionsDone(),
                    driver.answers(), (GetTickCount() - runStarted) / 1000.0, failed ? "FAILED" : "ok");
        if (!settings.empty()) {
            const std::string textures = stem.empty() ? std::string() : CopyAddedTextures(options.module, stem);
            std::printf("monkey: run %d settings %s output %s textures %s\n", run, settings.c_str(),
                        options.output.empty() ? "-" : Narrow(options.output).c_str(),
                        textures.empty() ? "-" : textures.c_str());
        }
        if (failed || base.monkeyVerbose) {
            ++failedRuns;
            for (const std::string& f : driver.faults()) std::printf("monkey: run %d fault: %s\n", run, f.c_str());
            const std::vector<std::string>& log = driver.log();
            std::printf("monkey: run %d actions (%zu):\n", run, log.size());
            for (size_t i = 0; i < log.size(); ++i) std::printf("monkey:   %zu. %s\n", i + 1, log[i].c_str());
        }
        if (run == reference || run == middle || run == runs) {
            const ProcessResources now = MeasureProcess();
            std::printf("resources: run %d: %s\n", run, Describe(now).c_str());
            if (run == reference) atReference = now;
            if (run == middle) atMiddle = now;
            if (run == runs && runs > reference) {
                std::printf("resources: growth after run %d: gdi %+ld user %+ld handles %+ld threads %+ld private %+lld\n",
                            reference, long(now.gdiObjects) - long(atReference.gdiObjects),
                            long(now.userObjects) - long(atReference.userObjects),
                            long(now.handles) - long(atReference.handles),
                            long(now.threads) - long(atReference.threads),
                            (long long)now.privateBytes - (long long)atReference.privateBytes);
                const std::string types = DescribeGrowthByType(atReference, now);
                if (!types.empty()) std::printf("resources: by type: %s\n", types.c_str());
                const std::string growth = JudgeGrowth(atReference, atMiddle, now);
                if (!growth.empty()) {
                    std::printf("monkey: resources: %s\n", growth.c_str());
                    ++failedRuns;
                }
            }
        }
        std::fflush(stdout);
    }
    UnloadFilter(base, kept);
    std::printf("monkey: %d runs in %.1f s: %d applied, %d cancelled, %d failed\n", runs,
                (GetTickCount() - started) / 1000.0, applied, cancelled, failedRuns);
    return failedRuns == 0 ? 0 : kExitMonkey;
}

}  // namespace testhost
