/*
 * Tests how a TextureSlot samples its pixels and how it loads a texture from a TextureLibrary.
 * Sampling is checked on a small owned image, placed in 64ths of a pixel. Loading is checked on a
 * temporary library file holding two JPEG records. A slot can also borrow an image its caller
 * renders, and can report to a dialog published with PublishTextureSlotDialog. The file-based
 * tests share the TextureSlotFiles fixture, and the input-image test sets and clears a
 * process-wide filtered image.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "engine/effect_params.h"
#include "texture_fixtures.h"
#include "textures/texture_library.h"
#include "textures/texture_slot.h"

namespace velquor {
namespace {

using testing::Bytes;

// A slot over a small owned image whose pixel (x, y) is (x, y, x + y).
struct PatternSlot {
    // The slot points into the vector owned by this same struct, so a copy of the struct would
    // still sample the original's pixels.
    TextureSlot slot{0, 0};
    std::vector<uint8_t> pixels;
    PatternSlot(int w, int h) {
        pixels.resize(size_t(w) * h * 3);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = pixels.data() + (y * w + x) * 3;
                // Red is x * 10, green y * 10 and blue x + y, so pixel (4, 0) reads (40, 0, 4).
                p[0] = uint8_t(x * 10);
                p[1] = uint8_t(y * 10);
                p[2] = uint8_t(x + y);
            }
        slot.pixels = pixels.data();
        slot.width = int16_t(w);
        slot.height = int16_t(h);
        slot.bytesPerPixel = 3;
        slot.rowStride = w * 3;
    }
};

TEST(TextureSlotSample, HitsPixelsTilesAndInterpolates) {
    PatternSlot s(5, 4);
    // sample takes the row first, then the column, both in 64ths of a pixel, with pixel centres at
    // 16 + 64k.
    auto at = [&](int y, int x) { TexelRgb t = s.slot.sample(y, x); return std::vector<int>{t.r, t.g, t.b}; };
    EXPECT_EQ(at(16, 16), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(at(16, 16 + 64 * 5), (std::vector<int>{0, 0, 0}));       // tiling
    // -48 is one pixel before the centre at 16, so column -1 wraps to column W - 1 = 4.
    EXPECT_EQ(at(16, -48), (std::vector<int>{40, 0, 4}));              // pixel (W - 1, 0)
    // Row 2, column 3 gives red 30, green 20 and blue 2 + 3 = 5.
    EXPECT_EQ(at(16 + 64 * 2, 16 + 64 * 3), (std::vector<int>{30, 20, 5}));
    EXPECT_EQ(at(16 - 64 * 1024 * 4, 16 - 64 * 1024 * 5), (std::vector<int>{0, 0, 0}));  // far negative still tiles
    // Weights 32/64 on each side give red (0 + 10) / 2 = 5, and blue (0 + 1) / 2 truncates to 0.
    EXPECT_EQ(at(16, 48), (std::vector<int>{5, 0, 0}));                 // half way between columns 0 and 1
    // Both points sit 16 units before a centre and lie one whole tile (4 rows, 5 columns) apart,
    // so they blend the same four pixels.
    EXPECT_EQ(at(0, 0), at(64 * 4, 64 * 5));
}

TEST(TextureSlotSample, NoPixelsGivesThePlaceholderColour) {
    TextureSlot slot(0, 0);
    for (int v : {0, 1000, -77}) {
        TexelRgb t = slot.sample(v, -v);
        EXPECT_EQ(t.r, 128);
        EXPECT_EQ(t.g, 64);
        EXPECT_EQ(t.b, 64);
    }
}

class TextureSlotFiles : public ::testing::Test {
protected:
    void SetUp() override {
        first = testing::MakeRecord(testing::GradientRecord("Gradient", 6, 4, 1));
        second = testing::MakeRecord(testing::GradientRecord("Wide", 7, 3, 2));
        testing::WriteBytes(folder.file("lib.8tx"), testing::Concat({first, second}));
        // The library lists two entries before the file's records, so "Gradient" is entry 2 and
        // "Wide" is entry 3.
        library.reset(new TextureLibrary("", "", kDefaultTextureGrid, ".8tx"));
        library->addFile(folder.file("lib.8tx").c_str(), true);
        ASSERT_EQ(library->count(), 4);
    }
    testing::TempFolder folder;
    Bytes first, second;
    std::unique_ptr<TextureLibrary> library;
};

TEST_F(TextureSlotFiles, SelectDecodesAndKeepsTheJpegData) {
    TextureSlot slot(kTextureId, kTextureSelector);
    TextureImage* t = library->entry(2);
    // select returns 1 when it loads a different texture and 0 when nothing changes.
    EXPECT_EQ(slot.select(t), 1);
    ASSERT_TRUE(slot.hasPixels());
    EXPECT_EQ(slot.width, 6);
    EXPECT_EQ(slot.height, 4);
    EXPECT_EQ(slot.bytesPerPixel, 3);
    EXPECT_EQ(slot.jpeg.size(), t->header.dataSize);
    // The kept JPEG bytes are the record's whole data, and their checksum is the entry's id.
    EXPECT_EQ(TextureChecksum(slot.jpeg.data(), slot.jpeg.size()), t->id());
    // Pixel (3, 2) of the gradient: red 120, green 80, blue 100 (JPEG quality 100 keeps it close).
    TexelRgb p = slot.sample(2 * 64 + 16, 3 * 64 + 16);
    EXPECT_NEAR(p.r, 120, 12);
    EXPECT_NEAR(p.g, 80, 12);
    EXPECT_NEAR(p.b, 100, 12);
    EXPECT_EQ(std::memcmp(slot.stats.bytes, t->header.stats.bytes, 24), 0);

    EXPECT_EQ(slot.select(t), 0);  // same texture
    TextureImage twin = *t;        // another entry with the same id
    // A distinct entry object with an equal id also counts as the texture already held.
    EXPECT_EQ(slot.select(&twin), 0);
    EXPECT_EQ(slot.select(library->entry(3)), 1);
    EXPECT_EQ(slot.width, 7);
}

TEST_F(TextureSlotFiles, SelectById) {
    TextureSlot slot(kTextureId, kTextureSelector);
    slot.selectById(*library, library->entry(3)->id());
    EXPECT_EQ(slot.texture, library->entry(3));
    // An unknown id falls back to entry 0, which has no pixels.
    slot.selectById(*library, 0xDEADBEEF);
    EXPECT_EQ(slot.texture, library->entry(0));
    EXPECT_FALSE(slot.hasPixels());
    slot.selectById(*library, 1);
    EXPECT_EQ(slot.texture, library->entry(1));
}

TEST_F(TextureSlotFiles, TruncatedDataAndDeletedFilesSampleAsThePlaceholder) {
    // Cut the second record's JPEG data short: the record stays listed, its image cannot load.
    Bytes cut = testing::Concat({first, Bytes(second.begin(), second.end() - 40)});
    testing::WriteBytes(folder.file("cut.8tx"), cut);
    TextureLibrary other("", "", kDefaultTextureGrid, ".8tx");
    other.addFile(folder.file("cut.8tx").c_str(), true);
    ASSERT_EQ(other.count(), 4);
    TextureSlot slot(0, 0);
    // The slot still switches and returns 1 even though decoding fails, and it is left with
    // neither pixels nor JPEG bytes.
    EXPECT_EQ(slot.select(other.entry(3)), 1);
    EXPECT_FALSE(slot.hasPixels());
    EXPECT_TRUE(slot.jpeg.empty());
    EXPECT_EQ(slot.sample(16, 16).r, 128);

    // The library was built before the removal, so the image cannot be read when it is selected,
    // and the entry is marked noImage.
    std::remove(folder.file("lib.8tx").c_str());
    EXPECT_EQ(slot.select(library->entry(2)), 1);
    EXPECT_EQ(slot.sample(16, 16).g, 64);
    EXPECT_TRUE(library->entry(2)->noImage);
}

TEST_F(TextureSlotFiles, EncodeRoundTrips) {
    TextureSlot slot(0, 0);
    slot.select(library->entry(3));
    // encode stores its output in jpeg and returns that length.
    const int length = slot.encode(100);
    ASSERT_GT(length, 0);
    EXPECT_EQ(size_t(length), slot.jpeg.size());
    TextureSlot again(0, 0);
    // The same JPEG decoded as 7 x 3 at four bytes per pixel must sample within 6 of the
    // three-byte original.
    ASSERT_TRUE(again.decodeInto(slot.jpeg.data(), slot.jpeg.size(), 7, 3, 4));
    EXPECT_EQ(again.bytesPerPixel, 4);
    EXPECT_NEAR(again.sample(16, 16).r, slot.sample(16, 16).r, 6);
    TextureSlot empty(0, 0);
    EXPECT_EQ(empty.encode(90), 0);
}

// A dialog that records what the slot tells it.
struct RecordingDialog : TextureSlotDialog {
    int picture = 0, idHolder = 0;
    uint32_t id = 0;
    std::string caption;
    // Only the control ids and the caption are kept; the thumbnail bytes are ignored.
    void showSlotTexture(int control, const uint8_t*, const char* name) override { picture = control; caption = name; }
    void setSlotTextureId(int control, uint32_t value) override { idHolder = control; id = value; }
};

TEST_F(TextureSlotFiles, OpenDialogGetsThumbnailCaptionAndId) {
    RecordingDialog dialog;
    PublishTextureSlotDialog(&dialog);
    TextureSlot slot(kPatternId, kPatternSelector);
    // An empty BorrowedImage means there is no image to borrow.
    slot.select(library->entry(2), BorrowedImage());
    EXPECT_EQ(dialog.picture, kPatternSelector);
    EXPECT_EQ(dialog.caption, "Gradient");
    EXPECT_EQ(dialog.idHolder, kPatternId);
    EXPECT_EQ(dialog.id, library->entry(2)->id());
    PublishTextureSlotDialog(nullptr);
}

// The "Input Image" pattern shows whatever image the caller renders: the preview's reduced copy while the dialog
// is open, the whole picture in the final render, even when the dialog is still published then.
TEST_F(TextureSlotFiles, InputImageBorrowsTheImageTheCallerRenders) {
    RecordingDialog dialog;
    PublishTextureSlotDialog(&dialog);
    std::vector<uint8_t> preview(2 * 2 * 3, 9), whole(3 * 3 * 3, 200);
    // After the data pointer come width, height, bytes per pixel and row stride, so the strides
    // are 2 x 3 = 6 and 3 x 3 = 9.
    const BorrowedImage previewImage{preview.data(), 2, 2, 3, 6}, wholeImage{whole.data(), 3, 3, 3, 9};
    TextureSlot slot(kPatternId, kPatternSelector);
    const uint32_t inputId = library->entry(1)->id();
    slot.selectById(*library, inputId, previewImage);
    EXPECT_EQ(slot.pixels, preview.data());
    EXPECT_EQ(slot.sample(16, 16).r, 9);
    // The same entry with the same borrowed image changes nothing, but a different image of the
    // same entry does (see the reselect below).
    EXPECT_EQ(slot.select(library->entry(1), previewImage), 0);  // the same image: nothing to do
    slot.selectById(*library, inputId, wholeImage);
    EXPECT_EQ(slot.pixels, whole.data());
    EXPECT_EQ(slot.width, 3);
    EXPECT_EQ(slot.sample(16, 16).r, 200);
    EXPECT_EQ(slot.select(library->entry(1), previewImage), 1);  // back to the preview's copy
    EXPECT_EQ(slot.pixels, preview.data());
    PublishTextureSlotDialog(nullptr);
}

TEST(TextureSlotInputImage, BorrowsTheImageBeingFilteredAndComputesItsStatsOnce) {
    std::vector<uint8_t> pixels = {10, 20, 30, 0, 50, 60, 70, 0,  // row 0, four planes
                                   90, 100, 110, 0, 130, 140, 150, 0};
    const BorrowedImage filtered{pixels.data(), 2, 2, 4, 8};
    // The filtered image is set before the library and the slot are built. The inner block
    // destroys both before it is cleared again.
    SetFilteredImage(filtered);
    {
        TextureLibrary library("", "", kDefaultTextureGrid, ".8tx");
        TextureImage* input = library.entry(1);
        EXPECT_EQ(input->header.width, 2);
        EXPECT_EQ(input->header.channels, 4);
        TextureSlot slot(0, 0);
        // The constructor itself borrows the filtered image, so its four bytes per pixel show
        // before any select.
        EXPECT_EQ(slot.bytesPerPixel, 4);  // a new slot borrows the image being filtered
        slot.clearTexture();
        EXPECT_EQ(slot.select(input, filtered), 1);
        EXPECT_EQ(slot.pixels, pixels.data());
        // The first borrow computes the statistics into the entry's header, and inputImageState is
        // then 2.
        EXPECT_EQ(input->inputImageState, 2);
        const ColourStats stats = input->header.stats;
        EXPECT_EQ(std::memcmp(slot.stats.bytes, stats.bytes, 24), 0);
        // Cleared (as the final render does), it is borrowed anew.
        slot.clearTexture();
        // After clearTexture, the same image is borrowed again and the slot reports 1, reusing the
        // header's statistics.
        EXPECT_EQ(slot.select(input, filtered), 1);
        EXPECT_TRUE(slot.holdsInputImage());
        EXPECT_EQ(std::memcmp(slot.stats.bytes, stats.bytes, 24), 0);  // the statistics are computed once
    }
    SetFilteredImage(BorrowedImage());
}

}  // namespace
}  // namespace velquor
