/*
 * Converts between resource names and display names in place. The std::string overloads copy the
 * text into a null-terminated buffer, run the in-place version on it and build the result from
 * that buffer.
 */
#include "base/resource_names.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace velquor {

namespace {
// The casts to unsigned char keep bytes above 0x7F out of the negative range that the <cctype>
// functions do not accept.
char Upper(char c) { return char(std::toupper(static_cast<unsigned char>(c))); }
char Lower(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Shifts the tail, terminator included, left over n characters; memmove because the two ranges
// overlap.
void RemoveAt(char* text, size_t i, size_t n) { std::memmove(text + i, text + i + n, std::strlen(text + i + n) + 1); }
}  // namespace

char* DisplayNameFromResourceName(char* text) {
    if (!text || !*text) return text;
    for (char* p = text; *p; ++p) *p = Lower(*p);
    text[0] = Upper(text[0]);
    // The length is taken again at every step, because characters may be removed.
    for (size_t i = 0; i + 1 < std::strlen(text); ++i) {
        if (text[i] == '_') {
            // A doubled underscore is removed and the character that moves into its place is
            // capitalised: FOO__BAR becomes FooBar.
            if (text[i + 1] == '_') {
                RemoveAt(text, i, 2);
                text[i] = Upper(text[i]);
            }
            if (text[i] == '_') text[i] = ' ';
        }
        if (text[i] == ':') {
            RemoveAt(text, i, 1);  // the character that moves here is not examined
        } else if (!IsLetter(text[i]) && text[i] != '\'' && text[i] != '.' && text[i] != '8') {
            text[i + 1] = Upper(text[i + 1]);
        }
    }
    return text;
}

std::string DisplayNameFromResourceName(const std::string& text) {
    // The vector gives a writable, terminated copy; the result ends at the first NUL the text
    // holds.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    return std::string(DisplayNameFromResourceName(buffer.data()));
}

char* ResourceNameFromDisplayName(char* text) {
    if (!text) return text;
    for (char* p = text; *p; ++p) *p = *p == ' ' ? '_' : Upper(*p);
    return text;
}

std::string ResourceNameFromDisplayName(const std::string& text) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    return std::string(ResourceNameFromDisplayName(buffer.data()));
}

}  // namespace velquor
