#pragma once
// Factory and user presets and the preset list of the main dialog.
//
// The store works through three small interfaces, so that it is the same code in the dialog and in the tests: the
// drop-down list (PresetListControl), the name prompt (PresetPrompt) and the registry (platform/registry.h). It reaches
// the engine, the controls and the preview panel through the ParamStore's links.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace velquor {

class ParamStore;
class Registry;

// The preset drop-down list as the store uses it.
class PresetListControl {
public:
    virtual ~PresetListControl() = default;
    virtual void clear() = 0;
    virtual void add(const char* text) = 0;
    virtual int count() const = 0;
    // The entry's text; empty outside the list.
    virtual std::string text(int index) const = 0;
    virtual void select(int index) = 0;  // -1 selects nothing
    virtual int selection() const = 0;   // -1 when nothing is selected
    // Clicks the hidden button next to the list, which takes the keyboard focus off it.
    virtual void dropFocus() = 0;
};

// The preset-name prompt ("SAVE" dialog). It returns the name the user typed (empty when cancelled) and whether the
// user asked to delete the preset of that name instead of saving.
struct PresetPromptResult {
    std::string name;
    bool remove = false;
};
class PresetPrompt {
public:
    virtual ~PresetPrompt() = default;
    virtual PresetPromptResult run(const char* settingsKey, int recordLength, const char* suggestedName) = 0;
};

// Keeps one dialog's preset list. Create it with the run's ParamStore and the registry; attach the list, the prompt
// and the owner window of message boxes while the dialog exists.
class PresetStore {
public:
    static constexpr int kMaxUserEntries = 1000;
    static constexpr int kNameCapacity = 128;    // value names of at most 127 characters are listed
    static constexpr int kPresetNameMax = 22;    // what the name prompt accepts

    PresetStore(ParamStore& params, Registry& registry);

    void attach(PresetListControl* list, PresetPrompt* prompt, OwnerWindow owner);
    // Forgets them, and the list id: the next dialog's first fill applies the default entry again.
    void detach();

    // The settings the next first fill opens on instead of the default entry (the settings a host remembered from
    // an earlier run); null forgets them. The record is copied.
    void openOn(const uint8_t* record);

    // Rebuilds the list (user entries with '>' or '?', the factory presets, "SAVE USER PRESET"), selects entry 0 and
    // drops the focus; on the first fill for listId also applies the default entry, or makes the opening record
    // (openOn) the current one and selects the preset that holds the same settings, or none. Returns 1.
    int fill(int listId);
    // Applies list entry index (-1: the default entry, Pink Stone with the factory presets). The entries below the
    // user count of the last fill are user presets, the others factory presets and the last entry. Returns 1, or 0
    // when index names no entry or a non-user entry is asked for without an attached list.
    int apply(int index);
    // Stores the current settings under the cleaned name in both hives and selects it in the list. A name that cleans
    // to nothing does nothing, and so does one too long to be listed (kNameCapacity characters or more).
    void save(const char* name);
    // Deletes the user preset name (not cleaned) from both hives and applies entry 0; a message when the user's hive
    // has no such value.
    void remove(const char* name);

    int presetIndex() const { return presetIndex_; }
    int entryCount() const { return entryCount_; }  // user and factory entries, not the last one
    int userCount() const { return userCount_; }    // user entries listed by the last fill
    int listId() const { return listId_; }

private:
    void applyUser(int index);
    void applyOpening();
    void applyFactory(int index);
    void runPrompt();
    // Makes a stored record the current one and lets the engine, the controls and the preview follow it.
    void load(const uint8_t* record);
    void addEntry(const std::string& text);
    bool isPresetRecord(const std::vector<uint8_t>& data) const;

    ParamStore& params_;
    Registry& registry_;
    PresetListControl* list_ = nullptr;
    PresetPrompt* prompt_ = nullptr;
    OwnerWindow owner_ = 0;
    int listId_ = 0;
    int presetIndex_ = 0;
    int entryCount_ = 0;
    int userCount_ = 0;
    std::vector<std::string> entries_;        // the list's texts as the last fill made them, the last entry included
    std::vector<std::string> factoryNames_;   // resource names of the factory entries, in list order
    std::vector<uint8_t> opening_;            // the record the next first fill opens on, or empty
};

// The list's last entry.
constexpr char kSavePresetEntry[] = "SAVE USER PRESET";

// One value of the settings key as the preset list and the export see it.
struct UserPresetValue {
    std::string name;
    std::vector<uint8_t> data;  // empty when the value is not binary data
};
// The values under key in the current user's hive, in enumeration order, as far as they can be listed: the walk ends
// at a value whose name has PresetStore::kNameCapacity or more characters or whose data is longer than a record
// (128 bytes), and after limit values. An unreadable key gives none.
std::vector<UserPresetValue> ListUserPresetValues(Registry& registry, const char* key,
                                                  int limit = PresetStore::kMaxUserEntries);

// Removes one leading '>' or '?', then every trailing blank.
void CleanPresetName(std::string& name);

// The remembered folders under "Software\Corvendale" (current user), as given to file dialogs: the value, or an
// empty text when there is none.
std::string ReadFolderSetting(Registry& registry, const char* valueName);
void WriteFolderSetting(Registry& registry, const char* valueName, const std::string& path);

}  // namespace velquor
