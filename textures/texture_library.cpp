#include "textures/texture_library.h"

#include <cstdio>
#include <cstring>

#include "platform/file_system.h"
#include "platform/module_resources.h"
#include "base/resource_names.h"

namespace velquor {

namespace {
void CopyFolder(char (&dst)[kFolderPathMax], const char* src) {
    dst[0] = '\0';
    if (src && std::strlen(src) < kFolderPathMax) std::snprintf(dst, sizeof dst, "%s", src);
}
}  // namespace

TextureLibrary::TextureLibrary(const TextureGridRect& grid, const char* extension) : gridRect(grid) {
    CopyFolder(moduleFolder_, ModuleFolder().c_str());
    CopyFolder(dataFolder_, DataFolder().c_str());
    build(extension);
}

TextureLibrary::TextureLibrary(const char* moduleFolder, const char* dataFolder, const TextureGridRect& grid,
                               const char* extension)
    : gridRect(grid) {
    CopyFolder(moduleFolder_, moduleFolder);
    CopyFolder(dataFolder_, dataFolder);
    build(extension);
}

TextureLibrary::~TextureLibrary() = default;

void TextureLibrary::build(const char* extension) {
    count_ = 0;
    selected = 0;
    for (int k = 0; k < kLibraryCapacity; ++k) order_[k] = k;
    addFile(nullptr, false);  // "default raw"
    addFile(":", false);      // "Input Image"
    addFolder(moduleFolder_, extension, kLibraryMaxCount);
    // The data folder's files plus the entries already present stop at the capacity.
    addFolder(dataFolder_, extension, kLibraryCapacity - count_);
}

// Adds every file of a folder whose name ends in extension, in the order the file system lists them, up to limit.
void TextureLibrary::addFolder(const char* folder, const char* extension, int limit) {
    if (!folder || !*folder || !extension) return;
    int taken = 0;
    for (const std::string& name : ListFilesEndingWith(folder, extension)) {
        if (taken >= limit) break;
        // A path that does not fit the entry's buffer is left out rather than cut into the name of another file.
        std::string path = std::string(folder) + kPathSeparator + name;
        if (path.size() >= size_t(kTexturePathMax)) continue;
        ++taken;
        addFile(path.c_str(), false);
    }
}

int TextureLibrary::addFile(const char* path, bool resort) {
    if (count_ >= kLibraryMaxCount) return 0;
    uint32_t offset = 0;
    for (;;) {
        std::unique_ptr<TextureImage>& slot = entries_[count_];
        if (!slot) slot.reset(new TextureImage());
        TextureImage& entry = *slot;
        entry.load(path, offset);
        bool duplicate = false;
        for (int i = 2; i < count_ && !duplicate; ++i)
            duplicate = entries_[i]->header.headerChecksum == entry.header.headerChecksum;
        bool accepted = (!duplicate && entry.header.id != 0) || count_ == 0;
        if (!accepted) break;
        ++count_;
        if (entry.nextOffset <= entry.dataOffset) break;
        if (count_ >= kLibraryMaxCount) return 0;
        offset = entry.nextOffset;
    }
    if (resort) sortForDisplay();
    return count_ - 1;
}

void TextureLibrary::sortForDisplay() {
    for (int k = 0; k < kLibraryCapacity; ++k) order_[k] = k;
    if (count_ < 4) return;
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int k = 2; k + 1 < count_; ++k) {
            if (entries_[order_[k]]->header.sortTime > entries_[order_[k + 1]]->header.sortTime) {
                int t = order_[k];
                order_[k] = order_[k + 1];
                order_[k + 1] = t;
                swapped = true;
            }
        }
    }
}

TextureImage* TextureLibrary::entry(int i) const {
    return i >= 0 && i < count_ ? entries_[i].get() : nullptr;
}

TextureImage* TextureLibrary::displayed(int k) const {
    return k >= 0 && k < count_ ? entries_[order_[k]].get() : nullptr;
}

std::string FactoryLibraryPath() {
    std::string folder = ModuleFolder();
    if (folder.empty()) return std::string();
    return folder + kPathSeparator + DisplayNameFromResourceName(std::string(kTextureLibraryResourceName));
}

}  // namespace velquor
