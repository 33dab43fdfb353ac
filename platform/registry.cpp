#include "platform/registry.h"

namespace velquor {

namespace {
Registry* g_override = nullptr;
}

Registry& DefaultSystemRegistry();  // the Windows registry, or the file-backed one of the portable build

bool WriteValueBothHives(Registry& registry, const std::string& key, const std::string& name, const uint8_t* data,
                         size_t size) {
    const bool written = registry.writeBinary(RegistryHive::CurrentUser, key, name, data, size);
    registry.writeBinary(RegistryHive::LocalMachine, key, name, data, size);
    return written;
}

bool WriteStringBothHives(Registry& registry, const std::string& key, const std::string& name,
                          const std::string& value) {
    const bool written = registry.writeString(RegistryHive::CurrentUser, key, name, value);
    registry.writeString(RegistryHive::LocalMachine, key, name, value);
    return written;
}

std::vector<Registry::NamedValue> Registry::binaryValuesUtf8(RegistryHive hive, const std::string& key) {
    std::vector<NamedValue> values;
    for (const std::string& name : valueNames(hive, key)) {
        NamedValue value{name, {}};
        if (readBinary(hive, key, name, value.data)) values.push_back(std::move(value));
    }
    return values;
}

std::vector<std::string> Registry::subkeyNames(RegistryHive, const std::string&) { return {}; }

Registry& SystemRegistry() { return g_override ? *g_override : DefaultSystemRegistry(); }

void SetSystemRegistry(Registry* registry) { g_override = registry; }

}  // namespace velquor
