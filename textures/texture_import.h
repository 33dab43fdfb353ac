#pragma once
// Loading a picture file into the texture editor: the first record of a ".8tx" library file, or a JFIF JPEG file.
// Nothing the file claims about itself is taken on trust: the same guards as for the collection's records apply
// (3 or 4 channels, a size the texture slots can hold, JPEG data that lies inside the file and is plausible for the
// claimed size), and the JPEG data must decode to exactly the size the header gives. Anything else gives the
// "default raw" placeholder.
#include <string>

#include "textures/texture_image.h"

namespace velquor {

// (Re)loads entry from the file at path and clears its id, so that adding it later computes a new id from its JPEG
// data. Returns true when entry now describes a loadable image, false when it holds the placeholder.
bool ImportTextureFile(const char* path, TextureImage& entry);

// Whether a freshly loaded entry's header describes JPEG data in its file that decodes to the header's size.
bool ImportedImageIsSound(const TextureImage& entry);

// The name the editor proposes for an imported file: its title cut before the first '.', where a '.' in the first
// position does not count ("wood.texture.jpg" gives "wood", ".hidden.jpg" gives ".hidden").
std::string ImportedTitleName(const std::string& title);

}  // namespace velquor
