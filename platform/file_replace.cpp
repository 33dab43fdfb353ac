// Shared by both file system implementations: only the primitives of platform/file_system.h are used.
#include "platform/file_replace.h"

#include <cstdio>

#include "platform/file_system.h"

namespace velquor {

namespace {

bool Exists(const std::string& path) {
    uint64_t size = 0;
    return FileSizeByName(path.c_str(), size) || IsFolder(path.c_str());
}

// The first free partial name beside target, created and open for writing; nullptr when none could be created.
std::FILE* CreatePartialFile(const std::string& target, std::string& partial) {
    for (int k = 0; k < kPartialFileNameTries; ++k) {
        partial = target + kPartialFileSuffix + (k ? std::to_string(k) : std::string());
        bool taken = false;
        if (std::FILE* file = CreateNewFile(partial.c_str(), &taken)) return file;
        // A missing folder or no right to write: every other name would fail the same way.
        if (!taken && !Exists(partial)) break;
    }
    partial.clear();
    return nullptr;
}

}  // namespace

bool WriteFileBeside(const std::string& target, const uint8_t* data, size_t size, bool replace) {
    if (target.empty() || (!data && size)) return false;
    if (!replace && Exists(target)) return false;  // known to fail: nothing is written
    std::string partial;
    std::FILE* file = CreatePartialFile(target, partial);
    if (!file) return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, file) == size;
    // On the disk before it takes the target's name: otherwise a power cut could leave the name on an empty file.
    ok = ok && FlushFileToDisk(file);
    ok = std::fclose(file) == 0 && ok;
    if (ok && (replace ? ReplaceFileByName(partial.c_str(), target.c_str())
                       : RenameFileNoReplace(partial.c_str(), target.c_str())))
        return true;
    RemoveFileByName(partial.c_str());
    return false;
}

}  // namespace velquor
