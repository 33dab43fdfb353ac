#include "presets/preset_store.h"

#include <cctype>
#include <cstring>

#include "base/resource_names.h"
#include "engine/packed_params.h"
#include "engine/param_store.h"
#include "engine/preview_link.h"
#include "engine/render_engine.h"
#include "platform/module_resources.h"
#include "platform/registry.h"
#include "presets/factory_presets.h"

namespace velquor {

namespace {

constexpr char kMakerKey[] = "Software\\Corvendale";
constexpr char kErrorCaption[] = "Error";
constexpr char kNotValidPreset[] = "Not Valid Preset         ";
constexpr char kUnableToLocate[] = "Unable to locate User Preset";
constexpr char kNotSaved[] = "The preset could not be saved.";
constexpr size_t kSuggestedNameMax = 23;  // what the list's text box hands to the name prompt

// Two stored records that hold the same settings (the checksum and kind bytes aside).
bool SameStoredSettings(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != kRecordLength || b.size() != kRecordLength) return false;
    PackedParams x, y;
    std::memcpy(x.bytes, a.data(), kRecordLength);
    std::memcpy(y.bytes, b.data(), kRecordLength);
    return SameSettings(x, y);
}

// The value at enumeration position `position` of names (the key's values, current user): false past the last
// value, for a name that does not fit the name buffer and for data longer than a record. A value that is not binary
// data is still a value of the key; it comes back with no data, so that it is listed as damaged.
bool AccessRegistryValue(Registry& registry, const std::string& key, const std::vector<std::string>& names,
                         int position, UserPresetValue& out) {
    if (position < 0 || size_t(position) >= names.size()) return false;
    const std::string& name = names[size_t(position)];
    if (name.size() >= size_t(PresetStore::kNameCapacity)) return false;
    std::vector<uint8_t> data;
    if (!registry.readBinary(RegistryHive::CurrentUser, key, name, data)) data.clear();
    if (data.size() > kRecordLength) return false;
    out.name = name;
    out.data = std::move(data);
    return true;
}

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void ShowError(OwnerWindow owner, const char* text) { ShowMessage(owner, text, kErrorCaption, MessageIcon::Error); }

}  // namespace

std::vector<UserPresetValue> ListUserPresetValues(Registry& registry, const char* key, int limit) {
    std::vector<UserPresetValue> values;
    if (!key) return values;
    const std::vector<std::string> names = registry.valueNames(RegistryHive::CurrentUser, key);
    for (int i = 0; i < limit; ++i) {
        UserPresetValue value;
        if (!AccessRegistryValue(registry, key, names, i, value)) break;
        values.push_back(std::move(value));
    }
    return values;
}

void CleanPresetName(std::string& name) {
    if (!name.empty() && (name[0] == '>' || name[0] == '?')) name.erase(0, 1);
    while (!name.empty() && name.back() == ' ') name.pop_back();
}

std::string ReadFolderSetting(Registry& registry, const char* valueName) {
    std::string value;
    if (!valueName || !registry.readString(RegistryHive::CurrentUser, kMakerKey, valueName, value)) return std::string();
    return value;
}

void WriteFolderSetting(Registry& registry, const char* valueName, const std::string& path) {
    if (!valueName) return;
    WriteStringBothHives(registry, kMakerKey, valueName, path);
}

PresetStore::PresetStore(ParamStore& params, Registry& registry) : params_(params), registry_(registry) {}

void PresetStore::attach(PresetListControl* list, PresetPrompt* prompt, OwnerWindow owner) {
    list_ = list;
    prompt_ = prompt;
    owner_ = owner;
}

void PresetStore::detach() {
    list_ = nullptr;
    prompt_ = nullptr;
    owner_ = 0;
    listId_ = 0;  // the next dialog's first fill applies the default entry again
}

bool PresetStore::isPresetRecord(const std::vector<uint8_t>& data) const {
    if (data.size() != kRecordLength) return false;
    return data[4] == params_.kind && RecordChecksum(data.data(), kRecordLength) == (uint32_t(data[0]) |
                                                                                     uint32_t(data[1]) << 8 |
                                                                                     uint32_t(data[2]) << 16 |
                                                                                     uint32_t(data[3]) << 24);
}

void PresetStore::addEntry(const std::string& text) {
    entries_.push_back(text);
    if (list_) list_->add(text.c_str());
}

int PresetStore::fill(int listId) {
    entryCount_ = 0;
    userCount_ = 0;
    const bool firstFill = listId != listId_;
    if (firstFill) listId_ = listId;
    entries_.clear();
    if (list_) list_->clear();

    for (const UserPresetValue& value : ListUserPresetValues(registry_, params_.registryKey)) {
        addEntry((isPresetRecord(value.data) ? ">" : "?") + value.name);
        ++userCount_;
        ++entryCount_;
    }
    factoryNames_ = ModuleResourceNames(kFactoryPresetResourceType);
    for (const std::string& name : factoryNames_) {
        addEntry(DisplayNameFromResourceName(name));
        ++entryCount_;
    }
    addEntry(kSavePresetEntry);

    if (list_) {
        list_->select(0);
        list_->dropFocus();
    }
    if (firstFill) {
        if (opening_.empty())
            apply(-1);
        else
            applyOpening();
    }
    return 1;
}

void PresetStore::openOn(const uint8_t* record) {
    opening_.clear();
    if (record) opening_.assign(record, record + kRecordLength);
}

void PresetStore::applyOpening() {
    const std::vector<uint8_t> record = opening_;
    opening_.clear();
    load(record.data());
    // The entry whose stored settings are these, if any: a user preset first, then a factory preset.
    int match = -1;
    const std::vector<UserPresetValue> values = ListUserPresetValues(registry_, params_.registryKey);
    for (int i = 0; i < userCount_ && i < int(values.size()) && match < 0; ++i)
        if (isPresetRecord(values[size_t(i)].data) && SameStoredSettings(values[size_t(i)].data, record)) match = i;
    for (size_t k = 0; k < factoryNames_.size() && match < 0; ++k) {
        ResourceBytes bytes;
        if (!FindModuleResource(kFactoryPresetResourceType, factoryNames_[k].c_str(), bytes)) continue;
        if (!bytes.data || bytes.size != kRecordLength) continue;
        const std::vector<uint8_t> data(bytes.data, bytes.data + kRecordLength);
        if (SameStoredSettings(data, record)) match = userCount_ + int(k);
    }
    presetIndex_ = match;
    if (list_) {
        list_->select(match);
        list_->dropFocus();
    }
}

int PresetStore::apply(int index) {
    if (index == -1) index = entryCount_ - params_.defaultPresetDistance;
    if (index < 0 || index > entryCount_) return 0;  // not an entry of the list
    // The entries below the user count of the last fill are the user's values; the rest are the module's presets
    // and the last entry, whatever the registry holds beyond the values that were listed.
    if (index < userCount_) {
        applyUser(index);
    } else {
        if (!list_) return 0;
        if (index < entryCount_) applyFactory(index);
        else runPrompt();
    }
    if (list_) list_->dropFocus();
    return 1;
}

void PresetStore::applyUser(int index) {
    const std::vector<std::string> names = registry_.valueNames(RegistryHive::CurrentUser, params_.registryKey);
    UserPresetValue value;
    if (AccessRegistryValue(registry_, params_.registryKey, names, index, value) && isPresetRecord(value.data))
        load(value.data.data());
    else
        ShowError(owner_, kNotValidPreset);
    if (list_) {
        list_->select(index);
        presetIndex_ = index;
    }
}

void PresetStore::applyFactory(int index) {
    list_->select(index);
    const size_t k = size_t(index - userCount_);
    if (k >= factoryNames_.size()) return;
    ResourceBytes bytes;
    if (!FindModuleResource(kFactoryPresetResourceType, factoryNames_[k].c_str(), bytes)) return;
    if (!bytes.data || bytes.size != kRecordLength) return;
    const std::vector<uint8_t> data(bytes.data, bytes.data + kRecordLength);
    if (!isPresetRecord(data)) return;  // a damaged module record is ignored
    load(data.data());
    presetIndex_ = index;
}

void PresetStore::runPrompt() {
    // The list shows the preset last applied again, and its text is the suggested name; after a save that left
    // nothing selected there is no suggestion.
    list_->select(presetIndex_);
    std::string suggested;
    if (presetIndex_ >= 0 && presetIndex_ < entryCount_ && size_t(presetIndex_) < entries_.size())
        suggested = entries_[size_t(presetIndex_)].substr(0, kSuggestedNameMax);
    if (!prompt_) return;
    const PresetPromptResult result = prompt_->run(params_.registryKey, params_.recordLength, suggested.c_str());
    if (result.name.empty()) return;
    if (result.remove) remove(result.name.c_str());
    else save(result.name.c_str());
}

void PresetStore::load(const uint8_t* record) {
    params_.record = PackedParams();
    std::memcpy(params_.record.bytes, record, kRecordLength);
    if (RenderEngine* engine = params_.engine) {
        params_.unpack(engine->params);
        params_.pushToControls(engine->params);
    }
    PreviewTarget* panel = params_.previewPanel;
    if (panel && panel->primed()) {
        panel->requestRender();
        if (params_.previewDialog) params_.previewDialog->PostRepaint();
    }
}

void PresetStore::save(const char* name) {
    if (!name) return;
    std::string clean = name;
    CleanPresetName(clean);
    // An empty name would be the key's unnamed value, and one the listing cannot show would hide every value after
    // it: neither is stored.
    if (clean.empty() || clean.size() >= size_t(kNameCapacity)) return;

    PackedParams& record = params_.record;
    record.bytes[4] = params_.kind;
    record.bytes[5] = params_.variant;
    const uint32_t checksum = RecordChecksum(record.bytes, kRecordLength);
    for (int i = 0; i < 4; ++i) record.bytes[i] = uint8_t(checksum >> (8 * i));
    // Said, not silent: the list refilled below would simply lack the preset.
    if (!WriteValueBothHives(registry_, params_.registryKey, clean, record.bytes, kRecordLength))
        ShowError(owner_, kNotSaved);

    fill(listId_);
    // The saved entry, searched from entry 1 to the end and then entry 0.
    const std::string wanted = ">" + clean;
    presetIndex_ = -1;
    const int count = int(entries_.size());
    for (int k = 1; k <= count && presetIndex_ < 0; ++k) {
        const int i = k % count;
        if (SameTextIgnoringCase(entries_[size_t(i)], wanted)) presetIndex_ = i;
    }
    if (list_) list_->select(presetIndex_);
}

void PresetStore::remove(const char* name) {
    // An empty name would be the key's unnamed value.
    if (!name || !*name) return;
    // Only the user's own value makes the preset exist; a machine-wide copy is removed with it or alone.
    const bool removed = registry_.deleteValue(RegistryHive::CurrentUser, params_.registryKey, name);
    registry_.deleteValue(RegistryHive::LocalMachine, params_.registryKey, name);
    if (!removed) {
        ShowError(owner_, kUnableToLocate);
        return;
    }
    fill(listId_);
    if (entryCount_ > 0) apply(0);  // the first remaining preset; never the last entry, which opens the prompt
}

}  // namespace velquor
