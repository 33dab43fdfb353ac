// The texture editor's commands on real files: add, remove, import and export, with the file dialog and the message
// boxes answered by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/module_resources.h"
#include "tests/presets/export_fakes.h"
#include "texture_fixtures.h"
#include "textures/jpeg_codec.h"
#include "textures/texture_editor_actions.h"
#include "textures/texture_import.h"
#include "textures/texture_library.h"
#include "textures/texture_slot.h"

namespace velquor {
namespace {

using testing::Bytes;

// A fixed creation time, so created and sortTime can be compared exactly and the duplicate check
// in the add tests gives the same result every run.
constexpr FileTime kNow = 133500000000000000ull;

// A module folder with a two-texture file, a one-texture file and a factory file; an empty data folder; a folder
// elsewhere with the user's own pictures.
class EditorActions : public ::testing::Test {
protected:
    void SetUp() override {
        pair = testing::Concat({testing::MakeRecord(testing::GradientRecord("Tex A", 6, 5, 1000)),
                                testing::MakeRecord(testing::GradientRecord("Tex B", 7, 5, 2000))});
        solo = testing::MakeRecord(testing::GradientRecord("Solo", 8, 6, 3000));
        testing::RecordSpec factory = testing::GradientRecord("Factory", 5, 5, 4000);
        // The factory flag makes this one of the textures that RemoveRefusals expects to be
        // refused.
        factory.flags = kFactoryFlag;
        ASSERT_TRUE(testing::WriteBytes(module.file("pair.8tx"), pair));
        ASSERT_TRUE(testing::WriteBytes(module.file("solo.8tx"), solo));
        ASSERT_TRUE(testing::WriteBytes(module.file("factory.8tx"), testing::MakeRecord(factory)));
        Rebuild();
    }
    // A fresh library rescans both folders; this is needed whenever a test writes library files
    // behind the current library's back, as the full-collection case does.
    void Rebuild() {
        library.reset(new TextureLibrary(module.path().c_str(), data.path().c_str(), kDefaultTextureGrid, ".8tx"));
        library->sortForDisplay();
    }
    // Searches by header name in entry order and returns the first match, or nullptr, which Edit
    // turns into a failed assertion.
    TextureImage* Named(const char* name) {
        for (int i = 0; i < library->count(); ++i)
            if (std::string(library->entry(i)->header.name) == name) return library->entry(i);
        return nullptr;
    }
    // The slot over a collection texture, the "Input Image" over the test picture, or an imported file.
    void Edit(TextureImage* texture) {
        ASSERT_TRUE(texture);
        slot.select(texture, picture());
    }
    // A 12 by 9 picture at 4 bytes per pixel with a 48-byte row stride, filled once with i * 37
    // truncated to a byte; the pixels stay in the fixture because the BorrowedImage only points at
    // them.
    BorrowedImage picture() {
        if (pixels.empty()) {
            pixels.resize(size_t(12) * 9 * 4);
            for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 37);
        }
        return BorrowedImage{pixels.data(), 12, 9, 4, 12 * 4};
    }
    // Builds the request through the letter-or-digit filter and attaches the fixture's thumbnail;
    // as the tests show, "Marble 2" is written as Marble2.8tx while its header name keeps the
    // space, and a trailing "~" or "`" is dropped from the name.
    AddOutcome Add(const std::string& typed, FileTime now = kNow) {
        AddRequest request = MakeAddRequest(typed, &AsciiLetterOrDigit);
        request.thumbnail = thumbnail;
        return AddTextureToCollection(*library, slot, request, prompts, now);
    }
    std::vector<TextureRecord> RecordsIn(const std::string& path) {
        const Bytes bytes = testing::ReadBytes(path);
        return ReadAllTextureRecords(MemoryByteSource(bytes.data(), bytes.size()));
    }
    // Cuts the record's JPEG out of the file: dataSize bytes starting at dataOffset.
    Bytes JpegOf(const std::string& path, const TextureRecord& r) {
        const Bytes bytes = testing::ReadBytes(path);
        return Bytes(bytes.begin() + r.dataOffset, bytes.begin() + r.dataOffset + r.header.dataSize);
    }

    testing::TempFolder module, data, elsewhere;
    Bytes pair, solo;
    std::unique_ptr<TextureLibrary> library;
    TextureSlot slot{0, 0};
    TextureImage importEntry;
    std::vector<uint8_t> pixels;
    uint8_t thumbnail[kThumbnailSize] = {};
    test::ScriptedMessages messages;
    test::ScriptedFileDialogs dialogs;
    EditorPrompts prompts{messages, dialogs, 7};
};

TEST_F(EditorActions, AddingACollectionTextureKeepsItsBytesAndId) {
    // Every byte's low bit is cleared; the stored thumbnail must come back exactly as given.
    for (size_t i = 0; i < kThumbnailSize; ++i) thumbnail[i] = uint8_t(i % 251) & 0xFE;
    Edit(Named("Solo"));
    // Read before the add, because the new record must carry Solo's id.
    const uint32_t id = slot.texture->id();
    const int before = library->count();
    const AddOutcome out = Add("Marble 2");
    ASSERT_EQ(out.result, AddResult::Added);
    EXPECT_EQ(out.path, module.file("Marble2.8tx"));
    EXPECT_TRUE(messages.asked.empty());

    const std::vector<TextureRecord> records = RecordsIn(out.path);
    ASSERT_EQ(records.size(), 1u);
    const TextureHeader& h = records[0].header;
    EXPECT_STREQ(h.name, "Marble 2");
    EXPECT_EQ(h.id, id);
    // Flags come out as 0 for a texture taken from the collection.
    EXPECT_EQ(h.flags, 0u);
    EXPECT_EQ(h.width, 8);
    EXPECT_EQ(h.height, 6);
    EXPECT_EQ(h.channels, 3);
    EXPECT_EQ(h.formatTag, kStoredFormatTag);
    EXPECT_EQ(h.created, kNow);
    EXPECT_EQ(h.sortTime, kNow);
    // Byte 8 of the header stats must match what the slot computes now, so the stats come from the
    // slot.
    EXPECT_EQ(h.stats.bytes[8], slot.computeStats().bytes[8]);
    // The JPEG is copied unchanged, not re-encoded: GradientJpeg(8, 6) is what Solo was built
    // from.
    EXPECT_EQ(JpegOf(out.path, records[0]), testing::GradientJpeg(8, 6));
    EXPECT_EQ(Bytes(records[0].thumbnail, records[0].thumbnail + kThumbnailSize),
              Bytes(thumbnail, thumbnail + kThumbnailSize));
    // The file holds one record prefix and the JPEG, and nothing more.
    EXPECT_EQ(testing::ReadBytes(out.path).size(), kRecordPrefixSize + h.dataSize);

    // The new texture joins the collection and comes last in the display order.
    ASSERT_EQ(library->count(), before + 1);
    EXPECT_STREQ(library->displayed(library->count() - 1)->path, out.path.c_str());
}

// Entry 1 is the Input Image; it has no JPEG, so adding it must encode the picture.
TEST_F(EditorActions, AddingTheInputImageStoresItEncoded) {
    Edit(library->entry(1));
    ASSERT_TRUE(slot.jpeg.empty());
    const AddOutcome out = Add("Photo~");
    ASSERT_EQ(out.result, AddResult::Added);
    const std::vector<TextureRecord> records = RecordsIn(out.path);
    ASSERT_EQ(records.size(), 1u);
    const Bytes jpeg = JpegOf(out.path, records[0]);
    EXPECT_STREQ(records[0].header.name, "Photo");
    // Unlike a collection texture, this record gets both the factory flag and the marker flag, and
    // its id is the checksum of the freshly encoded bytes.
    EXPECT_EQ(records[0].header.flags, kFactoryFlag | kMarkerFlag);
    EXPECT_EQ(records[0].header.id, TextureChecksum(jpeg.data(), jpeg.size()));
    EXPECT_EQ(records[0].header.channels, 4);  // the picture's own bytes per pixel
    CodecImage decoded;
    ASSERT_TRUE(decoded.decode(jpeg.data(), jpeg.size()));
    EXPECT_EQ(decoded.width(), 12);
    EXPECT_EQ(decoded.height(), 9);
}

TEST_F(EditorActions, AddingAnImportedFileComputesItsId) {
    const Bytes jpeg = testing::GradientJpeg(10, 10);
    ASSERT_TRUE(testing::WriteBytes(elsewhere.file("photo.jpg"), jpeg));
    ASSERT_TRUE(ImportTextureFile(elsewhere.file("photo.jpg").c_str(), importEntry));
    Edit(&importEntry);
    const AddOutcome out = Add("Photo`");
    ASSERT_EQ(out.result, AddResult::Added);
    const std::vector<TextureRecord> records = RecordsIn(out.path);
    ASSERT_EQ(records.size(), 1u);
    // An imported JPEG is stored byte for byte with only the factory flag, and its id is computed
    // from those bytes.
    EXPECT_EQ(records[0].header.flags, kFactoryFlag);
    EXPECT_EQ(records[0].header.id, TextureChecksum(jpeg.data(), jpeg.size()));
    EXPECT_EQ(JpegOf(out.path, records[0]), jpeg);
}

// Stone.8tx in the module folder and Stone01.8tx in the data folder are both taken, so the first
// free candidate is Stone02, written to the module folder.
TEST_F(EditorActions, AddPicksTheFirstFreeNameAcrossBothFolders) {
    ASSERT_TRUE(testing::WriteBytes(module.file("Stone.8tx"), Bytes{1}));
    ASSERT_TRUE(testing::WriteBytes(data.file("Stone01.8tx"), Bytes{1}));
    Edit(Named("Solo"));
    EXPECT_EQ(Add("Stone").path, module.file("Stone02.8tx"));
    // One tick later the header differs from the first add, so this add is not refused as a
    // duplicate and takes Stone03.
    EXPECT_EQ(Add("Stone", kNow + 1).path, module.file("Stone03.8tx"));
}

TEST_F(EditorActions, AddSaysSoWhenTheCollectionTakesNothingAndLeavesNoFile) {
    struct Case {
        const char* name;
        bool fill;           // the collection is filled to its limit first
        const char* typed;   // the name of the second add
        const char* message;
    };
    // In this order: the second case fills the collection that the first one added to.
    const Case cases[] = {
        // The same name at the same time gives the same header: the collection holds that record already.
        {"the same texture again", false, "Twin", kAlreadyInCollectionText},
        {"a full collection", true, "Other", kCollectionFullText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fill) {
            std::vector<Bytes> records;
            // Fills from the current count up to kLibraryMaxCount, with distinct ids (10000 + i)
            // so that each filler record counts.
            for (int i = library->count(); i < kLibraryMaxCount; ++i)
                records.push_back(testing::MakeRecord(testing::GradientRecord("Many", 2, 2, 10000 + i)));
            ASSERT_TRUE(testing::WriteBytes(module.file("many.8tx"), testing::Concat(records)));
            Rebuild();
            ASSERT_EQ(library->count(), kLibraryMaxCount);
        }
        Edit(Named("Solo"));
        // Only the duplicate case adds Twin first; adding Twin again at the same time is then
        // refused.
        if (!c.fill) {
            ASSERT_EQ(Add("Twin").result, AddResult::Added);
        }
        // Counted before the refused add, to prove that it leaves no file behind.
        const size_t files = ListFilesEndingWith(module.path().c_str(), "").size();
        const int count = library->count();
        messages.asked.clear();
        const AddOutcome out = Add(c.typed);
        EXPECT_EQ(out.result, AddResult::NotTaken);
        EXPECT_TRUE(out.path.empty());
        ASSERT_EQ(messages.asked.size(), 1u);
        EXPECT_EQ(messages.asked[0].text, c.message);
        EXPECT_EQ(messages.asked[0].caption, "Warning");
        EXPECT_EQ(library->count(), count);
        EXPECT_EQ(ListFilesEndingWith(module.path().c_str(), "").size(), files);
        EXPECT_TRUE(ListFilesEndingWith(data.path().c_str(), "").empty());
    }
}

TEST_F(EditorActions, AddRefusals) {
    // Nothing to store: an import that fell back to the placeholder.
    ASSERT_TRUE(testing::WriteBytes(elsewhere.file("broken.jpg"), Bytes{0xFF, 0xD8, 0xFF, 0xE0, 1, 2}));
    // The broken JPEG makes the import fall back to the placeholder, which leaves nothing to
    // store.
    ImportTextureFile(elsewhere.file("broken.jpg").c_str(), importEntry);
    Edit(&importEntry);
    EXPECT_EQ(Add("Broken").result, AddResult::NoImage);
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0].text, kNoImageToAddText);
    EXPECT_EQ(messages.asked[0].caption, "Warning");

    // All hundred names taken.
    for (int k = 0; k < 100; ++k) {
        char name[16];
        // Wall.8tx for k = 0 goes in the module folder and Wall01 to Wall99 in the data folder, so
        // all hundred candidates are taken.
        std::snprintf(name, sizeof name, k ? "Wall%02d.8tx" : "Wall.8tx", k);
        ASSERT_TRUE(testing::WriteBytes((k ? data : module).file(name), Bytes{1}));
    }
    Edit(Named("Solo"));
    const int before = library->count();
    EXPECT_EQ(Add("Wall").result, AddResult::NamesTaken);
    ASSERT_EQ(messages.asked.size(), 2u);
    // The message names the last candidate tried.
    EXPECT_NE(messages.asked[1].text.find("Wall99.8tx"), std::string::npos);
    EXPECT_EQ(library->count(), before);
    // The module folder still holds only pair, solo, factory and Wall.8tx.
    EXPECT_EQ(ListFilesEndingWith(module.path().c_str(), "").size(), 4u);
}

TEST_F(EditorActions, AddFallsBackToTheDataFolderAndNeverToNoFolder) {
    Edit(Named("Solo"));
    // A module folder that does not exist sends the file to the data folder.
    TextureLibrary noModule((module.file("gone")).c_str(), data.path().c_str(), kDefaultTextureGrid, ".8tx");
    AddRequest request = MakeAddRequest("Moved", &AsciiLetterOrDigit);
    EXPECT_EQ(AddTextureToCollection(noModule, slot, request, prompts, kNow).path, data.file("Moved.8tx"));

    // With neither folder known, the add must fail rather than write into the current folder; this
    // library holds only its two fixed entries.
    TextureLibrary noFolders("", "", kDefaultTextureGrid, ".8tx");
    const AddOutcome out = AddTextureToCollection(noFolders, slot, request, prompts, kNow);
    EXPECT_EQ(out.result, AddResult::NotWritten);
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0].text, kAddNotWrittenText);
    EXPECT_EQ(noFolders.count(), 2);
}

TEST_F(EditorActions, RemoveRefusals) {
    const Bytes jpeg = testing::GradientJpeg(5, 5);
    ASSERT_TRUE(testing::WriteBytes(elsewhere.file("mine.jpg"), jpeg));
    testing::RecordSpec factoryOutside = testing::GradientRecord("Outside", 5, 5, 1);
    factoryOutside.flags = kFactoryFlag;
    ASSERT_TRUE(testing::WriteBytes(elsewhere.file("factory-copy.8tx"), testing::MakeRecord(factoryOutside)));
    ASSERT_TRUE(testing::WriteBytes(elsewhere.file("user.8tx"), solo));

    struct Case {
        const char* name;
        std::string file;  // imported from, or empty
        const char* entry; // or a collection entry by name, or the input image
        const char* expected;
    };
    // An imported copy of a user library file is refused as imported, while an imported factory
    // file gets the factory refusal, so the refusal follows the record's flags; a failed import is
    // still refused as imported.
    const Case cases[] = {
        {"the input image", "", "Input Image", kVirtualPatternRefusal},
        {"a factory texture", "", "Factory", kFactoryPatternRefusal},
        {"an imported picture", elsewhere.file("mine.jpg"), nullptr, kImportedTextureRefusal},
        {"an imported library file", elsewhere.file("user.8tx"), nullptr, kImportedTextureRefusal},
        {"an imported factory file", elsewhere.file("factory-copy.8tx"), nullptr, kFactoryPatternRefusal},
        {"an import that failed", elsewhere.file("missing.jpg"), nullptr, kImportedTextureRefusal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.asked.clear();
        if (c.entry) {
            Edit(Named(c.entry));
        } else {
            ImportTextureFile(c.file.c_str(), importEntry);
            Edit(&importEntry);
        }
        EXPECT_EQ(RemoveTextureFile(*library, slot, prompts), RemoveResult::Refused);
        ASSERT_EQ(messages.asked.size(), 1u);
        EXPECT_EQ(messages.asked[0].text, c.expected);
        EXPECT_EQ(messages.asked[0].caption, "Warning");
        EXPECT_EQ(messages.asked[0].icon, MessageIcon::Warning);
    }
    // Every file is still there.
    EXPECT_EQ(testing::ReadBytes(elsewhere.file("mine.jpg")), jpeg);
    // mine.jpg, factory-copy.8tx and user.8tx all survive, as do the three module files.
    EXPECT_EQ(ListFilesEndingWith(elsewhere.path().c_str(), "").size(), 3u);
    EXPECT_EQ(ListFilesEndingWith(module.path().c_str(), "").size(), 3u);
}

TEST_F(EditorActions, RemoveAsksAndSaysHowManyTexturesGo) {
    struct Case {
        const char* texture;
        const char* file;
        const char* count;  // expected in the question, or nullptr for none
    };
    // Tex B shares pair.8tx with Tex A, so the question must count 2 textures; Solo's file holds
    // one texture, and then the question gives no count.
    const Case cases[] = {{"Tex B", "pair.8tx", "2 textures"}, {"Solo", "solo.8tx", nullptr}};
    std::vector<std::string> removed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texture);
        const std::string path = module.file(c.file);
        const Bytes before = testing::ReadBytes(path);
        Edit(Named(c.texture));

        messages.asked.clear();
        // Cancel comes first, and the file must stay byte for byte.
        messages.answers = {MessageAnswer::Cancel};
        EXPECT_EQ(RemoveTextureFile(*library, slot, prompts), RemoveResult::Cancelled);
        EXPECT_EQ(testing::ReadBytes(path), before);
        ASSERT_EQ(messages.asked.size(), 1u);
        const std::string question = messages.asked[0].text;
        EXPECT_EQ(question.rfind(path, 0), 0u) << question;  // starts with the path
        EXPECT_NE(question.find("\n\nDo you really want to delete this file?"), std::string::npos);
        EXPECT_EQ(question.find("This file holds") != std::string::npos, c.count != nullptr) << question;
        if (c.count) {
            EXPECT_NE(question.find(c.count), std::string::npos) << question;
        }
        EXPECT_EQ(messages.asked[0].buttons, MessageButtons::OkCancel);

        messages.answers = {MessageAnswer::Ok};
        EXPECT_EQ(RemoveTextureFile(*library, slot, prompts), RemoveResult::Removed);
        uint64_t size = 0;
        EXPECT_FALSE(FileSizeByName(path.c_str(), size));
        // Every texture of a deleted file leaves the viewer; the others stay.
        removed.push_back(path);
        // Starts at index 2, past the two fixed entries; removed accumulates over the cases, so
        // Tex A leaves together with Tex B and both stay unlisted after Solo's file goes.
        for (int i = 2; i < library->count(); ++i) {
            const TextureImage* e = library->entry(i);
            const bool gone = std::find(removed.begin(), removed.end(), std::string(e->path)) != removed.end();
            EXPECT_EQ(e->listed, !gone) << e->header.name;
        }
    }
}

TEST_F(EditorActions, RemoveReportsAFailedDeletion) {
    Edit(Named("Solo"));
    // The library still lists Solo but the file is gone, so the deletion after the Ok fails.
    ASSERT_TRUE(RemoveFileByName(module.file("solo.8tx").c_str()));  // gone behind the collection's back
    messages.answers = {MessageAnswer::Ok};
    EXPECT_EQ(RemoveTextureFile(*library, slot, prompts), RemoveResult::NotDeleted);
    // Two messages: the question, then the refusal.
    ASSERT_EQ(messages.asked.size(), 2u);
    EXPECT_EQ(messages.asked[1].text, kDeleteRefusedText);
    EXPECT_EQ(messages.asked[1].caption, "Restricted Area");
    EXPECT_TRUE(Named("Solo")->listed);
}

TEST_F(EditorActions, ImportAsksForAFileAndNamesIt) {
    Edit(Named("Solo"));
    // Cancelled: the texture under edit stays.
    EXPECT_FALSE(ImportTextureIntoSlot(importEntry, slot, "C:\\pictures\\", prompts).chosen);
    EXPECT_EQ(slot.texture, Named("Solo"));
    ASSERT_EQ(dialogs.requests.size(), 1u);
    const FileDialogRequest& r = dialogs.requests[0];
    EXPECT_EQ(r.title, "Choose a pattern file");
    EXPECT_EQ(r.filterLabel, "*.jpg, *.8tx");
    EXPECT_EQ(r.filterPattern, "*.jpg;*.8tx");
    EXPECT_EQ(r.initialFolder, "C:\\pictures\\");
    EXPECT_EQ(r.fileName, "");

    ASSERT_TRUE(testing::WriteBytes(elsewhere.file("wood.texture.jpg"), testing::GradientJpeg(6, 6)));
    dialogs.paths = {elsewhere.file("wood.texture.jpg")};
    const ImportOutcome out = ImportTextureIntoSlot(importEntry, slot, "", prompts);
    EXPECT_TRUE(out.chosen);
    EXPECT_TRUE(out.loaded);
    // The name stops at the first dot: wood.texture.jpg gives wood.
    EXPECT_EQ(out.name, "wood");
    // The folder comes back with a trailing separator.
    EXPECT_EQ(out.folder, elsewhere.path() + kPathSeparator);
    EXPECT_EQ(slot.texture, &importEntry);
    EXPECT_TRUE(slot.hasPixels());
}

TEST_F(EditorActions, ImportOfAFileThatIsNoPictureSaysSoAndShowsThePlaceholder) {
    ASSERT_TRUE(testing::WriteBytes(elsewhere.file("notes.jpg"), Bytes{'h', 'e', 'l', 'l', 'o'}));
    ASSERT_TRUE(testing::WriteBytes(elsewhere.file("cut.jpg"), Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J'}));
    Bytes damaged = solo;
    // Flipping the first byte breaks the library file's magic.
    damaged[0] ^= 0xFF;  // the magic
    ASSERT_TRUE(testing::WriteBytes(elsewhere.file("damaged.8tx"), damaged));
    // The cases are a file that is not a JPEG, a JPEG header cut off after seven bytes, a damaged
    // library file and a missing file.
    const std::string cases[] = {elsewhere.file("notes.jpg"), elsewhere.file("cut.jpg"),
                                 elsewhere.file("damaged.8tx"), elsewhere.file("gone.jpg")};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        Edit(Named("Solo"));
        messages.asked.clear();
        dialogs.paths = {path};
        const ImportOutcome out = ImportTextureIntoSlot(importEntry, slot, "", prompts);
        EXPECT_TRUE(out.chosen);
        EXPECT_FALSE(out.loaded);
        // A failed import still replaces the texture under edit, but with the placeholder and no
        // pixels.
        EXPECT_EQ(slot.texture, &importEntry);
        EXPECT_FALSE(slot.hasPixels());
        ASSERT_EQ(messages.asked.size(), 1u);
        EXPECT_EQ(messages.asked[0].text, std::string(kNotAPictureText) + "\n" + path);
        EXPECT_EQ(messages.asked[0].caption, "Warning");
    }
    // A picture that loads says nothing.
    ASSERT_TRUE(testing::WriteBytes(elsewhere.file("fine.jpg"), testing::GradientJpeg(6, 6)));
    messages.asked.clear();
    dialogs.paths = {elsewhere.file("fine.jpg")};
    EXPECT_TRUE(ImportTextureIntoSlot(importEntry, slot, "", prompts).loaded);
    EXPECT_TRUE(messages.asked.empty());
}

TEST_F(EditorActions, ExportWritesTheJpegDataByteForByte) {
    Edit(Named("Tex B"));
    const std::string target = elsewhere.file("Marble2.jpg");
    dialogs.paths = {target};
    // The trailing "`" and the space are filtered out of the suggested file name.
    const ExportOutcome out = ExportTextureJpeg(slot, "Marble 2`", &AsciiLetterOrDigit, "D:\\out\\", prompts);
    ASSERT_EQ(out.result, ExportResult::Written);
    // The export is the record's stored JPEG, Tex B's GradientJpeg(7, 5), not a re-encoding.
    EXPECT_EQ(testing::ReadBytes(target), testing::GradientJpeg(7, 5));
    EXPECT_EQ(out.folder, elsewhere.path() + kPathSeparator);
    const FileDialogRequest& r = dialogs.requests.at(0);
    EXPECT_EQ(r.fileName, "Marble2.jpg");
    EXPECT_EQ(r.title, "Choose a file name");
    EXPECT_EQ(r.filterLabel, "*.jpg");
    // The pattern keeps its trailing semicolon.
    EXPECT_EQ(r.filterPattern, "*.jpg;");
    EXPECT_EQ(r.defaultExtension, "jpg");
    EXPECT_EQ(r.initialFolder, "D:\\out\\");
    EXPECT_TRUE(messages.asked.empty());
}

TEST_F(EditorActions, ExportAsksBeforeReplacingAndKeepsTheFileOnCancel) {
    const std::string target = elsewhere.file("keep.jpg");
    const Bytes mine = {1, 2, 3, 4};
    ASSERT_TRUE(testing::WriteBytes(target, mine));
    Edit(Named("Tex A"));

    dialogs.paths = {target};
    messages.answers = {MessageAnswer::Cancel};
    EXPECT_EQ(ExportTextureJpeg(slot, "x", &AsciiLetterOrDigit, "", prompts).result, ExportResult::Cancelled);
    EXPECT_EQ(testing::ReadBytes(target), mine);
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0].text, "This file already exists.\n Replace existing file?");
    // The caption is the chosen file's name alone.
    EXPECT_EQ(messages.asked[0].caption, "keep.jpg");
    EXPECT_EQ(messages.asked[0].icon, MessageIcon::Question);

    // A second call with nothing more scripted also ends Cancelled and leaves the file as it was.
    EXPECT_EQ(ExportTextureJpeg(slot, "x", &AsciiLetterOrDigit, "", prompts).result, ExportResult::Cancelled);
    EXPECT_EQ(testing::ReadBytes(target), mine);

    dialogs.paths = {target};
    messages.answers = {MessageAnswer::Ok};
    EXPECT_EQ(ExportTextureJpeg(slot, "x", &AsciiLetterOrDigit, "", prompts).result, ExportResult::Written);
    EXPECT_EQ(testing::ReadBytes(target), testing::GradientJpeg(6, 5));

    // A file that cannot be written leaves nothing and says so, naming the file.
    const std::string unwritable = elsewhere.file("none") + kPathSeparator + "x.jpg";
    dialogs.paths = {unwritable};
    messages.asked.clear();
    EXPECT_EQ(ExportTextureJpeg(slot, "x", &AsciiLetterOrDigit, "", prompts).result, ExportResult::NotWritten);
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0].text, std::string(kExportNotWrittenText) + "\n" + unwritable);
}

TEST_F(EditorActions, ExportOfTheInputImageAndOfNothing) {
    // The Input Image has no stored JPEG, so the export encodes the 12 by 9 picture.
    Edit(library->entry(1));
    dialogs.paths = {elsewhere.file("input.jpg")};
    ASSERT_EQ(ExportTextureJpeg(slot, "Untitled", &AsciiLetterOrDigit, "", prompts).result, ExportResult::Written);
    const Bytes written = testing::ReadBytes(elsewhere.file("input.jpg"));
    CodecImage decoded;
    ASSERT_TRUE(decoded.decode(written.data(), written.size()));
    EXPECT_EQ(decoded.width(), 12);

    ImportTextureFile(elsewhere.file("missing.jpg").c_str(), importEntry);
    Edit(&importEntry);
    dialogs.requests.clear();
    // An import that failed has no image, so NoImage is returned before any file dialog opens.
    EXPECT_EQ(ExportTextureJpeg(slot, "x", &AsciiLetterOrDigit, "", prompts).result, ExportResult::NoImage);
    EXPECT_TRUE(dialogs.requests.empty());  // not even asked for a file name
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0].text, kNoImageToExportText);
}

}  // namespace
}  // namespace velquor
