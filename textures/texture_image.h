#pragma once
#include <cstdint>

#include "textures/colour_stats.h"
#include "textures/texture_file.h"

namespace velquor {

constexpr int kFrameSide = 44;                                 // 40 x 40 thumbnail in a two-pixel ring
constexpr int kFrameBytes = kFrameSide * kFrameSide * 3;       // blue, green, red, rows top to bottom
constexpr int kTexturePathMax = 512;                           // path buffer, terminator included

// The placeholder's constant colour.
constexpr uint8_t kPlaceholderRed = 128, kPlaceholderGreen = 64, kPlaceholderBlue = 64;

// One entry of the texture collection: a record's header, where its image lies, and its framed thumbnail.
class TextureImage {
public:
    TextureImage() = default;

    // (Re)initialises the entry. A null path gives the "default raw" placeholder; a path starting with ':' gives the
    // "Input Image" pattern (sized like the image being filtered); any other path is read as a library file at
    // offset, or as a plain JPEG file. An unreadable or foreign file gives the placeholder values with noImage set.
    void load(const char* path, uint32_t offset);

    bool isInputImage() const { return inputImageState != 0; }
    uint32_t id() const { return header.id; }

    TextureHeader header;
    char path[kTexturePathMax] = {};
    uint32_t dataOffset = 0;
    uint32_t nextOffset = 0;
    uint8_t frame[kFrameBytes] = {};
    bool listed = false;
    bool noImage = false;
    int inputImageState = 0;  // 0 file texture; 1 input image before its statistics are known; 2 after

private:
    void loadPlaceholder();
    void loadInputImage();
    void loadFromFile(const char* path, uint32_t offset);
    void drawFrameRings();
    void putThumbnail(const uint8_t* thumbnail);  // 40 x 40 BGR into the frame at (2, 2)
};

// The file's base name: the text after the last path separator up to its first '.', at most 23 characters.
void TextureBaseName(const char* path, char out[kTextureNameField]);

}  // namespace velquor
