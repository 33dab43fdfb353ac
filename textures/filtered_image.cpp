/*
 * Holds the filtered image as one global descriptor, which the setter overwrites and the getter
 * returns by value.
 */
#include "textures/borrowed_image.h"

namespace velquor {

namespace {
BorrowedImage g_filteredImage;
}

void SetFilteredImage(const BorrowedImage& image) { g_filteredImage = image; }

BorrowedImage FilteredImage() { return g_filteredImage; }

}  // namespace velquor
