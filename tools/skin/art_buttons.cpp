// Pictures of the buttons: a stone-coloured plate and a sign that says what the button does.
#include "tools/skin/art_common.h"
#include "tools/skin/skin_art.h"

namespace velquor {
namespace skin {

void DrawApply(Canvas& c) {
    RoundPlate(c, 18.5f, 18.5f, 18.0f);
    c.draw(Union(Segment(10.5f, 19.0f, 16.0f, 25.0f, 2.3f), Segment(16.0f, 25.0f, 27.0f, 11.5f, 2.3f)), kGreen);
}

void DrawCancel(Canvas& c) {
    RoundPlate(c, 19.0f, 18.5f, 18.0f);
    c.draw(Union(Segment(12.5f, 12.0f, 25.5f, 25.0f, 2.3f), Segment(25.5f, 12.0f, 12.5f, 25.0f, 2.3f)), kRed);
}

// A curved arrow over the top: undo turns to the left, redo to the right.
void DrawUndoRedo(Canvas& c, bool redo) {
    RectPlate(c, 0.5f, 0.5f, 24.5f, 16.5f, 4.0f);
    const float cx = 12.5f, cy = 11.0f, r = 5.0f;
    const float endDeg = redo ? 90.0f : 270.0f;
    c.draw(Arc(cx, cy, r, 1.2f, 270.0f, 90.0f), kInk);
    c.draw(ArcArrowHead(cx, cy, r, endDeg, redo, 3.4f), kInk);
}

// A die: the random-settings buttons.
void DrawDie(Canvas& c, int pips) {
    const float w = float(c.width());
    c.draw(RoundRect(0.5f, 0.5f, w - 0.5f, w - 0.5f, w * 0.2f), kRim);
    c.draw(RoundRect(1.6f, 1.6f, w - 1.6f, w - 1.6f, w * 0.17f),
           VerticalGradient(0, Rgb{252, 248, 238}, w, Rgb{214, 202, 182}));
    const float a = w * 0.28f, m = w * 0.5f, b = w * 0.72f, r = w * 0.085f;
    const float five[][2] = {{a, a}, {b, b}, {m, m}, {b, a}, {a, b}};
    for (int i = 0; i < pips; ++i) c.draw(Circle(five[i][0], five[i][1], r), kInk);
}

// A circular arrow: resets.
void DrawReset(Canvas& c, float radius, float width, float head) {
    const float cx = c.width() / 2.0f, cy = c.height() / 2.0f;
    c.draw(Arc(cx, cy, radius, width, 60.0f, 330.0f), kInk);
    c.draw(ArcArrowHead(cx, cy, radius, 330.0f, true, head), kInk);
}

void DrawResetAll(Canvas& c) {
    RoundPlate(c, 12.5f, 12.5f, 12.0f);
    DrawReset(c, 6.0f, 1.4f, 3.3f);
}

void DrawResetPart(Canvas& c) {
    c.draw(Circle(4.5f, 4.5f, 4.4f), kRim);
    c.draw(Circle(4.5f, 4.5f, 3.5f), VerticalGradient(0, kPlateTop, 9, kPlateBottom));
    c.draw(Arc(4.5f, 4.5f, 2.0f, 0.65f, 80.0f, 340.0f), kInk);
    c.draw(ArcArrowHead(4.5f, 4.5f, 2.0f, 340.0f, true, 1.5f), kInk);
}

void DrawHelp(Canvas& c) {
    RoundPlate(c, 12.0f, 12.0f, 11.5f);
    c.draw(Arc(12.0f, 9.2f, 3.6f, 1.3f, 275.0f, 150.0f), kInk);
    c.draw(Segment(13.8f, 12.3f, 12.0f, 14.0f, 1.3f), kInk);
    c.draw(Segment(12.0f, 14.0f, 12.0f, 15.2f, 1.3f), kInk);
    c.draw(Circle(12.0f, 18.3f, 1.5f), kInk);
}

void DrawAddTexture(Canvas& c) {
    RoundPlate(c, 8.5f, 8.5f, 8.2f);
    c.draw(Union(Segment(4.5f, 8.5f, 12.5f, 8.5f, 1.3f), Segment(8.5f, 4.5f, 8.5f, 12.5f, 1.3f)), kGreen);
}

void DrawRemoveTexture(Canvas& c) {
    RoundPlate(c, 7.5f, 8.0f, 7.3f);
    c.draw(Segment(4.0f, 8.0f, 11.0f, 8.0f, 1.3f), kRed);
}

void DrawBackToViewer(Canvas& c) {
    RectPlate(c, 0.5f, 0.5f, 32.5f, 10.5f, 3.5f);
    c.draw(Segment(11.0f, 5.5f, 26.0f, 5.5f, 1.1f), kInk);
    c.draw(Polygon({6.0f, 5.5f, 12.0f, 1.8f, 12.0f, 9.2f}), kInk);
}

// An arrow into (import) or out of (export) an open tray.
void DrawTrayArrow(Canvas& c, bool out) {
    RectPlate(c, 0.5f, 0.5f, 17.5f, 16.5f, 3.0f);
    c.draw(Union(Union(Segment(4.0f, 9.5f, 4.0f, 13.5f, 0.9f), Segment(4.0f, 13.5f, 14.0f, 13.5f, 0.9f)),
                 Segment(14.0f, 13.5f, 14.0f, 9.5f, 0.9f)),
           kInk);
    if (out) {
        c.draw(Segment(9.0f, 11.0f, 9.0f, 6.0f, 1.0f), kInk);
        c.draw(Polygon({9.0f, 2.0f, 5.5f, 6.5f, 12.5f, 6.5f}), kInk);
    } else {
        c.draw(Segment(9.0f, 2.5f, 9.0f, 7.0f, 1.0f), kInk);
        c.draw(Polygon({9.0f, 11.5f, 5.5f, 6.5f, 12.5f, 6.5f}), kInk);
    }
}

void DrawPage(Canvas& c, bool next) {
    RoundPlate(c, 7.5f, 7.5f, 7.2f);
    if (next)
        c.draw(Polygon({11.0f, 7.5f, 5.5f, 4.0f, 5.5f, 11.0f}), kInk);
    else
        c.draw(Polygon({4.0f, 7.5f, 9.5f, 4.0f, 9.5f, 11.0f}), kInk);
}

// The preset-name prompt's buttons: a sign and a word on a wide plate.
void DrawPromptCancel(Canvas& c) {
    RectPlate(c, 0.5f, 0.5f, 57.5f, 19.5f, 4.0f);
    c.draw(Union(Segment(6.0f, 6.5f, 12.0f, 13.5f, 1.2f), Segment(12.0f, 6.5f, 6.0f, 13.5f, 1.2f)), kRed);
    PixelText(c, 17, 7, "CANCEL", kInk);
}

void DrawPromptDelete(Canvas& c) {
    RectPlate(c, 0.5f, 0.5f, 55.5f, 19.5f, 4.0f);
    c.draw(Polygon({5.5f, 7.0f, 12.5f, 7.0f, 11.8f, 15.0f, 6.2f, 15.0f}), kInk);  // bin
    c.draw(Segment(4.8f, 5.5f, 13.2f, 5.5f, 0.8f), kInk);                       // lid
    c.draw(Segment(8.0f, 4.0f, 10.0f, 4.0f, 0.7f), kInk);
    PixelText(c, 17, 7, "DELETE", kInk);
}

void DrawPromptSave(Canvas& c) {
    RectPlate(c, 0.5f, 0.5f, 46.5f, 19.5f, 4.0f);
    DiskSign(c, 5.0f, 4.5f, kInk);
    PixelText(c, 19, 7, "SAVE", kInk);
}

void DrawPromptExport(Canvas& c) {
    RectPlate(c, 0.5f, 0.5f, 36.5f, 19.5f, 4.0f);
    DiskSign(c, 5.0f, 4.5f, kInk);
    c.draw(Segment(18.0f, 10.0f, 26.0f, 10.0f, 1.1f), kInk);
    c.draw(Polygon({31.0f, 10.0f, 25.5f, 6.0f, 25.5f, 14.0f}), kInk);
}

// The about box's button: the tick of Apply and a word.
void DrawPromptClose(Canvas& c) {
    RectPlate(c, 0.5f, 0.5f, 51.5f, 19.5f, 4.0f);
    c.draw(Union(Segment(5.0f, 10.0f, 8.0f, 13.5f, 1.2f), Segment(8.0f, 13.5f, 13.5f, 6.0f, 1.2f)), kGreen);
    PixelText(c, 18, 7, "CLOSE", kInk);
}

}  // namespace skin
}  // namespace velquor
