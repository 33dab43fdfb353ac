#include "platform/utf8_win32.h"

#include <windows.h>

#include <climits>

namespace velquor {

namespace {

// The system converters differ between Windows versions in what they let through (older ones drop overlong forms
// silently, encoded surrogates pass on some), so the text is checked here first and they only convert.
bool IsValidUtf8(const unsigned char* s, size_t n) {
    size_t i = 0;
    while (i < n) {
        const unsigned c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t extra;
        unsigned code, lowest;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1, code = c & 0x1F, lowest = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2, code = c & 0x0F, lowest = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3, code = c & 0x07, lowest = 0x10000;
        } else {
            return false;  // a continuation byte without a lead, C0/C1 (always overlong) or F5-FF
        }
        if (n - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            code = code << 6 | (s[i + k] & 0x3F);
        }
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

bool IsValidUtf16(const wchar_t* s, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (s[i] >= 0xD800 && s[i] <= 0xDBFF) {
            if (i + 1 == n || s[i + 1] < 0xDC00 || s[i + 1] > 0xDFFF) return false;
            ++i;
        } else if (s[i] >= 0xDC00 && s[i] <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool Utf8ToWide(const char* text, size_t length, std::wstring& out) {
    out.clear();
    if (length == 0) return true;
    if (!text || length > size_t(INT_MAX) || !IsValidUtf8(reinterpret_cast<const unsigned char*>(text), length))
        return false;
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, int(length), nullptr, 0);
    if (n <= 0) return false;
    out.resize(size_t(n));
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, int(length), &out[0], n) != n) {
        out.clear();
        return false;
    }
    return true;
}

bool WideToUtf8(const wchar_t* text, size_t length, std::string& out) {
    out.clear();
    if (length == 0) return true;
    if (!text || length > size_t(INT_MAX) / 4 || !IsValidUtf16(text, length)) return false;
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, int(length), nullptr, 0, nullptr, nullptr);
    if (n <= 0) return false;
    out.resize(size_t(n));
    if (WideCharToMultiByte(CP_UTF8, 0, text, int(length), &out[0], n, nullptr, nullptr) != n) {
        out.clear();
        return false;
    }
    return true;
}

}  // namespace velquor
