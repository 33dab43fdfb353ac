#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace velquor {

// Users and ClassesRoot are read only by the installer's search for image editors.
enum class RegistryHive { CurrentUser, LocalMachine, Users, ClassesRoot };

// The registry as the module uses it: binary and string values under a key path such as "Software\Corvendale".
// Windows builds use the real registry; the command-line tool and the tests use a file-backed one.
class Registry {
public:
    virtual ~Registry() = default;
    virtual bool readBinary(RegistryHive hive, const std::string& key, const std::string& name,
                            std::vector<uint8_t>& out) = 0;
    // String values are stored with their terminating zero; the result is without it. Their text is UTF-8, like the
    // file and folder paths they hold (platform/file_system.h); text that is not valid UTF-8 is not written on
    // Windows. Key paths and value names are passed to the system as they are.
    virtual bool readString(RegistryHive hive, const std::string& key, const std::string& name, std::string& out) = 0;
    virtual bool writeBinary(RegistryHive hive, const std::string& key, const std::string& name, const uint8_t* data,
                             size_t size) = 0;
    virtual bool writeString(RegistryHive hive, const std::string& key, const std::string& name,
                             const std::string& value) = 0;
    virtual bool deleteValue(RegistryHive hive, const std::string& key, const std::string& name) = 0;
    // Names of the values under a key, in the order the store enumerates them. The key's default (unnamed) value,
    // when it has one, is listed as the empty name, and readString(hive, key, "", out) reads it.
    virtual std::vector<std::string> valueNames(RegistryHive hive, const std::string& key) = 0;
    // Every binary value under a key with its name in UTF-8, in enumeration order; empty when the key cannot be
    // opened. The other functions pass names in the store's own encoding (the ANSI code page on Windows, where a
    // name no code page holds cannot even be read through them); here every name is whole. The default reads
    // valueNames and readBinary, for stores whose names are UTF-8 already.
    struct NamedValue {
        std::string name;
        std::vector<uint8_t> data;
    };
    virtual std::vector<NamedValue> binaryValuesUtf8(RegistryHive hive, const std::string& key);
    // Names of the direct subkeys of a key, in the order the store enumerates them; empty when the key cannot be
    // opened. Stores that keep no key tree have none.
    virtual std::vector<std::string> subkeyNames(RegistryHive hive, const std::string& key);
};

// Values are written to both hives alike. The result is the current user's write: the machine-wide copy is refused
// to users without administrator rights, and only the user's own value counts (a preset exists by it alone).
bool WriteValueBothHives(Registry& registry, const std::string& key, const std::string& name, const uint8_t* data,
                         size_t size);
bool WriteStringBothHives(Registry& registry, const std::string& key, const std::string& name,
                          const std::string& value);

// The registry the running program uses (the Windows registry, or the file-backed one of the portable build).
Registry& SystemRegistry();
// Replaces the registry SystemRegistry() returns (tests); nullptr restores the default.
void SetSystemRegistry(Registry* registry);

}  // namespace velquor
