#include "presets/preset_export.h"

#include <cstdio>
#include <cstring>

#include "platform/file_replace.h"
#include "platform/file_system.h"
#include "platform/registry.h"

namespace velquor {

namespace {

constexpr char kLineEnd[] = "\r\n";

bool FileExists(const std::string& path) {
    std::FILE* file = OpenFileByName(path.c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

}  // namespace

std::string EscapeRegistryScriptName(const std::string& name) {
    std::string escaped;
    escaped.reserve(name.size() + 2);
    for (char c : name) {
        if (c == '\\' || c == '"') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string RegistryScriptValueLine(const UserPresetValue& value) {
    static const char kDigits[] = "0123456789abcdef";
    std::string line = "\"" + EscapeRegistryScriptName(value.name) + "\"=hex:";
    for (size_t i = 0; i < value.data.size(); ++i) {
        if (i) line += ',';
        line += kDigits[value.data[i] >> 4];
        line += kDigits[value.data[i] & 15];
    }
    return line;
}

std::string PresetExportScript(Registry& registry, const char* settingsKey) {
    const std::string key = settingsKey ? settingsKey : "";
    std::string script = std::string("REGEDIT4") + kLineEnd + kLineEnd + kLineEnd + "[HKEY_CURRENT_USER\\" + key +
                         "]" + kLineEnd + kLineEnd;
    // Every binary value under the key, valid preset or not, whatever its length or the length of its name: the
    // preset list stops at the first value it cannot show, a backup must not. Values that are not binary data, or
    // that cannot be read, are left out and the walk goes on.
    if (!settingsKey) return script;
    for (const std::string& name : registry.valueNames(RegistryHive::CurrentUser, key)) {
        UserPresetValue value;
        if (!registry.readBinary(RegistryHive::CurrentUser, key, name, value.data) || value.data.empty()) continue;
        value.name = name;
        script += RegistryScriptValueLine(value) + kLineEnd;
    }
    return script;
}

std::string DefaultPresetExportName(const char* settingsKey) {
    const char* slash = settingsKey ? std::strrchr(settingsKey, '\\') : nullptr;
    return slash ? std::string(slash + 1) + " Presets" : std::string("Presets");
}

bool WriteWholeTextFile(const std::string& path, const std::string& text) {
    return WriteFileBeside(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(), true);
}

PresetExportResult ExportUserPresets(Registry& registry, FileDialogs& dialogs, MessageBoxes& messages,
                                     OwnerWindow owner, const char* settingsKey) {
    FileDialogRequest request;
    request.owner = owner;
    request.title = kPresetExportTitle;
    request.initialFolder = ReadFolderSetting(registry, kPresetsExportDirSetting);
    request.fileName = DefaultPresetExportName(settingsKey);
    request.filterLabel = "*.reg";
    request.filterPattern = "*.reg";
    request.defaultExtension = "reg";

    FileDialogChoice choice;
    if (!dialogs.chooseSaveFile(request, choice)) return PresetExportResult::Cancelled;
    while (FileExists(choice.path)) {
        if (messages.show(owner, kReplaceFileQuestion, choice.title.c_str(), MessageIcon::Question,
                          MessageButtons::OkCancel) == MessageAnswer::Ok)
            break;
        if (!dialogs.chooseSaveFile(request, choice)) return PresetExportResult::Cancelled;
    }

    if (!WriteWholeTextFile(choice.path, PresetExportScript(registry, settingsKey))) {
        // Said, not silent: the user would otherwise take the missing file for a saved one.
        const std::string text = std::string(kPresetExportFailed) + "\n" + choice.path;
        messages.show(owner, text.c_str(), choice.title.c_str(), MessageIcon::Error, MessageButtons::Ok);
        return PresetExportResult::Failed;
    }
    // The folder with its trailing separator; a bare file name has no folder to remember.
    const size_t offset = choice.fileOffset <= choice.path.size() ? choice.fileOffset : 0;
    if (offset > 0) WriteFolderSetting(registry, kPresetsExportDirSetting, choice.path.substr(0, offset));
    return PresetExportResult::Written;
}

}  // namespace velquor
