// The Windows registry behind the Registry interface.
#include <windows.h>

#include "platform/registry.h"
#include "platform/utf8_win32.h"

namespace velquor {

namespace {

// Keys open in the registry view of the program's own architecture (no KEY_WOW64_* flag): a 32-bit program on 64-bit
// Windows sees the redirected 32-bit view, where 32-bit editors register, and a 64-bit program the 64-bit one.
HKEY Root(RegistryHive hive) {
    switch (hive) {
        case RegistryHive::LocalMachine: return HKEY_LOCAL_MACHINE;
        case RegistryHive::Users: return HKEY_USERS;
        case RegistryHive::ClassesRoot: return HKEY_CLASSES_ROOT;
        case RegistryHive::CurrentUser: break;
    }
    return HKEY_CURRENT_USER;
}

// No value the programs read comes near this size (a preset record is 128 bytes, a folder path a few hundred
// characters). A value declared larger is refused before anything is allocated: another program's huge value reads
// as not readable instead of exhausting the memory of the host or the installer.
constexpr DWORD kValueSizeMax = 64 * 1024;

// Value names reach the wide functions as the ANSI functions would pass them: converted from the ANSI code page.
bool WideValueName(const std::string& name, std::wstring& out) {
    out.clear();
    if (name.empty()) return true;
    const int n = MultiByteToWideChar(CP_ACP, 0, name.c_str(), int(name.size()), nullptr, 0);
    if (n <= 0) return false;
    out.resize(size_t(n));
    return MultiByteToWideChar(CP_ACP, 0, name.c_str(), int(name.size()), &out[0], n) == n;
}

class Win32Registry : public Registry {
public:
    bool readBinary(RegistryHive hive, const std::string& key, const std::string& name,
                    std::vector<uint8_t>& out) override {
        return read(hive, key, name, REG_BINARY, out);
    }

    bool readString(RegistryHive hive, const std::string& key, const std::string& name, std::string& out) override {
        std::wstring text;
        if (!readText(hive, key, name, text)) return false;
        size_t zero = text.find(L'\0');
        if (zero != std::wstring::npos) text.resize(zero);
        std::string utf8;
        if (!WideToUtf8(text, utf8)) return false;
        out = std::move(utf8);
        return true;
    }

    bool writeBinary(RegistryHive hive, const std::string& key, const std::string& name, const uint8_t* data,
                     size_t size) override {
        return write(hive, key, name, REG_BINARY, data, size);
    }

    bool writeString(RegistryHive hive, const std::string& key, const std::string& name,
                     const std::string& value) override {
        // Stored as UTF-16 with its terminating zero; text that is not valid UTF-8 is not written at all.
        std::wstring text;
        if (!Utf8ToWide(value, text)) return false;
        return writeText(hive, key, name, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    }

    bool deleteValue(RegistryHive hive, const std::string& key, const std::string& name) override {
        HKEY h;
        if (RegOpenKeyExA(Root(hive), key.c_str(), 0, KEY_SET_VALUE, &h) != ERROR_SUCCESS) return false;
        bool ok = RegDeleteValueA(h, name.c_str()) == ERROR_SUCCESS;
        RegCloseKey(h);
        return ok;
    }

    std::vector<std::string> valueNames(RegistryHive hive, const std::string& key) override {
        std::vector<std::string> names;
        HKEY h;
        if (RegOpenKeyExA(Root(hive), key.c_str(), 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS) return names;
        for (DWORD i = 0;; ++i) {
            char name[16384];
            DWORD length = sizeof name;
            if (RegEnumValueA(h, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
            names.emplace_back(name, length);
        }
        RegCloseKey(h);
        return names;
    }

    // The wide functions: every name whole, also one the ANSI code page cannot hold.
    std::vector<NamedValue> binaryValuesUtf8(RegistryHive hive, const std::string& key) override {
        std::vector<NamedValue> values;
        HKEY h;
        if (RegOpenKeyExA(Root(hive), key.c_str(), 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS) return values;
        std::vector<wchar_t> name(16384);
        std::vector<uint8_t> data(kValueSizeMax);
        for (DWORD i = 0;; ++i) {
            DWORD nameLength = DWORD(name.size()), size = DWORD(data.size()), type = 0;
            const LONG result = RegEnumValueW(h, i, name.data(), &nameLength, nullptr, &type, data.data(), &size);
            if (result == ERROR_MORE_DATA) continue;  // larger than any value of ours: not a preset
            if (result != ERROR_SUCCESS) break;
            NamedValue value;
            // A name with an unpaired surrogate has no UTF-8 form; it cannot be a name the dialog gave.
            if (type != REG_BINARY || !WideToUtf8(name.data(), nameLength, value.name)) continue;
            value.data.assign(data.begin(), data.begin() + size);
            values.push_back(std::move(value));
        }
        RegCloseKey(h);
        return values;
    }

    // Names as the ANSI functions return them, so that they can be handed back to RegOpenKeyExA as they are.
    std::vector<std::string> subkeyNames(RegistryHive hive, const std::string& key) override {
        std::vector<std::string> names;
        HKEY h;
        if (RegOpenKeyExA(Root(hive), key.c_str(), 0, KEY_ENUMERATE_SUB_KEYS, &h) != ERROR_SUCCESS) return names;
        for (DWORD i = 0;; ++i) {
            char name[256];  // key names are at most 255 characters
            DWORD length = sizeof name;
            const LONG result = RegEnumKeyExA(h, i, name, &length, nullptr, nullptr, nullptr, nullptr);
            if (result == ERROR_MORE_DATA) continue;  // longer in the ANSI code page than any key name: left out
            if (result != ERROR_SUCCESS) break;
            names.emplace_back(name, length);
        }
        RegCloseKey(h);
        return names;
    }

private:
    static bool read(RegistryHive hive, const std::string& key, const std::string& name, DWORD wanted,
                     std::vector<uint8_t>& out) {
        HKEY h;
        if (RegOpenKeyExA(Root(hive), key.c_str(), 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS) return false;
        DWORD type = 0, size = 0;
        bool ok = RegQueryValueExA(h, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
                  type == wanted && size <= kValueSizeMax;
        if (ok) {
            out.resize(size);
            ok = RegQueryValueExA(h, name.c_str(), nullptr, &type, out.data(), &size) == ERROR_SUCCESS;
            out.resize(ok ? size : 0);
        }
        RegCloseKey(h);
        return ok;
    }

    // String values go through the wide functions, so that a folder path outside the ANSI code page survives.
    static bool readText(RegistryHive hive, const std::string& key, const std::string& name, std::wstring& out) {
        std::wstring wideName;
        if (!WideValueName(name, wideName)) return false;
        HKEY h;
        if (RegOpenKeyExA(Root(hive), key.c_str(), 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS) return false;
        DWORD type = 0, size = 0;
        bool ok = RegQueryValueExW(h, wideName.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
                  type == REG_SZ && size <= kValueSizeMax;
        if (ok) {
            std::vector<wchar_t> data(size / sizeof(wchar_t) + 1, L'\0');
            DWORD got = size;
            ok = RegQueryValueExW(h, wideName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &got) ==
                     ERROR_SUCCESS &&
                 type == REG_SZ && got <= size;
            if (ok) out.assign(data.data(), got / sizeof(wchar_t));
        }
        RegCloseKey(h);
        return ok;
    }

    static bool writeText(RegistryHive hive, const std::string& key, const std::string& name, const wchar_t* text,
                          size_t bytes) {
        std::wstring wideName;
        if (!WideValueName(name, wideName)) return false;
        HKEY h;
        if (RegCreateKeyExA(Root(hive), key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h, nullptr) !=
            ERROR_SUCCESS)
            return false;
        bool ok = RegSetValueExW(h, wideName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text), DWORD(bytes)) ==
                  ERROR_SUCCESS;
        RegCloseKey(h);
        return ok;
    }

    static bool write(RegistryHive hive, const std::string& key, const std::string& name, DWORD type,
                      const uint8_t* data, size_t size) {
        HKEY h;
        if (RegCreateKeyExA(Root(hive), key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h, nullptr) !=
            ERROR_SUCCESS)
            return false;
        bool ok = RegSetValueExA(h, name.c_str(), 0, type, data, DWORD(size)) == ERROR_SUCCESS;
        RegCloseKey(h);
        return ok;
    }
};

}  // namespace

Registry& DefaultSystemRegistry() {
    static Win32Registry registry;
    return registry;
}

}  // namespace velquor
