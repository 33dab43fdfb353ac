// Runs the fuzz targets' code over the kept corpus (inputs found while fuzzing), so that a regression that
// would crash on one of them fails the ordinary test run.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "preset_fuzz_bodies.h"
#include "settings_fuzz_bodies.h"
#include "texture_fuzz_bodies.h"

namespace velquor {
namespace {

std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
    std::vector<uint8_t> out;
    std::FILE* f = std::fopen(path.string().c_str(), "rb");
    if (!f) return out;
    uint8_t chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.insert(out.end(), chunk, chunk + got);
    std::fclose(f);
    return out;
}

int RunCorpus(const char* name, void (*body)(const uint8_t*, size_t)) {
    const std::filesystem::path folder = std::filesystem::path(VELQUOR_TEST_DATA) / "fuzz" / name;
    int count = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file()) continue;
        const std::vector<uint8_t> bytes = ReadAll(entry.path());
        SCOPED_TRACE(entry.path().filename().string());
        body(bytes.data(), bytes.size());
        ++count;
    }
    return count;
}

TEST(TextureFuzzCorpus, RecordReaderSurvivesEveryKeptInput) {
    EXPECT_GT(RunCorpus("texture_records", FuzzTextureRecords), 0);
}

TEST(TextureFuzzCorpus, SlotDecodingSurvivesEveryKeptInput) {
    EXPECT_GT(RunCorpus("slot_decode", FuzzSlotDecode), 0);
}

TEST(PresetFuzzCorpus, PresetListApplyAndExportSurviveEveryKeptInput) {
    EXPECT_GT(RunCorpus("user_presets", FuzzUserPresets), 0);
}

TEST(PresetFuzzCorpus, ScriptReaderSurvivesEveryKeptInput) {
    EXPECT_GT(RunCorpus("preset_script", FuzzPresetScript), 0);
}

TEST(SettingsFuzzCorpus, RememberedSettingsSurviveEveryKeptInput) {
    EXPECT_GT(RunCorpus("remembered_settings", FuzzRememberedSettings), 0);
}

TEST(SettingsFuzzCorpus, DescriptorItemsSurviveEveryKeptInput) {
    EXPECT_GT(RunCorpus("descriptor_items", FuzzDescriptorItems), 0);
}

}  // namespace
}  // namespace velquor
