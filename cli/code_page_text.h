#pragma once
// Text in a Windows code page (the ANSI code page a REGEDIT4 file of the registry editor is written in) as UTF-8.
#include <string>

namespace velquor::cli {

// Converts bytes of Windows code page `codePage` (1250 ... 1258, 874, 932, 936, 949, 950, ...) to UTF-8 through the
// C library's iconv. False for a code page it does not know and for bytes that are not text of that code page.
bool CodePageToUtf8(const std::string& bytes, int codePage, std::string& out);

}  // namespace velquor::cli
