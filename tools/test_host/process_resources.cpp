/*
 * Measures what the current process holds (GDI and USER objects, kernel handles, threads and
 * committed private memory) and formats one measurement or the per-type change between two.
 * MeasureProcess asks the system's counters first and uses the probes in the anonymous namespace
 * only where a counter reads 0. The handle probe is the exception: it always runs. CountGdiObjects
 * and CountHandles add per-type tallies to maps in the result, and DescribeGrowthByType later
 * compares those maps between two measurements. CountModuleThreads walks the same thread snapshot
 * as CountThreads, but keeps only threads whose start address lies inside the module's image.
 */
#include "tools/test_host/process_resources.h"

#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <cstdio>

namespace testhost {

namespace {

// Wine answers GetGuiResources, GetProcessHandleCount and the private usage with 0. Where a count comes back 0 it
// is taken another way, the same way for every run of the process, so that the runs compare.

const char* GdiTypeName(DWORD type) {
    static const char* const kNames[] = {"?",          "pen",      "brush",  "dc",     "metadc", "palette",
                                         "font",       "bitmap",   "region", "metafile", "memdc", "extpen",
                                         "enhmetadc", "enhmetafile", "colorspace"};
    // A type past the last name maps to "?" instead of reading beyond the array. Index 0 is "?" as
    // well.
    return type < sizeof kNames / sizeof kNames[0] ? kNames[type] : "?";
}

// GDI objects: every live entry of the GDI handle table. Wine's GDI accepts a handle given by its table index alone.
unsigned long CountGdiObjects(std::map<std::string, long>& byType) {
    unsigned long count = 0;
    // Every 16-bit index is tried as a handle, 65535 calls per measurement. GetObjectType returns
    // 0 for an empty slot, so only live entries are counted.
    for (uintptr_t index = 1; index <= 0xFFFF; ++index)
        if (const DWORD type = GetObjectType(reinterpret_cast<HGDIOBJ>(index))) {
            ++count;
            ++byType[GdiTypeName(type)];
        }
    return count;
}

// The kernel object type of a handle ("Event", "File", ...), through ntdll's NtQueryObject.
std::string HandleTypeName(HANDLE handle) {
    typedef LONG(WINAPI * QueryObject)(HANDLE, int, void*, ULONG, ULONG*);
    // The lookup is static, so it runs once per process. If ntdll has no such export, query stays
    // null and every call returns "?".
    static const QueryObject query =
        reinterpret_cast<QueryObject>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryObject")));
    constexpr int kObjectTypeInformation = 2;
    // The result starts with a UNICODE_STRING naming the type.
    struct TypeName {
        USHORT length, maximumLength;
        const wchar_t* buffer;
    };
    // The buffer is aligned to 8 so that the pointer inside TypeName can be read from its front.
    // The length is in bytes, which is why the loop below halves it.
    alignas(8) unsigned char buffer[1024];
    ULONG size = 0;
    if (!query || query(handle, kObjectTypeInformation, buffer, sizeof buffer, &size) < 0) return "?";
    const TypeName* name = reinterpret_cast<const TypeName*>(buffer);
    std::string text;
    for (USHORT i = 0; name->buffer && i < name->length / 2; ++i) text += char(name->buffer[i]);
    return text.empty() ? "?" : text;
}

// USER objects: the process's windows, top-level and child.
BOOL CALLBACK CountChild(HWND, LPARAM param) {
    // param points at the caller's counter. EnumChildWindows visits all descendants, so each
    // nested window adds one.
    ++*reinterpret_cast<unsigned long*>(param);
    return TRUE;
}
BOOL CALLBACK CountTopLevel(HWND window, LPARAM param) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // Windows of other processes are skipped before their children are enumerated, so none of
    // their windows count.
    if (process == GetCurrentProcessId()) {
        ++*reinterpret_cast<unsigned long*>(param);
        EnumChildWindows(window, CountChild, param);
    }
    return TRUE;
}
unsigned long CountWindows() {
    unsigned long count = 0;
    EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&count));
    return count;
}

// Kernel handles: handle values are multiples of 4 handed out lowest first; the probe ends after a long gap.
unsigned long CountHandles(std::map<std::string, long>& byType) {
    constexpr uintptr_t kGap = 4096;
    unsigned long count = 0;
    uintptr_t lastValid = 0;
    // The bound moves with lastValid: each valid handle extends the scan to 4096 past it. With
    // handles only at 4 and 8, the loop runs while value < 4104. With no handles at all, it tests
    // 4 through 4092.
    for (uintptr_t value = 4; value < lastValid + kGap; value += 4) {
        DWORD flags;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) {
            ++count;
            ++byType[HandleTypeName(reinterpret_cast<HANDLE>(value))];
            lastValid = value;
        }
    }
    return count;
}

// Private bytes: committed private memory of the address space.
uint64_t CountPrivateBytes() {
    uint64_t bytes = 0;
    MEMORY_BASIC_INFORMATION region;
    // The walk starts at address 0 and goes region by region until VirtualQuery fails beyond the
    // top of the address space.
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) bytes += region.RegionSize;
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        // This stops a region that does not move forward, or that wraps around, from looping
        // forever.
        if (next <= at) break;
        at = next;
    }
    return bytes;
}

}  // namespace

unsigned long CountThreads() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    const DWORD self = GetCurrentProcessId();
    unsigned long count = 0;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    // The snapshot lists the threads of every process, so each entry is filtered by its owner's
    // process id.
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == self) ++count;
    CloseHandle(snapshot);
    return count;
}

unsigned long CountModuleThreads(void* module) {
    MODULEINFO info = {};
    if (!module || !GetModuleInformation(GetCurrentProcess(), static_cast<HMODULE>(module), &info, sizeof info))
        return 0;
    const uintptr_t begin = reinterpret_cast<uintptr_t>(info.lpBaseOfDll), end = begin + info.SizeOfImage;
    typedef LONG(WINAPI * QueryThread)(HANDLE, int, void*, ULONG, ULONG*);
    static const QueryThread query = reinterpret_cast<QueryThread>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationThread")));
    constexpr int kThreadStartAddress = 9;  // ThreadQuerySetWin32StartAddress
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    const DWORD self = GetCurrentProcessId();
    unsigned long count = 0;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != self) continue;
        uintptr_t start = 0;
        HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID);
        // The start is known only when the thread opens, the ntdll export exists and the query
        // returns status 0.
        const bool known = thread && query && query(thread, kThreadStartAddress, &start, sizeof start, nullptr) == 0;
        if (thread) CloseHandle(thread);
        if (!known || (start >= begin && start < end)) ++count;
    }
    CloseHandle(snapshot);
    return count;
}

ProcessResources MeasureProcess() {
    ProcessResources r;
    HANDLE self = GetCurrentProcess();
    // GetGuiResources also returns 0 when it fails, so a failure falls back to the probe just as
    // Wine's 0 does.
    r.gdiObjects = GetGuiResources(self, GR_GDIOBJECTS);
    if (r.gdiObjects == 0) r.gdiObjects = CountGdiObjects(r.gdiByType);
    r.userObjects = GetGuiResources(self, GR_USEROBJECTS);
    if (r.userObjects == 0) r.userObjects = CountWindows();
    // The probe always runs: its count by type names what a growth consists of, where the system's count says only
    // how much.
    const unsigned long probed = CountHandles(r.handlesByType);
    DWORD handles = 0;
    // If the call fails, r.handles stays 0 and the probed count is used in its place.
    if (GetProcessHandleCount(self, &handles)) r.handles = handles;
    if (r.handles == 0) r.handles = probed;
    PROCESS_MEMORY_COUNTERS_EX memory = {};
    memory.cb = sizeof memory;
    // The extended structure is passed through the base pointer with cb set to its full size, so
    // PrivateUsage gets filled.
    if (GetProcessMemoryInfo(self, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory))
        r.privateBytes = memory.PrivateUsage;
    if (r.privateBytes == 0) r.privateBytes = CountPrivateBytes();
    // Threads always come from the snapshot and have no fallback.
    r.threads = CountThreads();
    return r;
}

std::string Describe(const ProcessResources& r) {
    char text[160];
    std::snprintf(text, sizeof text, "gdi=%lu user=%lu handles=%lu threads=%lu private=%llu", r.gdiObjects,
                  r.userObjects, r.handles, r.threads, (unsigned long long)r.privateBytes);
    return text;
}

std::string DescribeGrowthByType(const ProcessResources& before, const ProcessResources& after) {
    std::string text;
    auto compare = [&text](const std::map<std::string, long>& a, const std::map<std::string, long>& b,
                           const char* what) {
        // The key sets are joined: before's keys are added with 0, so a type that vanished shows a
        // negative delta. Example: before {font 3, pen 1}, after {font 5} gives "gdi font +2, gdi
        // pen -1", in the map's key order.
        std::map<std::string, long> all = b;
        for (const auto& entry : a) all[entry.first] += 0;
        for (const auto& entry : all) {
            const auto was = a.find(entry.first);
            const long delta = entry.second - (was == a.end() ? 0 : was->second);
            if (delta == 0) continue;
            char part[96];
            // The separator is written only once text is non-empty, and %+ld always prints a sign.
            std::snprintf(part, sizeof part, "%s%s %s %+ld", text.empty() ? "" : ", ", what, entry.first.c_str(), delta);
            text += part;
        }
    };
    // GDI types come first, then handle types, all in one comma-separated line.
    compare(before.gdiByType, after.gdiByType, "gdi");
    compare(before.handlesByType, after.handlesByType, "handle");
    return text;
}

}  // namespace testhost
