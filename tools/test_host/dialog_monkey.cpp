#include "tools/test_host/dialog_monkey.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tools/test_host/ascii_text.h"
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
constexpr long kCachedDcSlack = 16;
constexpr long kSurfaceSlack = 4;
constexpr int kApplyPercent = 75;
constexpr size_t kRecordBytes = 128;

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

// An editor's user has seen message boxes before the filter runs: the system's message boxes, with each icon, are
// shown and answered once, so that the icons and brushes they load and keep for the process (and the registry's
// handles of its predefined roots) are not counted against the runs.
void WarmUpSystemDialogs(HWND owner) {
    g_warmupOwner = owner;
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, CancelWaitingWindow);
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

long TypeGrowth(const std::map<std::string, long>& before, const std::map<std::string, long>& after,
                const char* type) {
    const auto b = before.find(type), a = after.find(type);
    return (a == after.end() ? 0 : a->second) - (b == before.end() ? 0 : b->second);
}

// The growth of one type that comes in pairs with another's (a cached device context and its region): the part of
// both that moved the same way, none when they moved apart (a region freed alone is no context leaving the cache).
long PairedGrowth(long first, long second) {
    if (first > 0 && second > 0) return std::min(first, second);
    if (first < 0 && second < 0) return std::max(first, second);
    return 0;
}

// What the runs added to the process, counted run by run: from the reference run on, each run's growth over the one
// before, except in runs that showed a system file dialog: its first showing leaves the system's own caches behind
// (the shell's libraries and their memory, device contexts) at whatever run it happens, and Wine's open dialog keeps
// one kernel handle more each time it is shown (so does a program that only shows and cancels it).
//
// Under Wine a window's device context comes from a cache of contexts, each with its region, that grows to the most
// contexts in use at once and never shrinks (a context never released is taken back when its window goes): a run
// that nests paints deeper than any before adds a pair. Such pairs are counted apart, up to kCachedDcSlack.
// Wine 10 gives a window's drawing surface a bitmap with its region; the surfaces the system keeps come and go from
// run to run (a pair or two more after one run, fewer after the next), so such pairs are counted apart too, up to
// kSurfaceSlack: a run that leaks a pair would leave one more with every run.
struct Growth {
    long gdi = 0, user = 0, handles = 0, threads = 0;
    long secondHalfHandles = 0;
    long dcPairs = 0, surfacePairs = 0;
    long long memory = 0;
    void add(const ProcessResources& before, const ProcessResources& after, bool secondHalf) {
        memory += (long long)after.privateBytes - (long long)before.privateBytes;
        const long pairs = PairedGrowth(TypeGrowth(before.gdiByType, after.gdiByType, "dc"),
                                        TypeGrowth(before.gdiByType, after.gdiByType, "region"));
        const long surfaces = PairedGrowth(TypeGrowth(before.gdiByType, after.gdiByType, "bitmap"),
                                           TypeGrowth(before.gdiByType, after.gdiByType, "region") - pairs);
        dcPairs += pairs;
        surfacePairs += surfaces;
        gdi += long(after.gdiObjects) - long(before.gdiObjects) - 2 * pairs - 2 * surfaces;
        user += long(after.userObjects) - long(before.userObjects);
        threads += long(after.threads) - long(before.threads);
        const long h = long(after.handles) - long(before.handles);
        handles += h;
        if (secondHalf) secondHalfHandles += h;
    }
};

// Growth beyond what repeated runs may leave, as tests/host/test_host_runs.sh judges: no object or thread more, at
// most one kernel handle (the system may open one of its own once) and none over the second half of the runs,
// private bytes within the slack. Empty when within.
std::string JudgeGrowth(const Growth& g) {
    std::string faults;
    auto add = [&](const std::string& text) { faults += (faults.empty() ? "" : "; ") + text; };
    if (g.gdi > 0) add("gdi objects grew by " + std::to_string(g.gdi));
    if (g.dcPairs > kCachedDcSlack)
        add("device contexts with their regions grew by " + std::to_string(g.dcPairs));
    if (g.surfacePairs > kSurfaceSlack)
        add("bitmaps with their regions grew by " + std::to_string(g.surfacePairs));
    if (g.user > 0) add("user objects grew by " + std::to_string(g.user));
    if (g.threads > 0) add("threads grew by " + std::to_string(g.threads));
    if (g.handles > kHandleSlack || g.secondHalfHandles > 0)
        add("handles grew by " + std::to_string(g.handles) + " (" + std::to_string(g.secondHalfHandles) +
            " over the second half)");
    if (g.memory > kMemorySlack) add("private bytes grew by " + std::to_string(g.memory));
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
    plan.actions = r.between(maxActions > 0 ? 1 : 0, maxActions);
    plan.seed = r.next();
    return plan;
}

}  // namespace

int RunMonkey(const HostOptions& base, HWND owner) {
    RunInputs inputs;
    const int loaded = LoadInputs(base, inputs);
    if (loaded != 0) return loaded;
    const int runs = base.monkeyRuns;
    std::printf("monkey: %d runs, seed %llu, at most %d actions a run\n", runs, (unsigned long long)base.seed,
                base.monkeyActions);
    const int reference = ReferenceRun(runs), middle = reference + (runs - reference) / 2;
    ProcessResources previous;
    Growth counted;
    LoadedFilter kept;
    int failedRuns = 0, applied = 0, cancelled = 0;
    WarmUpSystemDialogs(owner);
    const DWORD started = GetTickCount();
    for (int run = 1; run <= runs; ++run) {
        const RunPlan plan = PlanRun(base.seed, run, base.monkeyActions);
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
        // Before the finale only the random actions can have closed the dialog (Escape twice in the texture
        // editor cancels it, as it would a user's): then either result is a user's.
        const int expected = plan.apply ? kExitResultOk : kExitCancelled;
        const bool closedEarly = !driver.finaleReached() && (status == kExitResultOk || status == kExitCancelled);
        if (closedEarly) driver.note("the dialog closed before the finale, with exit status " + std::to_string(status));
        else if (status != expected)
            driver.fault("exit status " + std::to_string(status) + " after " + (plan.apply ? "Apply" : "Cancel") +
                         ", expected " + std::to_string(expected));
        std::string settings;
        if (plan.apply && status == kExitResultOk && !closedEarly) {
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
        if (failed) ++failedRuns;
        if (failed || base.monkeyVerbose) {
            for (const std::string& f : driver.faults()) std::printf("monkey: run %d fault: %s\n", run, f.c_str());
            const std::vector<std::string>& log = driver.log();
            std::printf("monkey: run %d actions (%zu):\n", run, log.size());
            for (size_t i = 0; i < log.size(); ++i) std::printf("monkey:   %zu. %s\n", i + 1, log[i].c_str());
        }
        // Measured after every run, so that a growth is seen with the run (and its actions) that brought it.
        const ProcessResources now = MeasureProcess();
        if (run > 1) {
            const std::string types = DescribeGrowthByType(previous, now);
            if (!types.empty())
                std::printf("resources: run %d changed: %s%s\n", run, types.c_str(),
                            driver.sawFileDialog() ? " (a system file dialog was shown)" : "");
        }
        if (run > reference && !driver.sawFileDialog()) counted.add(previous, now, run > middle);
        previous = now;
        if (run == reference || run == middle || run == runs)
            std::printf("resources: run %d: %s\n", run, Describe(now).c_str());
        if (run == runs && runs > reference) {
            std::printf("resources: growth after run %d: gdi %+ld user %+ld handles %+ld threads %+ld private %+lld"
                        " (runs without a system file dialog; cached device contexts %+ld, window surfaces %+ld)\n",
                        reference, counted.gdi, counted.user, counted.handles, counted.threads, counted.memory,
                        counted.dcPairs, counted.surfacePairs);
            const std::string growth = JudgeGrowth(counted);
            if (!growth.empty()) {
                std::printf("monkey: resources: %s\n", growth.c_str());
                ++failedRuns;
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
