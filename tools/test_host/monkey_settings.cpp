/*
 * Reads and clears the finale's saved preset in the current user's registry, turns a record into
 * hex for the log, and copies texture files added beside the module into a folder named after the
 * run's stem.
 */
#include "tools/test_host/monkey_settings.h"

#include <windows.h>

#include "tools/test_host/ascii_text.h"

namespace testhost {

namespace {

constexpr char kSettingsKey[] = "Software\\Corvendale\\Velquor";
// The texture library the module ships with, which CopyAddedTextures compares case-insensitively
// and never copies.
constexpr wchar_t kFactoryLibrary[] = L"velquor.8tx";

// With no separator the folder is ".", so the texture search in CopyAddedTextures then runs in the
// current directory.
std::wstring FolderOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"." : path.substr(0, slash);
}

std::wstring BaseName(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

void ForgetResultPreset() {
    HKEY key;
    // Opening with set-value rights only is enough to delete; when the key is missing there is
    // nothing to forget.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    RegDeleteValueA(key, kMonkeyResultPreset);
    RegCloseKey(key);
}

bool ReadResultPreset(std::vector<uint8_t>& record) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
    DWORD type = 0, size = 0;
    // The first query passes no buffer and only learns the type and size, so a value that is not
    // binary, is empty or exceeds 4096 bytes is refused before anything is allocated.
    bool ok = RegQueryValueExA(key, kMonkeyResultPreset, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
              type == REG_BINARY && size > 0 && size <= 4096;
    if (ok) {
        record.resize(size);
        ok = RegQueryValueExA(key, kMonkeyResultPreset, nullptr, &type, record.data(), &size) == ERROR_SUCCESS;
        // The second query writes the number of bytes it actually stored into size, and the record
        // is trimmed to that.
        record.resize(size);
    }
    RegCloseKey(key);
    return ok;
}

// Two lowercase digits per byte, high nibble first: 0xA5 becomes "a5", and an empty record gives
// an empty string.
std::string Hex(const std::vector<uint8_t>& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

std::string CopyAddedTextures(const std::wstring& module, const std::wstring& stem) {
    const std::wstring folder = FolderOf(module);
    WIN32_FIND_DATAW found;
    // No match and a missing folder both return an invalid handle, and both give an empty list.
    HANDLE search = FindFirstFileW((folder + L"\\*.8tx").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return std::string();
    // A folder of their own: copies beside the module would join its collection in the next run.
    const std::wstring copies = stem + L"-textures";
    std::string names;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        if (_wcsicmp(found.cFileName, kFactoryLibrary) == 0) continue;
        // The folder is created only once there is a file to copy; later calls fail because it
        // exists, and that result is ignored.
        CreateDirectoryW(copies.c_str(), nullptr);
        const std::wstring copy = copies + L"\\" + found.cFileName;
        // FALSE overwrites an earlier copy; a file that cannot be copied is left out of the
        // returned list.
        if (!CopyFileW((folder + L"\\" + found.cFileName).c_str(), copy.c_str(), FALSE)) continue;
        if (!names.empty()) names += ",";
        // With stem "C:\runs\run3" and a file "leaf.8tx" this adds "run3-textures/leaf.8tx".
        names += Narrow(BaseName(copies)) + "/" + Narrow(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

}  // namespace testhost
