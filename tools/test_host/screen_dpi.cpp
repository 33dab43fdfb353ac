#include "tools/test_host/screen_dpi.h"

#include <cstdio>
#include <vector>

#include "tools/test_host/filter_run.h"

namespace testhost {

namespace {

constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t kLogPixels[] = L"LogPixels";
constexpr DWORD kDefaultDpi = 96;

// The awareness contexts are pseudo handles (winuser.h defines them only for newer Windows versions).
const HANDLE kPerMonitorV1 = reinterpret_cast<HANDLE>(LONG_PTR(-3));
const HANDLE kPerMonitorV2 = reinterpret_cast<HANDLE>(LONG_PTR(-4));

// The value, or false when there is none (or it is not a REG_DWORD).
bool ReadLogPixels(DWORD& value) {
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
    DWORD type = 0, size = sizeof value;
    const bool ok = RegQueryValueExW(key, kLogPixels, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) ==
                        ERROR_SUCCESS &&
                    type == REG_DWORD && size == sizeof value;
    RegCloseKey(key);
    return ok;
}

// Sets the value, or removes it when `present` is false.
bool WriteLogPixels(bool present, DWORD value) {
    HKEY key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    LONG status;
    if (present) {
        status = RegSetValueExW(key, kLogPixels, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    } else {
        status = RegDeleteValueW(key, kLogPixels);
        if (status == ERROR_FILE_NOT_FOUND) status = ERROR_SUCCESS;
    }
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

// Runs this program again with its own command line; its exit status, or -1 when it cannot be started.
long RunSelfAgain() {
    wchar_t program[MAX_PATH] = {};
    if (!GetModuleFileNameW(nullptr, program, MAX_PATH)) return -1;
    const wchar_t* line = GetCommandLineW();
    std::vector<wchar_t> commandLine(line, line + wcslen(line) + 1);  // CreateProcessW may write into it
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process = {};
    std::fflush(stdout);
    if (!CreateProcessW(program, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    if (!GetExitCodeProcess(process.hProcess, &status)) status = DWORD(kExitCrash);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return long(status);
}

}  // namespace

int RestartAtDpi(int dpi) {
    DWORD old = kDefaultDpi;
    const bool present = ReadLogPixels(old);
    if (old == DWORD(dpi)) return -1;
    if (!WriteLogPixels(true, DWORD(dpi))) {
        std::printf("velquor-host: --dpi %d: cannot set LogPixels in HKCU\\Control Panel\\Desktop\n", dpi);
        return kExitDpi;
    }
    std::printf("dpi: LogPixels %d for this run (was %s%lu); starting again\n", dpi, present ? "" : "absent, ",
                (unsigned long)old);
    const long status = RunSelfAgain();
    // Put back what was there, whatever the run did.
    const bool restored = WriteLogPixels(present, old);
    if (!restored) std::printf("velquor-host: could not restore LogPixels to %lu\n", (unsigned long)old);
    if (status < 0) {
        std::printf("velquor-host: --dpi %d: cannot start the host again (error %lu)\n", dpi, GetLastError());
        return kExitDpi;
    }
    std::printf("dpi: LogPixels %s%lu again\n", present ? "" : "absent, ", (unsigned long)old);
    std::fflush(stdout);
    return int(status);
}

std::string EnterPerMonitorAwareness() {
    using SetContext = HANDLE(WINAPI*)(HANDLE);
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    const SetContext set =
        user32 ? reinterpret_cast<SetContext>(
                     reinterpret_cast<void*>(GetProcAddress(user32, "SetThreadDpiAwarenessContext")))
               : nullptr;
    if (!set) return "unchanged (no SetThreadDpiAwarenessContext)";
    if (set(kPerMonitorV2)) return "per-monitor v2";
    const DWORD refusedV2 = GetLastError();
    if (set(kPerMonitorV1)) return "per-monitor v1 (v2 refused: error " + std::to_string(refusedV2) + ")";
    return "unchanged (v2 refused: error " + std::to_string(refusedV2) + ", v1 refused: error " +
           std::to_string(GetLastError()) + ")";
}

UINT WindowDpi(HWND window) {
    using GetDpi = UINT(WINAPI*)(HWND);
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    const GetDpi get =
        user32 ? reinterpret_cast<GetDpi>(reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")))
               : nullptr;
    return get && window ? get(window) : 0;
}

}  // namespace testhost
