#pragma once
// The sample ranges a picture comes in and the exact conversions between them. Editors hand 16-bit documents over as
// 0-32768 (so that 0.5 is a whole number); PNG files hold 0-65535; screens and 8-bit documents 0-255. Every
// conversion rounds to the nearest value (halves up), so a host value survives the trip to PNG and back unchanged.
#include <cstdint>

namespace velquor {

constexpr int kHostSample16Max = 32768;

// A 16-bit host sample as the engine takes it: values above 32768 (which no host should send) are read as 32768.
constexpr uint16_t ClampHostSample16(uint16_t v) { return v > kHostSample16Max ? uint16_t(kHostSample16Max) : v; }

// 0-65535 (PNG) to 0-32768 (host) and back.
constexpr uint16_t HostSample16FromPng(uint16_t v) { return uint16_t((uint32_t(v) * 32768u + 32767u) / 65535u); }
constexpr uint16_t PngSampleFromHost16(uint16_t v) {
    return uint16_t((uint32_t(ClampHostSample16(v)) * 65535u + 16384u) / 32768u);
}

// 0-255 to 0-32768 and back.
constexpr uint16_t HostSample16From8(uint8_t v) { return uint16_t((uint32_t(v) * 32768u + 127u) / 255u); }
constexpr uint8_t Sample8FromHost16(uint16_t v) {
    return uint8_t((uint32_t(ClampHostSample16(v)) * 255u + 16384u) / 32768u);
}

}  // namespace velquor
