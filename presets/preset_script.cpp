/*
 * Parses registry script text into ScriptPreset entries for one settings key. ReadPresetScript
 * first removes a UTF-16LE or UTF-8 byte order mark. LogicalLines then joins hex values continued
 * over several lines, and each value keeps the number of the line it starts on. The walk over
 * lines tracks whether the current section is the wanted key, parses each quoted name and hex
 * list, and adds, replaces or deletes entries. Failures come back as "line N: ..." messages.
 */
#include "presets/preset_script.h"

#include <cstddef>

#include "base/utf16_text.h"
#include "engine/packed_params.h"

namespace velquor {

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool SameAsciiCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

// The file's lines, a value continued with a trailing backslash joined into one (with the line it started on).
struct Line {
    std::string text;
    int number;
};
// The loop runs while at <= size, so a last line without a newline is still read. Example:
// "\"a\"=hex:01,\\" followed by "  02" becomes one line "\"a\"=hex:01,02" numbered 1.
std::vector<Line> LogicalLines(const std::string& text) {
    std::vector<Line> lines;
    std::string current;
    int number = 1, start = 1;
    bool continued = false;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (continued) {
            size_t blank = 0;
            while (blank < line.size() && (line[blank] == ' ' || line[blank] == '\t')) ++blank;
            current += line.substr(blank);
        } else {
            current = line;
            start = number;
        }
        // Requiring "=hex" keeps a text value or key line that ends in a backslash from swallowing
        // the next line.
        continued = !current.empty() && current.back() == '\\' && current.find("=hex") != std::string::npos;
        if (continued) {
            current.pop_back();
        } else {
            lines.push_back({current, start});
        }
        at = end + 1;
        ++number;
    }
    // A file that ends in the middle of a continuation still yields the value gathered so far.
    if (continued) lines.push_back({current, start});
    return lines;
}

// Returns -1 for anything that is not a hex digit, and the caller refuses on that.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = AsciiLower(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// "xx,xx,..." (blanks allowed around the commas); false for anything else.
bool ParseHexBytes(const std::string& text, std::vector<uint8_t>& out) {
    out.clear();
    size_t i = 0;
    auto skipBlanks = [&]() {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    };
    skipBlanks();
    // An empty list, as in "hex:", is zero bytes and counts as success.
    if (i == text.size()) return true;
    for (;;) {
        skipBlanks();
        // A single digit left at the end, as in "01,2", fails here rather than reading past the
        // text.
        if (i + 2 > text.size()) return false;
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(uint8_t(hi << 4 | lo));
        i += 2;
        skipBlanks();
        if (i == text.size()) return true;
        if (text[i] != ',') return false;
        ++i;
    }
}

// A quoted value name at the start of line: unescaped into name, `end` just after the closing quote.
bool ParseQuotedName(const std::string& line, std::string& name, size_t& end) {
    name.clear();
    // Starts at 1 because the caller has already checked that line[0] is the opening quote. A
    // backslash in last place is kept as it is, and a missing closing quote returns false.
    for (size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            name += line[++i];
        } else if (line[i] == '"') {
            end = i + 1;
            return true;
        } else {
            name += line[i];
        }
    }
    return false;
}

// The key of a "[HIVE\key]" line when its hive is the current user's or the machine's; empty otherwise.
std::string KeyOfSection(const std::string& line) {
    const size_t close = line.rfind(']');
    if (close == std::string::npos) return std::string();
    // Drops the '['. The path must be longer than the prefix, so a bare hive or a "[-HKEY..."
    // deletion section yields an empty key.
    const std::string path = line.substr(1, close - 1);
    for (const char* hive : {"HKEY_CURRENT_USER\\", "HKEY_LOCAL_MACHINE\\"}) {
        const std::string prefix = hive;
        if (path.size() > prefix.size() && SameAsciiCase(path.substr(0, prefix.size()), prefix))
            return path.substr(prefix.size());
    }
    return std::string();
}

std::string Fault(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

}  // namespace

bool ReadPresetScript(const std::string& fileBytes, const char* settingsKey, std::vector<ScriptPreset>& presets,
                      std::string& error) {
    presets.clear();
    std::string text;
    if (fileBytes.size() >= 2 && uint8_t(fileBytes[0]) == 0xFF && uint8_t(fileBytes[1]) == 0xFE)
        text = Utf16LeToUtf8(fileBytes, 2);
    else if (fileBytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text = fileBytes.substr(3);
    else
        text = fileBytes;

    const std::vector<Line> lines = LogicalLines(text);
    // Blank lines before the header are allowed.
    size_t first = 0;
    while (first < lines.size() && lines[first].text.empty()) ++first;
    if (first == lines.size() ||
        (lines[first].text != "REGEDIT4" && lines[first].text != "Windows Registry Editor Version 5.00")) {
        error = "not a registry script (it does not begin with REGEDIT4)";
        return false;
    }
    // Names are kept as UTF-8; bytes of a Windows code page would turn into other letters, so they are refused.
    if (!IsValidUtf8(text)) {
        error = "its text is neither UTF-16 nor UTF-8 (a registry script in a Windows code page)";
        return false;
    }
    const std::string wanted = settingsKey ? settingsKey : "";
    bool inKey = false;
    for (size_t k = first + 1; k < lines.size(); ++k) {
        const std::string& line = lines[k].text;
        const int number = lines[k].number;
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            // Every section line resets inKey, so values count only until the next section starts.
            inKey = SameAsciiCase(KeyOfSection(line), wanted);
            continue;
        }
        if (!inKey || line[0] == '@') continue;  // another key's values; the key's default value
        std::string name;
        size_t end = 0;
        if (line[0] != '"' || !ParseQuotedName(line, name, end) || end >= line.size() || line[end] != '=') {
            error = Fault(number, "not a value line: " + line.substr(0, 60));
            return false;
        }
        const std::string value = line.substr(end + 1);
        // Names are compared exactly here, so "a" and "A" stay two entries.
        auto existing = presets.end();
        for (auto it = presets.begin(); it != presets.end(); ++it)
            if (it->name == name) existing = it;
        // After a deletion, a later setting of the same name is appended at the end of the list.
        if (value == "-") {
            if (existing != presets.end()) presets.erase(existing);
            continue;
        }
        if (value.compare(0, 4, "hex:") != 0) continue;  // text, numbers and other types are no presets
        ScriptPreset preset;
        preset.name = name;
        preset.line = number;
        if (!ParseHexBytes(value.substr(4), preset.data)) {
            error = Fault(number, "the bytes of \"" + name + "\" cannot be read");
            return false;
        }
        // Only a value of exactly one record's length that passes IsValidRecord is marked valid;
        // others are kept but flagged.
        preset.valid = preset.data.size() == kRecordLength && IsValidRecord(preset.data.data());
        // Replacing an entry keeps its first position and line number, and takes only the new data
        // and validity.
        if (existing != presets.end()) {
            existing->data = preset.data;
            existing->valid = preset.valid;
        } else {
            presets.push_back(preset);
        }
    }
    return true;
}

// The exact pass runs first, so when "Night" and "night" both exist each name finds its own entry;
// the second pass folds only ASCII letters.
const ScriptPreset* FindScriptPreset(const std::vector<ScriptPreset>& presets, const std::string& name) {
    for (const ScriptPreset& p : presets)
        if (p.name == name) return &p;
    for (const ScriptPreset& p : presets)
        if (SameAsciiCase(p.name, name)) return &p;
    return nullptr;
}

}  // namespace velquor
