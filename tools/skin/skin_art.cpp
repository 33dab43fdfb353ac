#include "tools/skin/skin_art.h"

#include <cmath>

#include "ui/skin/skin_catalog.h"

namespace velquor {
namespace skin {

void DrawBackground(Canvas& c);
void DrawBead(Canvas& c, float radius);
void DrawDialKnob(Canvas& c);
void DrawCheckStrip(Canvas& c);
void DrawTextureStrip(Canvas& c);
void DrawProgressCell(Canvas& c);
void DrawApply(Canvas& c);
void DrawCancel(Canvas& c);
void DrawUndoRedo(Canvas& c, bool redo);
void DrawDie(Canvas& c, int pips);
void DrawResetAll(Canvas& c);
void DrawResetPart(Canvas& c);
void DrawHelp(Canvas& c);
void DrawAddTexture(Canvas& c);
void DrawRemoveTexture(Canvas& c);
void DrawBackToViewer(Canvas& c);
void DrawTrayArrow(Canvas& c, bool out);
void DrawPage(Canvas& c, bool next);
void DrawPromptCancel(Canvas& c);
void DrawPromptDelete(Canvas& c);
void DrawPromptSave(Canvas& c);
void DrawPromptExport(Canvas& c);
void DrawPromptClose(Canvas& c);

bool DrawSkinPicture(int id, Canvas& c) {
    switch (id) {
        case kSkinBackground: DrawBackground(c); return true;
        case kSkinSliderKnob: DrawBead(c, 4.4f); return true;
        case kSkinCheckStrip: DrawCheckStrip(c); return true;
        case kSkinProgressCell: DrawProgressCell(c); return true;
        case kSkinDialKnob: DrawDialKnob(c); return true;
        case kSkinTextureStrip: DrawTextureStrip(c); return true;
        case kSkinUndo: DrawUndoRedo(c, false); return true;
        case kSkinRedo: DrawUndoRedo(c, true); return true;
        case kSkinApply: DrawApply(c); return true;
        case kSkinPromptCancel: DrawPromptCancel(c); return true;
        case kSkinPromptDelete: DrawPromptDelete(c); return true;
        case kSkinPromptSave: DrawPromptSave(c); return true;
        case kSkinRandomAll: DrawDie(c, 5); return true;
        case kSkinResetPart: DrawResetPart(c); return true;
        case kSkinHelp: DrawHelp(c); return true;
        case kSkinRemoveTexture: DrawRemoveTexture(c); return true;
        case kSkinAddTexture: DrawAddTexture(c); return true;
        case kSkinBackToViewer: DrawBackToViewer(c); return true;
        case kSkinImport: DrawTrayArrow(c, false); return true;
        case kSkinExport: DrawTrayArrow(c, true); return true;
        case kSkinPreviousPage: DrawPage(c, false); return true;
        case kSkinNextPage: DrawPage(c, true); return true;
        case kSkinRandomGroup: DrawDie(c, 3); return true;
        case kSkinCancel: DrawCancel(c); return true;
        case kSkinPromptExport: DrawPromptExport(c); return true;
        case kSkinPromptClose: DrawPromptClose(c); return true;
        case kSkinResetAll: DrawResetAll(c); return true;
        default: return false;
    }
}

std::vector<std::string> HandCursorRows() {
    // A pointing hand, index finger up; black outline, white inside.
    return {
        "",
        "        XX",
        "       XooX",
        "       XooX",
        "       XooX",
        "       XooX",
        "       XooXXX",
        "       XooXooXXX",
        "       XooXooXooXX",
        "    XX XooXooXooXoX",
        "   XooXXooooooooXoX",
        "   XoooXoooooooooooX",
        "    XooXoooooooooooX",
        "     XoXoooooooooooX",
        "     XooooooooooooX",
        "      XoooooooooooX",
        "      XooooooooooX",
        "       XoooooooooX",
        "       XoooooooooX",
        "        XoooooooX",
        "        XoooooooX",
        "        XXXXXXXXX",
    };
}

namespace {

// The hand's parts in the 32 x 32 grid of the pixel rows above (outer edges of their outlines).
std::vector<Shape> HandParts() {
    return {
        RoundRect(7.0f, 1.0f, 11.0f, 14.0f, 2.0f),   // index finger
        RoundRect(10.0f, 6.0f, 14.0f, 14.0f, 1.6f),  // folded fingers
        RoundRect(13.0f, 7.0f, 17.0f, 14.0f, 1.6f),
        RoundRect(16.0f, 8.0f, 19.0f, 14.0f, 1.4f),
        Polygon({7.0f, 10.5f, 20.0f, 10.5f, 20.0f, 14.2f, 18.2f, 17.0f, 17.0f, 18.2f, 17.0f, 22.0f, 8.0f, 22.0f,
                 8.0f, 18.6f, 5.0f, 14.6f, 7.0f, 14.6f}),  // palm
        Segment(4.7f, 10.9f, 7.6f, 15.2f, 1.8f),  // thumb
    };
}

}  // namespace

std::vector<std::string> HandCursorRowsAt(const ScreenScale& scale) {
    if (scale.unit()) return HandCursorRows();
    const int size = scale.Px(kHandCursorSize);
    const float f = float(scale.factor());
    // The outline: Px(1) device pixels, in the grid's units.
    const float t = scale.Px(1) / f;
    const std::vector<Shape> parts = HandParts();
    // A point is white when it lies inside a part together with the points around it at the outline's width:
    // the outlines of overlapping parts disappear inside the hand, those between fingers stay.
    auto white = [&](float x, float y) {
        for (const Shape& part : parts) {
            bool inner = part(x, y);
            for (int k = 0; k < 8 && inner; ++k) {
                const float a = k * 0.78539816f;
                inner = part(x + t * std::cos(a), y + t * std::sin(a));
            }
            if (inner) return true;
        }
        return false;
    };
    std::vector<std::string> rows(size_t(size), std::string(size_t(size), ' '));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float gx = (x + 0.5f) / f, gy = (y + 0.5f) / f;
            bool inside = false;
            for (const Shape& part : parts) inside = inside || part(gx, gy);
            if (inside) rows[size_t(y)][size_t(x)] = white(gx, gy) ? 'o' : 'X';
        }
    return rows;
}

}  // namespace skin
}  // namespace velquor
