// Pictures of the background, the knobs, the state strips and the progress cell.
#include <cmath>
#include <cstdint>

#include "tools/skin/art_common.h"
#include "tools/skin/skin_art.h"

namespace velquor {
namespace skin {

// The paper tile: drawn at device pixels, so that its waves stay smooth at every scale.
void DrawBackground(Canvas& c) {
    for (int y = 0; y < c.deviceHeight(); ++y)
        for (int x = 0; x < c.deviceWidth(); ++x) c.setDevice(x, y, PaperColor(c.scale(), x, y));
}

void DrawBead(Canvas& c, float radius) {
    const float cx = c.width() / 2.0f, cy = c.height() / 2.0f;
    c.draw(Circle(cx, cy, radius), Rgb{82, 24, 18});
    c.draw(Circle(cx, cy, radius - 1.0f),
           RadialGradient(cx - radius * 0.35f, cy - radius * 0.4f, radius * 1.5f, kBeadLight, kBead));
}

void DrawDialKnob(Canvas& c) {
    DrawBead(c, 6.3f);
    c.draw(Circle(6.5f, 6.5f, 1.6f), Rgb{236, 214, 196}, 0.85f);  // grip dimple
}

// Check box: off, off pressed, on, on pressed.
void DrawCheckStrip(Canvas& c) {
    for (int k = 0; k < 4; ++k) {
        const float x = 13.0f * k;
        const bool pressed = k & 1, on = k >= 2;
        c.beginCell(13 * k, 0, 13 * (k + 1), 13);
        c.draw(RoundRect(x + 0.5f, 0.5f, x + 12.5f, 12.5f, 2.0f), kRim);
        const Rgb face = pressed ? Rgb{212, 200, 182} : Rgb{248, 243, 234};
        c.draw(RoundRect(x + 1.5f, 1.5f, x + 11.5f, 11.5f, 1.2f), VerticalGradient(1.5f, Mix(face, kRim, 0.35f), 5, face));
        if (on) {
            const float s = pressed ? 0.6f : 0.0f;
            c.draw(Union(Segment(x + 3.4f + s, 6.6f + s, x + 5.6f + s, 9.0f + s, 1.05f),
                         Segment(x + 5.6f + s, 9.0f + s, x + 9.6f + s, 3.6f + s, 1.05f)),
                   Rgb{140, 38, 28});
        }
        c.endCell();
    }
}

// Cavity toggle: a raised dome when off, a sunken cup with a dark-red core when on.
void DrawTextureStrip(Canvas& c) {
    for (int k = 0; k < 4; ++k) {
        const float cx = 13.0f * k + 6.5f, cy = 6.5f;
        const bool pressed = k & 1, on = k >= 2;
        c.beginCell(13 * k, 0, 13 * (k + 1), 13);
        c.draw(Circle(cx, cy, 6.0f), kRim);
        const Rgb light = pressed ? Rgb{220, 208, 190} : Rgb{250, 245, 236};
        const Rgb dark = pressed ? Rgb{160, 146, 128} : Rgb{188, 174, 154};
        c.draw(Circle(cx, cy, 5.0f), on ? VerticalGradient(cy - 5, dark, cy + 5, light)
                                        : VerticalGradient(cy - 5, light, cy + 5, dark));
        if (on) c.draw(Circle(cx, cy, 2.4f), RadialGradient(cx - 0.8f, cy - 0.8f, 3.0f, Rgb{200, 90, 70}, kBead));
        c.endCell();
    }
}

void DrawProgressCell(Canvas& c) {
    c.draw(RoundRect(0.2f, 0.2f, 10.8f, 4.8f, 1.6f), VerticalGradient(0, Rgb{196, 110, 80}, 5, Rgb{122, 44, 32}));
}

}  // namespace skin
}  // namespace velquor
