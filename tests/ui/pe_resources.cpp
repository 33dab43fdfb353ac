/*
 * Reads a Windows PE file whole and lists each resource's type, id, optional names and raw bytes,
 * along with the file's machine type. ReadWholeFile loads the bytes, and a bounds-checked Reader
 * pulls little-endian fields from them. ReadPeResources finds the section table, maps relative
 * addresses to file offsets, and descends the resource tree's three levels: type, id, language.
 */
#include "tests/ui/pe_resources.h"

#include <cstdio>
#include <cstring>

namespace velquor {
namespace testing {

namespace {

struct Reader {
    const std::vector<uint8_t>& bytes;
    bool ok = true;
    uint32_t u16(size_t at) {
        // A read past the end returns 0 and clears ok for good, so a parse can run on and check ok
        // just once; the comma operator makes 0 the return value.
        if (at + 2 > bytes.size()) return ok = false, 0;
        return bytes[at] | bytes[at + 1] << 8;
    }
    uint32_t u32(size_t at) {
        if (at + 4 > bytes.size()) return ok = false, 0;
        return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
               uint32_t(bytes[at + 3]) << 24;
    }
};

struct Section {
    uint32_t virtualAddress, virtualSize, rawOffset, rawSize;
};

}  // namespace

// Only on Windows builds does a path beginning with '/' get "Z:" in front, so /tmp/a.dll becomes
// Z:/tmp/a.dll. Every other path is returned unchanged.
std::string HostPath(const std::string& path) {
#ifdef _WIN32
    if (!path.empty() && path[0] == '/') return "Z:" + path;
#endif
    return path;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    FILE* f = std::fopen(HostPath(path).c_str(), "rb");
    if (!f) return false;
    uint8_t chunk[65536];
    // The file is read in 64 KiB chunks, appended to bytes until fread returns 0.
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
    return true;
}

bool ReadPeResources(const std::string& path, std::vector<PeResource>& out, std::string& machine) {
    out.clear();
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) return false;

    Reader r{bytes};
    if (r.u16(0) != 0x5A4D) return false;  // "MZ"
    const uint32_t pe = r.u32(0x3C);
    if (r.u32(pe) != 0x00004550) return false;  // "PE\0\0"
    const uint32_t machineCode = r.u16(pe + 4);
    // Machine codes other than the two named here give "other".
    machine = machineCode == 0x14C ? "i386" : machineCode == 0x8664 ? "x86_64" : "other";
    const uint32_t sectionCount = r.u16(pe + 6);
    const uint32_t optionalSize = r.u16(pe + 20);
    const size_t optional = pe + 24;
    const uint32_t magic = r.u16(optional);
    // The data directories start 112 bytes into the optional header when its magic is 0x20B,
    // otherwise 96. The resource entry is at index 2, 2 * 8 bytes in, because each entry is an
    // address followed by a size.
    const size_t directories = optional + (magic == 0x20B ? 112 : 96);
    const uint32_t resourceRva = r.u32(directories + 2 * 8);
    // ok is checked here, once, for all the header reads. A zero resource address returns false.
    if (!r.ok || resourceRva == 0) return false;

    std::vector<Section> sections;
    const size_t table = optional + optionalSize;
    for (uint32_t i = 0; i < sectionCount; ++i) {
        const size_t s = table + i * 40;
        // Each 40-byte section header holds the virtual size at 8, the virtual address at 12, the
        // raw size at 16 and the raw offset at 20.
        sections.push_back({r.u32(s + 12), r.u32(s + 8), r.u32(s + 20), r.u32(s + 16)});
    }
    auto fileOffset = [&](uint32_t rva, size_t& at) {
        for (const Section& s : sections) {
            // A section spans the larger of its two sizes, and the mapped offset must fall inside
            // the file. An address that lies in no section fails.
            const uint32_t size = s.virtualSize > s.rawSize ? s.virtualSize : s.rawSize;
            if (rva >= s.virtualAddress && rva < s.virtualAddress + size) {
                at = s.rawOffset + (rva - s.virtualAddress);
                return at < bytes.size();
            }
        }
        return false;
    };
    size_t root = 0;
    if (!fileOffset(resourceRva, root)) return false;

    // A name: a 16-bit length and that many UTF-16 units, at an offset from the section's root.
    auto nameAt = [&](size_t at) {
        std::string name;
        const uint32_t length = r.u16(at);
        for (uint32_t i = 0; i < length && r.ok; ++i) {
            const uint32_t unit = r.u16(at + 2 + 2 * i);
            // Units at 0x80 or above become '?', so every name is reduced to ASCII.
            name += unit < 0x80 ? char(unit) : '?';
        }
        return name;
    };
    struct Entry {
        uint32_t id;
        uint32_t target;
        std::string name;
    };
    // Directory entries follow a 16-byte header: named entries first, then numbered ones.
    auto entries = [&](size_t dir, std::vector<Entry>& list) {
        list.clear();
        const uint32_t named = r.u16(dir + 12), numbered = r.u16(dir + 14);
        for (uint32_t i = 0; i < named + numbered && r.ok; ++i) {
            const size_t e = dir + 16 + i * 8;
            const uint32_t name = r.u32(e), target = r.u32(e + 4);
            // A set top bit marks a named entry, whose low 31 bits give the name's offset from the
            // root. Otherwise the value is the numeric id and the name stays empty.
            if (name & 0x80000000u)
                list.push_back({0, target, nameAt(root + (name & 0x7FFFFFFF))});
            else
                list.push_back({name, target, std::string()});
        }
    };
    std::vector<Entry> types, ids, languages;
    entries(root, types);
    for (const Entry& typeEntry : types) {
        const uint32_t type = typeEntry.id, typeTarget = typeEntry.target;
        // A target with its top bit set points to a subdirectory, so a type or id entry that
        // points straight at data is skipped.
        if (!(typeTarget & 0x80000000u)) continue;
        entries(root + (typeTarget & 0x7FFFFFFF), ids);
        for (const Entry& idEntry : ids) {
            const uint32_t id = idEntry.id, idTarget = idEntry.target;
            if (!(idTarget & 0x80000000u)) continue;
            entries(root + (idTarget & 0x7FFFFFFF), languages);
            // Only each id's first language is used. Its target must be a data entry with the top
            // bit clear, holding the data's address and then its size.
            if (languages.empty() || (languages[0].target & 0x80000000u)) continue;
            const size_t dataEntry = root + languages[0].target;
            const uint32_t dataRva = r.u32(dataEntry), dataSize = r.u32(dataEntry + 4);
            size_t at = 0;
            // Data whose range would run past the file is skipped without failing the whole read.
            if (!fileOffset(dataRva, at) || at + dataSize > bytes.size()) continue;
            out.push_back({type, id, std::vector<uint8_t>(bytes.begin() + at, bytes.begin() + at + dataSize),
                           typeEntry.name, idEntry.name});
        }
    }
    // Returns false if any read went out of range, even though out may already hold the resources
    // found.
    return r.ok;
}

}  // namespace testing
}  // namespace velquor
