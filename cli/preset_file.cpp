/*
 * Loads the parameter record of --preset-file, either a raw record or one preset of a registry
 * script. ReadWholeFile reads the file into memory with a size cap. LoadRecordFromFile then tells
 * the two kinds apart with LooksLikeRegistryScript: it either validates the raw record or goes
 * through ReadScriptPresets. ReadScriptPresets converts code-page text to UTF-8 when a code page
 * is given and no byte order mark is present, then parses the script. Each false return follows a
 * Fail message, so callers only pass the false on.
 */
#include "cli/preset_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cli/code_page_text.h"
#include "cli/command.h"
#include "engine/param_store.h"

namespace velquor::cli {

namespace {
constexpr size_t kMaxFileBytes = size_t(64) << 20;  // far more than any preset export; a wrong file is refused early

// Quoted names joined by commas, such as "a", "b"; "none" when the list is empty.
std::string NameList(const std::vector<ScriptPreset>& presets) {
    std::string names;
    for (const ScriptPreset& p : presets) names += (names.empty() ? "\"" : ", \"") + p.name + "\"";
    return names.empty() ? std::string("none") : names;
}
}  // namespace

bool LooksLikeRegistryScript(const std::string& bytes) {
    // A file shorter than a prefix simply fails that compare; any file opening with a UTF-8 or
    // UTF-16LE byte order mark counts as a script.
    return bytes.compare(0, 8, "REGEDIT4") == 0 || bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ||
           bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 8, "Windows ") == 0;
}

bool ReadWholeFile(const char* path, std::string& bytes) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) {
        Fail("cannot open '%s'", path);
        return false;
    }
    bytes.clear();
    char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0 && bytes.size() <= kMaxFileBytes) bytes.append(chunk, got);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        Fail("cannot read '%s'", path);
        return false;
    }
    if (bytes.size() > kMaxFileBytes) {
        Fail("'%s' is too large for a preset file", path);
        return false;
    }
    return true;
}

bool ReadScriptPresets(const char* path, std::vector<ScriptPreset>& presets, int codePage) {
    std::string bytes, error;
    if (!ReadWholeFile(path, bytes)) return false;
    // A byte order mark (UTF-16LE or UTF-8) overrides --code-page, and such files are never
    // converted.
    const bool marked = bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
    if (codePage && !marked) {
        std::string utf8;
        if (!CodePageToUtf8(bytes, codePage, utf8)) {
            Fail("'%s' is not text of code page %d (or this system cannot convert from it)", path, codePage);
            return false;
        }
        bytes.swap(utf8);
    }
    if (!ReadPresetScript(bytes, kProductRegistryKey, presets, error)) {
        // The hint about --code-page is given only when none was given, the file has no byte order
        // mark, and the parser's message mentions a code page.
        if (!codePage && !marked && error.find("code page") != std::string::npos)
            Fail("'%s': %s; name the code page of the Windows that wrote it with --code-page (1252 for Western "
                 "European languages, 1251 for Cyrillic, 1250 for Central European, ...)",
                 path, error.c_str());
        else
            Fail("'%s': %s", path, error.c_str());
        return false;
    }
    return true;
}

bool ParseCodePage(const char* text, int& codePage) {
    char* end = nullptr;
    const long value = text ? std::strtol(text, &end, 10) : 0;
    // *end rejects trailing characters, so "1252x" is refused, as are an empty text and values
    // outside 1-65535.
    if (!text || !*text || *end || value < 1 || value > 65535) {
        Fail("--code-page needs a Windows code page number (1252, 1251, ...)");
        return false;
    }
    codePage = int(value);
    return true;
}

bool LoadRecordFromFile(const char* path, const char* name, PackedParams& record, int codePage) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    if (!LooksLikeRegistryScript(bytes)) {
        // A raw record holds a single parameter set, so a preset name cannot select anything in
        // it.
        if (name) {
            Fail("'%s' is not a registry script of presets: --preset cannot name one of it", path);
            return false;
        }
        if (bytes.size() != kRecordLength) {
            Fail("'%s' is not a 128-byte parameter record", path);
            return false;
        }
        if (!IsValidRecord(reinterpret_cast<const uint8_t*>(bytes.data()))) {
            Fail("'%s' is not a valid parameter record (checksum or kind byte)", path);
            return false;
        }
        record = PackedParams();
        std::memcpy(record.bytes, bytes.data(), kRecordLength);
        return true;
    }
    std::vector<ScriptPreset> presets;
    if (!ReadScriptPresets(path, presets, codePage)) return false;
    const ScriptPreset* preset = nullptr;
    if (name) {
        preset = FindScriptPreset(presets, name);
        if (!preset) {
            Fail("'%s' holds no preset \"%s\" (its presets: %s)", path, name, NameList(presets).c_str());
            return false;
        }
    } else if (presets.size() == 1) {
        preset = &presets[0];
    } else {
        Fail("'%s' holds %zu presets: name one with --preset (its presets: %s)", path, presets.size(),
             NameList(presets).c_str());
        return false;
    }
    if (!preset->valid) {
        Fail("'%s', line %d: \"%s\" is not a valid preset record (%zu bytes; a preset has %u with a correct checksum)",
             path, preset->line, preset->name.c_str(), preset->data.size(), unsigned(kRecordLength));
        return false;
    }
    // The record is reset before the copy.
    record = PackedParams();
    std::memcpy(record.bytes, preset->data.data(), kRecordLength);
    return true;
}

}  // namespace velquor::cli
