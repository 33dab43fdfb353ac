#pragma once
// Reads a plug-in property list (the "PIPL" resource) as a Windows editor does: a 16-bit resource version 1, a 32-bit
// list version 0, a 32-bit count, then the properties (vendor, key, id, length, data), four-character codes and
// integers little-endian. Lengths count the data with its padding to a multiple of 4, as the stricter editors demand.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testhost {

// A four-character code as written ("8BIM"), from the little-endian 32-bit value in the file.
std::string FourCharCode(uint32_t value);

struct PiplProperty {
    std::string vendor, key;
    int32_t id = 0;
    std::vector<uint8_t> data;  // length bytes, as stored (padding included)
};

struct Pipl {
    std::vector<PiplProperty> properties;
    const PiplProperty* find(const char* key) const;  // the first with vendor "8BIM" and this key
};

// Parses the resource bytes; false with a message when the list is malformed.
bool ParsePipl(const uint8_t* bytes, size_t size, Pipl& out, std::string& error);

// What an editor takes from the list before it calls the module.
struct FilterDescription {
    std::string kind;        // "8BFM" for a filter
    std::string entryName;   // from the code-entry property of this host's architecture
    std::string name, category;
    uint32_t version = 0;    // "vers": major in the high 16 bits
    bool rgbMode = false;    // "mode" has the RGB flag
    // The filter may be offered on 16-bit RGB documents: "mode" has the RGB48 flag and, where the list has an enable
    // expression ("enbl"), the expression names RGB48Mode (hosts that read it go by it rather than the flags).
    bool rgb48Mode = false;
    std::string enableExpression;  // "enbl" up to its terminating zero, or empty
    bool hasFilterCases = false;
    bool monitorScalingAware = false;  // "pmsa" 1: the module draws at the window's DPI on a per-monitor aware thread
    uint8_t caseFlags[7] = {};  // "fici" flags per filter case 1-7
};

// The code-entry property key of this host: "8664" in a 64-bit host, "wx86" in a 32-bit one.
const char* EntryPropertyKey();

// Checks the list as an editor would before listing the filter: kind "8BFM", the entry property of this host's
// architecture, "vers" no higher than 4.0, "mode" with RGB, an "enbl" expression that names RGBMode when there is
// one. False with a message when the editor would refuse it.
bool DescribeFilter(const Pipl& pipl, FilterDescription& out, std::string& error);

}  // namespace testhost
