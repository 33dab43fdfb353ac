#pragma once
// Export of the user presets as a registry script (REGEDIT4, or the registry editor's Unicode form for names outside
// ASCII): importing the file recreates every value of the settings key under the current user with the same name
// and bytes.
#include <string>

#include "platform/file_dialogs.h"
#include "platform/message_box.h"
#include "presets/preset_store.h"

namespace velquor {

class Registry;

constexpr char kPresetsExportDirSetting[] = "PresetsExportDir";
constexpr char kPresetExportTitle[] = "Export User Presets. Choose a Filename.";
constexpr char kReplaceFileQuestion[] = "This file already exists. Replace existing file?";
constexpr char kPresetExportFailed[] = "The user presets could not be written to this file:";

// A value name as REGEDIT4 reads it between double quotes: '\' and '"' get a backslash before them.
std::string EscapeRegistryScriptName(const std::string& name);
// "name"=hex:xx,xx,... with two lower-case digits per byte, no spaces and no line end.
std::string RegistryScriptValueLine(const UserPresetValue& value);
// The first line of the registry editor's Unicode scripts.
constexpr char kUnicodeScriptHeader[] = "Windows Registry Editor Version 5.00";
// The whole script's bytes: the header, an empty line, the key line for the current user, an empty line, then one
// line per exportable value of the key in enumeration order; every line ends with CR LF. When every name is ASCII it
// is REGEDIT4 (with two empty lines after the header), byte for byte ASCII. Otherwise it is the Unicode form,
// UTF-16LE with its byte order mark and the header "Windows Registry Editor Version 5.00": REGEDIT4 is read in the
// importing Windows' ANSI code page, which cannot hold every name ("Grün" and "Ночь" share none), so a name outside
// ASCII is never written in it. Names are read whole (Registry::binaryValuesUtf8), also those the code page of this
// machine cannot hold. Every non-empty binary value is exported, also one the preset list cannot show (too long a
// name or more data than a record). A value that is not binary data is left out (as hex it would come back as a
// different value).
std::string PresetExportScript(Registry& registry, const char* settingsKey);
// The name proposed for the file: the key's last part and " Presets" ("Velquor Presets"), or "Presets".
std::string DefaultPresetExportName(const char* settingsKey);

// Writes text to path as one whole: it goes to a new file beside path first and replaces path only once every byte
// is written, so that a failed write leaves neither a partial file nor a damaged old one. False on any failure.
bool WriteWholeTextFile(const std::string& path, const std::string& text);

enum class PresetExportResult {
    Cancelled,  // the user cancelled a file dialog: nothing written, the preset dialog stays open
    Written,    // the script is written and its folder remembered
    Failed,     // the file could not be written: nothing changed on disk or in the registry
};

// The Export button: asks for the file (in the folder of the last export), asks before replacing an existing one,
// writes the script and remembers its folder ("PresetsExportDir").
PresetExportResult ExportUserPresets(Registry& registry, FileDialogs& dialogs, MessageBoxes& messages,
                                     OwnerWindow owner, const char* settingsKey);

}  // namespace velquor
