#pragma once
// Reads the resource section of a Windows module file (PE32 or PE32+) without loading it: enough to check which
// bitmaps and cursors a built module carries on any build machine.
#include <cstdint>
#include <string>
#include <vector>

namespace velquor {
namespace testing {

struct PeResource {
    uint32_t type;  // numeric type (2 bitmap, 1 cursor, 12 group cursor); 0 for named types
    uint32_t id;    // numeric id; 0 for named resources
    std::vector<uint8_t> data;
    std::string typeName;  // the named type's name ("PIPL"), empty for numeric types
    std::string name;      // the named resource's name ("MAIN"), empty for numeric ids
};

// Every resource of the module (first language of each); names outside ASCII are read as '?'. False when the file cannot be read
// or is not a PE module with a resource section.
bool ReadPeResources(const std::string& path, std::vector<PeResource>& out, std::string& machine);

// The whole of a file (through HostPath); false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes);

// The test programs run natively and under Wine: "/x/y" becomes "Z:/x/y" for the Windows one.
std::string HostPath(const std::string& path);

}  // namespace testing
}  // namespace velquor
