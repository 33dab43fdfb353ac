#pragma once
// The texture editor's files: the name markers and the file names of added textures (the files themselves are
// written by WriteFileBeside, platform/file_replace.h). Names and paths are UTF-8, as everywhere in the program.
#include <cstddef>
#include <cstdint>
#include <string>

namespace velquor {

// The editor reads at most this many characters from its name box.
constexpr size_t kEditorNameLength = 23;
// Added textures take the first free name among base, base01 ... base99.
constexpr int kTextureFileNameTries = 100;

// A name as typed, with its trailing markers taken off: a grave accent (`) makes a factory texture, then a tilde (~)
// a factory texture with the marker flag. Neither character is part of the stored name.
struct MarkedName {
    std::string name;
    uint32_t flags = 0;
};
MarkedName SplitNameMarkers(const std::string& typed);

// Decides whether a character (a Unicode code point) is a letter or a digit.
using LetterOrDigitTest = bool (*)(char32_t c);
bool AsciiLetterOrDigit(char32_t c);

// The letters and digits of a UTF-8 name, in order; bytes that are not valid UTF-8 are left out. Added textures'
// file names and exported files' proposed names are made of them ("Marble 2" gives "Marble2").
std::string LettersAndDigits(const std::string& name, LetterOrDigitTest isLetterOrDigit);

// folder + separator + name; the empty string for an empty folder, which names no place to write.
std::string PathInFolder(const std::string& folder, const std::string& name);
// A file, folder or anything else by that name exists.
bool PathTaken(const std::string& path);

// The file name (without folder) for a new texture with this base name: base.8tx, base01.8tx ... base99.8tx, the
// first that exists in neither folder (an empty folder is not looked at). Empty when all hundred are taken. An empty
// base is "Texture"; a base that is a device's name on Windows (CON, PRN, AUX, NUL, COM or LPT with one digit,
// superscript ones too, in any case) starts at base01.8tx.
std::string NewTextureFileName(const std::string& base, const std::string& moduleFolder,
                               const std::string& dataFolder);

}  // namespace velquor
