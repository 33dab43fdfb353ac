#pragma once
#include <string>

#include "platform/file_system.h"
#include "platform/registry.h"

namespace velquor {

// A registry kept in one text file, a value per line: hive, key, name, type and the data in hex, tab-separated.
// With an empty path it lives in memory only. Every write (and delete) reads the file again under a lock (the file
// path + ".lock"), makes its one change and rewrites the file, so that several registries over one file, in one
// process or several, keep each other's values; reads answer from the values as last read or written. A write that
// cannot have the lock within lockWaitMs (another program holds it, or the lock file cannot be made) is refused:
// it returns false, changes nothing on disk or in memory, and lastError() says why.
class FileRegistry : public Registry {
public:
    explicit FileRegistry(std::string path = std::string(), unsigned lockWaitMs = FileLock::kDefaultWaitMs);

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
    // Why the last refused write or delete was refused; empty after one that succeeded.
    const std::string& lastError() const { return lastError_; }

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
    // True when the lock is held (or the registry has no file); otherwise sets lastError_ for the value name.
    bool lockedForWrite(const FileLock& lock, const std::string& name);

    std::string path_;
    unsigned lockWaitMs_;
    std::string lastError_;
    std::vector<Entry> entries_;  // in the order values were first written, as the enumeration returns them
};

// The file the portable build keeps its registry in: $XDG_CONFIG_HOME/velquor/registry.txt or
// ~/.config/velquor/registry.txt.
std::string DefaultRegistryFile();

}  // namespace velquor
