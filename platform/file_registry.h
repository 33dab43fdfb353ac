#pragma once
#include <string>

#include "platform/registry.h"

namespace velquor {

// A registry kept in one text file, a value per line: hive, key, name, type and the data in hex, tab-separated.
// With an empty path it lives in memory only. Every write (and delete) reads the file again under a lock (the file
// path + ".lock"), makes its one change and rewrites the file, so that several registries over one file, in one
// process or several, keep each other's values; reads answer from the values as last read or written.
class FileRegistry : public Registry {
public:
    explicit FileRegistry(std::string path = std::string());

    bool readBinary(RegistryHive hive, const std::string& key, const std::string& name,
                    std::vector<uint8_t>& out) override;
    bool readString(RegistryHive hive, const std::string& key, const std::string& name, std::string& out) override;
    bool writeBinary(RegistryHive hive, const std::string& key, const std::string& name, const uint8_t* data,
                     size_t size) override;
    bool writeString(RegistryHive hive, const std::string& key, const std::string& name,
                     const std::string& value) override;
    bool deleteValue(RegistryHive hive, const std::string& key, const std::string& name) override;
    std::vector<std::string> valueNames(RegistryHive hive, const std::string& key) override;
    // The keys are those on the paths of the stored values: the direct subkeys of `key` that lead to a value, in the
    // order their first value was written, each once (letters compared without regard to case).
    std::vector<std::string> subkeyNames(RegistryHive hive, const std::string& key) override;

private:
    enum class Type { Binary, String };
    struct Entry {
        RegistryHive hive;
        std::string key;
        std::string name;
        Type type;
        std::vector<uint8_t> data;
    };

    Entry* find(RegistryHive hive, const std::string& key, const std::string& name);
    bool put(RegistryHive hive, const std::string& key, const std::string& name, Type type, const uint8_t* data,
             size_t size);
    // Reads the file into entries_ (empty when there is none); false when it is there but cannot be read.
    bool load();
    // load() for a write: on failure the values as they were are kept.
    bool reload();
    bool save() const;
    std::string lockPath() const;

    std::string path_;
    std::vector<Entry> entries_;  // in the order values were first written, as the enumeration returns them
};

// The file the portable build keeps its registry in: $XDG_CONFIG_HOME/velquor/registry.txt or
// ~/.config/velquor/registry.txt.
std::string DefaultRegistryFile();

}  // namespace velquor
