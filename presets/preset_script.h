#pragma once
// Reading a registry script of user presets: the file the preset dialog's Export writes, or one the system's registry
// editor exported, so that presets designed in the dialog can be used by the command-line tool. The text is UTF-16LE
// with its byte order mark ("Windows Registry Editor Version 5.00" as the registry editor and, for names outside
// ASCII, the Export write it), or UTF-8 with or without a mark (REGEDIT4 of ASCII names). A script in a Windows code
// page (the registry editor's REGEDIT4 export of names outside ASCII) is converted to UTF-8 by the caller, who knows
// the code page; given as it is, it is refused rather than read with other letters.
#include <cstdint>
#include <string>
#include <vector>

namespace velquor {

struct ScriptPreset {
    std::string name;            // the value's name, unescaped
    std::vector<uint8_t> data;   // its bytes
    int line = 0;                // where the value starts in the file (from 1)
    bool valid = false;          // a parameter record of this effect with a correct checksum
};

// The binary values under settingsKey (of either hive; the key compared without regard to letter case) in file
// order; a value set twice keeps its last data in the place of its first. Values of other keys and values that are
// not binary data are skipped; deletions ("name"=-) remove the value. False with a message naming the line for a
// file that is not a registry script or that is damaged (a value line that cannot be read, hex digits cut short).
bool ReadPresetScript(const std::string& fileBytes, const char* settingsKey, std::vector<ScriptPreset>& presets,
                      std::string& error);

// The preset of that name (exact match first, then without regard to ASCII letter case), or nullptr.
const ScriptPreset* FindScriptPreset(const std::vector<ScriptPreset>& presets, const std::string& name);

}  // namespace velquor
