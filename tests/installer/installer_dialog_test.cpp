// The installer's dialog, driven by messages in both of its states. Its resources come from the installer built in
// this tree (loaded as a data file), so the files it writes are the ones the program carries; the folder search
// reads an in-memory registry and real folders; the folder browser, the web page and the message boxes are doubles.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <deque>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/screen_scale.h"
#include "installer/install_files.h"
#include "tests/installer/remove_tree.h"
#include "installer/installer_dialog.h"
#include "installer/installer_settings.h"
#include "installer/win32_detection_environment.h"
#include "platform/file_registry.h"
#include "platform/file_system.h"
#include "platform/utf8_win32.h"
#include "tests/ui/scaled_window_probe.h"
#include "ui/skin/link_label.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_message.h"
#include "ui/skin/state_button.h"

#if defined(VELQUOR_INSTALLER_EXE) && defined(VELQUOR_WIN64_MODULE) && defined(VELQUOR_BUILT_LIBRARY)

namespace velquor {
namespace {

class FakeShell : public InstallerShell {
public:
    std::deque<std::string> answers;  // folders the user "chooses"; an empty string cancels
    std::vector<std::string> titles;
    std::vector<std::string> pages;

    bool ChooseFolder(HWND, const char* title, std::string& folder) override {
        titles.push_back(title ? title : "");
        if (answers.empty()) return false;
        folder = answers.front();
        answers.pop_front();
        return !folder.empty();
    }
    void OpenWebPage(HWND, const char* url) override { pages.push_back(url); }
};

class RecordedMessages : public MessageBoxes {
public:
    struct Shown {
        std::string text, caption;
        MessageIcon icon;
    };
    std::vector<Shown> shown;
    MessageAnswer show(OwnerWindow, const char* text, const char* caption, MessageIcon icon, MessageButtons) override {
        shown.push_back({text ? text : "", caption ? caption : "", icon});
        return MessageAnswer::Ok;
    }
};

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::FILE* f = OpenFileByName(path.c_str(), "rb");
    if (!f) return bytes;
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
    return bytes;
}

std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool Exists(const std::string& path) {
    std::wstring wide;
    Utf8ToWide(path, wide);
    return GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES;
}

using testing::RemoveTree;

// Real folders, but none of the user's or the machine's well-known ones, which other test runs in the same prefix
// may fill.
class RealFoldersOnly : public Win32DetectionEnvironment {
public:
    std::string ShellFolderPath(ShellFolder) override { return std::string(); }
};

// Delivers what the controls posted (their WM_SKIN_COMMAND messages) to the dialog.
void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

class InstallerDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::wstring exe;
        Utf8ToWide(VELQUOR_INSTALLER_EXE, exe);
        resources = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(resources, nullptr) << VELQUOR_INSTALLER_EXE;
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        root = std::wstring(temp) + L"VelquorInstallerTest" + std::to_wstring(GetCurrentProcessId());
        RemoveTree(root);
        ASSERT_TRUE(CreateDirectoryW(root.c_str(), nullptr));
        WideToUtf8(root, rootUtf8);
        services.registry = &registry;
        services.environment = &environment;
        services.shell = &shell;
        services.messages = &messages;
    }
    void TearDown() override {
        dialog.reset();
        Pump();
        RemoveTree(root);
        if (resources) FreeLibrary(resources);
    }

    // A real folder below the test's root (UTF-8 path without a trailing backslash).
    std::string MakeFolder(const std::string& relative) {
        const std::string path = rootUtf8 + "\\" + relative;
        CreateFolder(path.c_str());
        return path;
    }
    void RecordPluginsDir(const std::string& value) {
        registry.writeString(RegistryHive::CurrentUser, "Software\\Corvendale", "PluginsDir", value);
    }
    void Open() {
        dialog.reset(new InstallerDialog(resources, services));
        window = dialog->CreateModeless();
        ASSERT_NE(window, nullptr);
        Pump();
    }
    LRESULT Selected() const { return SendMessageW(dialog->folderList(), CB_GETCURSEL, 0, 0); }
    void Select(int index) {
        SendMessageW(dialog->folderList(), CB_SETCURSEL, WPARAM(index), 0);
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(1033, CBN_SELCHANGE), LPARAM(dialog->folderList()));
        Pump();
    }
    void ClickCheckBox() {
        const int x = dialog->component->cellRect.left + 3, y = dialog->component->cellRect.top + 3;
        SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        Pump();
    }
    void Skin(int code) {
        SendMessageW(window, WM_SKIN_COMMAND, WPARAM(code), 0);
        Pump();
    }
    void ExpectBuiltFilesIn(const std::string& folder) {
        EXPECT_EQ(ReadAll(folder + "Velquor.8bf"), ReadAll(VELQUOR_WIN64_MODULE)) << folder;
        EXPECT_EQ(ReadAll(folder + "Velquor.8tx"), ReadAll(VELQUOR_BUILT_LIBRARY)) << folder;
    }

    HMODULE resources = nullptr;
    std::wstring root;
    std::string rootUtf8;
    FileRegistry registry;
    RealFoldersOnly environment;
    FakeShell shell;
    RecordedMessages messages;
    InstallerServices services;
    std::unique_ptr<InstallerDialog> dialog;
    HWND window = nullptr;
};

TEST_F(InstallerDialogTest, OpensChoosingWithTheFoundFoldersAndTheBrowseEntry) {
    const std::string plugins = MakeFolder("Editor");
    RecordPluginsDir(plugins + "\\");
    Open();
    ASSERT_EQ(dialog->candidateCount(), 1u);
    const std::vector<std::string> entries = dialog->ListEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(_stricmp(entries[0].c_str(), (plugins + "\\Corvendale\\").c_str()), 0) << entries[0];
    EXPECT_EQ(entries[1], kBrowseEntry);
    EXPECT_EQ(Selected(), 0);

    EXPECT_TRUE(dialog->installButton->visible && dialog->cancelButton->visible && dialog->link->visible);
    EXPECT_FALSE(dialog->finishButton->visible);
    EXPECT_FALSE(dialog->picture->visible);
    EXPECT_EQ(dialog->component->GetValue(), 2);
    RECT client = {};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 500);
    EXPECT_EQ(client.bottom, 292);
    // The template's hidden push button, and the folder list as a drop-down list.
    EXPECT_EQ(GetWindowLongW(GetDlgItem(window, 1034), GWL_STYLE) & WS_VISIBLE, 0);
    EXPECT_EQ(GetWindowLongW(dialog->folderList(), GWL_STYLE) & 3, CBS_DROPDOWNLIST);
    wchar_t title[80] = {};
    GetWindowTextW(window, title, 80);
    EXPECT_STREQ(title, L"Corvendale Plugins : Installation");
}

TEST_F(InstallerDialogTest, InstallWritesTheBuiltFilesIntoTheMakersSubfolderAndFinishes) {
    const std::string plugins = MakeFolder("Editor");
    RecordPluginsDir(plugins);
    Open();
    // Existing files of the same names are overwritten without a question.
    MakeFolder("Editor\\Corvendale");
    std::FILE* old = OpenFileByName((plugins + "\\Corvendale\\Velquor.8bf").c_str(), "wb");
    ASSERT_NE(old, nullptr);
    std::fputs("an older module", old);
    std::fclose(old);

    Skin(219);  // INSTALL
    ASSERT_TRUE(dialog->installed());
    ExpectBuiltFilesIn(plugins + "\\Corvendale\\");
    EXPECT_FALSE(Exists(plugins + "\\Corvendale\\Velquor.8bf.new"));
    EXPECT_TRUE(messages.shown.empty());

    EXPECT_FALSE(dialog->installButton->visible || dialog->cancelButton->visible || dialog->component->visible);
    EXPECT_TRUE(dialog->finishButton->visible && dialog->finishButton->enabled);
    EXPECT_TRUE(dialog->link->visible && dialog->link->enabled);
    EXPECT_TRUE(dialog->picture->visible);
    EXPECT_FALSE(dialog->picture->enabled);
    RECT list = {};
    GetWindowRect(dialog->folderList(), &list);
    POINT corner = {list.left, list.top};
    ScreenToClient(window, &corner);
    EXPECT_EQ(corner.y, 1000);

    // After the installation, Enter closes the installer like FINISH.
    SendMessageW(window, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(dialog->closed());
    EXPECT_EQ(dialog->result(), IDOK);
}

TEST_F(InstallerDialogTest, UncheckingThePluginHidesInstallAndInstallsNothing) {
    const std::string plugins = MakeFolder("Editor");
    RecordPluginsDir(plugins);
    Open();
    ClickCheckBox();
    EXPECT_EQ(dialog->component->GetValue(), 0);
    EXPECT_FALSE(dialog->installButton->visible);
    SendMessageW(window, WM_COMMAND, IDOK, 0);  // Enter
    EXPECT_FALSE(dialog->installed());
    EXPECT_FALSE(Exists(plugins + "\\Corvendale"));

    ClickCheckBox();
    EXPECT_EQ(dialog->component->GetValue(), 2);
    EXPECT_TRUE(dialog->installButton->visible);
}

TEST_F(InstallerDialogTest, BrowsingTwiceReplacesTheBrowsedEntry) {
    const std::string plugins = MakeFolder("Editor");
    const std::string first = MakeFolder("First"), second = MakeFolder("Second");
    RecordPluginsDir(plugins);
    shell.answers = {first, second, "", rootUtf8 + "\\Missing"};
    Open();

    Select(1);  // the browse entry
    ASSERT_EQ(shell.titles.size(), 1u);
    EXPECT_EQ(shell.titles[0], kBrowseTitle);
    EXPECT_EQ(dialog->ListEntries(), (std::vector<std::string>{dialog->ListEntries()[0], first + "\\", kBrowseEntry}));
    EXPECT_EQ(Selected(), 1);
    EXPECT_TRUE(dialog->browsed());

    Select(2);  // the browse entry again: the browsed folder is replaced, not added
    EXPECT_EQ(dialog->ListEntries(), (std::vector<std::string>{dialog->ListEntries()[0], second + "\\", kBrowseEntry}));
    EXPECT_EQ(Selected(), 1);

    Select(2);  // cancelled
    EXPECT_EQ(Selected(), 0);
    Select(2);  // a folder that does not exist
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(dialog->ListEntries().size(), 3u);

    // A browsed folder is used as chosen, without the maker's subfolder.
    Select(1);
    Skin(219);
    ASSERT_TRUE(dialog->installed());
    ExpectBuiltFilesIn(second + "\\");
}

TEST_F(InstallerDialogTest, AFolderThatCanBeNeitherEnteredNorCreatedLeavesTheDialogAsItIs) {
    const std::string plugins = MakeFolder("Editor");
    RecordPluginsDir(plugins);
    Open();
    ASSERT_TRUE(RemoveDirectoryW((root + L"\\Editor").c_str()));  // removed after the list was built
    Skin(219);
    EXPECT_FALSE(dialog->installed());
    EXPECT_FALSE(Exists(plugins));
    EXPECT_TRUE(messages.shown.empty());

    Select(1);  // the browse entry itself, cancelled: the first entry is selected again
    SendMessageW(dialog->folderList(), CB_SETCURSEL, 1, 0);
    Skin(219);
    EXPECT_FALSE(dialog->installed());
    EXPECT_TRUE(dialog->installButton->visible);
}

TEST_F(InstallerDialogTest, AFileThatCannotBeWrittenIsNamedAndTheDialogStaysChoosing) {
    struct Obstacle {
        const char* title;
        bool directory;  // a folder of the module's name; otherwise the module held open by an editor
    };
    for (const Obstacle obstacle : {Obstacle{"folder in the way", true}, Obstacle{"module held open", false}}) {
        SCOPED_TRACE(obstacle.title);
        RemoveTree(root + L"\\Editor");
        const std::string plugins = MakeFolder("Editor");
        const std::string target = MakeFolder("Editor\\Corvendale") + "\\Velquor.8bf";
        RecordPluginsDir(plugins);
        HANDLE held = INVALID_HANDLE_VALUE;
        std::wstring wideTarget;
        Utf8ToWide(target, wideTarget);
        if (obstacle.directory) {
            ASSERT_TRUE(CreateDirectoryW(wideTarget.c_str(), nullptr));
        } else {
            held = CreateFileW(wideTarget.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            ASSERT_NE(held, INVALID_HANDLE_VALUE);
        }
        messages.shown.clear();
        Open();
        Skin(219);
        EXPECT_FALSE(dialog->installed());
        ASSERT_EQ(messages.shown.size(), 1u);
        // The path as the list shows it: word by word capitalised.
        EXPECT_NE(Lower(messages.shown[0].text).find(Lower(target)), std::string::npos) << messages.shown[0].text;
        EXPECT_EQ(messages.shown[0].caption, "Error");
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
        EXPECT_TRUE(dialog->installButton->visible);
        EXPECT_FALSE(dialog->finishButton->visible);
        EXPECT_FALSE(Exists(target + ".new"));
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
        dialog.reset();
    }
}

TEST_F(InstallerDialogTest, CancelLinkAndAnEmptyList) {
    Open();  // no folder found: only the browse entry
    EXPECT_EQ(dialog->ListEntries(), (std::vector<std::string>{kBrowseEntry}));
    Skin(219);  // the browse entry is no folder
    EXPECT_FALSE(dialog->installed());
    Skin(1029);
    EXPECT_EQ(shell.pages, (std::vector<std::string>{kInstallationWebPage}));
    Skin(2);  // CANCEL
    EXPECT_TRUE(dialog->closed());
    EXPECT_EQ(dialog->result(), 0);
}

BOOL CALLBACK CollectFileName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names) {
    std::string utf8;
    if (!IS_INTRESOURCE(name)) WideToUtf8(name, wcslen(name), utf8);
    reinterpret_cast<std::vector<std::string>*>(names)->push_back(utf8);
    return TRUE;
}

TEST_F(InstallerDialogTest, CarriesItsDialogSkinIconAndFiles) {
    struct Picture {
        int id, width, height;
    };
    for (int set = 0; set < kArtSetCount; ++set) {
        const ScreenScale scale(kArtSetDpi[set]);
        for (const Picture p : {Picture{222, 500, 292}, Picture{203, 58, 19}, Picture{219, 60, 19},
                                Picture{220, 60, 19}, Picture{213, 40, 40}, Picture{128, 52, 13}}) {
            const uint32_t id = ArtSetResourceId(uint32_t(p.id), set);
            HBITMAP bitmap = LoadBitmapW(resources, MAKEINTRESOURCEW(id));
            ASSERT_NE(bitmap, nullptr) << id;
            BITMAP info = {};
            GetObjectW(bitmap, sizeof info, &info);
            EXPECT_EQ(info.bmWidth, scale.Px(p.width)) << id;
            EXPECT_EQ(info.bmHeight, scale.Px(p.height)) << id;
            DeleteObject(bitmap);
        }
        EXPECT_NE(FindResourceW(resources, MAKEINTRESOURCEW(ArtSetResourceId(120, set)), MAKEINTRESOURCEW(12)),
                  nullptr);  // group cursor
    }
    EXPECT_NE(FindResourceW(resources, L"MAINICON", MAKEINTRESOURCEW(14)), nullptr);          // group icon
    EXPECT_NE(FindResourceW(resources, L"MAIN", MAKEINTRESOURCEW(5)), nullptr);               // dialog
    std::vector<std::string> files;
    EnumResourceNamesW(resources, MAKEINTRESOURCEW(3000), CollectFileName, reinterpret_cast<LONG_PTR>(&files));
    EXPECT_EQ(files, (std::vector<std::string>{"VELQUOR.8BF", "VELQUOR.8TX"}));
}

// On screens of other scales the dialog follows each move, and back at 96 it is the dialog opened at 96, to the
// pixel: the folder list in the 96-DPI font with its 96-DPI field.
TEST_F(InstallerDialogTest, FollowsAMoveToEveryScaleAndBack) {
    RecordPluginsDir(MakeFolder("Editor") + "\\");
    Open();
    constexpr int kLinkControl = 3;  // as wide as its text
    const testing::ScaleTrip trip = testing::TakeOverScales(window, {144, 192, 120, 168, 288}, {kLinkControl});
    EXPECT_EQ(trip.opened.dpi, 96);
    EXPECT_EQ(trip.scaled, "");
    EXPECT_EQ(trip.back, "");
}

// A registry that runs out of memory whenever the folder search lists a key.
class ExhaustedRegistry : public FileRegistry {
public:
    std::vector<std::string> valueNames(RegistryHive, const std::string&) override { throw std::bad_alloc(); }
    std::vector<std::string> subkeyNames(RegistryHive, const std::string&) override { throw std::bad_alloc(); }
};

TEST_F(InstallerDialogTest, AFailureInsideTheDialogClosesItWithMinusOne) {
    // Nothing may unwind through the dialog manager's frames; -1 is the result the program reports as an error.
    ExhaustedRegistry exhausted;
    services.registry = &exhausted;
    Open();
    EXPECT_TRUE(dialog->closed());
    EXPECT_EQ(dialog->result(), -1);
}

TEST(InstallerProgram, TheShippedInstallerHasNoTestRun) {
    // The test run drives the dialog by itself and replaces files without asking: only the test copy of the program
    // carries it, never the installer that ships.
    const std::vector<uint8_t> bytes = ReadAll(VELQUOR_INSTALLER_EXE);
    ASSERT_GT(bytes.size(), 100000u);
    std::string option;
    for (char c : std::string("--test-run")) option += std::string{c, '\0'};  // UTF-16LE
    const auto found = std::search(bytes.begin(), bytes.end(), option.begin(), option.end());
    EXPECT_TRUE(found == bytes.end()) << "\"--test-run\" at offset " << (found - bytes.begin());
}

TEST(InstallerProgram, ASecondInstanceExitsAtOnce) {
    HANDLE first = CreateMutexW(nullptr, TRUE, kInstallerMutexName);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(GetLastError(), DWORD(ERROR_ALREADY_EXISTS)) << "another installer runs";
    std::wstring exe;
    Utf8ToWide(VELQUOR_INSTALLER_EXE, exe);
    std::wstring commandLine = L"\"" + exe + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessW(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process));
    // With the dialog open it would wait for the user; this only bounds a failure.
    const DWORD waited = WaitForSingleObject(process.hProcess, 120000);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    if (waited != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
    EXPECT_EQ(waited, WAIT_OBJECT_0);
    EXPECT_EQ(exitCode, 0u);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ReleaseMutex(first);
    CloseHandle(first);
}

// Files of the user's named like the installer's temporary files are neither overwritten nor removed.
TEST_F(InstallerDialogTest, FilesNamedLikeTheTemporaryFilesAreKept) {
    const std::string plugins = MakeFolder("Editor");
    RecordPluginsDir(plugins);
    const std::string folder = MakeFolder("Editor\\Corvendale") + "\\";
    const std::vector<std::string> users = {folder + "Velquor.8bf.new", folder + "Velquor.8bf.partial",
                                            folder + "Velquor.8tx.partial"};
    for (const std::string& path : users) {
        std::FILE* file = OpenFileByName(path.c_str(), "wb");
        ASSERT_NE(file, nullptr) << path;
        std::fputs("the user's", file);
        std::fclose(file);
    }
    Open();
    Skin(219);  // INSTALL
    ASSERT_TRUE(dialog->installed());
    ExpectBuiltFilesIn(folder);
    const std::string text = "the user's";
    for (const std::string& path : users) EXPECT_EQ(ReadAll(path), std::vector<uint8_t>(text.begin(), text.end())) << path;
    EXPECT_EQ(ListFilesEndingWith(folder.c_str(), "").size(), 5u);
}

// A module without any file to install has installed nothing: that is no complete installation.
TEST(InstallFiles, NothingToWriteIsNotComplete) {
    HMODULE noFiles = LoadLibraryExW(L"kernel32.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(noFiles, nullptr);
    ASSERT_EQ(FindResourceW(noFiles, L"VELQUOR.8BF", MAKEINTRESOURCEW(3000)), nullptr);
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    std::string folder;
    WideToUtf8(temp, wcslen(temp), folder);
    const InstallOutcome outcome = InstallFiles(noFiles, folder, SkipList());
    EXPECT_FALSE(outcome.complete);
    EXPECT_FALSE(outcome.failedFile.empty());
    EXPECT_TRUE(outcome.written.empty());
    FreeLibrary(noFiles);
}

#ifdef VELQUOR_INSTALL_FILES_FIXTURE
// A resource that cannot be loaded (here an empty one between two good ones) ends the work as a failure that names
// its file; nothing is written, not even the file before it.
TEST(InstallFiles, AnEmptyResourceIsAFailure) {
    std::wstring path;
    Utf8ToWide(VELQUOR_INSTALL_FILES_FIXTURE, path);
    HMODULE fixture = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(fixture, nullptr) << VELQUOR_INSTALL_FILES_FIXTURE;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring wideFolder = std::wstring(temp) + L"VelquorInstallFiles" + std::to_wstring(GetCurrentProcessId());
    RemoveTree(wideFolder);
    ASSERT_TRUE(CreateDirectoryW(wideFolder.c_str(), nullptr));
    std::string folder;
    WideToUtf8(wideFolder + L"\\", folder);

    const InstallOutcome outcome = InstallFiles(fixture, folder, SkipList());
    EXPECT_FALSE(outcome.complete);
    EXPECT_EQ(Lower(outcome.failedFile), Lower(folder + "Bempty.txt"));
    EXPECT_TRUE(outcome.written.empty());
    EXPECT_FALSE(Exists(folder + "Afirst.txt"));
    EXPECT_FALSE(Exists(folder + "Clast.txt"));
    EXPECT_EQ(ListFilesEndingWith(folder.c_str(), "").size(), 0u);
    RemoveTree(wideFolder);
    FreeLibrary(fixture);
}
#endif

}  // namespace
}  // namespace velquor

#endif
