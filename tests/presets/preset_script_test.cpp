// Reading registry scripts of user presets: what the preset dialog's Export writes comes back value for value, and
// what the system's registry editor writes (UTF-16, wrapped hex lines, both hives, other keys and types) is read
// too; a damaged file is refused with the line named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/packed_params.h"
#include "engine/param_layout.h"
#include "engine/param_store.h"
#include "platform/file_registry.h"
#include "presets/factory_presets.h"
#include "presets/preset_export.h"
#include "presets/preset_script.h"
#include "base/utf16_text.h"

namespace velquor {
namespace {

std::vector<uint8_t> Factory(const char* name) {
    PackedParams r;
    EXPECT_TRUE(LoadFactoryPreset(name, r)) << name;
    return std::vector<uint8_t>(r.bytes, r.bytes + kRecordLength);
}

std::string Hex(const std::vector<uint8_t>& bytes, size_t wrapAfter = 0) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i) out += ',';
        if (wrapAfter && i && i % wrapAfter == 0) out += "\\\r\n  ";
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 15];
    }
    return out;
}

TEST(PresetScript, WhatExportWritesComesBackValueForValue) {
    FileRegistry registry;
    const std::vector<uint8_t> curved = Factory("Curved"), foil = Factory("Foil");
    const std::vector<uint8_t> shortData = {1, 2, 3};
    registry.writeBinary(RegistryHive::CurrentUser, kProductRegistryKey, "Curved", curved.data(), curved.size());
    registry.writeBinary(RegistryHive::CurrentUser, kProductRegistryKey, "Back\\slash \"quoted\"", foil.data(),
                         foil.size());
    registry.writeBinary(RegistryHive::CurrentUser, kProductRegistryKey, "Short", shortData.data(), shortData.size());
    std::vector<ScriptPreset> presets;
    std::string error;
    ASSERT_TRUE(ReadPresetScript(PresetExportScript(registry, kProductRegistryKey), kProductRegistryKey, presets,
                                 error))
        << error;
    ASSERT_EQ(presets.size(), 3u);
    EXPECT_EQ(presets[0].name, "Curved");
    EXPECT_EQ(presets[0].data, curved);
    EXPECT_TRUE(presets[0].valid);
    EXPECT_EQ(presets[1].name, "Back\\slash \"quoted\"");
    EXPECT_EQ(presets[1].data, foil);
    EXPECT_TRUE(presets[1].valid);
    EXPECT_EQ(presets[2].data, shortData);
    EXPECT_FALSE(presets[2].valid);
    EXPECT_EQ(presets[2].line, 8);
    ASSERT_NE(FindScriptPreset(presets, "curved"), nullptr);
    EXPECT_EQ(FindScriptPreset(presets, "curved")->name, "Curved");
    EXPECT_EQ(FindScriptPreset(presets, "Nope"), nullptr);
}

// The system's registry editor: UTF-16 with a byte order mark, hex wrapped over lines, the machine's hive as well,
// other keys, text and number values, deletions, a value set twice.
TEST(PresetScript, ReadsWhatTheSystemsRegistryEditorWrites) {
    const std::vector<uint8_t> curved = Factory("Curved"), foil = Factory("Foil");
    std::vector<uint8_t> broken = curved;
    broken[40] ^= 1;  // the checksum no longer holds
    const std::string text =
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Corvendale]\r\n"
        "\"PresetsExportDir\"=\"C:\\\\Users\"\r\n"
        "\"Elsewhere\"=hex:" + Hex(foil) + "\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\corvendale\\VELQUOR]\r\n"
        "@=\"default\"\r\n"
        "\"Wrapped\"=hex:" + Hex(curved, 25) + "\r\n"
        "\"Number\"=dword:00000010\r\n"
        "\"Gone\"=hex:01\r\n"
        "\"Gone\"=-\r\n"
        "\"Broken\"=hex:" + Hex(broken) + "\r\n"
        "\"Twice\"=hex:02\r\n"
        "\"Twice\"=hex:" + Hex(foil) + "\r\n";
    std::string utf16 = "\xFF\xFE";
    for (char c : text) {
        utf16 += c;
        utf16 += '\0';
    }
    std::vector<ScriptPreset> presets;
    std::string error;
    ASSERT_TRUE(ReadPresetScript(utf16, kProductRegistryKey, presets, error)) << error;
    ASSERT_EQ(presets.size(), 3u);
    EXPECT_EQ(presets[0].name, "Wrapped");
    EXPECT_EQ(presets[0].data, curved);
    EXPECT_TRUE(presets[0].valid);
    EXPECT_EQ(presets[0].line, 9);
    EXPECT_EQ(presets[1].name, "Broken");
    EXPECT_FALSE(presets[1].valid);
    EXPECT_EQ(presets[2].name, "Twice");
    EXPECT_EQ(presets[2].data, foil);
    EXPECT_TRUE(presets[2].valid);
}

// Names outside ASCII come back whole through each form a script has: the Export's (which writes them in the
// Unicode form), the registry editor's Unicode export, and UTF-8 with or without its mark.
TEST(PresetScript, NamesOutsideAsciiComeBackWhole) {
    const std::vector<uint8_t> curved = Factory("Curved"), foil = Factory("Foil");
    const std::string green = "Gr\xC3\xBCn 2", night = "\xD0\x9D\xD0\xBE\xD1\x87\xD1\x8C";  // "Grün 2", "Ночь"
    FileRegistry registry;
    registry.writeBinary(RegistryHive::CurrentUser, kProductRegistryKey, green, curved.data(), curved.size());
    registry.writeBinary(RegistryHive::CurrentUser, kProductRegistryKey, night, foil.data(), foil.size());
    const std::string body = "[HKEY_CURRENT_USER\\Software\\Corvendale\\Velquor]\r\n\"" + green + "\"=hex:" +
                             Hex(curved, 25) + "\r\n\"" + night + "\"=hex:" + Hex(foil) + "\r\n";
    std::string editorUtf16;
    ASSERT_TRUE(Utf8ToUtf16Le("Windows Registry Editor Version 5.00\r\n\r\n" + body, editorUtf16));
    const struct {
        const char* form;
        std::string file;
    } forms[] = {
        {"the Export", PresetExportScript(registry, kProductRegistryKey)},
        {"the registry editor's Unicode export", "\xFF\xFE" + editorUtf16},
        {"UTF-8 with its mark", "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n" + body},
        {"UTF-8 REGEDIT4", "REGEDIT4\r\n\r\n" + body},
    };
    for (const auto& f : forms) {
        std::vector<ScriptPreset> presets;
        std::string error;
        ASSERT_TRUE(ReadPresetScript(f.file, kProductRegistryKey, presets, error)) << f.form << ": " << error;
        ASSERT_EQ(presets.size(), 2u) << f.form;
        EXPECT_EQ(presets[0].name, green) << f.form;
        EXPECT_EQ(presets[0].data, curved) << f.form;
        EXPECT_EQ(presets[1].name, night) << f.form;
        EXPECT_EQ(presets[1].data, foil) << f.form;
        EXPECT_TRUE(presets[0].valid && presets[1].valid) << f.form;
    }
}

// A REGEDIT4 file in a Windows code page ("Grün" in 1252: one byte 0xFC) is refused rather than read with other
// letters; the caller converts it from the code page it names.
TEST(PresetScript, AScriptInACodePageIsRefusedNotMisread) {
    const std::string file = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Corvendale\\Velquor]\r\n\"Gr\xFCn 2\"=hex:01\r\n";
    std::vector<ScriptPreset> presets;
    std::string error;
    EXPECT_FALSE(ReadPresetScript(file, kProductRegistryKey, presets, error));
    EXPECT_NE(error.find("code page"), std::string::npos) << error;
}

TEST(PresetScript, ADamagedFileIsRefusedWithTheLineNamed) {
    const std::string head = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Corvendale\\Velquor]\r\n";
    const struct {
        const char* name;
        std::string file;
        const char* message;
    } cases[] = {
        {"no header", "[HKEY_CURRENT_USER\\Software\\Corvendale\\Velquor]\r\n", "not a registry script"},
        {"empty", "", "not a registry script"},
        {"a binary file", std::string("\x0e\x01\x00\x00", 4), "not a registry script"},
        {"hex cut short", head + "\"A\"=hex:01,0\r\n", "line 4: the bytes of \"A\""},
        {"not hex", head + "\"A\"=hex:01,zz\r\n", "line 4"},
        {"a name without its end", head + "\"A=hex:01\r\n", "line 4: not a value line"},
        {"a line that is no value", head + "\r\nfree text\r\n", "line 5: not a value line"},
        {"a wrapped line cut off", head + "\"A\"=hex:01,\\\r\n", "line 4"},
    };
    for (const auto& c : cases) {
        std::vector<ScriptPreset> presets;
        std::string error;
        EXPECT_FALSE(ReadPresetScript(c.file, kProductRegistryKey, presets, error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace
}  // namespace velquor
