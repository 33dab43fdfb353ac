/*
 * Lists the factory presets carried as module resources and loads one by its display name. The
 * display name is turned back into a resource name, and that resource's bytes must be exactly one
 * record long and pass IsValidRecord before they are copied into a cleared record.
 * LoadFactoryPresetParams then unpacks that record through kParamLayout.
 */
#include "presets/factory_presets.h"

#include <cstring>

#include "engine/param_layout.h"
#include "platform/module_resources.h"
#include "base/resource_names.h"

namespace velquor {

std::vector<std::string> FactoryPresetResourceNames() { return ModuleResourceNames(kFactoryPresetResourceType); }

std::vector<std::string> FactoryPresetDisplayNames() {
    std::vector<std::string> names = FactoryPresetResourceNames();
    for (std::string& name : names) name = DisplayNameFromResourceName(name);
    return names;
}

bool LoadFactoryPreset(const char* displayName, PackedParams& record) {
    if (!displayName) return false;
    ResourceBytes bytes;
    std::string name = ResourceNameFromDisplayName(std::string(displayName));
    if (!FindModuleResource(kFactoryPresetResourceType, name.c_str(), bytes)) return false;
    // Both checks run before record is touched, so on every false return the caller's record is
    // left as it was.
    if (bytes.size != kRecordLength || !IsValidRecord(bytes.data)) return false;
    record = PackedParams();
    std::memcpy(record.bytes, bytes.data, kRecordLength);
    return true;
}

bool LoadFactoryPresetParams(const char* displayName, EffectParams& params) {
    PackedParams record;
    if (!LoadFactoryPreset(displayName, record)) return false;
    params = EffectParams();
    UnpackAll(kParamLayout, record, params);
    return true;
}

}  // namespace velquor
