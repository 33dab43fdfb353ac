/*
 * Decodes and encodes UTF-8 one code point at a time through DecodeOne and AppendUtf8, and writes
 * UTF-16LE as pairs of bytes, low byte first. Validation and the UTF-8 to UTF-16LE conversion both
 * use DecodeOne, so they reject the same inputs.
 */
#include "base/utf16_text.h"

#include <cstdint>

namespace velquor {

namespace {

// The code point at text[i] and its length in bytes; 0 for a sequence that is not well-formed.
size_t DecodeOne(const std::string& text, size_t i, uint32_t& c) {
    // Reads bytes as unsigned, so leads above 0x7F compare correctly.
    const auto byte = [&](size_t k) { return uint8_t(text[k]); };
    const uint8_t lead = byte(i);
    size_t length;
    uint32_t least;
    if (lead < 0x80) {
        c = lead;
        return 1;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        length = 2, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4, c = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        c = c << 6 | (byte(i + k) & 0x3F);
    }
    // least rejects overlong three- and four-byte forms; the other tests reject surrogates and
    // values past U+10FFFF, which a lead of 0xF4 can still encode.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return 0;
    return length;
}

void AppendUtf8(uint32_t c, std::string& out) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | c >> 6);
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | c >> 12);
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | c >> 18);
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Writes the low byte first, as UTF-16LE stores each unit.
void AppendUnit(uint32_t unit, std::string& out) {
    out += char(unit & 0xFF);
    out += char(unit >> 8);
}

}  // namespace

bool IsValidUtf8(const std::string& text) {
    uint32_t c;
    for (size_t i = 0; i < text.size();) {
        const size_t n = DecodeOne(text, i, c);
        if (!n) return false;
        i += n;
    }
    return true;
}

std::string Utf16LeToUtf8(const std::string& bytes, size_t start) {
    std::string out;
    auto unit = [&](size_t i) { return uint32_t(uint8_t(bytes[i])) | uint32_t(uint8_t(bytes[i + 1])) << 8; };
    for (size_t i = start; i + 1 < bytes.size(); i += 2) {
        uint32_t c = unit(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) < 0xE000) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        AppendUtf8(c, out);
    }
    return out;
}

bool Utf8ToUtf16Le(const std::string& text, std::string& out) {
    out.clear();
    uint32_t c;
    for (size_t i = 0; i < text.size();) {
        const size_t n = DecodeOne(text, i, c);
        if (!n) {
            // out is emptied, so a failure never leaves part of the text behind.
            out.clear();
            return false;
        }
        i += n;
        if (c < 0x10000) {
            AppendUnit(c, out);
        } else {
            // For U+1F600, 0xF600 >> 10 = 0x3D gives D83D, and 0xF600 & 0x3FF = 0x200 gives DE00.
            AppendUnit(0xD800 + ((c - 0x10000) >> 10), out);
            AppendUnit(0xDC00 + ((c - 0x10000) & 0x3FF), out);
        }
    }
    return true;
}

}  // namespace velquor
