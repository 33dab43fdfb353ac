#pragma once
// A picture taken from one sample depth to the other: 8-bit levels to the editors' 16-bit range and back, with the
// rounding of base/sample_range.h (an 8-bit picture survives the trip to 16 bits and back unchanged).
#include <string>

#include "cli/picture_io.h"

namespace velquor::cli {

// out becomes a copy of in at depth (8 or 16). False with a message in error when there is not enough memory.
bool PictureAtDepth(const Picture& in, int depth, Picture& out, std::string& error);

// The same in place; nothing happens at the picture's own depth, and picture stays unchanged when it fails.
bool ConvertPictureDepth(Picture& picture, int depth, std::string& error);

}  // namespace velquor::cli
