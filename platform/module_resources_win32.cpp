// The module's resources and folders on Windows: the resource section and the file of the module that holds this
// code (the plug-in module, or the test program in the Windows tests).
#include <windows.h>

#include <new>

#include "platform/file_system.h"
#include "platform/module_resources.h"
#include "platform/utf8_win32.h"

namespace velquor {

namespace {
HMODULE OwnModule() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&OwnModule), &module);
    return module;
}

struct CollectedNames {
    std::vector<std::string> names;
    bool complete = true;  // false when a name could not be kept (no memory)
};

// Called by the system: no exception may leave it, so a failure ends the enumeration and marks the list cut short.
BOOL CALLBACK CollectName(HMODULE, LPCSTR, LPSTR name, LONG_PTR param) {
    auto* collected = reinterpret_cast<CollectedNames*>(param);
    try {
        if (!IS_INTRESOURCE(name)) collected->names.push_back(name);
        return TRUE;
    } catch (...) {
        collected->complete = false;
        return FALSE;
    }
}
}  // namespace

bool FindModuleResource(int type, const char* name, ResourceBytes& out) {
    HMODULE module = OwnModule();
    if (!module || !name) return false;
    HRSRC info = FindResourceA(module, name, MAKEINTRESOURCEA(type));
    if (!info) return false;
    HGLOBAL handle = LoadResource(module, info);
    DWORD size = SizeofResource(module, info);
    const void* data = handle ? LockResource(handle) : nullptr;
    if (!data) return false;
    out.data = static_cast<const uint8_t*>(data);
    out.size = size;
    return true;
}

std::vector<std::string> ModuleResourceNames(int type) {
    CollectedNames collected;
    HMODULE module = OwnModule();
    if (module) EnumResourceNamesA(module, MAKEINTRESOURCEA(type), CollectName, reinterpret_cast<LONG_PTR>(&collected));
    if (!collected.complete) throw std::bad_alloc();  // on the caller's side, where it can be handled
    return collected.names;
}

// Both folders are asked for in UTF-16 and handed on in UTF-8, the program's encoding of file names.
std::string ModuleFolder() {
    wchar_t path[MAX_PATH + 1] = {};
    DWORD n = GetModuleFileNameW(OwnModule(), path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return std::string();
    std::string folder;
    if (!WideToUtf8(path, n, folder)) return std::string();
    size_t slash = folder.rfind('\\');
    if (slash == std::string::npos) return std::string();
    folder.resize(slash);
    return IsFolder(folder.c_str()) ? folder : std::string();
}

std::string DataFolder() {
    wchar_t windows[MAX_PATH + 1] = {};
    UINT n = GetWindowsDirectoryW(windows, MAX_PATH);
    if (n < 3 || n >= MAX_PATH) return std::string();
    std::string drive;
    if (!WideToUtf8(windows, 3, drive)) return std::string();
    std::string folder = drive + "Documents and Settings\\All Users\\Application Data\\Corvendale";
    if (IsFolder(folder.c_str())) return folder;
    // One level only, as the parent folders belong to the system.
    if (CreateFolder(folder.c_str()) || IsFolder(folder.c_str())) return folder;
    return std::string();
}

}  // namespace velquor
