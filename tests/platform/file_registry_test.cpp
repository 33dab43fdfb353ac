#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/file_registry.h"

namespace velquor {
namespace {

std::string TempFile(const char* name) {
    std::string path = ::testing::TempDir() + name;
    std::remove(path.c_str());
    return path;
}

TEST(FileRegistry, ValuesSurviveReopeningAndCompareWithoutCase) {
    std::string path = TempFile("velquor_registry_a.txt");
    {
        FileRegistry reg(path);
        const uint8_t data[] = {0, 1, 2, 0xFF};
        EXPECT_TRUE(reg.writeBinary(RegistryHive::CurrentUser, "Software\\Corvendale\\Velquor", "My\tPreset", data, 4));
        EXPECT_TRUE(reg.writeString(RegistryHive::CurrentUser, "Software\\Corvendale", "PluginsDir", "C:\\Plug ins"));
    }
    FileRegistry reg(path);
    std::vector<uint8_t> out;
    ASSERT_TRUE(reg.readBinary(RegistryHive::CurrentUser, "software\\corvendale\\velquor", "my\tpreset", out));
    EXPECT_EQ(out, (std::vector<uint8_t>{0, 1, 2, 0xFF}));
    std::string text;
    ASSERT_TRUE(reg.readString(RegistryHive::CurrentUser, "Software\\Corvendale", "PluginsDir", text));
    EXPECT_EQ(text, "C:\\Plug ins");
    EXPECT_FALSE(reg.readString(RegistryHive::LocalMachine, "Software\\Corvendale", "PluginsDir", text));
    EXPECT_FALSE(reg.readString(RegistryHive::CurrentUser, "Software\\Corvendale\\Velquor", "My\tPreset", text));
    std::remove(path.c_str());
}

TEST(FileRegistry, EnumeratesInWriteOrderAndDeletes) {
    FileRegistry reg;
    const uint8_t one = 1;
    reg.writeBinary(RegistryHive::CurrentUser, "K", "b", &one, 1);
    reg.writeBinary(RegistryHive::CurrentUser, "K", "a", &one, 1);
    reg.writeBinary(RegistryHive::CurrentUser, "K", "B", &one, 1);  // same value as "b"
    reg.writeBinary(RegistryHive::CurrentUser, "Other", "c", &one, 1);
    EXPECT_EQ(reg.valueNames(RegistryHive::CurrentUser, "k"), (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(reg.deleteValue(RegistryHive::CurrentUser, "K", "b"));
    EXPECT_FALSE(reg.deleteValue(RegistryHive::CurrentUser, "K", "b"));
    EXPECT_EQ(reg.valueNames(RegistryHive::CurrentUser, "K"), (std::vector<std::string>{"a"}));
}

TEST(FileRegistry, DamagedLinesAreSkipped) {
    std::string path = TempFile("velquor_registry_b.txt");
    {
        std::ofstream out(path);
        out << "HKCU\tK\tgood\tbin\t0a0b\n";
        out << "garbage line\n";
        out << "HKCU\tK\tbad\tbin\tzz\n";
    }
    FileRegistry reg(path);
    EXPECT_EQ(reg.valueNames(RegistryHive::CurrentUser, "K"), (std::vector<std::string>{"good"}));
    std::remove(path.c_str());
}

TEST(FileRegistry, LastLineWithoutNewlineIsRead) {
    std::string path = TempFile("velquor_registry_c.txt");
    {
        std::ofstream out(path);
        out << "HKCU\tK\tfirst\tbin\t01\n";
        out << "HKCU\tK\tlast\tbin\t02";
    }
    FileRegistry reg(path);
    EXPECT_EQ(reg.valueNames(RegistryHive::CurrentUser, "K"), (std::vector<std::string>{"first", "last"}));
    std::remove(path.c_str());
}

TEST(WriteValueBothHives, WritesBoth) {
    FileRegistry reg;
    const uint8_t data[] = {9};
    EXPECT_TRUE(WriteValueBothHives(reg, "K", "v", data, 1));
    std::vector<uint8_t> a, b;
    EXPECT_TRUE(reg.readBinary(RegistryHive::CurrentUser, "K", "v", a));
    EXPECT_TRUE(reg.readBinary(RegistryHive::LocalMachine, "K", "v", b));
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace velquor
