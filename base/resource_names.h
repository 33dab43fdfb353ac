#pragma once
#include <cstddef>
#include <string>

namespace velquor {

// Turns a resource name into a display or file name, in place: lower-case all, capitalise the first character; a
// single '_' becomes a blank and starts a new capitalised word, "__" joins two words with the second capitalised, ':'
// disappears, and a letter after any character other than a letter, an apostrophe, '.' or '8' is capitalised.
// ALIEN_SKIN -> Alien Skin, VELQUOR.8TX -> Velquor.8tx. Returns text.
char* DisplayNameFromResourceName(char* text);
std::string DisplayNameFromResourceName(const std::string& text);

// Upper-cases the text and replaces every blank by '_', in place (Pink Stone -> PINK_STONE). Returns text.
char* ResourceNameFromDisplayName(char* text);
std::string ResourceNameFromDisplayName(const std::string& text);

}  // namespace velquor
