#pragma once
// The settings a monkey run applied, as the module stored them: the finale saves them as a user preset, a 128-byte
// record under the module's registry key, which `velquor render --preset-file` reads. The textures the user added
// to the collection during the runs live in files beside the module; a copy of them goes with each applied run.
#include <cstdint>
#include <string>
#include <vector>

namespace testhost {

// The name under which the finale saves the applied settings.
constexpr char kMonkeyResultPreset[] = "Monkey Result";

// Removes the value, so that a run that never saved cannot report an earlier run's settings.
void ForgetResultPreset();
// The saved record; false when there is none.
bool ReadResultPreset(std::vector<uint8_t>& record);
std::string Hex(const std::vector<uint8_t>& bytes);

// Copies the texture files beside the module other than its factory library into the folder "<stem>-textures" and
// returns the copies' paths relative to the stem's folder, comma-separated (empty when there are none).
std::string CopyAddedTextures(const std::wstring& module, const std::wstring& stem);

}  // namespace testhost
