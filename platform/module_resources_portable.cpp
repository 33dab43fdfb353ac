// The portable build's module resources: factory data compiled into the program, and the program's own folder.
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <system_error>
#include <filesystem>

#include "platform/module_resources.h"

namespace velquor {

bool FindModuleResource(int type, const char* name, ResourceBytes& out) {
    if (!name) return false;
    for (size_t i = 0; i < kEmbeddedResourceCount; ++i) {
        const EmbeddedResource& r = kEmbeddedResources[i];
        if (r.type == type && strcasecmp(r.name, name) == 0) {
            out.data = r.data;
            out.size = r.size;
            return true;
        }
    }
    return false;
}

std::vector<std::string> ModuleResourceNames(int type) {
    std::vector<std::string> names;
    for (size_t i = 0; i < kEmbeddedResourceCount; ++i)
        if (kEmbeddedResources[i].type == type) names.push_back(kEmbeddedResources[i].name);
    return names;
}

std::string ModuleFolder() {
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return std::string();
    path[n] = '\0';
    std::string folder(path);
    size_t slash = folder.rfind('/');
    if (slash == std::string::npos) return std::string();
    folder.resize(slash);
    if (folder.empty()) folder = "/";
    struct stat st;
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || access(folder.c_str(), X_OK) != 0)
        return std::string();
    return folder;
}

std::string DataFolder() {
    // $XDG_DATA_HOME/Corvendale, or ~/.local/share/Corvendale.
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.local/share";
    else
        return std::string();
    std::string folder = base + "/Corvendale";
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return folder;
    std::filesystem::create_directories(folder, ec);
    return std::filesystem::is_directory(folder, ec) ? folder : std::string();
}

}  // namespace velquor
