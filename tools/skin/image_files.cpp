#include "tools/skin/image_files.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>

namespace velquor {
namespace skin {

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutInfoHeader(std::vector<uint8_t>& out, int width, int height, int depth, uint32_t imageBytes, int colors) {
    Put32(out, 40);
    Put32(out, uint32_t(width));
    Put32(out, uint32_t(height));
    Put16(out, 1);
    Put16(out, uint16_t(depth));
    Put32(out, 0);  // BI_RGB
    Put32(out, imageBytes);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, uint32_t(colors));
    Put32(out, 0);
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

uint32_t Key(Rgb c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }

int Distance(Rgb a, Rgb b) {
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr * 3 + dg * dg * 4 + db * db * 2;
}

// Palette of at most 256 colours; pure white always survives so that transparency stays exact.
std::vector<Rgb> BuildPalette(const std::vector<Rgb>& pixels) {
    std::map<uint32_t, int> counts;
    for (Rgb c : pixels) ++counts[Key(c)];
    std::vector<std::pair<int, uint32_t>> byCount;
    for (auto& [key, n] : counts) byCount.push_back({key == 0xFFFFFF ? 1 << 30 : n, key});
    std::sort(byCount.begin(), byCount.end(), [](auto& a, auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
    std::vector<Rgb> palette;
    for (size_t i = 0; i < byCount.size() && i < 256; ++i) {
        const uint32_t k = byCount[i].second;
        palette.push_back({uint8_t(k >> 16), uint8_t(k >> 8), uint8_t(k)});
    }
    return palette;
}

}  // namespace

bool WriteBitmap(const std::string& path, int width, int height, const std::vector<Rgb>& pixels, int depth) {
    const int rowBytes = ((width * depth / 8) + 3) & ~3;
    const uint32_t imageBytes = uint32_t(rowBytes) * height;
    std::vector<Rgb> palette;
    if (depth == 8) palette = BuildPalette(pixels);
    const uint32_t paletteBytes = uint32_t(palette.size()) * 4;
    const uint32_t offset = 14 + 40 + paletteBytes;

    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + imageBytes);
    Put32(out, 0);
    Put32(out, offset);
    PutInfoHeader(out, width, height, depth, imageBytes, int(palette.size()));
    for (Rgb c : palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    std::map<uint32_t, uint8_t> indexOf;
    for (int y = height - 1; y >= 0; --y) {
        const size_t rowStart = out.size();
        for (int x = 0; x < width; ++x) {
            const Rgb c = pixels[size_t(y) * width + x];
            if (depth == 24) {
                out.push_back(c.b);
                out.push_back(c.g);
                out.push_back(c.r);
                continue;
            }
            auto found = indexOf.find(Key(c));
            if (found == indexOf.end()) {
                int best = 0;
                for (size_t i = 1; i < palette.size(); ++i)
                    if (Distance(c, palette[i]) < Distance(c, palette[best])) best = int(i);
                found = indexOf.emplace(Key(c), uint8_t(best)).first;
            }
            out.push_back(found->second);
        }
        while (out.size() - rowStart < size_t(rowBytes)) out.push_back(0);
    }
    return WriteFile(path, out);
}

bool WriteCursor(const std::string& path, const std::vector<std::string>& rows, int size, int hx, int hy) {
    if (size < 1 || size > 255) return false;
    const int rowBytes = ((size + 31) / 32) * 4;
    std::vector<uint8_t> xorMask(size_t(rowBytes) * size, 0), andMask(size_t(rowBytes) * size, 0xFF);
    for (int y = 0; y < size && y < int(rows.size()); ++y) {
        const int stored = size - 1 - y;  // bottom-up
        for (int x = 0; x < size && x < int(rows[y].size()); ++x) {
            const char c = rows[y][x];
            if (c != 'X' && c != 'o') continue;
            const uint8_t bit = uint8_t(0x80 >> (x & 7));
            andMask[size_t(stored) * rowBytes + x / 8] &= uint8_t(~bit);
            if (c == 'o') xorMask[size_t(stored) * rowBytes + x / 8] |= bit;
        }
    }
    const uint32_t imageBytes = 40 + 8 + uint32_t(xorMask.size() + andMask.size());
    std::vector<uint8_t> out;
    Put16(out, 0);
    Put16(out, 2);  // cursor
    Put16(out, 1);
    out.push_back(uint8_t(size));
    out.push_back(uint8_t(size));
    out.push_back(2);  // colours
    out.push_back(0);
    Put16(out, uint16_t(hx));
    Put16(out, uint16_t(hy));
    Put32(out, imageBytes);
    Put32(out, 6 + 16);
    PutInfoHeader(out, size, size * 2, 1, uint32_t(xorMask.size() + andMask.size()), 2);
    Put32(out, 0x000000);
    Put32(out, 0xFFFFFF);
    out.insert(out.end(), xorMask.begin(), xorMask.end());
    out.insert(out.end(), andMask.begin(), andMask.end());
    return WriteFile(path, out);
}

bool WriteIcon(const std::string& path, const std::vector<const Canvas*>& images) {
    std::vector<std::vector<uint8_t>> bodies;
    for (const Canvas* canvas : images) {
        const int w = canvas->deviceWidth(), h = canvas->deviceHeight();
        if (w < 1 || w > 256 || h != w) return false;
        const int maskRowBytes = ((w + 31) / 32) * 4;
        std::vector<uint8_t> pixels, mask(size_t(maskRowBytes) * h, 0);
        for (int y = h - 1; y >= 0; --y) {  // bottom-up
            const int stored = h - 1 - y;
            for (int x = 0; x < w; ++x) {
                Rgb c;
                uint8_t a;
                canvas->straight(x, y, c, a);
                pixels.push_back(c.b);
                pixels.push_back(c.g);
                pixels.push_back(c.r);
                pixels.push_back(a);
                if (a < 128) mask[size_t(stored) * maskRowBytes + x / 8] |= uint8_t(0x80 >> (x & 7));
            }
        }
        std::vector<uint8_t> body;
        PutInfoHeader(body, w, h * 2, 32, uint32_t(pixels.size() + mask.size()), 0);
        body.insert(body.end(), pixels.begin(), pixels.end());
        body.insert(body.end(), mask.begin(), mask.end());
        bodies.push_back(std::move(body));
    }
    std::vector<uint8_t> out;
    Put16(out, 0);
    Put16(out, 1);  // icon
    Put16(out, uint16_t(images.size()));
    uint32_t offset = 6 + 16 * uint32_t(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const int w = images[i]->deviceWidth();
        out.push_back(uint8_t(w & 0xFF));  // 256 is written as 0
        out.push_back(uint8_t(w & 0xFF));
        out.push_back(0);  // no palette
        out.push_back(0);
        Put16(out, 1);   // planes
        Put16(out, 32);  // bits per pixel
        Put32(out, uint32_t(bodies[i].size()));
        Put32(out, offset);
        offset += uint32_t(bodies[i].size());
    }
    for (const std::vector<uint8_t>& body : bodies) out.insert(out.end(), body.begin(), body.end());
    return WriteFile(path, out);
}

}  // namespace skin
}  // namespace velquor
