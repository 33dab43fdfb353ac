#pragma once
// What the texture editor's commands do with the texture under edit (the viewer slot's texture), without the
// dialog: add it to the collection as a new file, remove its file, import a file into the editor, export its JPEG
// data. Each decides which messages the user sees and which requests are refused; the dialog reads its controls,
// remembers the folders and switches modes around them. File dialogs and message boxes go through the platform's
// interfaces, so tests can answer them.
#include <cstdint>
#include <string>

#include "platform/file_dialogs.h"
#include "platform/message_box.h"
#include "textures/texture_editor_files.h"
#include "textures/texture_file.h"

namespace velquor {

class TextureImage;
class TextureLibrary;
class TextureSlot;

// Texts the user sees.
constexpr char kVirtualPatternRefusal[] = "Can't delete virtual pattern";
constexpr char kFactoryPatternRefusal[] = "Can't delete factory pattern";
constexpr char kImportedTextureRefusal[] =
    "This texture was loaded from a file outside the collection.\nOnly files of the collection can be removed.";
constexpr char kDeleteQuestion[] = "\n\nDo you really want to delete this file?";
constexpr char kDeleteRefusedText[] =
    "You do not have permission to delete file in this location.\nContact the administrator to obtain permission.";
constexpr char kNoImageToAddText[] = "This texture has no image that could be added to the collection.";
constexpr char kReservedIdText[] =
    "This texture's image data gives an identity reserved for the built-in patterns: it cannot be added.";
constexpr char kNoImageToExportText[] = "This texture has no image that could be exported.";
constexpr char kCollectionFullText[] =
    "The collection is full: it takes no more textures.\nRemove textures you no longer need, then add this one.";
constexpr char kAlreadyInCollectionText[] = "The collection already holds this texture.";
constexpr char kNotAPictureText[] =
    "This file is not a picture Velquor can read (a JPEG picture or a .8tx texture file):";
constexpr char kAddNotWrittenText[] = "The texture could not be written into the folders of the collection.";
constexpr char kExportNotWrittenText[] = "The texture could not be written to this file:";
constexpr char kReplaceExportQuestion[] = "This file already exists.\n Replace existing file?";
constexpr char kWarningCaption[] = "Warning";
constexpr char kRestrictedCaption[] = "Restricted Area";

// Where the user is asked and told.
struct EditorPrompts {
    MessageBoxes& messages;
    FileDialogs& dialogs;
    OwnerWindow owner = 0;
};

// ---- Add (command 220)

struct AddRequest {
    std::string fileBaseName;  // UTF-8 letters and digits of the name: the new file's name before its number
    std::string storedName;    // the header's name (at most 23 bytes are kept)
    uint32_t flags = 0;        // from the name's markers
    const uint8_t* thumbnail = nullptr;  // kThumbnailSize bytes: the framed crop the user sees; nullptr for zeros
};
// The request for a name as typed in the name box (at most kEditorNameLength characters, markers included); the
// stored name is the typed one without its markers.
AddRequest MakeAddRequest(const std::string& typedName, LetterOrDigitTest isLetterOrDigit);

enum class AddResult {
    Added,       // written and in the collection
    NoImage,     // nothing to store (the placeholder, or an image that did not load): refused with a message
    ReservedId,  // the computed id would be 0 or 1: refused with a message
    NamesTaken,  // all hundred file names are taken: refused with a message
    NotWritten,  // neither folder took the file: nothing changed; told so
    NotTaken,    // the collection is full or holds this texture already: no file is left behind; told so
};
struct AddOutcome {
    AddResult result = AddResult::NotWritten;
    std::string path;  // the new file, when added
};
// Writes the texture under edit as a one-record file into the module folder, or else the data folder, and adds it
// to the collection (it comes last in the display order). The JPEG data is the slot's own bytes when it has them,
// else its image encoded at quality 100.
AddOutcome AddTextureToCollection(TextureLibrary& library, TextureSlot& slot, const AddRequest& request,
                                  EditorPrompts& prompts, FileTime now);

// ---- Remove (command 219)

enum class RemoveResult {
    Removed,     // the file was deleted and its textures leave the viewer
    Refused,     // a virtual pattern, a factory texture or a file outside the collection: told why
    Cancelled,   // the user did not confirm
    NotDeleted,  // the deletion failed: told so
    Nothing,     // no texture under edit
};
// Deletes the file of the texture under edit after asking, but only a file of the collection that holds no factory
// texture. When the file holds more than one texture the question says how many go with it.
RemoveResult RemoveTextureFile(TextureLibrary& library, const TextureSlot& slot, EditorPrompts& prompts);

// ---- Import (command 222)

struct ImportOutcome {
    bool chosen = false;       // a file was chosen (and loaded, or the placeholder shown instead)
    bool loaded = false;       // the file gave an image
    std::string folder;        // the chosen file's folder, ending in its separator: remember it (may be empty)
    std::string name;          // the name to show: the file's title before its first '.'
};
// Asks for a ".jpg" or ".8tx" file, loads it into the import entry and selects that into the slot.
ImportOutcome ImportTextureIntoSlot(TextureImage& importEntry, TextureSlot& slot, const std::string& initialFolder,
                                   EditorPrompts& prompts);

// ---- Export (command 223)

enum class ExportResult {
    Written,    // the file holds the texture's JPEG data
    Cancelled,  // the user cancelled the file dialog or the replace question
    NoImage,    // nothing to export: told so
    NotWritten, // the file could not be written; an existing file of that name is unchanged; told so
    Nothing,    // no texture under edit
};
struct ExportOutcome {
    ExportResult result = ExportResult::Nothing;
    std::string folder;  // the chosen file's folder, ending in its separator: remember it (may be empty)
    std::string path;
};
// Asks for a file name (proposing the typed name's letters and digits with ".jpg") and writes the slot's JPEG data
// byte for byte, or its image encoded at quality 100 when it has no JPEG data (the "Input Image" pattern).
ExportOutcome ExportTextureJpeg(TextureSlot& slot, const std::string& typedName, LetterOrDigitTest isLetterOrDigit,
                                const std::string& initialFolder, EditorPrompts& prompts);

}  // namespace velquor
