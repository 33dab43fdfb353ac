// String values of the Windows registry hold folder paths: they keep letters outside ASCII both ways.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "platform/registry.h"

namespace velquor {
namespace {

// The same key in narrow and wide form: the narrow one goes through the Registry class, the wide
// one to the raw helpers and cleanup.
constexpr char kKey[] = "Software\\Corvendale\\VelquorRegistryTest";
constexpr wchar_t kWideKey[] = L"Software\\Corvendale\\VelquorRegistryTest";

class Win32RegistryStrings : public ::testing::Test {
protected:
    void SetUp() override {
        SetSystemRegistry(nullptr);  // the real registry
        // The key is deleted before and after each test, so values from an earlier or failed run
        // cannot leak into the checks.
        RegDeleteKeyW(HKEY_CURRENT_USER, kWideKey);
    }
    void TearDown() override { RegDeleteKeyW(HKEY_CURRENT_USER, kWideKey); }

    // Reads a value with the wide functions directly, bypassing the Registry class; the size
    // leaves one wchar_t of the zeroed buffer spare, so the text stays terminated even if the
    // stored value lacks its zero.
    static std::wstring RawString(const wchar_t* name) {
        wchar_t data[512] = {};
        DWORD size = sizeof data - sizeof(wchar_t), type = 0;
        HKEY h;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kWideKey, 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS) return L"(no key)";
        LONG status = RegQueryValueExW(h, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
        RegCloseKey(h);
        // The marker strings cannot equal any expected path, so a missing key or value shows up in
        // the EXPECT_EQ output.
        return status == ERROR_SUCCESS && type == REG_SZ ? std::wstring(data) : L"(no value)";
    }
    static bool SetRaw(const wchar_t* name, const std::wstring& text) {
        HKEY h;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, kWideKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h, nullptr) !=
            ERROR_SUCCESS)
            return false;
        // The byte count includes the terminating zero: a text of 5 characters is stored as 12
        // bytes.
        LONG status = RegSetValueExW(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                     DWORD((text.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(h);
        return status == ERROR_SUCCESS;
    }
};

TEST_F(Win32RegistryStrings, FolderPathOutsideAsciiRoundTrips) {
    Registry& registry = SystemRegistry();
    const std::string folder = "C:\\Users\\Jürgen_Текстуры\\Plug-ins\\";
    ASSERT_TRUE(registry.writeString(RegistryHive::CurrentUser, kKey, "PluginsDir", folder));
    EXPECT_EQ(RawString(L"PluginsDir"),
              L"C:\\Users\\J\u00fcrgen_\u0422\u0435\u043a\u0441\u0442\u0443\u0440\u044b\\Plug-ins\\");
    std::string text;
    ASSERT_TRUE(registry.readString(RegistryHive::CurrentUser, kKey, "PluginsDir", text));
    EXPECT_EQ(text, folder);

    // A value another program wrote through the wide functions reads as UTF-8.
    ASSERT_TRUE(SetRaw(L"DataDir", L"D:\\Donn\u00e9es\\\u03a5\u03c6\u03ad\u03c2"));
    ASSERT_TRUE(registry.readString(RegistryHive::CurrentUser, kKey, "DataDir", text));
    EXPECT_EQ(text, "D:\\Données\\Υφές");

    // A string value is not a binary one, whatever its text.
    std::vector<uint8_t> bytes;
    // The value was stored as REG_SZ, and readBinary refuses it by type.
    EXPECT_FALSE(registry.readBinary(RegistryHive::CurrentUser, kKey, "PluginsDir", bytes));
}

TEST_F(Win32RegistryStrings, TextThatCannotBeConvertedIsNeitherWrittenNorRead) {
    Registry& registry = SystemRegistry();
    ASSERT_TRUE(registry.writeString(RegistryHive::CurrentUser, kKey, "PluginsDir", "C:\\Alt\\"));
    // Byte 0xFC is not valid UTF-8, so the write is refused and the earlier value must still read
    // back.
    EXPECT_FALSE(registry.writeString(RegistryHive::CurrentUser, kKey, "PluginsDir", "C:\\J\xFCrgen\\"));  // ANSI
    std::string text;
    ASSERT_TRUE(registry.readString(RegistryHive::CurrentUser, kKey, "PluginsDir", text));
    EXPECT_EQ(text, "C:\\Alt\\");

    std::wstring odd = L"C:\\odd";
    // A lone low surrogate has no UTF-8 form, so the read fails and must leave the caller's text
    // untouched.
    odd += wchar_t(0xDC00);
    ASSERT_TRUE(SetRaw(L"Odd", odd));
    text = "kept";
    EXPECT_FALSE(registry.readString(RegistryHive::CurrentUser, kKey, "Odd", text));
    EXPECT_EQ(text, "kept");
}

TEST_F(Win32RegistryStrings, AValueFarLargerThanAnyPresetOrPathIsNotRead) {
    // Another program's value, a megabyte large: refused from its declared size, before anything is allocated.
    const std::vector<uint8_t> huge(1 << 20, 0x41);
    HKEY h;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kWideKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h, nullptr),
              ERROR_SUCCESS);
    // huge is 1 << 20 = 1048576 bytes; wide is 1048578 bytes with 'A' at each even index below
    // 1048576, giving 524288 characters and then two zero bytes.
    std::vector<uint8_t> wide(huge.size() + 2, 0);  // "AA...A" as UTF-16, with its terminating zero
    for (size_t i = 0; i + 2 < wide.size(); i += 2) wide[i] = 'A';
    EXPECT_EQ(RegSetValueExW(h, L"HugeBinary", 0, REG_BINARY, huge.data(), DWORD(huge.size())), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(h, L"HugeText", 0, REG_SZ, wide.data(), DWORD(wide.size())), ERROR_SUCCESS);
    RegCloseKey(h);

    Registry& registry = SystemRegistry();
    std::vector<uint8_t> bytes = {7};
    EXPECT_FALSE(registry.readBinary(RegistryHive::CurrentUser, kKey, "HugeBinary", bytes));
    std::string value = "kept";
    EXPECT_FALSE(registry.readString(RegistryHive::CurrentUser, kKey, "HugeText", value));
    // The size is printed so that a failure shows how much was read.
    EXPECT_TRUE(value == "kept") << value.size() << " characters read";

    // Values of a sensible size beside them still read.
    const std::vector<uint8_t> record(128, 0x5a);
    ASSERT_TRUE(registry.writeBinary(RegistryHive::CurrentUser, kKey, "Record", record.data(), record.size()));
    ASSERT_TRUE(registry.readBinary(RegistryHive::CurrentUser, kKey, "Record", bytes));
    EXPECT_EQ(bytes, record);
    // "C:\" plus 1000 letters plus "\" is 1004 characters, still read in full, so the size limit
    // lies above a long folder path.
    const std::string folder = "C:\\" + std::string(1000, 'f') + "\\";
    ASSERT_TRUE(registry.writeString(RegistryHive::CurrentUser, kKey, "Folder", folder));
    ASSERT_TRUE(registry.readString(RegistryHive::CurrentUser, kKey, "Folder", value));
    EXPECT_EQ(value, folder);
}

}  // namespace
}  // namespace velquor
