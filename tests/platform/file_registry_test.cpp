#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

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

TEST(FileRegistry, AValueOfNoBytesSurvivesReopening) {
    const std::string path = TempFile("velquor_registry_empty.txt");
    {
        FileRegistry reg(path);
        EXPECT_TRUE(reg.writeBinary(RegistryHive::CurrentUser, "K", "empty", nullptr, 0));
        EXPECT_TRUE(reg.writeString(RegistryHive::CurrentUser, "K", "after", ""));
    }
    FileRegistry reg(path);
    std::vector<uint8_t> out = {1};
    ASSERT_TRUE(reg.readBinary(RegistryHive::CurrentUser, "K", "empty", out));
    EXPECT_TRUE(out.empty());
    std::string text = "x";
    ASSERT_TRUE(reg.readString(RegistryHive::CurrentUser, "K", "after", text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(reg.valueNames(RegistryHive::CurrentUser, "K"), (std::vector<std::string>{"empty", "after"}));
    std::remove(path.c_str());
    std::remove((path + ".lock").c_str());
}

// Two registries over one file (two programs, or two parts of one) each change only what they write or delete.
TEST(FileRegistry, TwoRegistriesOverOneFileKeepEachOthersValues) {
    const std::string path = TempFile("velquor_registry_shared.txt");
    const uint8_t one = 1, two = 2;
    {
        FileRegistry a(path), b(path);
        EXPECT_TRUE(a.writeBinary(RegistryHive::CurrentUser, "K", "A", &one, 1));
        EXPECT_TRUE(b.writeBinary(RegistryHive::CurrentUser, "K", "B", &two, 1));
        EXPECT_TRUE(a.writeBinary(RegistryHive::CurrentUser, "K", "C", &one, 1));
        EXPECT_TRUE(b.deleteValue(RegistryHive::CurrentUser, "K", "C"));  // written by the other one
        EXPECT_EQ(a.valueNames(RegistryHive::CurrentUser, "K"), (std::vector<std::string>{"A", "B", "C"}));
    }
    FileRegistry fresh(path);
    EXPECT_EQ(fresh.valueNames(RegistryHive::CurrentUser, "K"), (std::vector<std::string>{"A", "B"}));
    std::vector<uint8_t> out;
    ASSERT_TRUE(fresh.readBinary(RegistryHive::CurrentUser, "K", "B", out));
    EXPECT_EQ(out, (std::vector<uint8_t>{2}));
    std::remove(path.c_str());
    std::remove((path + ".lock").c_str());
}

// Writers at the same time, each through its own registry: the lock makes each read, change and rewrite one step.
TEST(FileRegistry, WritersAtTheSameTimeLoseNothing) {
    const std::string path = TempFile("velquor_registry_threads.txt");
    constexpr int kWriters = 3, kValues = 40;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&path, w] {
            FileRegistry reg(path);
            for (int i = 0; i < kValues; ++i) {
                const uint8_t byte = uint8_t(i);
                reg.writeBinary(RegistryHive::CurrentUser, "K", std::to_string(w) + "_" + std::to_string(i), &byte, 1);
            }
        });
    }
    for (std::thread& t : writers) t.join();
    FileRegistry fresh(path);
    EXPECT_EQ(fresh.valueNames(RegistryHive::CurrentUser, "K").size(), size_t(kWriters * kValues));
    std::remove(path.c_str());
    std::remove((path + ".lock").c_str());
}

// A file of the user's named like a temporary file beside the registry is left as it is.
TEST(FileRegistry, AFileBesideItIsNotOverwritten) {
    const std::string path = TempFile("velquor_registry_beside.txt");
    for (const char* suffix : {".tmp", ".partial"}) {
        std::ofstream out(path + suffix);
        out << "the user's";
    }
    {
        FileRegistry reg(path);
        const uint8_t one = 1;
        EXPECT_TRUE(reg.writeBinary(RegistryHive::CurrentUser, "K", "v", &one, 1));
    }
    for (const char* suffix : {".tmp", ".partial"}) {
        std::ifstream in(path + suffix);
        std::string text;
        std::getline(in, text);
        EXPECT_EQ(text, "the user's") << suffix;
        in.close();
        std::remove((path + suffix).c_str());
    }
    EXPECT_EQ(FileRegistry(path).valueNames(RegistryHive::CurrentUser, "K"), (std::vector<std::string>{"v"}));
    std::remove(path.c_str());
    std::remove((path + ".lock").c_str());
}

}  // namespace
}  // namespace velquor
