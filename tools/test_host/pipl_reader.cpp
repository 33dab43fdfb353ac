/*
 * Parses a property-list block into vendor, key, id and data entries, then judges those entries as
 * an editor would before offering the filter. ParsePipl checks only the structure: header,
 * version, lengths and bounds. DescribeFilter works on its result through Pipl::find and fills a
 * FilterDescription, stopping with a message at the first property an editor would refuse.
 * Properties are matched only under the "8BIM" vendor.
 */
#include "tools/test_host/pipl_reader.h"

#include <cctype>
#include <cstring>

namespace testhost {

namespace {

// Little-endian: the bytes 4D 49 42 38 give 0x3842494D.
uint32_t Read32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// A zero-terminated string filling at most the property's data.
std::string TerminatedString(const std::vector<uint8_t>& data) {
    size_t n = 0;
    while (n < data.size() && data[n] != 0) ++n;
    // Without a zero the whole data is returned, which DescribeFilter detects by comparing sizes.
    return std::string(data.begin(), data.begin() + n);
}

// A counted string: a length byte, then the characters.
bool CountedString(const std::vector<uint8_t>& data, std::string& out) {
    // The length byte must fit in the remaining data: {3,'a','b','c'} gives "abc", and {5,'a'} is
    // refused, leaving out unchanged.
    if (data.empty() || size_t(data[0]) + 1 > data.size()) return false;
    out.assign(data.begin() + 1, data.begin() + 1 + data[0]);
    return true;
}

}  // namespace

std::string FourCharCode(uint32_t value) {
    std::string code(4, ' ');
    // Most significant byte first, so 0x3842494D becomes "8BIM".
    for (int i = 0; i < 4; ++i) code[i] = char((value >> (24 - 8 * i)) & 0xFF);
    return code;
}

const PiplProperty* Pipl::find(const char* key) const {
    // Only the first match counts; a later duplicate key is never seen.
    for (const PiplProperty& p : properties)
        if (p.vendor == "8BIM" && p.key == key) return &p;
    return nullptr;
}

bool ParsePipl(const uint8_t* bytes, size_t size, Pipl& out, std::string& error) {
    // On failure, the properties parsed before the bad one remain in out.
    out.properties.clear();
    // The header is 10 bytes: the 16-bit resource version, the list version and the count.
    constexpr size_t kHeader = 2 + 4 + 4, kPropertyHeader = 16;
    if (!bytes || size < kHeader) {
        error = "property list shorter than its header";
        return false;
    }
    const unsigned resourceVersion = bytes[0] | bytes[1] << 8;
    const uint32_t listVersion = Read32(bytes + 2), count = Read32(bytes + 6);
    if (resourceVersion != 1 || listVersion != 0) {
        error = "property list version " + std::to_string(resourceVersion) + "/" + std::to_string(listVersion) +
                " (an editor reads 1/0)";
        return false;
    }
    size_t at = kHeader;
    // The count is not trusted: the loop fails as soon as the bytes run out, so a huge count
    // cannot read past size.
    for (uint32_t i = 0; i < count; ++i) {
        // at never exceeds size, because each advance is checked first, so this subtraction cannot
        // wrap.
        if (size - at < kPropertyHeader) {
            error = "property " + std::to_string(i) + " of " + std::to_string(count) + " lies past the end";
            return false;
        }
        PiplProperty p;
        p.vendor = FourCharCode(Read32(bytes + at));
        p.key = FourCharCode(Read32(bytes + at + 4));
        p.id = int32_t(Read32(bytes + at + 8));
        const uint32_t length = Read32(bytes + at + 12);
        at += kPropertyHeader;
        if (length % 4 != 0) {
            error = "property '" + p.key + "' has length " + std::to_string(length) +
                    ", not counting its padding to a multiple of 4";
            return false;
        }
        // Comparing against the remaining bytes rather than computing at + length keeps a huge
        // length from overflowing.
        if (length > size - at) {
            error = "property '" + p.key + "' runs past the end of the list";
            return false;
        }
        p.data.assign(bytes + at, bytes + at + length);
        at += length;
        out.properties.push_back(std::move(p));
    }
    return true;
}

// The pointer size picks the property key, so a 32-bit and a 64-bit host read different entry
// names from the same list.
const char* EntryPropertyKey() { return sizeof(void*) == 8 ? "8664" : "wx86"; }

bool DescribeFilter(const Pipl& pipl, FilterDescription& out, std::string& error) {
    // out is reset first, so fields from an earlier call never survive a failure.
    out = FilterDescription();
    const PiplProperty* kind = pipl.find("kind");
    if (!kind || kind->data.size() < 4) {
        error = "no 'kind' property";
        return false;
    }
    out.kind = FourCharCode(Read32(kind->data.data()));
    if (out.kind != "8BFM") {
        error = "kind is '" + out.kind + "', not a filter ('8BFM')";
        return false;
    }
    const PiplProperty* entry = pipl.find(EntryPropertyKey());
    if (!entry) {
        error = std::string("no '") + EntryPropertyKey() + "' property naming this architecture's entry point";
        return false;
    }
    out.entryName = TerminatedString(entry->data);
    // An empty name, or data without a zero byte, is refused.
    if (out.entryName.empty() || out.entryName.size() == entry->data.size()) {
        error = std::string("'") + EntryPropertyKey() + "' holds no zero-terminated name";
        return false;
    }
    if (const PiplProperty* vers = pipl.find("vers")) {
        if (vers->data.size() < 4) {
            error = "'vers' shorter than 4 bytes";
            return false;
        }
        out.version = Read32(vers->data.data());
        // 0x00040000 (4.0) passes, and 0x00040001 (4.1) is refused.
        if (out.version > 0x00040000u) {
            error = "interface version " + std::to_string(out.version >> 16) + "." +
                    std::to_string(out.version & 0xFFFF) + " is newer than 4.0";
            return false;
        }
    }
    if (const PiplProperty* mode = pipl.find("mode")) {
        // 16 flag bits from the most significant bit of the first byte: bitmap, greyscale, indexed, RGB, ...
        out.rgbMode = !mode->data.empty() && (mode->data[0] & 0x10) != 0;
        if (!out.rgbMode) {
            error = "'mode' does not list RGB documents";
            return false;
        }
        out.rgb48Mode = mode->data.size() >= 2 && (mode->data[1] & 0x10) != 0;  // second byte: ..., Gray16, RGB48
    } else {
        out.rgbMode = out.rgb48Mode = true;  // without the property an editor offers the filter for every mode
    }
    if (const PiplProperty* enbl = pipl.find("enbl")) {
        out.enableExpression = TerminatedString(enbl->data);
        if (out.enableExpression.size() == enbl->data.size()) {
            error = "'enbl' holds no zero-terminated expression";
            return false;
        }
        // The modes are named in the expression; a word that merely begins with a mode's name is another one.
        auto names = [&out](const std::string& mode) {
            // Each search restarts one past the previous hit, so a rejected hit such as "xRGBMode"
            // does not end the search for a later standalone "RGBMode".
            for (size_t at = out.enableExpression.find(mode); at != std::string::npos;
                 at = out.enableExpression.find(mode, at + 1)) {
                const size_t end = at + mode.size();
                const bool wordStart = at == 0 || !std::isalnum(static_cast<unsigned char>(out.enableExpression[at - 1]));
                const bool wordEnd = end == out.enableExpression.size() ||
                                     !std::isalnum(static_cast<unsigned char>(out.enableExpression[end]));
                if (wordStart && wordEnd) return true;
            }
            return false;
        };
        if (!names("RGBMode")) {
            error = "'enbl' does not enable RGB documents: " + out.enableExpression;
            return false;
        }
        // Both the flag and the expression must allow 16-bit RGB; when "enbl" is absent, the flag
        // alone decides.
        out.rgb48Mode = out.rgb48Mode && names("RGB48Mode");
    }
    // The results are not checked: a malformed counted string leaves the name or category empty.
    if (const PiplProperty* name = pipl.find("name")) CountedString(name->data, out.name);
    if (const PiplProperty* catg = pipl.find("catg")) CountedString(catg->data, out.category);
    if (const PiplProperty* pmsa = pipl.find("pmsa"))
        out.monitorScalingAware = pmsa->data.size() >= 4 && Read32(pmsa->data.data()) == 1;
    if (const PiplProperty* fici = pipl.find("fici")) {
        if (fici->data.size() < 28) {
            error = "'fici' holds fewer than 7 entries of 4 bytes";
            return false;
        }
        out.hasFilterCases = true;
        // The third byte of each 4-byte entry is kept for cases 1 to 7.
        for (int c = 0; c < 7; ++c) out.caseFlags[c] = fici->data[size_t(c) * 4 + 2];
    }
    return true;
}

}  // namespace testhost
