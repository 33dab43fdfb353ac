#pragma once
// The module's own resources and folders. The Windows module reads its resource section and the folder of its own
// file; the portable build carries the factory data compiled in and uses the folder of the running program.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velquor {

struct ResourceBytes {
    const uint8_t* data = nullptr;  // valid while the module is loaded
    size_t size = 0;
};

// A named resource of a numeric type. Names compare without regard to letter case, as resource names do.
bool FindModuleResource(int type, const char* name, ResourceBytes& out);
// Names of the resources of a type, in the module's order (alphabetical, upper case).
std::vector<std::string> ModuleResourceNames(int type);

// Folder paths are UTF-8, as every file name in the program (platform/file_system.h).
// The folder holding the module (the running program in the portable build), without a trailing separator; empty
// when it cannot be determined or entered.
std::string ModuleFolder();
// The per-machine data folder (Windows) or the per-user data folder (portable), created one level deep if missing;
// empty when it can be neither found nor created.
std::string DataFolder();

// The separator of file paths on this platform.
#ifdef _WIN32
constexpr char kPathSeparator = '\\';
#else
constexpr char kPathSeparator = '/';
#endif

// A resource compiled into the portable build.
struct EmbeddedResource {
    int type;
    const char* name;
    const uint8_t* data;
    size_t size;
};
// The portable build's table of them, sorted by type and name (generated at build time).
extern const EmbeddedResource kEmbeddedResources[];
extern const size_t kEmbeddedResourceCount;

}  // namespace velquor
