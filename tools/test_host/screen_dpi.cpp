#include "tools/test_host/screen_dpi.h"

#include <cstdio>
#include <vector>

#include "tools/test_host/filter_run.h"

namespace testhost {

namespace {

constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t kLogPixels[] = L"LogPixels";
constexpr DWORD kDefaultDpi = 96;
// Wine 10 gives each display source (a screen of a GPU) a DPI of its own, which per-monitor aware windows take: the
// system DPI of the process that listed the displays (the desktop's, when the prefix's wineserver started), kept in a
// "Dpi" value of each source's key below this one. Wine 8 and Windows have no such key.
constexpr wchar_t kVideoKey[] =
    L"System\\CurrentControlSet\\Hardware Profiles\\Current\\System\\CurrentControlSet\\Control\\Video";
constexpr wchar_t kSourceDpi[] = L"Dpi";

// The awareness contexts are pseudo handles (winuser.h defines them only for newer Windows versions).
const HANDLE kPerMonitorV1 = reinterpret_cast<HANDLE>(LONG_PTR(-3));
const HANDLE kPerMonitorV2 = reinterpret_cast<HANDLE>(LONG_PTR(-4));

// A REG_DWORD value, or false when there is none (or it is not a REG_DWORD).
bool ReadDword(HKEY root, const std::wstring& path, const wchar_t* name, DWORD& value) {
    HKEY key;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
    DWORD type = 0, size = sizeof value;
    const bool ok = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) ==
                        ERROR_SUCCESS &&
                    type == REG_DWORD && size == sizeof value;
    RegCloseKey(key);
    return ok;
}

// Sets the value, or removes it when `present` is false.
bool WriteDword(HKEY root, const std::wstring& path, const wchar_t* name, bool present, DWORD value) {
    HKEY key;
    if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    LONG status;
    if (present) {
        status = RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    } else {
        status = RegDeleteValueW(key, name);
        if (status == ERROR_FILE_NOT_FOUND) status = ERROR_SUCCESS;
    }
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

// The names of a key's subkeys; none when it cannot be opened.
std::vector<std::wstring> Subkeys(HKEY root, const std::wstring& path) {
    std::vector<std::wstring> names;
    HKEY key;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_ENUMERATE_SUB_KEYS, &key) != ERROR_SUCCESS) return names;
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
        DWORD length = sizeof name / sizeof name[0];
        if (RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.emplace_back(name, length);
    }
    RegCloseKey(key);
    return names;
}

// One display source's key and its DPI.
struct SourceDpi {
    std::wstring path;
    DWORD dpi;
};

// Every display source of every GPU that has a DPI value (none outside Wine 10 and later).
std::vector<SourceDpi> ReadSourceDpis() {
    std::vector<SourceDpi> sources;
    for (const std::wstring& gpu : Subkeys(HKEY_LOCAL_MACHINE, kVideoKey)) {
        const std::wstring parent = std::wstring(kVideoKey) + L"\\" + gpu + L"\\Sources";
        for (const std::wstring& name : Subkeys(HKEY_LOCAL_MACHINE, parent)) {
            SourceDpi source{parent + L"\\" + name, 0};
            if (ReadDword(HKEY_LOCAL_MACHINE, source.path, kSourceDpi, source.dpi)) sources.push_back(source);
        }
    }
    return sources;
}

// Sets every source's DPI to `dpi` (or back to what it was, when `restore`); false when one cannot be written.
bool WriteSourceDpis(const std::vector<SourceDpi>& sources, bool restore, DWORD dpi) {
    bool ok = true;
    for (const SourceDpi& source : sources)
        ok = WriteDword(HKEY_LOCAL_MACHINE, source.path, kSourceDpi, true, restore ? source.dpi : dpi) && ok;
    return ok;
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
    const bool present = ReadDword(HKEY_CURRENT_USER, kDesktopKey, kLogPixels, old);
    const std::vector<SourceDpi> sources = ReadSourceDpis();
    bool sourcesAtDpi = true;
    for (const SourceDpi& source : sources) sourcesAtDpi = sourcesAtDpi && source.dpi == DWORD(dpi);
    if (old == DWORD(dpi) && sourcesAtDpi) return -1;
    if (!WriteDword(HKEY_CURRENT_USER, kDesktopKey, kLogPixels, true, DWORD(dpi))) {
        std::printf("velquor-host: --dpi %d: cannot set LogPixels in HKCU\\Control Panel\\Desktop\n", dpi);
        return kExitDpi;
    }
    if (!WriteSourceDpis(sources, false, DWORD(dpi))) {
        WriteSourceDpis(sources, true, 0);
        WriteDword(HKEY_CURRENT_USER, kDesktopKey, kLogPixels, present, old);
        std::printf("velquor-host: --dpi %d: cannot set the display sources' DPI\n", dpi);
        return kExitDpi;
    }
    for (const SourceDpi& source : sources)
        std::printf("dpi: display source %ls at %d for this run (was %lu)\n",
                    source.path.c_str() + source.path.rfind(L'\\') + 1, dpi, (unsigned long)source.dpi);
    std::printf("dpi: LogPixels %d for this run (was %s%lu); starting again\n", dpi, present ? "" : "absent, ",
                (unsigned long)old);
    const long status = RunSelfAgain();
    // Put back what was there, whatever the run did.
    if (!WriteDword(HKEY_CURRENT_USER, kDesktopKey, kLogPixels, present, old))
        std::printf("velquor-host: could not restore LogPixels to %lu\n", (unsigned long)old);
    if (!WriteSourceDpis(sources, true, 0)) std::printf("velquor-host: could not restore the display sources' DPI\n");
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
