#include "tools/skin/skin_art.h"

#include "ui/skin_catalog.h"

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

}  // namespace skin
}  // namespace velquor
