#pragma once
// What the user-preset fuzz target does with one input. The regression test runs the same code over the kept corpus.
#include <cstddef>
#include <cstdint>

namespace velquor {

// Reads the input as values under the preset key of the registry (names, types and data as an imported registry
// file could leave them), then lists them as the dialog's preset list does, applies every listed preset (rendering
// the preview of each) and exports them as a registry script.
void FuzzUserPresets(const uint8_t* data, size_t size);
// Reads the input as a registry script of user presets (as the command-line tool reads --preset-file), looks up its
// presets by name and unpacks every valid one.
void FuzzPresetScript(const uint8_t* data, size_t size);

}  // namespace velquor
