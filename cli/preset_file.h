#pragma once
// The settings file of --preset-file: a raw 128-byte parameter record, or a registry script of user presets as the
// preset dialog's Export writes it (one preset of it chosen by name).
#include <string>
#include <vector>

#include "engine/packed_params.h"
#include "presets/preset_script.h"

namespace velquor::cli {

// Whether the file's bytes are a registry script rather than a raw record.
bool LooksLikeRegistryScript(const std::string& bytes);

// Reads the file whole (at most 64 MiB); false after saying why.
bool ReadWholeFile(const char* path, std::string& bytes);

// The user presets of a registry script file; false after saying why. The file is UTF-16 (with its byte order mark)
// or UTF-8; with codePage (--code-page, 0 for none) a file without a byte order mark is text of that Windows code
// page instead, as the registry editor's REGEDIT4 export writes names outside ASCII.
bool ReadScriptPresets(const char* path, std::vector<ScriptPreset>& presets, int codePage = 0);

// The record of --preset-file path: a raw record (name must be null), or the preset `name` of a script (a script
// of one preset needs no name), read as ReadScriptPresets reads it. False after saying why: the file, the line or
// the entry named.
bool LoadRecordFromFile(const char* path, const char* name, PackedParams& record, int codePage = 0);

// The value of --code-page: a Windows code page number from 1 to 65535; false after saying why.
bool ParseCodePage(const char* text, int& codePage);

}  // namespace velquor::cli
