#pragma once
// Wide text for the host's log and error lines, which are plain ASCII: anything else shows as '?'.
#include <string>

namespace testhost {

inline std::string Narrow(const std::wstring& s) {
    std::string out;
    for (wchar_t c : s) out += c < 0x80 ? char(c) : '?';
    return out;
}

}  // namespace testhost
