#pragma once
#include <cstdint>

namespace velquor {

// What the colour swatch needs of the host application: its current colours and its colour picker. Colours are
// 0x00BBGGRR.
class HostColours {
public:
    virtual ~HostColours() = default;
    virtual uint32_t foreground() const = 0;
    virtual uint32_t background() const = 0;
    // Lets the user pick a colour, starting from rgb; false when the host has no picker or the user cancelled.
    virtual bool pickColour(uint32_t& rgb) = 0;
};

}  // namespace velquor
