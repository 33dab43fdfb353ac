#include "textures/texture_library.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/module_resources.h"
#include "base/resource_names.h"

namespace velquor {

namespace {
void CopyFolder(char (&dst)[kFolderPathMax], const char* src) {
    dst[0] = '\0';
    if (src && std::strlen(src) < kFolderPathMax) std::snprintf(dst, sizeof dst, "%s", src);
}

bool EndsWithNoCase(const std::string& text, const char* suffix) {
    size_t n = std::strlen(suffix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - n + i])) !=
            std::tolower(static_cast<unsigned char>(suffix[i])))
            return false;
    return true;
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
    std::error_code ec;
    std::filesystem::directory_iterator it(std::filesystem::path(folder), ec), end;
    int taken = 0;
    for (; !ec && it != end && taken < limit; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        if (!EndsWithNoCase(name, extension)) continue;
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
