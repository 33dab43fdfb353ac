#pragma once
// Writing a whole file so that its target is either complete or untouched: the bytes go to a new file beside the
// target first and is flushed to the disk, and then takes the target's name in a move that is itself made durable, so
// that even a power cut leaves the old file or the new one, never an empty one.
#include <cstddef>
#include <cstdint>
#include <string>

namespace velquor {

// The partial file's names: target + ".partial", then ".partial1" ... ".partial99", the first that nothing uses. It
// never ends in the target's extension, so nothing that lists the folder by extension reads it.
constexpr char kPartialFileSuffix[] = ".partial";
constexpr int kPartialFileNameTries = 100;

// Writes the bytes to a new file beside target (the first free partial name, created new, so that no other file is
// overwritten on the way) and then gives it target's name. With replace the move replaces an existing target; without
// it an existing target is left alone and the write fails, even one that appears while the bytes are written. On
// failure only the partial file this call created is removed, and target is as it was. False for an empty target and
// for null data with a size.
bool WriteFileBeside(const std::string& target, const uint8_t* data, size_t size, bool replace);

}  // namespace velquor
