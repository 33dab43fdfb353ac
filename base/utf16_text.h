#pragma once
// UTF-8 and UTF-16LE as bytes, for files that carry text in either form (the registry scripts of presets). Portable:
// no system conversion is used, so every build reads and writes the same bytes.
#include <cstddef>
#include <string>

namespace velquor {

// Whether text is well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no encoded
// surrogates, nothing past U+10FFFF.
bool IsValidUtf8(const std::string& text);

// UTF-16LE bytes from `start` on as UTF-8; an unpaired surrogate becomes U+FFFD, an odd last byte is dropped.
std::string Utf16LeToUtf8(const std::string& bytes, size_t start = 0);

// Well-formed UTF-8 as UTF-16LE bytes (no byte order mark); false, with out empty, for text that is not well-formed.
bool Utf8ToUtf16Le(const std::string& text, std::string& out);

}  // namespace velquor
