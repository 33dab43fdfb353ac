// The UTF-8 boundary of the Windows file system and its conversions, checked against the wide functions directly.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/utf8_win32.h"

namespace velquor {
namespace {

TEST(Utf8Win32, ValidTextRoundTrips) {
    struct Case {
        std::string utf8;
        std::wstring wide;
    } cases[] = {
        {"", L""},
        {"C:\\Plug ins", L"C:\\Plug ins"},
        {"für", L"f\u00fcr"},
        {"Jürgen_Текстуры", L"J\u00fcrgen_\u0422\u0435\u043a\u0441\u0442\u0443\u0440\u044b"},
        {"\xEF\xBF\xBD", L"\uFFFD"},
        {"\xF0\x9D\x84\x9E", std::wstring{wchar_t(0xD834), wchar_t(0xDD1E)}},  // outside the BMP: a surrogate pair
        {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
    };
    for (const Case& c : cases) {
        std::wstring wide;
        std::string back;
        EXPECT_TRUE(Utf8ToWide(c.utf8, wide)) << c.utf8;
        EXPECT_EQ(wide, c.wide) << c.utf8;
        EXPECT_TRUE(WideToUtf8(c.wide, back)) << c.utf8;
        EXPECT_EQ(back, c.utf8);
    }
}

TEST(Utf8Win32, InvalidTextIsRefusedNotRepaired) {
    const char* badUtf8[] = {
        "\x80",              // continuation byte without a lead
        "f\xFCr",            // "für" in the ANSI code page
        "\xC3",              // cut short at the end
        "abc\xE2\x82",       // cut short after two of three bytes
        "\xC3(",             // lead byte followed by no continuation
        "\xC0\xAF",          // overlong "/"
        "\xE0\x80\xAF",      // overlong "/", three bytes
        "\xF0\x80\x80\xAF",  // overlong "/", four bytes
        "\xED\xA0\x80",      // an encoded surrogate
        "\xF4\x90\x80\x80",  // past U+10FFFF
        "\xF8\x88\x80\x80\x80",
        "\xFF",
    };
    for (const char* text : badUtf8) {
        std::wstring wide = L"left over";
        EXPECT_FALSE(Utf8ToWide(text, wide)) << ::testing::PrintToString(text);
        EXPECT_TRUE(wide.empty());
    }
    const std::vector<std::wstring> badWide = {
        {wchar_t(0xD800)}, {L'a', wchar_t(0xDC00), L'b'}, {wchar_t(0xD800), wchar_t(0xD800)}, {L'x', wchar_t(0xDBFF)}};
    for (const std::wstring& text : badWide) {
        std::string utf8 = "left over";
        EXPECT_FALSE(WideToUtf8(text, utf8));
        EXPECT_TRUE(utf8.empty());
    }
}

// A fresh folder named with letters outside ASCII below the temporary folder, made and removed with the wide
// functions only, so that the file system layer is checked against what Windows itself sees.
class WideTempFolder {
public:
    WideTempFolder() {
        wchar_t temp[MAX_PATH + 1] = {};
        DWORD n = GetTempPathW(MAX_PATH, temp);
        if (n == 0 || n >= MAX_PATH) return;
        std::wstring candidate = std::wstring(temp, n) + L"J\u00fcrgen_\u0422\u0435\u043a\u0441\u0442\u0443\u0440\u044b_" +
                                 std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(GetTickCount());
        if (CreateDirectoryW(candidate.c_str(), nullptr)) wide = candidate;
        WideToUtf8(wide, utf8);
    }
    ~WideTempFolder() {
        if (wide.empty()) return;
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((wide + L"\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                std::wstring path = wide + L"\\" + found.cFileName;
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    RemoveDirectoryW(path.c_str());
                else
                    DeleteFileW(path.c_str());
            } while (FindNextFileW(search, &found));
            FindClose(search);
        }
        RemoveDirectoryW(wide.c_str());
    }
    std::wstring wide;
    std::string utf8;
};

bool WideFileExists(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(FileSystemWin32, NamesReachWindowsAsTheirUnicodeCharacters) {
    WideTempFolder folder;
    ASSERT_FALSE(folder.wide.empty());
    ASSERT_TRUE(IsFolder(folder.utf8.c_str()));

    std::FILE* f = OpenFileByName((folder.utf8 + "\\für.8tx").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("x", f);
    std::fclose(f);
    EXPECT_TRUE(WideFileExists(folder.wide + L"\\f\u00fcr.8tx"));

    ASSERT_TRUE(CreateFolder((folder.utf8 + "\\Ünïcødé").c_str()));
    EXPECT_NE(GetFileAttributesW((folder.wide + L"\\\u00dcn\u00efc\u00f8d\u00e9").c_str()), INVALID_FILE_ATTRIBUTES);

    ASSERT_TRUE(ReplaceFileByName((folder.utf8 + "\\für.8tx").c_str(), (folder.utf8 + "\\Текстура.8TX").c_str()));
    EXPECT_FALSE(WideFileExists(folder.wide + L"\\f\u00fcr.8tx"));
    EXPECT_TRUE(WideFileExists(folder.wide + L"\\\u0422\u0435\u043a\u0441\u0442\u0443\u0440\u0430.8TX"));
    EXPECT_EQ(ListFilesEndingWith(folder.utf8.c_str(), ".8tx"), std::vector<std::string>{"Текстура.8TX"});
    EXPECT_TRUE(RemoveFileByName((folder.utf8 + "\\Текстура.8TX").c_str()));
    EXPECT_EQ(ListFilesEndingWith(folder.utf8.c_str(), ".8tx"), std::vector<std::string>{});
}

TEST(FileSystemWin32, NamesThatAreNotUtf8NameNoFile) {
    WideTempFolder folder;
    ASSERT_FALSE(folder.wide.empty());
    // "für.8tx" in the ANSI code page, as the C runtime's narrow functions would take it.
    const std::string ansi = folder.utf8 + "\\f\xFCr.8tx";
    EXPECT_EQ(OpenFileByName(ansi.c_str(), "wb"), nullptr);
    EXPECT_FALSE(CreateFolder((folder.utf8 + "\\\xC0\xAF").c_str()));
    EXPECT_FALSE(IsFolder((folder.utf8 + "\\\xFF").c_str()));
    EXPECT_FALSE(RemoveFileByName(ansi.c_str()));
    EXPECT_EQ(ListFilesEndingWith((folder.utf8 + "\xED\xA0\x80").c_str(), ".8tx"), std::vector<std::string>{});
    EXPECT_EQ(ListFilesEndingWith(folder.utf8.c_str(), ""), std::vector<std::string>{});  // nothing was created

    // A file whose UTF-16 name holds an unpaired surrogate has no UTF-8 name: it is left out of the listing.
    std::wstring odd = folder.wide + L"\\odd";
    odd += wchar_t(0xD800);
    odd += L".8tx";
    HANDLE h = CreateFileW(odd.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    std::FILE* f = _wfopen((folder.wide + L"\\fine.8tx").c_str(), L"wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(ListFilesEndingWith(folder.utf8.c_str(), ".8tx"), std::vector<std::string>{"fine.8tx"});
}

}  // namespace
}  // namespace velquor
