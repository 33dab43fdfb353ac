#pragma once
// A 5 x 7 pixel font of the capitals that the generated pictures use (skin captions, the demo lettering).
// Header-only, so that generators and the command-line tool can share it without a library.

namespace velquor {

constexpr int kPixelFontWidth = 5;
constexpr int kPixelFontHeight = 7;

// Rows of a capital, top first, '#' filled; nullptr for a letter the font lacks.
inline const char* const* PixelFontRows(char letter) {
    struct Glyph {
        char letter;
        const char* rows[kPixelFontHeight];
    };
    static const Glyph kGlyphs[] = {
        {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
        {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
        {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
        {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
        {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
        {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
        {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
        {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
        {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
        {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    };
    for (const Glyph& g : kGlyphs)
        if (g.letter == letter) return g.rows;
    return nullptr;
}

}  // namespace velquor
