#include "textures/texture_editor_actions.h"

#include <cstdio>
#include <vector>

#include "platform/file_replace.h"
#include "platform/file_system.h"
#include "textures/texture_import.h"
#include "textures/texture_library.h"
#include "textures/texture_slot.h"

namespace velquor {

namespace {

constexpr int kStoredQuality = 100;
constexpr char kImportTitle[] = "Choose a pattern file";
constexpr char kExportTitle[] = "Choose a file name";

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool SamePath(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (AsciiLower(*a) != AsciiLower(*b)) return false;
    return *a == *b;
}

// The folder part of a chosen path, separator included; empty for a bare file name.
std::string ChosenFolder(const FileDialogChoice& choice) {
    return choice.fileOffset > 0 && choice.fileOffset <= choice.path.size() ? choice.path.substr(0, choice.fileOffset)
                                                                             : std::string();
}

void Tell(EditorPrompts& prompts, const std::string& text, const char* caption) {
    prompts.messages.show(prompts.owner, text.c_str(), caption, MessageIcon::Warning, MessageButtons::Ok);
}

bool IsVirtual(const TextureLibrary& library, const TextureImage* texture) {
    return texture == library.entry(0) || texture == library.entry(1) || texture->isInputImage();
}

// The records of a library file, as far as they read (none when it cannot be opened).
// Whether an entry of the collection has this header (the collection's own test for a record it holds already).
bool HoldsHeader(const TextureLibrary& library, const TextureHeader& header) {
    for (int i = 2; i < library.count(); ++i) {
        const TextureImage* e = library.entry(i);
        if (e && e->header.headerChecksum == header.headerChecksum) return true;
    }
    return false;
}

std::vector<TextureRecord> RecordsOf(const char* path) {
    std::FILE* file = OpenFileByName(path, "rb");
    if (!file) return {};
    std::vector<TextureRecord> records;
    {
        FileByteSource source(file);
        records = ReadAllTextureRecords(source);
    }
    std::fclose(file);
    return records;
}

}  // namespace

AddRequest MakeAddRequest(const std::string& typedName, LetterOrDigitTest isLetterOrDigit) {
    const MarkedName marked = SplitNameMarkers(typedName);
    AddRequest request;
    request.fileBaseName = LettersAndDigits(marked.name, isLetterOrDigit);
    request.storedName = marked.name;
    request.flags = marked.flags;
    return request;
}

AddOutcome AddTextureToCollection(TextureLibrary& library, TextureSlot& slot, const AddRequest& request,
                                  EditorPrompts& prompts, FileTime now) {
    AddOutcome outcome;
    // An image is needed, and JPEG data for it: the file's own bytes, or the image encoded (the "Input Image").
    if (!slot.texture || !slot.hasPixels() || slot.bytesPerPixel < 3 ||
        (slot.jpeg.empty() && slot.encode(kStoredQuality) == 0)) {
        Tell(prompts, kNoImageToAddText, kWarningCaption);
        outcome.result = AddResult::NoImage;
        return outcome;
    }

    NewTextureRecord record;
    record.name = request.storedName.c_str();
    record.flags = request.flags;
    record.sourceId = slot.texture->id();
    record.width = uint16_t(slot.width);
    record.height = uint16_t(slot.height);
    record.channels = uint16_t(slot.bytesPerPixel);
    record.formatTag = kStoredFormatTag;
    record.stats = slot.computeStats();
    record.created = now;
    record.stampMinutes = StampMinutesOf(now);
    record.thumbnail = request.thumbnail;
    record.jpeg = slot.jpeg.data();
    record.jpegSize = uint32_t(slot.jpeg.size());
    // The two virtual patterns own ids 0 and 1; a texture whose data happens to sum to either cannot be stored.
    const TextureHeader header = MakeTextureHeader(record);
    if (header.id == kPlaceholderId || header.id == kInputImageId) {
        Tell(prompts, kReservedIdText, kWarningCaption);
        outcome.result = AddResult::ReservedId;
        return outcome;
    }
    // The collection takes no file once it is full, nor a record whose header equals one it holds: refused before
    // anything is written, so that no file the user never sees is left behind.
    if (library.count() >= kLibraryMaxCount) {
        Tell(prompts, kCollectionFullText, kWarningCaption);
        outcome.result = AddResult::NotTaken;
        return outcome;
    }
    if (HoldsHeader(library, header)) {
        Tell(prompts, kAlreadyInCollectionText, kWarningCaption);
        outcome.result = AddResult::NotTaken;
        return outcome;
    }

    const std::string fileName =
        NewTextureFileName(request.fileBaseName, library.moduleFolder(), library.dataFolder());
    if (fileName.empty()) {
        const std::string base = request.fileBaseName;
        Tell(prompts,
             "The file names " + base + ".8tx to " + base + "99.8tx are all taken.\n"
             "Choose another name for the texture.",
             kWarningCaption);
        outcome.result = AddResult::NamesTaken;
        return outcome;
    }

    std::vector<uint8_t> bytes;
    AppendTextureRecord(record, bytes);
    for (const char* folder : {library.moduleFolder(), library.dataFolder()}) {
        const std::string path = PathInFolder(folder, fileName);
        // The collection keeps paths in fixed buffers: one that does not fit is not a place to write.
        if (path.empty() || path.size() >= size_t(kTexturePathMax)) continue;
        if (WriteFileBeside(path, bytes.data(), bytes.size(), false)) {
            outcome.path = path;
            break;
        }
    }
    if (outcome.path.empty()) {
        // Said, not silent: the editor stays open and the user would not know why.
        Tell(prompts, kAddNotWrittenText, kWarningCaption);
        outcome.result = AddResult::NotWritten;
        return outcome;
    }
    // The checks above make a refusal here unlikely (another editor may have filled the folder meanwhile); a file
    // the collection did not take is removed again rather than left for a later session to find.
    const int before = library.count();
    library.addFile(outcome.path.c_str(), true);
    if (library.count() <= before) {
        RemoveFileByName(outcome.path.c_str());
        outcome.path.clear();
        Tell(prompts, library.count() >= kLibraryMaxCount ? kCollectionFullText : kAlreadyInCollectionText,
             kWarningCaption);
        outcome.result = AddResult::NotTaken;
        return outcome;
    }
    outcome.result = AddResult::Added;
    return outcome;
}

RemoveResult RemoveTextureFile(TextureLibrary& library, const TextureSlot& slot, EditorPrompts& prompts) {
    const TextureImage* texture = slot.texture;
    if (!texture) return RemoveResult::Nothing;
    if (IsVirtual(library, texture)) {
        Tell(prompts, kVirtualPatternRefusal, kWarningCaption);
        return RemoveResult::Refused;
    }
    if (texture->header.flags & kFactoryFlag) {
        Tell(prompts, kFactoryPatternRefusal, kWarningCaption);
        return RemoveResult::Refused;
    }
    // Only a file the collection was read from may go: an imported picture is the user's own file elsewhere.
    bool inCollection = false;
    for (int i = 2; i < library.count() && !inCollection; ++i) {
        const TextureImage* e = library.entry(i);
        inCollection = e && e->listed && e->path[0] && SamePath(e->path, texture->path);
    }
    if (!texture->path[0] || !inCollection) {
        Tell(prompts, kImportedTextureRefusal, kWarningCaption);
        return RemoveResult::Refused;
    }
    // The whole file goes: it may hold other textures, and none of them may be a factory one.
    const std::vector<TextureRecord> records = RecordsOf(texture->path);
    for (const TextureRecord& r : records)
        if (r.header.flags & kFactoryFlag) {
            Tell(prompts, kFactoryPatternRefusal, kWarningCaption);
            return RemoveResult::Refused;
        }

    std::string question = texture->path;
    if (records.size() > 1)
        question += "\n\nThis file holds " + std::to_string(records.size()) +
                    " textures: all of them are deleted with it.";
    question += kDeleteQuestion;
    if (prompts.messages.show(prompts.owner, question.c_str(), kWarningCaption, MessageIcon::Warning,
                              MessageButtons::OkCancel) != MessageAnswer::Ok)
        return RemoveResult::Cancelled;

    if (!RemoveFileByName(texture->path)) {
        Tell(prompts, kDeleteRefusedText, kRestrictedCaption);
        return RemoveResult::NotDeleted;
    }
    // Every entry read from the deleted file leaves the viewer (the path is copied first: it may be one of them).
    const std::string removed = texture->path;
    for (int i = 2; i < library.count(); ++i) {
        TextureImage* e = library.entry(i);
        if (e && SamePath(e->path, removed.c_str())) e->listed = false;
    }
    return RemoveResult::Removed;
}

ImportOutcome ImportTextureIntoSlot(TextureImage& importEntry, TextureSlot& slot, const std::string& initialFolder,
                                   EditorPrompts& prompts) {
    ImportOutcome outcome;
    FileDialogRequest request;
    request.owner = prompts.owner;
    request.title = kImportTitle;
    request.initialFolder = initialFolder;
    request.filterLabel = "*.jpg, *.8tx";
    request.filterPattern = "*.jpg;*.8tx";
    FileDialogChoice choice;
    if (!prompts.dialogs.chooseOpenFile(request, choice)) return outcome;

    outcome.chosen = true;
    outcome.loaded = ImportTextureFile(choice.path.c_str(), importEntry);
    slot.select(&importEntry);  // the placeholder when nothing loaded: the editor shows what it has
    if (!outcome.loaded) Tell(prompts, std::string(kNotAPictureText) + "\n" + choice.path, kWarningCaption);
    outcome.folder = ChosenFolder(choice);
    outcome.name = ImportedTitleName(choice.title);
    return outcome;
}

ExportOutcome ExportTextureJpeg(TextureSlot& slot, const std::string& typedName, LetterOrDigitTest isLetterOrDigit,
                                const std::string& initialFolder, EditorPrompts& prompts) {
    ExportOutcome outcome;
    if (!slot.texture) return outcome;
    if (slot.jpeg.empty() && !slot.hasPixels()) {
        Tell(prompts, kNoImageToExportText, kWarningCaption);
        outcome.result = ExportResult::NoImage;
        return outcome;
    }

    FileDialogRequest request;
    request.owner = prompts.owner;
    request.title = kExportTitle;
    request.initialFolder = initialFolder;
    request.fileName = LettersAndDigits(typedName, isLetterOrDigit) + ".jpg";
    request.filterLabel = "*.jpg";
    request.filterPattern = "*.jpg;";
    request.defaultExtension = "jpg";
    FileDialogChoice choice;
    outcome.result = ExportResult::Cancelled;
    if (!prompts.dialogs.chooseSaveFile(request, choice)) return outcome;
    if (PathTaken(choice.path) &&
        prompts.messages.show(prompts.owner, kReplaceExportQuestion, choice.title.c_str(), MessageIcon::Question,
                              MessageButtons::OkCancel) != MessageAnswer::Ok)
        return outcome;

    if (slot.jpeg.empty() && slot.encode(kStoredQuality) == 0) {
        Tell(prompts, kNoImageToExportText, kWarningCaption);
        outcome.result = ExportResult::NoImage;
        return outcome;
    }
    if (!WriteFileBeside(choice.path, slot.jpeg.data(), slot.jpeg.size(), true)) {
        Tell(prompts, std::string(kExportNotWrittenText) + "\n" + choice.path, kWarningCaption);
        outcome.result = ExportResult::NotWritten;
        return outcome;
    }
    outcome.result = ExportResult::Written;
    outcome.folder = ChosenFolder(choice);
    outcome.path = choice.path;
    return outcome;
}

}  // namespace velquor
