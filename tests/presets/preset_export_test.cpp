// The registry script of the preset export: its exact lines, the names it escapes, and the export's file handling
// (the replace question, the remembered folder, failed writes that leave nothing behind).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utf16_text.h"
#include "platform/file_registry.h"
#include "platform/file_system.h"
#include "platform/module_resources.h"
#include "presets/preset_export.h"
#include "tests/presets/export_fakes.h"
#include "tests/textures/texture_fixtures.h"

namespace velquor {
namespace {

using testing::Bytes;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

constexpr char kKey[] = "Software\\Corvendale\\Velquor";
constexpr char kHeader[] = "REGEDIT4\r\n\r\n\r\n[HKEY_CURRENT_USER\\Software\\Corvendale\\Velquor]\r\n\r\n";

Bytes Record(uint8_t first) {
    Bytes r(128);
    for (size_t i = 0; i < r.size(); ++i) r[i] = uint8_t(first + i * 3);
    return r;
}

// The line as REGEDIT4 expects it, spelled out byte by byte with printf, independent of the code under test.
std::string HexLine(const std::string& quotedName, const Bytes& data) {
    std::string line = "\"" + quotedName + "\"=hex:";
    char pair[4];
    for (size_t i = 0; i < data.size(); ++i) {
        std::snprintf(pair, sizeof pair, i ? ",%02x" : "%02x", data[i]);
        line += pair;
    }
    return line;
}

std::string Text(const Bytes& b) { return std::string(b.begin(), b.end()); }

TEST(PresetExportScript, NoUserPresetsGivesTheFiveHeaderLines) {
    FileRegistry registry;
    EXPECT_EQ(PresetExportScript(registry, kKey), kHeader);
    // Values of other keys and of the machine-wide hive are not the user's presets.
    const Bytes r = Record(1);
    registry.writeBinary(RegistryHive::LocalMachine, kKey, "Machine", r.data(), r.size());
    registry.writeBinary(RegistryHive::CurrentUser, "Software\\Corvendale", "Other", r.data(), r.size());
    EXPECT_EQ(PresetExportScript(registry, kKey), kHeader);
}

TEST(PresetExportScript, OneLinePerValueInEnumerationOrder) {
    FileRegistry registry;
    const Bytes stone = Record(0x00), glass = Record(0xf0);
    const Bytes shortValue = {0xab, 0x01};
    registry.writeBinary(RegistryHive::CurrentUser, kKey, "Stone", stone.data(), stone.size());
    registry.writeString(RegistryHive::CurrentUser, kKey, "Note", "not a preset");  // not binary: left out
    registry.writeBinary(RegistryHive::CurrentUser, kKey, "Cracked \"Glass\"", glass.data(), glass.size());
    registry.writeBinary(RegistryHive::CurrentUser, kKey, "Short", shortValue.data(), shortValue.size());

    const std::string expected = std::string(kHeader) + HexLine("Stone", stone) + "\r\n" +
                                 HexLine("Cracked \\\"Glass\\\"", glass) + "\r\n" + HexLine("Short", shortValue) +
                                 "\r\n";
    const std::string script = PresetExportScript(registry, kKey);
    EXPECT_EQ(script, expected);
    // A 128-byte line: two quotes, "=hex:", 128 pairs and 127 commas around the name.
    const size_t first = script.find("\"Stone\"");
    EXPECT_EQ(script.find("\r\n", first) - first, 390u + 5u);
    EXPECT_EQ(script.compare(first, 20, "\"Stone\"=hex:00,03,06"), 0);
}

// A name outside ASCII makes the whole script the registry editor's Unicode form: UTF-16LE with its mark, the
// Version 5.00 header, the same key and value lines. REGEDIT4 would be read in the importing machine's ANSI code
// page, which holds "Grün" or "Ночь" but never both.
TEST(PresetExportScript, NamesOutsideAsciiMakeItTheUnicodeForm) {
    const Bytes stone = Record(0x00), night = Record(0x40), plain = {0x01};
    const std::string green = "Gr\xC3\xBCn 2", nightName = "\xD0\x9D\xD0\xBE\xD1\x87\xD1\x8C";  // "Grün 2", "Ночь"
    for (const std::string& first : {green, nightName}) {
        FileRegistry registry;
        registry.writeBinary(RegistryHive::CurrentUser, kKey, "Plain", plain.data(), plain.size());
        registry.writeBinary(RegistryHive::CurrentUser, kKey, first, stone.data(), stone.size());
        registry.writeBinary(RegistryHive::CurrentUser, kKey, first == green ? nightName : green, night.data(),
                             night.size());
        const std::string text = std::string("Windows Registry Editor Version 5.00\r\n\r\n") +
                                 "[HKEY_CURRENT_USER\\Software\\Corvendale\\Velquor]\r\n\r\n" +
                                 HexLine("Plain", plain) + "\r\n" + HexLine(first, stone) + "\r\n" +
                                 HexLine(first == green ? nightName : green, night) + "\r\n";
        std::string utf16;
        ASSERT_TRUE(Utf8ToUtf16Le(text, utf16));
        EXPECT_EQ(PresetExportScript(registry, kKey), "\xFF\xFE" + utf16);
    }
}

TEST(PresetExportScript, ValuesThePresetListCannotShowAreExportedAndDoNotEndTheScript) {
    // The preset list ends at a value whose data is longer than a record or whose name does not fit its buffer;
    // the backup keeps every binary value, those and the ones after them.
    FileRegistry registry;
    const Bytes stone = Record(0x10), glass = Record(0x20), big(129, 0x5a), empty;
    const std::string longName(128, 'n');
    const struct {
        std::string name;
        Bytes data;
    } values[] = {{"Stone", stone}, {"Big", big}, {longName, Record(0x30)}, {"Empty", empty}, {"Glass", glass}};
    for (const auto& v : values) registry.writeBinary(RegistryHive::CurrentUser, kKey, v.name, v.data.data(), v.data.size());

    const std::string expected = std::string(kHeader) + HexLine("Stone", stone) + "\r\n" + HexLine("Big", big) +
                                 "\r\n" + HexLine(longName, Record(0x30)) + "\r\n" + HexLine("Glass", glass) +
                                 "\r\n";
    EXPECT_EQ(PresetExportScript(registry, kKey), expected);
}

TEST(PresetExportScript, NamesAreEscapedForRegedit) {
    const struct {
        const char* name;
        const char* written;
    } cases[] = {
        {"Plain Name", "Plain Name"},
        {"back\\slash", "back\\\\slash"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {"\\\"", "\\\\\\\""},
        {"ends with \\", "ends with \\\\"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeRegistryScriptName(c.name), c.written) << c.name;
        UserPresetValue value{c.name, {0x0f, 0xa0}};
        EXPECT_EQ(RegistryScriptValueLine(value), std::string("\"") + c.written + "\"=hex:0f,a0") << c.name;
    }
}

TEST(PresetExportScript, ProposedFileNameComesFromTheKey) {
    EXPECT_EQ(DefaultPresetExportName(kKey), "Velquor Presets");
    EXPECT_EQ(DefaultPresetExportName("Velquor"), "Presets");
    EXPECT_EQ(DefaultPresetExportName("Software\\"), " Presets");
}

class PresetExportFlow : public ::testing::Test {
protected:
    void SetUp() override {
        const Bytes r = Record(7);
        registry.writeBinary(RegistryHive::CurrentUser, kKey, "Stone", r.data(), r.size());
        expected = std::string(kHeader) + HexLine("Stone", r) + "\r\n";
    }
    PresetExportResult Export() { return ExportUserPresets(registry, dialogs, messages, 0, kKey); }
    std::string RememberedFolder() { return ReadFolderSetting(registry, kPresetsExportDirSetting); }

    TempFolder folder;
    FileRegistry registry;
    test::ScriptedFileDialogs dialogs;
    test::ScriptedMessages messages;
    std::string expected;
};

TEST_F(PresetExportFlow, WritesTheScriptAndRemembersItsFolder) {
    const std::string path = folder.file("mine.reg");
    dialogs.paths = {path};
    EXPECT_EQ(Export(), PresetExportResult::Written);
    EXPECT_EQ(Text(ReadBytes(path)), expected);
    EXPECT_TRUE(messages.asked.empty());
    const std::string remembered = RememberedFolder();
    EXPECT_EQ(remembered, path.substr(0, path.size() - 8));  // with its trailing separator
    EXPECT_EQ(remembered.back(), kPathSeparator);
    // Both hives, as every remembered folder.
    std::string machine;
    EXPECT_TRUE(registry.readString(RegistryHive::LocalMachine, "Software\\Corvendale", "PresetsExportDir", machine));
    EXPECT_EQ(machine, remembered);

    ASSERT_EQ(dialogs.requests.size(), 1u);
    const FileDialogRequest& r = dialogs.requests[0];
    EXPECT_EQ(r.title, "Export User Presets. Choose a Filename.");
    EXPECT_EQ(r.fileName, "Velquor Presets");
    EXPECT_EQ(r.filterLabel, "*.reg");
    EXPECT_EQ(r.filterPattern, "*.reg");
    EXPECT_EQ(r.defaultExtension, "reg");
    EXPECT_EQ(r.initialFolder, "");

    // The next export opens in that folder.
    dialogs.paths = {folder.file("second.reg")};
    EXPECT_EQ(Export(), PresetExportResult::Written);
    EXPECT_EQ(dialogs.requests.back().initialFolder, remembered);
}

TEST_F(PresetExportFlow, CancelledDialogWritesNothing) {
    EXPECT_EQ(Export(), PresetExportResult::Cancelled);
    EXPECT_EQ(RememberedFolder(), "");
}

TEST_F(PresetExportFlow, ExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
    const std::string taken = folder.file("taken.reg"), other = folder.file("other.reg");
    const Bytes old = {'o', 'l', 'd'};
    const struct {
        const char* what;
        std::vector<std::string> paths;
        std::vector<MessageAnswer> answers;
        PresetExportResult result;
        bool replaced;
        bool otherWritten;
    } cases[] = {
        {"OK replaces", {taken}, {MessageAnswer::Ok}, PresetExportResult::Written, true, false},
        {"Cancel, then cancel the dialog", {taken}, {MessageAnswer::Cancel}, PresetExportResult::Cancelled, false,
         false},
        {"Cancel, then another name", {taken, other}, {MessageAnswer::Cancel}, PresetExportResult::Written, false,
         true},
        {"Cancel, the same name, then OK", {taken, taken}, {MessageAnswer::Cancel, MessageAnswer::Ok},
         PresetExportResult::Written, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteBytes(taken, old));
        RemoveFileByName(other.c_str());
        dialogs.paths.assign(c.paths.begin(), c.paths.end());
        messages.answers.assign(c.answers.begin(), c.answers.end());
        messages.asked.clear();
        EXPECT_EQ(Export(), c.result);
        EXPECT_EQ(Text(ReadBytes(taken)), c.replaced ? expected : "old");
        EXPECT_EQ(Text(ReadBytes(other)), c.otherWritten ? expected : "");
        ASSERT_EQ(messages.asked.size(), c.answers.size());
        for (const auto& a : messages.asked) {
            EXPECT_EQ(a.text, "This file already exists. Replace existing file?");
            EXPECT_EQ(a.caption, "taken.reg");
            EXPECT_EQ(a.icon, MessageIcon::Question);
            EXPECT_EQ(a.buttons, MessageButtons::OkCancel);
        }
    }
}

TEST_F(PresetExportFlow, FailedWriteLeavesNothingBehindAndRemembersNothing) {
    // A folder that does not exist, and a target that is a folder: neither can become the script.
    const std::string missing = folder.file("no such folder") + kPathSeparator + "p.reg";
    const std::string isFolder = folder.file("a folder.reg");
    ASSERT_TRUE(CreateFolder(isFolder.c_str()));
    for (const std::string& path : {missing, isFolder}) {
        SCOPED_TRACE(path);
        dialogs.paths = {path};
        messages.answers = {MessageAnswer::Ok};
        messages.asked.clear();
        EXPECT_EQ(Export(), PresetExportResult::Failed);
        EXPECT_EQ(RememberedFolder(), "");
        // The failure is said, naming the file.
        ASSERT_FALSE(messages.asked.empty());
        EXPECT_EQ(messages.asked.back().text, std::string(kPresetExportFailed) + "\n" + path);
        EXPECT_EQ(messages.asked.back().icon, MessageIcon::Error);
        uint64_t size = 0;
        EXPECT_FALSE(FileSizeByName((path + ".partial").c_str(), size));
    }
    EXPECT_TRUE(IsFolder(isFolder.c_str()));
    EXPECT_TRUE(ListFilesEndingWith(folder.path().c_str(), "").empty());
}

TEST(PresetExportFile, WholeTextFileReplacesTheOldOneCompletely) {
    TempFolder folder;
    const std::string path = folder.file("x.reg");
    ASSERT_TRUE(WriteBytes(path, Bytes(5000, 'z')));
    EXPECT_TRUE(WriteWholeTextFile(path, "short\r\n"));
    EXPECT_EQ(Text(ReadBytes(path)), "short\r\n");
    EXPECT_FALSE(WriteWholeTextFile("", "text"));
    EXPECT_EQ(ListFilesEndingWith(folder.path().c_str(), "").size(), 1u);
}

// A file of the user's that happens to have the partial file's name is neither overwritten nor removed.
TEST(PresetExportFile, AFileNamedLikeThePartialFileIsKept) {
    TempFolder folder;
    const std::string path = folder.file("x.reg");
    const Bytes users = {7, 7, 7};
    ASSERT_TRUE(WriteBytes(path + ".partial", users));
    EXPECT_TRUE(WriteWholeTextFile(path, "short\r\n"));
    EXPECT_EQ(Text(ReadBytes(path)), "short\r\n");
    EXPECT_EQ(ReadBytes(path + ".partial"), users);
    EXPECT_EQ(ListFilesEndingWith(folder.path().c_str(), "").size(), 2u);
}

}  // namespace
}  // namespace velquor
