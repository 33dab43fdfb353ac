// velquor-host: a Windows program that loads a .8bf filter module as an image editor does and runs it on a PNG
// picture, scripted for tests and demos. See UsageText() for the options and exit statuses.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/test_host/dialog_monkey.h"
#include "tools/test_host/dialog_timing.h"
#include "tools/test_host/filter_run.h"
#include "tools/test_host/host_options.h"
#include "tools/test_host/process_resources.h"
#include "tools/test_host/record_fuzz.h"
#include "tools/test_host/screen_dpi.h"

using namespace testhost;

namespace {

LONG WINAPI OnCrash(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD* e = info->ExceptionRecord;
    char where[MAX_PATH] = "?";
    HMODULE module = nullptr;
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCSTR>(e->ExceptionAddress), &module))
        GetModuleFileNameA(module, where, sizeof where);
    std::printf("crash: exception 0x%08lX at %p in %s\n", e->ExceptionCode, e->ExceptionAddress, where);
    std::fflush(stdout);
    ExitProcess(kExitCrash);
}

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ENTERIDLE) DialogTiming::OnIdle();  // the module's modal loop has nothing left to do
    return DefWindowProcW(window, message, wParam, lParam);
}

// The editor's main window: the owner of the module's dialog.
HWND CreateOwnerWindow() {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = OwnerProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    wc.lpszClassName = L"VelquorTestHost";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, wc.lpszClassName, L"Velquor test host", WS_OVERLAPPEDWINDOW, 0, 0, 480, 320,
                                  nullptr, nullptr, wc.hInstance, nullptr);
    if (window) ShowWindow(window, SW_SHOWNOACTIVATE);
    return window;
}

// Handles what is queued for the host's window between runs, as an editor's idle loop does.
void PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

bool ReadCaseLines(const std::wstring& path, std::vector<std::wstring>& lines) {
    FILE* f = _wfopen(path.c_str(), L"rb");
    if (!f) return false;
    std::string line;
    int c;
    auto flush = [&]() {
        lines.push_back(std::wstring(line.begin(), line.end()));
        line.clear();
    };
    while ((c = std::fgetc(f)) != EOF) {
        if (c == '\n') {
            flush();
        } else {
            line += char(c);
        }
    }
    if (!line.empty()) flush();
    std::fclose(f);
    return true;
}

// Runs one case `runs` times; returns the case's status (the first of 64 and up, else the last run's).
int RunCase(const HostOptions& options, HWND owner) {
    RunInputs inputs;
    int status = LoadInputs(options, inputs);
    if (status != 0) return status;
    ProcessResources first;
    int worst = 0;
    LoadedFilter kept;
    for (int run = 1; run <= options.runs; ++run) {
        status = RunFilter(options, inputs, owner, run, options.keepLoaded ? &kept : nullptr);
        PumpMessages();
        if (status >= kExitUsage && worst == 0) worst = status;
        if (options.reportResources) {
            const ProcessResources now = MeasureProcess();
            std::printf("resources: run %d: %s\n", run, Describe(now).c_str());
            if (run == 1) first = now;
            if (run == options.runs && run > 1)
                std::printf("resources: growth after run 1: gdi %+ld user %+ld handles %+ld threads %+ld private %+lld\n",
                            long(now.gdiObjects) - long(first.gdiObjects), long(now.userObjects) - long(first.userObjects),
                            long(now.handles) - long(first.handles), long(now.threads) - long(first.threads),
                            (long long)now.privateBytes - (long long)first.privateBytes);
            if (run == options.runs && run > 1) {
                const std::string types = DescribeGrowthByType(first, now);
                if (!types.empty()) std::printf("resources: by type: %s\n", types.c_str());
            }
        }
        std::fflush(stdout);
    }
    UnloadFilter(options, kept);
    return worst != 0 ? worst : status;
}

}  // namespace

int main() {
    SetUnhandledExceptionFilter(OnCrash);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::wstring> args;
    for (int i = 1; argv && i < argc; ++i) args.push_back(argv[i]);
    if (argv) LocalFree(argv);
    if (args.empty() || args[0] == L"--help") {
        std::printf("%s\n", UsageText().c_str());
        return args.empty() ? kExitUsage : 0;
    }
    HostOptions base;
    std::string error;
    if (!ParseOptions(args, true, base, error)) {
        std::printf("velquor-host: %s\n%s\n", error.c_str(), UsageText().c_str());
        return kExitUsage;
    }
    if (base.dpi != 0) {
        // Wine reads the screen's DPI when a process starts: a process started at another runs itself again.
        const int restarted = RestartAtDpi(base.dpi);
        if (restarted >= 0) return restarted;
        // Set before the first window: the host's window and the module's dialog are then both per-monitor aware.
        std::printf("dpi: awareness %s\n", EnterPerMonitorAwareness().c_str());
    }
    // Editors have the system's common dialogs loaded for their own Open and Save: load them too, so that the
    // resource counts of repeated runs measure the module, not the system libraries it would otherwise bring in and
    // take out again with every load.
    LoadLibraryW(L"comdlg32.dll");
    HWND owner = CreateOwnerWindow();
    PumpMessages();
    if (base.dpi != 0) {
        const UINT windowDpi = WindowDpi(owner);
        std::printf("dpi: the host's window is at %u\n", windowDpi);
        std::fflush(stdout);
        if (windowDpi != UINT(base.dpi)) {
            std::printf("velquor-host: --dpi %d: the host's window is at %u DPI\n", base.dpi, windowDpi);
            if (owner) DestroyWindow(owner);
            return kExitDpi;
        }
    }
    int worst = 0, status = 0;
    if (base.fuzzRecords > 0) {
        status = RunRecordFuzz(base, owner);
    } else if (base.monkeyRuns > 0) {
        status = RunMonkey(base, owner);
    } else if (base.casesFile.empty()) {
        status = RunCase(base, owner);
    } else {
        std::vector<std::wstring> lines;
        if (!ReadCaseLines(base.casesFile, lines)) {
            std::printf("velquor-host: cannot read the case list\n");
            return kExitUsage;
        }
        int number = 0;
        for (const std::wstring& line : lines) {
            const std::vector<std::wstring> caseArgs = SplitCaseLine(line);
            if (caseArgs.empty()) continue;
            HostOptions options = base;
            options.casesFile.clear();
            ++number;
            std::printf("case %d: %s\n", number, std::string(line.begin(), line.end()).c_str());
            bool parsed = ParseOptions(caseArgs, false, options, error);
            if (parsed && options.dpi != base.dpi) {
                error = "--dpi holds for the whole process: command line only";
                parsed = false;
            }
            if (!parsed) {
                std::printf("velquor-host: case %d: %s\n", number, error.c_str());
                status = kExitUsage;
            } else {
                status = RunCase(options, owner);
            }
            std::printf("case %d: status %d\n", number, status);
            std::fflush(stdout);
            if (status >= kExitUsage && worst == 0) worst = status;
        }
    }
    if (owner) DestroyWindow(owner);
    return worst != 0 ? worst : status;
}
