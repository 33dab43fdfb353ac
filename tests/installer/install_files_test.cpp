// The installer's file writing as one step: a failure at any file leaves the target folder exactly as it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "installer/install_files.h"
#include "tests/installer/remove_tree.h"
#include "platform/utf8_win32.h"

namespace velquor {
namespace {

// Everything a user could see of a folder: each entry's name, attributes and bytes (folders by name and attributes).
using FolderState = std::map<std::wstring, std::pair<DWORD, std::string>>;

FolderState Snapshot(const std::wstring& folder) {
    FolderState state;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return state;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        std::string bytes;
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            HANDLE file = CreateFileW((folder + L"\\" + name).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      0, nullptr);
            char chunk[65536];
            DWORD got = 0;
            while (file != INVALID_HANDLE_VALUE && ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got)
                bytes.append(chunk, got);
            if (file == INVALID_HANDLE_VALUE) bytes = "<unreadable>";
            else CloseHandle(file);
        }
        state[name] = {found.dwFileAttributes, bytes};
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return state;
}

using testing::RemoveTree;

void WriteText(const std::wstring& path, const std::string& text) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr);
    CloseHandle(file);
}

// A folder of its own below the temporary folder, removed afterwards; the UTF-8 path ends with a backslash.
struct ScratchFolder {
    std::wstring wide;
    std::string utf8;
    explicit ScratchFolder(const wchar_t* name) {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        wide = std::wstring(temp) + name + std::to_wstring(GetCurrentProcessId());
        RemoveTree(wide);
        CreateDirectoryW(wide.c_str(), nullptr);
        WideToUtf8(wide + L"\\", utf8);
    }
    ~ScratchFolder() { RemoveTree(wide); }
};

#ifdef VELQUOR_INSTALLER_EXE
// The installer's own files (the module, the texture library, ...). The second of them cannot be replaced: held
// open by another program, read-only, or a folder in its place; with an earlier installation there or none. The
// first file must not stay replaced or written, and nothing temporary may stay behind.
TEST(InstallFiles, AFailureAtTheSecondFileLeavesTheFolderAsItWas) {
    HMODULE installer = LoadLibraryExW(WideFromUtf8(VELQUOR_INSTALLER_EXE).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(installer, nullptr) << VELQUOR_INSTALLER_EXE;
    std::vector<std::string> names;  // the files' names, in the order they are installed
    {
        ScratchFolder probe(L"VelquorInstallProbe");
        const InstallOutcome outcome = InstallFiles(installer, probe.utf8, SkipList());
        ASSERT_TRUE(outcome.complete) << outcome.failedFile << ": " << outcome.reason;
        for (const std::string& path : outcome.written) names.push_back(path.substr(probe.utf8.size()));
    }
    ASSERT_GE(names.size(), 2u);

    enum class Fault { HeldOpen, ReadOnly, FolderInItsPlace };
    const struct {
        Fault fault;
        bool earlierInstallation;
        const char* label;
    } cases[] = {
        {Fault::HeldOpen, true, "held open, over an earlier installation"},
        {Fault::ReadOnly, true, "read-only, over an earlier installation"},
        {Fault::FolderInItsPlace, true, "a folder in its place, over an earlier installation"},
        {Fault::FolderInItsPlace, false, "a folder in its place, first installation"},
        {Fault::HeldOpen, false, "held open (a new file of the user's), first installation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ScratchFolder folder(L"VelquorInstallFault");
        WriteText(folder.wide + L"\\notes.txt", "the user's own file");
        if (c.earlierInstallation)
            for (const std::string& name : names) WriteText(WideFromUtf8(folder.utf8 + name), "earlier " + name);
        const std::wstring second = WideFromUtf8(folder.utf8 + names[1]);
        HANDLE held = INVALID_HANDLE_VALUE;
        switch (c.fault) {
            case Fault::HeldOpen:  // opened after the picture of the folder is taken, which reads every file
                if (!c.earlierInstallation) WriteText(second, "a file of the user's");
                break;
            case Fault::ReadOnly:
                ASSERT_TRUE(SetFileAttributesW(second.c_str(), FILE_ATTRIBUTE_READONLY));
                break;
            case Fault::FolderInItsPlace:
                DeleteFileW(second.c_str());
                ASSERT_TRUE(CreateDirectoryW(second.c_str(), nullptr));
                break;
        }
        const FolderState before = Snapshot(folder.wide);
        if (c.fault == Fault::HeldOpen) {
            held = CreateFileW(second.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(held, INVALID_HANDLE_VALUE);
        }

        const InstallOutcome outcome = InstallFiles(installer, folder.utf8, SkipList());
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
        EXPECT_FALSE(outcome.complete);
        EXPECT_EQ(outcome.failedFile, folder.utf8 + names[1]);
        EXPECT_FALSE(outcome.reason.empty());
        EXPECT_TRUE(outcome.written.empty());
        EXPECT_TRUE(Snapshot(folder.wide) == before) << "the folder changed";
        const std::string text = InstallFailureText(outcome);
        EXPECT_NE(text.find(outcome.failedFile), std::string::npos) << text;
        EXPECT_NE(text.find(outcome.reason), std::string::npos) << text;
    }
    FreeLibrary(installer);
}

// Over an earlier installation, with a file of the user's named like a temporary file: every file is replaced, the
// user's file is kept, and nothing temporary stays.
TEST(InstallFiles, AReplacedInstallationLeavesNoTemporaryFile) {
    HMODULE installer = LoadLibraryExW(WideFromUtf8(VELQUOR_INSTALLER_EXE).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(installer, nullptr) << VELQUOR_INSTALLER_EXE;
    ScratchFolder fresh(L"VelquorInstallFresh"), over(L"VelquorInstallOver");
    const InstallOutcome first = InstallFiles(installer, fresh.utf8, SkipList());
    ASSERT_TRUE(first.complete) << first.reason;
    for (const std::string& path : first.written) {
        const std::string name = path.substr(fresh.utf8.size());
        WriteText(WideFromUtf8(over.utf8 + name), "earlier");
        WriteText(WideFromUtf8(over.utf8 + name + ".partial"), "the user's");
    }
    const InstallOutcome second = InstallFiles(installer, over.utf8, SkipList());
    ASSERT_TRUE(second.complete) << second.failedFile << ": " << second.reason;
    // Names and bytes: the new files, and the user's files as they were.
    std::map<std::wstring, std::string> expected, got;
    for (const auto& [name, entry] : Snapshot(fresh.wide)) expected[name] = entry.second;
    for (const std::string& path : first.written)
        expected[WideFromUtf8(path.substr(fresh.utf8.size()) + ".partial")] = "the user's";
    for (const auto& [name, entry] : Snapshot(over.wide)) got[name] = entry.second;
    EXPECT_TRUE(got == expected) << "files: " << got.size() << ", expected " << expected.size();
    FreeLibrary(installer);
}
#endif

}  // namespace
}  // namespace velquor
