#pragma once
// Conversions between the program's UTF-8 text and the UTF-16 of the Windows wide-character functions. Both
// directions are strict: text that is not valid UTF-8 (or UTF-16) is refused rather than repaired, so that a damaged
// file name can never turn into the name of another file.
#include <cstddef>
#include <string>

namespace velquor {

// False, with out empty, for invalid UTF-8: stray or missing continuation bytes, overlong forms, encoded surrogates,
// code points past U+10FFFF. A NUL byte is converted like any other character.
bool Utf8ToWide(const char* text, size_t length, std::wstring& out);
inline bool Utf8ToWide(const std::string& text, std::wstring& out) { return Utf8ToWide(text.data(), text.size(), out); }

// False, with out empty, for an unpaired surrogate.
bool WideToUtf8(const wchar_t* text, size_t length, std::string& out);
inline bool WideToUtf8(const std::wstring& text, std::string& out) { return WideToUtf8(text.data(), text.size(), out); }

// The same as values, for text known to be valid (constants, names that came through the checked forms); invalid text
// gives an empty string, which no Win32 call takes for an existing file or key.
inline std::wstring WideFromUtf8(const std::string& text) {
    std::wstring wide;
    Utf8ToWide(text, wide);
    return wide;
}
inline std::string Utf8FromWide(const std::wstring& text) {
    std::string utf8;
    WideToUtf8(text, utf8);
    return utf8;
}

}  // namespace velquor
