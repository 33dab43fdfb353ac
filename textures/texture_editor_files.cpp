#include "textures/texture_editor_files.h"

#include <cstdio>

#include "platform/file_system.h"
#include "platform/module_resources.h"
#include "textures/texture_file.h"

namespace velquor {

namespace {

constexpr char kGraveMarker = '`';
constexpr char kTildeMarker = '~';
constexpr char kTextureExtension[] = ".8tx";
// The base name of a texture whose name has no letters or digits at all.
constexpr char kUnnamedTextureBase[] = "Texture";

// Length of the UTF-8 sequence starting at s[i] and its code point; 0 for an invalid sequence.
size_t DecodeUtf8(const std::string& s, size_t i, char32_t& c) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    size_t n;
    if (b0 < 0x80) {
        c = b0;
        return 1;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2, c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3, c = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4, c = b0 & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not characters.
    if ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return n;
}

// Windows opens a device, not a file, for these names whatever extension follows them (NUL.8tx is NUL): CON, PRN,
// AUX, NUL, and COM or LPT followed by one digit, also a superscript one, letters in any case.
bool ReservedDeviceName(const std::string& base) {
    const auto upper = [&](size_t i) {
        const char c = base[i];
        return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    };
    const auto startsWith = [&](const char* word) {
        for (size_t i = 0; i < 3; ++i)
            if (upper(i) != word[i]) return false;
        return true;
    };
    if (base.size() < 3) return false;
    if (base.size() == 3) return startsWith("CON") || startsWith("PRN") || startsWith("AUX") || startsWith("NUL");
    if (!startsWith("COM") && !startsWith("LPT")) return false;
    const std::string digit = base.substr(3);
    // U+00B9, U+00B2 and U+00B3 in UTF-8.
    return (digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9') || digit == "\xC2\xB9" || digit == "\xC2\xB2" ||
           digit == "\xC2\xB3";
}

}  // namespace

MarkedName SplitNameMarkers(const std::string& typed) {
    MarkedName out;
    out.name = typed;
    if (!out.name.empty() && out.name.back() == kGraveMarker) {
        out.name.pop_back();
        out.flags = kFactoryFlag;
    }
    if (!out.name.empty() && out.name.back() == kTildeMarker) {
        out.name.pop_back();
        out.flags = kFactoryFlag | kMarkerFlag;
    }
    return out;
}

bool AsciiLetterOrDigit(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string LettersAndDigits(const std::string& name, LetterOrDigitTest isLetterOrDigit) {
    std::string out;
    for (size_t i = 0; i < name.size();) {
        char32_t c = 0;
        const size_t n = DecodeUtf8(name, i, c);
        if (n == 0) {
            ++i;
            continue;
        }
        if (isLetterOrDigit && isLetterOrDigit(c)) out.append(name, i, n);
        i += n;
    }
    return out;
}

std::string PathInFolder(const std::string& folder, const std::string& name) {
    if (folder.empty()) return std::string();
    return folder + kPathSeparator + name;
}

bool PathTaken(const std::string& path) {
    uint64_t size = 0;
    return !path.empty() && (FileSizeByName(path.c_str(), size) || IsFolder(path.c_str()));
}

std::string NewTextureFileName(const std::string& base, const std::string& moduleFolder,
                               const std::string& dataFolder) {
    const std::string stem = base.empty() ? std::string(kUnnamedTextureBase) : base;
    // A device's name is never a file name: numbering starts at once (COM1 gives COM101.8tx).
    for (int k = ReservedDeviceName(stem) ? 1 : 0; k < kTextureFileNameTries; ++k) {
        char number[8] = {};
        if (k > 0) std::snprintf(number, sizeof number, "%02d", k);
        const std::string name = stem + number + kTextureExtension;
        if (!PathTaken(PathInFolder(moduleFolder, name)) && !PathTaken(PathInFolder(dataFolder, name))) return name;
    }
    return std::string();
}

}  // namespace velquor
