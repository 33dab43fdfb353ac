#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "textures/texture_image.h"

namespace velquor {

constexpr int kLibraryCapacity = 1024;  // storage positions
constexpr int kLibraryMaxCount = 1023;  // entries the collection accepts
constexpr int kFolderPathMax = 1000;    // folder buffers, terminator included

struct TextureGridRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The viewer's grid as the plug-in entry passes it.
constexpr TextureGridRect kDefaultTextureGrid = {23, 49, 486, 512};

// Every valid texture record of the library files in the module folder and the data folder, plus the two virtual
// patterns ("default raw" at 0, "Input Image" at 1). Keeps headers and framed thumbnails only; images are decoded
// by the texture slots.
class TextureLibrary {
public:
    // Builds the collection from the module folder and the data folder (creating the data folder if needed),
    // searching each for files ending in extension (".8tx").
    TextureLibrary(const TextureGridRect& gridRect, const char* extension);
    // Builds the collection from the given folders; an empty or null folder is not searched.
    TextureLibrary(const char* moduleFolder, const char* dataFolder, const TextureGridRect& gridRect,
                   const char* extension);
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    // Reads every record of one file into the collection, skipping duplicates (same header checksum) and stopping
    // at the first record it does not accept; sorts the display order afterwards when resort is true. Returns
    // count - 1, or 0 when the collection was already full.
    int addFile(const char* path, bool resort);
    // Display order: the two virtual patterns first, then the rest by sortTime, ascending, stable.
    void sortForDisplay();

    int count() const { return count_; }
    // Storage order, 0 <= i < count(); nullptr outside.
    TextureImage* entry(int i) const;
    // The k-th displayed entry, 0 <= k < count(); nullptr outside.
    TextureImage* displayed(int k) const;
    // Storage index of the k-th displayed entry.
    int displayOrder(int k) const { return k >= 0 && k < kLibraryCapacity ? order_[k] : 0; }
    const char* moduleFolder() const { return moduleFolder_; }
    const char* dataFolder() const { return dataFolder_; }

    TextureGridRect gridRect;
    int selected = 0;  // display index of the entry last picked in the viewer

private:
    void build(const char* extension);
    void addFolder(const char* folder, const char* extension, int limit);

    char moduleFolder_[kFolderPathMax] = {};
    char dataFolder_[kFolderPathMax] = {};
    std::unique_ptr<TextureImage> entries_[kLibraryCapacity];
    int order_[kLibraryCapacity] = {};
    int count_ = 0;
};

// Where the factory library lies: the module folder and the file name decoded from its resource name.
constexpr int kTextureLibraryResourceType = 4000;
constexpr char kTextureLibraryResourceName[] = "VELQUOR.8TX";
std::string FactoryLibraryPath();

}  // namespace velquor
