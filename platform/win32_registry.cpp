// The Windows registry behind the Registry interface.
#include <windows.h>

#include "platform/registry.h"

namespace velquor {

namespace {

HKEY Root(RegistryHive hive) { return hive == RegistryHive::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }

class Win32Registry : public Registry {
public:
    bool readBinary(RegistryHive hive, const std::string& key, const std::string& name,
                    std::vector<uint8_t>& out) override {
        return read(hive, key, name, REG_BINARY, out);
    }

    bool readString(RegistryHive hive, const std::string& key, const std::string& name, std::string& out) override {
        std::vector<uint8_t> data;
        if (!read(hive, key, name, REG_SZ, data)) return false;
        out.assign(data.begin(), data.end());
        size_t zero = out.find('\0');
        if (zero != std::string::npos) out.resize(zero);
        return true;
    }

    bool writeBinary(RegistryHive hive, const std::string& key, const std::string& name, const uint8_t* data,
                     size_t size) override {
        return write(hive, key, name, REG_BINARY, data, size);
    }

    bool writeString(RegistryHive hive, const std::string& key, const std::string& name,
                     const std::string& value) override {
        // String values include their terminating zero.
        return write(hive, key, name, REG_SZ, reinterpret_cast<const uint8_t*>(value.c_str()), value.size() + 1);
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

private:
    static bool read(RegistryHive hive, const std::string& key, const std::string& name, DWORD wanted,
                     std::vector<uint8_t>& out) {
        HKEY h;
        if (RegOpenKeyExA(Root(hive), key.c_str(), 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS) return false;
        DWORD type = 0, size = 0;
        bool ok = RegQueryValueExA(h, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == wanted;
        if (ok) {
            out.resize(size);
            ok = RegQueryValueExA(h, name.c_str(), nullptr, &type, out.data(), &size) == ERROR_SUCCESS;
            out.resize(ok ? size : 0);
        }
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
