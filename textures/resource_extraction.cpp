#include "textures/resource_extraction.h"

#include <functional>

#include "base/resource_names.h"
#include "platform/file_replace.h"
#include "platform/file_system.h"
#include "platform/module_resources.h"

namespace velquor {

namespace {

std::string g_lastResourceName;
std::string g_lastResourcePath;  // where that resource is on disk; empty until one is placed

// The resource is on disk in folder afterwards: already there with its size, or written now.
bool PlaceIn(const std::string& folder, const std::string& fileName, const ResourceBytes& bytes) {
    // An unknown folder is never a target: an empty path would put the file in the current folder or a drive's root.
    if (folder.empty()) return false;
    const std::string path = folder + kPathSeparator + fileName;
    uint64_t size = 0;
    // Written beside the file and then moved over it: a reader of the old copy (another host process) keeps
    // reading whole old bytes, and a failed write leaves the old copy as it was and nothing of its own.
    if ((FileSizeByName(path.c_str(), size) && size == uint64_t(bytes.size)) ||
        WriteFileBeside(path, bytes.data, bytes.size, true)) {
        g_lastResourcePath = path;
        return true;
    }
    return false;
}

// The data folder is asked for (and so created) only when the module folder did not take a resource.
bool Extract(int type, const std::string& moduleFolder, const std::function<std::string()>& dataFolder) {
    bool dataFolderKnown = false;
    std::string data;
    for (const std::string& name : ModuleResourceNames(type)) {
        ResourceBytes bytes;
        if (!FindModuleResource(type, name.c_str(), bytes) || (!bytes.data && bytes.size)) return false;
        g_lastResourceName = name;
        g_lastResourcePath.clear();
        const std::string fileName = DisplayNameFromResourceName(name);
        if (PlaceIn(moduleFolder, fileName, bytes)) continue;
        if (!dataFolderKnown) {
            data = dataFolder();
            dataFolderKnown = true;
        }
        if (!PlaceIn(data, fileName, bytes)) return false;
    }
    return true;
}

}  // namespace

bool ExtractResources(int type) { return Extract(type, ModuleFolder(), [] { return DataFolder(); }); }

bool ExtractResourcesTo(int type, const std::string& moduleFolder, const std::string& dataFolder) {
    return Extract(type, moduleFolder, [&] { return dataFolder; });
}

const std::string& LastExtractedResourceName() { return g_lastResourceName; }

const std::string& LastExtractedResourcePath() { return g_lastResourcePath; }

}  // namespace velquor
