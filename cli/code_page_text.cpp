/*
 * Converts code-page bytes to UTF-8 with iconv, in output chunks of 4096 bytes.
 */
#include "cli/code_page_text.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace velquor::cli {

bool CodePageToUtf8(const std::string& bytes, int codePage, std::string& out) {
    out.clear();
    if (codePage <= 0) return false;
    iconv_t converter = iconv_open("UTF-8", ("CP" + std::to_string(codePage)).c_str());
    if (converter == iconv_t(-1)) return false;
    // iconv takes a non-const input pointer, so the bytes are copied.
    std::vector<char> input(bytes.begin(), bytes.end());
    char* in = input.data();
    size_t inLeft = input.size();
    bool ok = true;
    while (inLeft > 0) {
        char chunk[4096];
        char* to = chunk;
        size_t toLeft = sizeof chunk;
        const size_t result = iconv(converter, &in, &inLeft, &to, &toLeft);
        out.append(chunk, size_t(to - chunk));
        // E2BIG only means the chunk is full; the loop appends it and converts on.
        if (result == size_t(-1) && errno != E2BIG) {
            ok = false;  // a byte the code page has no letter for, or a sequence cut short
            break;
        }
    }
    iconv_close(converter);
    // On failure out is left empty.
    if (!ok) out.clear();
    return ok;
}

}  // namespace velquor::cli
