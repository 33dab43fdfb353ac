#include "presets/preset_export.h"

#include <cstdio>
#include <cstring>

#include "base/utf16_text.h"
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
    // Every binary value under the key, valid preset or not, whatever its length or the length of its name: the
    // preset list stops at the first value it cannot show, a backup must not. Values that are not binary data, or
    // that cannot be read, are left out and the walk goes on.
    std::string values;
    bool ascii = true;
    if (settingsKey) {
        for (Registry::NamedValue& named : registry.binaryValuesUtf8(RegistryHive::CurrentUser, key)) {
            if (named.data.empty()) continue;
            for (char c : named.name) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
            UserPresetValue value;
            value.name = std::move(named.name);
            value.data = std::move(named.data);
            values += RegistryScriptValueLine(value) + kLineEnd;
        }
    }
    const std::string keyLine = "[HKEY_CURRENT_USER\\" + key + "]" + kLineEnd + kLineEnd;
    if (ascii) return std::string("REGEDIT4") + kLineEnd + kLineEnd + kLineEnd + keyLine + values;
    // The registry editor reads REGEDIT4 in the ANSI code page of the Windows that imports it, which holds only some
    // letters (and other ones on another machine); its Unicode form holds every name.
    std::string utf16;
    Utf8ToUtf16Le(std::string(kUnicodeScriptHeader) + kLineEnd + kLineEnd + keyLine + values, utf16);
    return "\xFF\xFE" + utf16;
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
