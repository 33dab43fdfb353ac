// The module's resources and folders on Windows: the resource section and the file of the module that holds this
// code (the plug-in module, or the test program in the Windows tests).
#include <windows.h>

#include "platform/module_resources.h"

namespace velquor {

namespace {
HMODULE OwnModule() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&OwnModule), &module);
    return module;
}

BOOL CALLBACK CollectName(HMODULE, LPCSTR, LPSTR name, LONG_PTR param) {
    if (!IS_INTRESOURCE(name)) reinterpret_cast<std::vector<std::string>*>(param)->push_back(name);
    return TRUE;
}

bool IsFolder(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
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
    std::vector<std::string> names;
    HMODULE module = OwnModule();
    if (module) EnumResourceNamesA(module, MAKEINTRESOURCEA(type), CollectName, reinterpret_cast<LONG_PTR>(&names));
    return names;
}

std::string ModuleFolder() {
    char path[MAX_PATH + 1] = {};
    DWORD n = GetModuleFileNameA(OwnModule(), path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return std::string();
    std::string folder(path, n);
    size_t slash = folder.rfind('\\');
    if (slash == std::string::npos) return std::string();
    folder.resize(slash);
    return IsFolder(folder) ? folder : std::string();
}

std::string DataFolder() {
    char windows[MAX_PATH + 1] = {};
    UINT n = GetWindowsDirectoryA(windows, MAX_PATH);
    if (n < 3 || n >= MAX_PATH) return std::string();
    std::string folder = std::string(windows, 3) + "Documents and Settings\\All Users\\Application Data\\Corvendale";
    if (IsFolder(folder)) return folder;
    // One level only, as the parent folders belong to the system.
    if (CreateDirectoryA(folder.c_str(), nullptr) || IsFolder(folder)) return folder;
    return std::string();
}

}  // namespace velquor
