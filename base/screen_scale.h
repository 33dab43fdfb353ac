#pragma once
// A screen scale: the dots per inch of the window a dialog is drawn in, against the 96 that its layout is written
// for. Every 96-DPI position and size becomes device pixels through Px, the one rounding rule of the dialogs (half
// away from zero), and every device position turns back through Logical, its exact inverse on pixel boundaries.
// Rectangles scale edge by edge, so that neighbours stay neighbours and a rectangle's scaled width may differ from
// its scaled width elsewhere by one pixel. Portable: the skin generator draws its art with the same rule.
#include <cstdint>

namespace velquor {

constexpr int kBaseDpi = 96;
constexpr int kMaxScreenDpi = 960;  // 10 x; beyond it a reported DPI is taken as an error

// The sets of skin art that the module carries, drawn at these DPIs; resource id = 96-DPI id + index * 1000.
constexpr int kArtSetCount = 4;
constexpr int kArtSetDpi[kArtSetCount] = {96, 144, 192, 288};
constexpr int kArtSetIdStep = 1000;

struct ScreenRect {
    int left, top, right, bottom;
};

class ScreenScale {
public:
    ScreenScale() = default;
    // A DPI below 96 or above kMaxScreenDpi (or none) draws at 96.
    explicit ScreenScale(int dpi) : dpi_(dpi >= kBaseDpi && dpi <= kMaxScreenDpi ? dpi : kBaseDpi) {}

    int dpi() const { return dpi_; }
    bool unit() const { return dpi_ == kBaseDpi; }
    double factor() const { return double(dpi_) / kBaseDpi; }

    // v * dpi / 96 rounded half away from zero.
    int Px(int v) const;
    // The 96-DPI coordinate whose pixel holds device coordinate d: Px(v) <= d < Px(v + 1).
    int Logical(int d) const;
    ScreenRect Px(const ScreenRect& r) const { return {Px(r.left), Px(r.top), Px(r.right), Px(r.bottom)}; }
    // A size from a position: Px(x + w) - Px(x); for sizes without a place, Px(w).
    int Span(int x, int w) const { return Px(x + w) - Px(x); }

    // The art set drawn for this scale: the smallest set at least as large, else the largest.
    int ArtSet() const;
    // True when the art set's DPI is this scale's own (no resampling needed).
    bool ArtExact() const { return kArtSetDpi[ArtSet()] == dpi_; }

    bool operator==(const ScreenScale& o) const { return dpi_ == o.dpi_; }
    bool operator!=(const ScreenScale& o) const { return dpi_ != o.dpi_; }

private:
    int dpi_ = kBaseDpi;
};

// The resource id of 96-DPI skin resource `id` in art set `set`.
constexpr uint32_t ArtSetResourceId(uint32_t id, int set) { return id + uint32_t(set) * kArtSetIdStep; }

}  // namespace velquor
