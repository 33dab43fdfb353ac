// The slider's value text, the status line's help-text parts and the packed text offsets.
#include <gtest/gtest.h>

#include <string>

#include "ui/skin/slider_text.h"
#include "ui/skin/status_text.h"
#include "ui/skin/text_offset.h"

namespace velquor {
namespace {

// Runs the three slider helpers in the order a value box needs them: the shown value from position
// and extent, the digit count from the extent, then the text formatted into a 16-byte buffer that
// the returned string copies.
std::string ValueText(int pos, int extent, bool centred) {
    char buf[16];
    SliderValueText(SliderShownValue(pos, extent, centred), SliderDigits(extent, centred), buf, sizeof buf);
    return buf;
}

// As these cases expect, a centred slider shows the position minus half the extent, so 49 of 100
// gives -1, shown as "-01". Non-negative values with extent 100 or 44 get a leading space, and
// extent 300 fills three digits with no sign column.
TEST(SkinSliderText, ValueBoxTable) {
    struct Case {
        int pos, extent;
        bool centred;
        const char* text;
    } cases[] = {
        {0, 100, false, " 00"},  {7, 100, false, " 07"},  {100, 100, false, " 100"},
        {0, 100, true, "-50"},   {50, 100, true, " 00"},  {100, 100, true, " 50"},
        {49, 100, true, "-01"},  {0, 44, true, "-22"},    {44, 44, true, " 22"},
        {5, 44, false, " 05"},   {300, 300, false, "300"}, {3, 300, false, "003"},
    };
    for (const Case& c : cases) EXPECT_EQ(ValueText(c.pos, c.extent, c.centred), c.text) << c.pos << "/" << c.extent;
}

TEST(SkinSliderText, DigitCounts) {
    EXPECT_EQ(SliderDigits(100, false), 2);  // exactly 100 counts as two
    EXPECT_EQ(SliderDigits(100, true), 2);   // 50
    EXPECT_EQ(SliderDigits(44, false), 2);
    EXPECT_EQ(SliderDigits(44, true), 2);    // 22
    EXPECT_EQ(SliderDigits(0, false), 1);
    EXPECT_EQ(SliderDigits(150, false), 3);
}

// The buffer is one byte longer than kStatusTextMax, so a result of exactly kStatusTextMax
// characters plus its terminator fits, as the length test below needs.
std::string Part(const char* tooltip, int part) {
    char buf[kStatusTextMax + 1];
    StatusPartText(tooltip, part, buf, sizeof buf);
    return buf;
}

// Only the first '@' splits the text: part 2 keeps any later '@', as in "b@c". A leading '@'
// leaves part 1 empty.
TEST(SkinStatusText, PartsSplitAtTheFirstAt) {
    EXPECT_EQ(Part("Radius", 1), "Radius");
    EXPECT_EQ(Part("Radius", 2), "");  // no '@': part 2 blanks the line
    EXPECT_EQ(Part("Radius", 0), "");
    EXPECT_EQ(Part("Texture@Pattern", 1), "Texture");
    EXPECT_EQ(Part("Texture@Pattern", 2), "Pattern");
    EXPECT_EQ(Part("a@b@c", 2), "b@c");
    EXPECT_EQ(Part("@after", 1), "");
    EXPECT_EQ(Part(nullptr, 1), "");
}

// Each bound cuts on its own: 300 characters stop at kStatusTextMax, and the 5-byte buffer holds 4
// characters and the terminator.
TEST(SkinStatusText, BoundedByCapacityAndLimit) {
    const std::string longText(300, 'x');
    EXPECT_EQ(Part(longText.c_str(), 1).size(), kStatusTextMax);
    char small[5];
    StatusPartText("abcdefgh", 1, small, sizeof small);
    EXPECT_STREQ(small, "abcd");
}

// Each half is stored plus 0x8000, with dx in the high 16 bits and dy in the low 16, so (0, 0)
// packs to 0x80008000. Negative offsets such as -80 and -16 read back unchanged.
TEST(SkinTextOffset, PacksBiasedHalves) {
    EXPECT_EQ(PackTextOffset(0, 0), 0x80008000u);
    EXPECT_EQ(PackTextOffset(110, 7), ((0x8000u + 110) << 16) | (0x8000u + 7));
    const uint32_t negative = PackTextOffset(-80, 20);
    EXPECT_EQ(TextOffsetDx(negative), -80);
    EXPECT_EQ(TextOffsetDy(negative), 20);
    EXPECT_EQ(TextOffsetDx(PackTextOffset(1000, -16)), 1000);
    EXPECT_EQ(TextOffsetDy(PackTextOffset(1000, -16)), -16);
}

}  // namespace
}  // namespace velquor
