// An exported preset script imported by Windows' own registry editor (regedit.exe, run silently) recreates every
// user preset under the current user with the same name and the same bytes, names with '\' and '"' included.
#include <windows.h>

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "platform/file_registry.h"
#include "platform/registry.h"
#include "platform/utf8_win32.h"
#include "presets/preset_export.h"
#include "tests/textures/texture_fixtures.h"

namespace velquor {
namespace {

// A key of its own, so that the test prefix's real presets are never touched.
constexpr char kKey[] = "Software\\Corvendale\\VelquorImportTest";

void DeleteKey() { RegDeleteTreeA(HKEY_CURRENT_USER, kKey); }

bool RunRegedit(const std::string& script) {
    std::wstring wide;
    if (!Utf8ToWide("regedit.exe /s \"" + script + "\"", wide)) return false;
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(nullptr, wide.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    WaitForSingleObject(pi.hProcess, INFINITE);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return true;
}

TEST(PresetRegeditImport, RegeditRecreatesThePresetsByteForByte) {
    struct Preset {
        std::string name;
        std::vector<uint8_t> data;
    };
    std::vector<Preset> presets;
    const char* const names[] = {"Pink Stone", "Back\\slash", "Say \"cheese\"", "Trailing \\", "x", "Zeros"};
    uint8_t seed = 0;
    for (const char* name : names) {
        Preset p{name, std::vector<uint8_t>(128)};
        for (size_t i = 0; i < p.data.size(); ++i) p.data[i] = uint8_t(seed + i * 37 + (i >> 3));
        seed = uint8_t(seed + 91);
        presets.push_back(p);
    }
    presets.back().data.assign(128, 0);

    FileRegistry source;
    for (const Preset& p : presets)
        source.writeBinary(RegistryHive::CurrentUser, kKey, p.name, p.data.data(), p.data.size());
    testing::TempFolder folder;
    const std::string script = folder.file("presets.reg");
    ASSERT_TRUE(WriteWholeTextFile(script, PresetExportScript(source, kKey)));

    DeleteKey();
    ASSERT_TRUE(RunRegedit(script));
    Registry& windows = SystemRegistry();
    const std::vector<std::string> imported = windows.valueNames(RegistryHive::CurrentUser, kKey);
    EXPECT_EQ(imported.size(), presets.size());
    for (const Preset& p : presets) {
        std::vector<uint8_t> data;
        EXPECT_TRUE(windows.readBinary(RegistryHive::CurrentUser, kKey, p.name, data)) << p.name;
        EXPECT_TRUE(data == p.data) << p.name;
    }
    DeleteKey();
}

// The bytes of a binary value read through the wide functions, by its whole name; empty when there is none.
std::vector<uint8_t> ReadWide(const std::wstring& name) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, WideFromUtf8(kKey).c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return {};
    std::vector<uint8_t> data(4096);
    DWORD size = DWORD(data.size()), type = 0;
    const bool read = RegQueryValueExW(key, name.c_str(), nullptr, &type, data.data(), &size) == ERROR_SUCCESS &&
                      type == REG_BINARY;
    RegCloseKey(key);
    data.resize(read ? size : 0);
    return data;
}

// Names outside ASCII, as the user's presets hold them in the registry (written by the dialog, or by an import of
// another machine's file, also names the ANSI code page here cannot hold), exported and imported by the registry
// editor again: every name and every byte come back.
TEST(PresetRegeditImport, NamesOutsideAsciiComeBackWhole) {
    const std::string names[] = {"Gr\xC3\xBCn 2", "\xD0\x9D\xD0\xBE\xD1\x87\xD1\x8C", "Plain",
                                 "\xE5\xA4\x9C \"\xC3\xA9t\xC3\xA9\" \\"};  // "Grün 2", "Ночь", "夜 \"été\" \\"
    std::vector<std::vector<uint8_t>> records;
    for (size_t n = 0; n < std::size(names); ++n) {
        std::vector<uint8_t> data(128);
        for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(n * 53 + i * 11);
        records.push_back(data);
    }
    // From the real registry through the module's own registry, and from a store whose names are UTF-8.
    for (const bool fromWindows : {true, false}) {
        SCOPED_TRACE(fromWindows ? "the Windows registry" : "a UTF-8 store");
        DeleteKey();
        FileRegistry utf8Store;
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, WideFromUtf8(kKey).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                  &key, nullptr),
                  ERROR_SUCCESS);
        for (size_t n = 0; n < std::size(names); ++n) {
            if (fromWindows)
                RegSetValueExW(key, WideFromUtf8(names[n]).c_str(), 0, REG_BINARY, records[n].data(),
                               DWORD(records[n].size()));
            else
                utf8Store.writeBinary(RegistryHive::CurrentUser, kKey, names[n], records[n].data(), records[n].size());
        }
        RegCloseKey(key);
        Registry& source = fromWindows ? SystemRegistry() : static_cast<Registry&>(utf8Store);
        testing::TempFolder folder;
        const std::string script = folder.file("presets.reg");
        const std::string bytes = PresetExportScript(source, kKey);
        EXPECT_EQ(bytes.compare(0, 2, "\xFF\xFE"), 0) << "not the Unicode form";
        ASSERT_TRUE(WriteWholeTextFile(script, bytes));

        DeleteKey();
        ASSERT_TRUE(RunRegedit(script));
        for (size_t n = 0; n < std::size(names); ++n)
            EXPECT_EQ(ReadWide(WideFromUtf8(names[n])), records[n]) << names[n];
        DWORD count = 0;
        HKEY imported = nullptr;
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, WideFromUtf8(kKey).c_str(), 0, KEY_QUERY_VALUE, &imported),
                  ERROR_SUCCESS);
        RegQueryInfoKeyW(imported, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr,
                         nullptr, nullptr);
        RegCloseKey(imported);
        EXPECT_EQ(count, std::size(names));
    }
    DeleteKey();
}

}  // namespace
}  // namespace velquor
