#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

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

// The bytes a writer stores under a name: long enough that a torn or mixed-up write would show.
std::vector<uint8_t> ValueBytes(const std::string& name) {
    std::vector<uint8_t> bytes(96);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(name[i % name.size()] + i * 7);
    return bytes;
}

// Another program holds the lock and does not let go: the write waits its bounded time, then is refused with a
// message that names the file, and the values saved before stay as they were. Once the lock is free, writes land.
TEST(FileRegistry, AWriteWhileAnotherHoldsTheLockIsRefusedAfterABoundedWait) {
    const std::string path = TempFile("velquor_registry_held.txt");
    const std::vector<uint8_t> saved = ValueBytes("saved");
    ASSERT_TRUE(FileRegistry(path).writeBinary(RegistryHive::CurrentUser, "K", "saved", saved.data(), saved.size()));
    {
        FileRegistry reg(path, 200);
        auto other = std::make_unique<FileLock>(path + ".lock");
        ASSERT_TRUE(other->held());
        // On a thread of its own, so that a write that waits without bound fails the test instead of hanging it.
        auto writing = std::async(std::launch::async, [&reg] {
            const uint8_t byte = 1;
            const bool written = reg.writeBinary(RegistryHive::CurrentUser, "K", "late", &byte, 1);
            const bool deleted = reg.deleteValue(RegistryHive::CurrentUser, "K", "saved");
            return written || deleted;
        });
        const bool finished = writing.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        EXPECT_TRUE(finished) << "the write waited for the lock without bound";
        other.reset();  // the other program lets go (and a write still waiting goes on)
        EXPECT_FALSE(writing.get()) << "a write went ahead without the lock";
        EXPECT_NE(reg.lastError().find(path), std::string::npos) << reg.lastError();
        EXPECT_NE(reg.lastError().find("saved"), std::string::npos) << reg.lastError();
    }
    FileRegistry after(path);
    std::vector<uint8_t> out;
    ASSERT_TRUE(after.readBinary(RegistryHive::CurrentUser, "K", "saved", out));
    EXPECT_EQ(out, saved);
    EXPECT_EQ(after.valueNames(RegistryHive::CurrentUser, "K"), (std::vector<std::string>{"saved"}));
    const uint8_t byte = 2;
    EXPECT_TRUE(after.writeBinary(RegistryHive::CurrentUser, "K", "now", &byte, 1));
    EXPECT_TRUE(after.lastError().empty());
    std::remove(path.c_str());
    std::remove((path + ".lock").c_str());
}

#ifndef _WIN32
// Two programs write values at once, each with a short lock wait, while a third holds the lock for a while at the
// start: every write either lands whole (the file holds exactly its bytes) or is refused (the file does not hold the
// value at all), and the values saved before stay.
TEST(FileRegistry, TwoProcessesWritingAtOnceLandWholeOrAreRefused) {
    const std::string path = TempFile("velquor_registry_processes.txt");
    const std::vector<uint8_t> saved = ValueBytes("saved");
    ASSERT_TRUE(FileRegistry(path).writeBinary(RegistryHive::CurrentUser, "K", "saved", saved.data(), saved.size()));
    constexpr int kWriters = 2, kValues = 150;
    // The children start writing at the parent's word, once it holds the lock: made before the fork, the lock's
    // descriptor would be the children's too and would stay held for as long as they run.
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child reports each write's answer in a file of its own, then leaves without running any of the
            // parent's cleanup.
            close(go[1]);
            char word = 0;
            if (read(go[0], &word, 1) != 1) _exit(2);
            FileRegistry reg(path, 20);
            std::FILE* report = std::fopen((path + ".report" + std::to_string(w)).c_str(), "w");
            for (int i = 0; i < kValues && report; ++i) {
                const std::string name = "w" + std::to_string(w) + "_" + std::to_string(i);
                const std::vector<uint8_t> bytes = ValueBytes(name);
                const bool ok = reg.writeBinary(RegistryHive::CurrentUser, "K", name, bytes.data(), bytes.size());
                std::fprintf(report, "%s %d\n", name.c_str(), ok ? 1 : 0);
            }
            _exit(report && std::fclose(report) == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    close(go[0]);
    {
        FileLock third(path + ".lock");
        ASSERT_TRUE(third.held());
        const char words[kWriters] = {};
        ASSERT_EQ(write(go[1], words, kWriters), kWriters);
        close(go[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::map<std::string, bool> answers;
    for (int w = 0; w < kWriters; ++w) {
        std::ifstream report(path + ".report" + std::to_string(w));
        std::string name;
        int ok = 0;
        while (report >> name >> ok) answers[name] = ok != 0;
        report.close();
        std::remove((path + ".report" + std::to_string(w)).c_str());
    }
    ASSERT_EQ(answers.size(), size_t(kWriters * kValues));
    FileRegistry fresh(path);
    int landed = 0, refused = 0;
    for (const auto& [name, ok] : answers) {
        std::vector<uint8_t> out;
        const bool present = fresh.readBinary(RegistryHive::CurrentUser, "K", name, out);
        EXPECT_EQ(present, ok) << name;
        if (present) {
            EXPECT_EQ(out, ValueBytes(name)) << name;
        }
        (ok ? landed : refused)++;
    }
    EXPECT_GT(refused, 0) << "the writes during the held lock were not refused";
    EXPECT_GT(landed, 0);
    std::vector<uint8_t> out;
    ASSERT_TRUE(fresh.readBinary(RegistryHive::CurrentUser, "K", "saved", out));
    EXPECT_EQ(out, saved);
    EXPECT_EQ(fresh.valueNames(RegistryHive::CurrentUser, "K").size(), size_t(landed + 1));
    std::remove(path.c_str());
    std::remove((path + ".lock").c_str());
}
#endif

}  // namespace
}  // namespace velquor
