#pragma once
// Hue-saturation-value conversions on a 1536-step hue circle, written out step by step for the reference renderer.

namespace velquor {
namespace reference {

struct RefHsv {
    int hue;         // -255 .. 1279
    int saturation;  // 0 .. 255
    int value;       // 0 .. 255
};

struct RefRgb {
    int r, g, b;
};

RefHsv RefRgbToHsv(int r, int g, int b);
RefRgb RefHsvToRgb(int hue, int saturation, int value);

}  // namespace reference
}  // namespace velquor
