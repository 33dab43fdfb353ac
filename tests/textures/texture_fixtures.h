#pragma once
// Small texture files and JPEG streams made on the fly for the texture tests.
#include <cstdint>
#include <string>
#include <vector>

#include "textures/texture_file.h"

namespace velquor::testing {

using Bytes = std::vector<uint8_t>;

// A width x height JPEG whose pixel (x, y) has red x * 40, green y * 40, blue 100 (quality 100).
Bytes GradientJpeg(int width, int height);
// A one-component (grey) or four-component (CMYK) JPEG made with libjpeg directly.
Bytes GreyJpeg(int width, int height);
Bytes CmykJpeg(int width, int height);

// One record around the JPEG data, with a 40 x 40 thumbnail of a constant colour.
struct RecordSpec {
    std::string name = "Test";
    uint32_t flags = 0;
    FileTime created = 0;
    uint16_t width = 0, height = 0;
    Bytes jpeg;
};
Bytes MakeRecord(const RecordSpec& recipe);
RecordSpec GradientRecord(const std::string& name, int width, int height, FileTime created);

// A fresh empty folder below the system's temporary folder, removed with everything in it at the end of the test.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const;

private:
    std::string path_;
};

// Paths are UTF-8, as everywhere in the program.
bool WriteBytes(const std::string& path, const Bytes& bytes);
Bytes ReadBytes(const std::string& path);
Bytes Concat(const std::vector<Bytes>& parts);

}  // namespace velquor::testing
