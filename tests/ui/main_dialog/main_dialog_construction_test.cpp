// The main dialog as it opens: its 51 controls in creation order, their places, the standard items, the window's
// size and title, the screen warning and the first fill of the preset list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <typeinfo>

#include "engine/dialog_mode.h"
#include "presets/factory_presets.h"
#include "tests/ui/main_dialog/main_dialog_harness.h"
#include "tests/ui/skin_test_window.h"
#include "ui/skin/angle_dial.h"
#include "ui/skin/color_swatch.h"
#include "ui/skin/link_label.h"
#include "ui/main_dialog/main_dialog_layout.h"
#include "ui/preview/preview_panel.h"
#include "ui/dialogs/product_info.h"
#include "ui/skin/progress_strip.h"
#include "ui/skin/skin_bitmap.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_slider.h"
#include "ui/skin/state_button.h"

namespace velquor {
namespace {

using testing::ControlValue;
using testing::ItemRect;
using testing::Key;
using testing::MainDialogHarness;
using testing::Mouse;

// Kind picks the class that Anchor casts to and which of that class's fields count as the
// control's position. Check and Holder both name a StateButton and differ only in its holder
// field.
enum class Kind { Slider, Check, Holder, Button, Dial, Swatch, Link, Panel };

// Where each control sits and what it reports: the slider's track start, the button's image corner, the check
// box's cell, the dial's corner, the swatch's rectangle corner, the link's text.
struct Expected {
    // This is the class expected at this index. Anchor returns false when the cast to it fails.
    Kind kind;
    // These are compared with the point Anchor reports. Holders use 0,0 because Anchor writes {0,
    // 0} for them.
    int x, y;
    // This is compared with the control's notifyCode.
    int code;
    // The tooltip is compared by content with EXPECT_STREQ, so the empty entries for holders and
    // the panel must match exactly.
    const char* tooltip;
};

// clang-format off
const Expected kExpected[kMainControlCount] = {
    {Kind::Slider, 625, 311, 2000, "Radius"},
    {Kind::Slider, 625, 341, 2000, "Shadow Intensity"},
    {Kind::Check,  808, 564, 2300, "Preview"},
    {Kind::Slider, 725, 251, 2000, "Light Inclination Angle"},
    {Kind::Slider, 700, 405, 2000, "Smoothness of Refraction"},
    {Kind::Holder,   0,   0,    0, ""},
    {Kind::Button, 620,  71, 2006, "Texture Selector"},
    {Kind::Holder,   0,   0,    0, ""},
    {Kind::Button, 620, 471, 2008, "Background Pattern Selector"},
    {Kind::Slider, 700, 110, 2000, "Texture Intensity"},
    {Kind::Slider, 700, 435, 2000, "Refraction"},
    {Kind::Slider, 700, 470, 2000, "Blur of Background Pattern"},
    {Kind::Slider, 765, 341, 2000, "Light/Dark Balance"},
    {Kind::Slider, 625, 281, 2000, "Add Noise"},
    {Kind::Slider, 700, 488, 2000, "Background Hue Correction"},
    {Kind::Slider, 700, 508, 2000, "Background Saturation Correction"},
    {Kind::Slider, 700, 528, 2000, "Background Brightness Correction"},
    {Kind::Slider, 700,  70, 2000, "Texture Scaling"},
    {Kind::Slider, 700,  90, 2000, "Texture Rotation"},
    {Kind::Check,  676, 102, 2300, "Texture Surface Cavity/Concavity"},
    {Kind::Dial,   749, 171, 2000, "Light Angle (double-click to reset)"},
    {Kind::Slider, 765, 371, 2000, "Cutoff Level"},
    {Kind::Swatch, 859, 381, 2000, "Cutoff Color"},
    {Kind::Check,  738, 363, 2000, "Fine Cutoff mode"},
    {Kind::Button, 703, 559,  197, "Random Settings Generator"},
    {Kind::Button, 654, 142,  198, "Random Textures"},
    {Kind::Button, 654, 231,  199, "Random Variations"},
    {Kind::Button, 654, 425,  200, "Random Backgrounds"},
    {Kind::Button, 753, 558,  262, "Reset All Settings"},
    {Kind::Button, 628, 146,  263, "Reset Texture"},
    {Kind::Button, 628, 235,  264, "Reset Local Settings"},
    {Kind::Button, 628, 429,  265, "Reset Background"},
    {Kind::Button, 624, 561,  191, "Undo Last Operation"},
    {Kind::Button, 652, 561,  192, "Redo Last Operation"},
    {Kind::Button, 848,   4,  215, "Help/Tutorial"},
    {Kind::Button, 719,  81,  220, "Add the Texture to collection. New file will be created."},
    {Kind::Button, 719, 108,  221, "Back to Texture Viewer"},
    {Kind::Button, 747,  81,  219, "Remove the Texture from collection"},
    {Kind::Button, 773,  81,  222, "Load Texture from disk (Import JPEG file)"},
    {Kind::Button, 803,  81,  223, "Export the Texture to JPEG"},
    {Kind::Button, 645,  81, 2000, "Thumbnail Preview"},
    {Kind::Slider, 645, 135, 2100, "Thumbnail Shift"},
    {Kind::Slider, 699,  81, 2100, "Thumbnail Shift"},
    {Kind::Slider, 720, 135, 2100, "Thumbnail Scaling"},
    {Kind::Button, 282,   5,  224, "Previous Page"},
    {Kind::Button, 304,   5,  225, "Next Page"},
    {Kind::Button,   5, 625,    0, "Performance Meter (drawing time in milliseconds)"},
    {Kind::Button, 847, 594,    2, "Cancel the filter"},
    {Kind::Button, 799, 594,    1, "Apply the filter"},
    {Kind::Link,   697,   8, 1029, "Visit Corvendale Plugins Home Page"},
    {Kind::Panel,    5,  21, 2001, ""},
};
// clang-format on

// The control's anchor as the table gives it, read from the control itself; false for the wrong class.
bool Anchor(SkinControl* c, Kind kind, POINT& at) {
    // Each case uses the comma operator: it writes `at` first and then returns the success flag. A
    // failed cast returns false and leaves `at` as the caller set it.
    switch (kind) {
        case Kind::Slider:
            if (auto* s = dynamic_cast<SkinSlider*>(c)) return at = {s->x0, s->y0}, true;
            return false;
        case Kind::Check:
            // A StateButton counts as a check box only when holder is zero. This keeps a holder
            // from passing as a Check, even though the same cast succeeds for both.
            if (auto* b = dynamic_cast<StateButton*>(c)) return at = {b->cellRect.left, b->cellRect.top}, !b->holder;
            return false;
        case Kind::Holder:
            // A Holder needs holder to be exactly 1. Any other nonzero value fails both Holder and
            // Check.
            if (auto* b = dynamic_cast<StateButton*>(c)) return at = {0, 0}, b->holder == 1;
            return false;
        case Kind::Button:
            // A button with an image is anchored at the image's corner. A button without one falls
            // back to the top-left of buttonRect; the performance meter at index 46 is such a
            // button.
            if (auto* b = dynamic_cast<SkinButton*>(c))
                return at = {b->normalImage ? b->imageX : b->buttonRect.left, b->normalImage ? b->imageY : b->buttonRect.top}, true;
            return false;
        case Kind::Dial:
            if (auto* d = dynamic_cast<AngleDial*>(c)) return at = {d->x0, d->y0}, true;
            return false;
        case Kind::Swatch:
            if (auto* w = dynamic_cast<ColorSwatch*>(c)) return at = {w->swatchRect.left, w->swatchRect.top}, true;
            return false;
        case Kind::Link:
            if (auto* l = dynamic_cast<LinkLabel*>(c)) return at = {l->x, l->y}, true;
            return false;
        case Kind::Panel:
            if (auto* p = dynamic_cast<PreviewPanel*>(c)) return at = {p->panelRect.left, p->panelRect.top}, true;
            return false;
    }
    // This line is reached only for a Kind value outside the enumerators.
    return false;
}

TEST(MainDialogConstruction, FiftyOneControlsInCreationOrder) {
    MainDialogHarness h;
    // Starting at -1 means a step that never ran leaves a count that cannot equal
    // kMainControlCount.
    int count = -1;
    h.Run({[&](MainDialogSession& s) {
        count = s.context.controlCount;
        // The loop is bounded by both the table size and the real count, so a short or long
        // control list cannot index past either array. The count itself is checked after Run.
        for (int i = 0; i < kMainControlCount && i < s.context.controlCount; ++i) {
            SCOPED_TRACE("control " + std::to_string(i));
            SkinControl* c = s.context.controls[i];
            // An ASSERT inside the lambda returns only from this step, so the remaining checks and
            // the cancel key of this step are skipped.
            ASSERT_NE(c, nullptr);
            POINT at = {};
            EXPECT_TRUE(Anchor(c, kExpected[i].kind, at));
            EXPECT_EQ(at.x, kExpected[i].x);
            EXPECT_EQ(at.y, kExpected[i].y);
            EXPECT_EQ(c->notifyCode, kExpected[i].code);
            EXPECT_STREQ(c->tooltip, kExpected[i].tooltip);
        }
        // Cancelling closes the dialog so that Run can return. The leftOpen check afterwards
        // expects the dialog to be gone.
        Key(s, IDCANCEL);
    }});
    EXPECT_EQ(count, kMainControlCount);
    EXPECT_FALSE(h.leftOpen);
}

TEST(MainDialogConstruction, ControlDetails) {
    MainDialogHarness h;
    h.Run({[&](MainDialogSession& s) {
        SkinControl** c = s.context.controls;
        // Slider ends and styles: plain ones start at 0, centred ones in the middle; the editor's value boxes lie
        // outside the window.
        struct SliderCase {
            // These are the slider's index and the end point its track should reach. For example,
            // slider 0 runs from 625,311 to 725,311, a 100-pixel horizontal track, while slider 42
            // runs vertically from 699,81 down to 699,125.
            int index, x1, y1;
            bool centred;
            // A value of -1 skips the GetValue check.
            int value;
        } sliders[] = {{0, 725, 311, false, -1}, {12, 865, 341, true, -1}, {41, 689, 135, true, 22},
                       {42, 699, 125, true, 22}, {43, 820, 135, true, 50}};
        for (const SliderCase& k : sliders) {
            SCOPED_TRACE("slider " + std::to_string(k.index));
            auto* slider = dynamic_cast<SkinSlider*>(c[k.index]);
            ASSERT_NE(slider, nullptr);
            EXPECT_EQ(slider->x1, k.x1);
            EXPECT_EQ(slider->y1, k.y1);
            EXPECT_EQ(slider->centred(), k.centred);
            // Only the three thumbnail sliders have their start values checked: 22, 22 and 50.
            if (k.value >= 0) {
                EXPECT_EQ(slider->GetValue(), k.value);
            }
        }
        // These static_casts rely on index 41 and index 0 holding sliders. The dynamic_cast loop
        // above has just confirmed both.
        EXPECT_EQ(static_cast<SkinSlider*>(c[41])->valueDx, 1000);
        EXPECT_EQ(static_cast<SkinSlider*>(c[0])->valueDx, 110);
        // EXPECT_STREQ compares exactly, so the run of spaces inside the label counts.
        EXPECT_STREQ(static_cast<SkinSlider*>(c[11])->label, "BACKGROUND      Blur");
        EXPECT_EQ(static_cast<SkinSlider*>(c[11])->labelDx, -80);

        // Every button's clickable rectangle is its image's size.
        struct ButtonCase {
            // These are the control index and the expected width and height of its normal image.
            int index, width, height;
        } buttons[] = {{24, 25, 25}, {25, 19, 19}, {28, 25, 25}, {29, 9, 9},   {32, 25, 17}, {34, 24, 24},
                       {35, 17, 17}, {36, 33, 11}, {37, 15, 16}, {38, 18, 17}, {44, 15, 15}, {47, 38, 37},
                       {48, 37, 37}, {6, 44, 44},  {40, 44, 44}};
        for (const ButtonCase& k : buttons) {
            SCOPED_TRACE("button " + std::to_string(k.index));
            // The static_cast relies on these indices being buttons. The first test checks this
            // through the table, but this test does not.
            auto* button = static_cast<SkinButton*>(c[k.index]);
            // The meter at index 46 has no image, so it is left out of this list and checked on
            // its own below.
            ASSERT_NE(button->normalImage, nullptr);
            EXPECT_EQ(button->normalImage->width, k.width);
            EXPECT_EQ(button->normalImage->height, k.height);
        }
        // The selector buttons: captions under the picture, each its own blank image.
        auto* selector = static_cast<SkinButton*>(c[kMainTextureSelector]);
        // The caption box spans 618 to 696 across and 119 to 132 down, which is 78 by 13. The
        // selector image sits at 620,71 and is 44 high, so it ends at 115 and the caption starts 4
        // pixels below it.
        EXPECT_EQ(selector->captionBox.left, 618);
        EXPECT_EQ(selector->captionBox.top, 119);
        EXPECT_EQ(selector->captionBox.right, 696);
        EXPECT_EQ(selector->captionBox.bottom, 132);
        // Separate DCs mean that drawing a picture into one selector cannot change the other.
        EXPECT_NE(static_cast<SkinButton*>(c[kMainPatternSelector])->normalImage->dc, selector->normalImage->dc);
        // Index 46 is the performance meter. With no image, its rectangle alone sets its size:
        // from the table's 5,625 to 35,640, which is 30 by 15.
        auto* meter = static_cast<SkinButton*>(c[46]);
        EXPECT_EQ(meter->normalImage, nullptr);
        EXPECT_EQ(meter->buttonRect.right, 35);
        EXPECT_EQ(meter->buttonRect.bottom, 640);

        EXPECT_STREQ(static_cast<LinkLabel*>(c[kMainLink])->text, kMakerWebAddress);
        // The swatch runs from its anchor at 859,381 to 871,393, a 12 by 12 square.
        EXPECT_EQ(static_cast<ColorSwatch*>(c[22])->swatchRect.right, 871);
        EXPECT_EQ(static_cast<ColorSwatch*>(c[22])->swatchRect.bottom, 393);
        EXPECT_EQ(static_cast<StateButton*>(c[19])->labelDy, 55);
        EXPECT_STREQ(static_cast<StateButton*>(c[19])->label, "TEXTURE");

        // The selector buttons are no settings.
        EXPECT_EQ(ControlValue(s, kMainTextureSelector), 0);
        EXPECT_EQ(ControlValue(s, kMainPatternSelector), 0);
        Key(s, IDCANCEL);
    }});
    EXPECT_FALSE(h.leftOpen);
}

TEST(MainDialogConstruction, EditorAndPageControlsWaitHidden) {
    MainDialogHarness h;
    h.Run({[&](MainDialogSession& s) {
        for (int i = 0; i < kMainControlCount; ++i) {
            SCOPED_TRACE("control " + std::to_string(i));
            // This check relies on the editor and page controls lying in one contiguous run of
            // creation indices, from kMainEditorFirst through kMainNextPage inclusive.
            const bool hidden = i >= kMainEditorFirst && i <= kMainNextPage;
            // Both visible and enabled are compared as the integers 0 and 1.
            EXPECT_EQ(s.context.controls[i]->visible, hidden ? 0 : 1);
            EXPECT_EQ(s.context.controls[i]->enabled, hidden ? 0 : 1);
        }
        // A click on a hidden button does nothing: the Back button of the editor.
        Mouse(s, WM_LBUTTONDOWN, 719 + 10, 108 + 5);
        Mouse(s, WM_LBUTTONUP, 719 + 10, 108 + 5);
    },
           [&](MainDialogSession& s) {
               // The mode is checked in the following step rather than straight after the click.
               EXPECT_EQ(CurrentDialogMode(), DialogMode::Effect);
               Key(s, IDCANCEL);
           }});
    EXPECT_FALSE(h.leftOpen);
}

TEST(MainDialogConstruction, SelectorsStartWithAnEmptyFrame) {
    // Built on a plain skinned window: in the dialog the first preview selects the textures at once.
    testing::SkinTestWindow w;
    // The controls are built on a bare skinned window, so no preview runs and nothing is drawn
    // into the selectors' images.
    BuildMainDialogControls(&w.context);
    ASSERT_EQ(w.context.controlCount, kMainControlCount);
    // The int casts let both enum constants share one initializer_list<int>.
    for (int index : {int(kMainTextureSelector), int(kMainPatternSelector)}) {
        SCOPED_TRACE("button " + std::to_string(index));
        // The pixels are read straight from the DC of the button's normal image.
        HDC image = static_cast<SkinButton*>(w.context.controls[index])->normalImage->dc;
        struct Pixel {
            int x, y;
            COLORREF colour;
        } pixels[] = {{0, 0, RGB(0, 0, 0)},         {43, 20, RGB(0, 0, 0)},       {20, 43, RGB(0, 0, 0)},
                      {1, 1, RGB(254, 255, 255)},   {42, 42, RGB(254, 255, 255)}, {1, 20, RGB(254, 255, 255)},
                      {2, 2, RGB(255, 255, 255)},   {41, 41, RGB(255, 255, 255)}, {20, 20, RGB(255, 255, 255)}};
        // On failure, the coordinates are streamed into the message.
        for (const Pixel& p : pixels) EXPECT_EQ(GetPixel(image, p.x, p.y), p.colour) << p.x << ", " << p.y;
    }
    // The inside is pure white, which buttons draw transparent: the dialog's background shows through it.
    w.context.controls[kMainTextureSelector]->Paint(w.screen);
    // The point 630,91 is 10 across and 20 down inside the image at 620,71. Since it is white
    // there, the screen should equal the background.
    EXPECT_EQ(w.Screen(620 + 10, 71 + 20), w.Background(620 + 10, 71 + 20));
    // The corner lies on the black ring, so it is drawn opaque.
    EXPECT_EQ(w.Screen(620, 71), RGB(0, 0, 0));
}

TEST(MainDialogConstruction, WindowSizeTitleAndItems) {
    struct Case {
        SIZE screen;
        bool warned;
    } cases[] = {{{1000, 740}, false}, {{999, 740}, true}, {{1000, 739}, true}, {{800, 600}, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.screen.cx) + " x " + std::to_string(k.screen.cy));
        MainDialogHarness h;
        h.screen = k.screen;
        // These are declared outside Run so their values survive the step's lambda.
        RECT client = {}, window = {}, list = {}, name = {};
        char title[64] = {};
        h.Run({[&](MainDialogSession& s) {
            GetClientRect(s.window, &client);
            GetWindowRect(s.window, &window);
            GetWindowTextA(s.window, title, sizeof title);
            list = ItemRect(s, kPresetListItem);
            name = ItemRect(s, kTextureNameItem);
            Key(s, IDCANCEL);
        }});
        EXPECT_FALSE(h.leftOpen);
        // The client area is 905 by 643 for every screen size in the cases.
        EXPECT_EQ(client.right - client.left, 905);
        EXPECT_EQ(client.bottom - client.top, 643);
        // Centred on the measured screen, whatever it is (partly off a small one).
        const int fw = (window.right - window.left) - 905, fh = (window.bottom - window.top) - 643;
        // For example, on an 800-wide screen the left edge is (800 - fw - 905) / 2, which is
        // negative, so the window starts left of the screen.
        EXPECT_EQ(window.left, (k.screen.cx - fw - 905) / 2);
        EXPECT_EQ(window.top, (k.screen.cy - fh - 643) / 2);
        EXPECT_STREQ(title, "Velquor 1.30");
        EXPECT_EQ(list.left, 620);
        EXPECT_EQ(list.top, 601);
        EXPECT_EQ(list.right - list.left, 160);
        EXPECT_EQ(name.left, 645);
        // The name item's top is at 1161, which is past the client height of 643.
        EXPECT_EQ(name.top, 1161);
        EXPECT_EQ(name.right - name.left, 150);
        EXPECT_EQ(name.bottom - name.top, 20);

        // Only messages captioned "Warning!" are counted; any others are ignored.
        int warnings = 0;
        for (const testing::ShownMessage& m : h.messages.shown) {
            if (m.caption != "Warning!") continue;
            ++warnings;
            // The expected text is built from the case's own screen size, for example "You are
            // using 999 x 740 screen resolution."
            const std::string expected = "You are using " + std::to_string(k.screen.cx) + " x " +
                                         std::to_string(k.screen.cy) +
                                         " screen resolution.\n It is not enough for this filter.";
            EXPECT_EQ(m.text, expected);
            EXPECT_EQ(m.icon, MessageIcon::Warning);
        }
        // Exactly one warning must appear, and only for the undersized screens.
        EXPECT_EQ(warnings, k.warned ? 1 : 0);
    }
}

TEST(MainDialogConstruction, ProgressStripLivesWithTheDialog) {
    MainDialogHarness h;
    bool linked = false;
    h.Run({[&](MainDialogSession& s) {
        // The store's pointer is compared with the strip converted to ProgressTarget*, so any
        // base-class pointer adjustment applies before the comparison.
        linked = s.strip != nullptr && h.store.progressStrip == static_cast<ProgressTarget*>(s.strip);
        // This test closes the dialog with OK rather than Cancel.
        Key(s, IDOK);
    }});
    EXPECT_TRUE(linked);
    // After Run, the store's pointers and the published dialog lookups must all be null again.
    EXPECT_EQ(h.store.progressStrip, nullptr);
    EXPECT_EQ(h.store.previewPanel, nullptr);
    EXPECT_EQ(h.store.dialogSkin, nullptr);
    EXPECT_EQ(PublishedTextureSlotDialog(), nullptr);
    EXPECT_EQ(CurrentMainDialog(), nullptr);
}

TEST(MainDialogConstruction, DialogThatCannotBeShown) {
    MainDialogHarness h;
    // A module without the dialog template.
    h.module = GetModuleHandleA("kernel32.dll");
    // With an empty step list, nothing drives the dialog.
    const int16_t result = h.Run({});
    EXPECT_EQ(result, -128);
    ASSERT_EQ(h.messages.shown.size(), 1u);
    // Exactly one message box is shown, with text "E" and an empty caption.
    EXPECT_EQ(h.messages.shown[0].text, "E");
    EXPECT_EQ(h.messages.shown[0].caption, "");
    // After the failure, no skin is kept and nothing is published.
    EXPECT_EQ(h.store.dialogSkin, nullptr);
    EXPECT_EQ(PublishedTextureSlotDialog(), nullptr);
    EXPECT_EQ(CurrentMainDialog(), nullptr);
}

}  // namespace
}  // namespace velquor
