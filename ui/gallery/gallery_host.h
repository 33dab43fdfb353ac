#pragma once
// A stand-in for the image editor: a synthetic 4-plane picture, host colours and a colour picker that answers with a
// fixed colour.
#include <cstdint>
#include <vector>

#include "engine/image_view.h"
#include "ui/skin/host_colours.h"

namespace velquor {

class GalleryHost : public HostColours {
public:
    GalleryHost(int width, int height, int planes);
    // The picture as a filter run sees it.
    RenderImage image();

    uint32_t foreground() const override;
    uint32_t background() const override;
    bool pickColour(uint32_t& rgb) override;

private:
    int width_, height_, planes_;
    std::vector<uint8_t> input_, output_;
};

}  // namespace velquor
