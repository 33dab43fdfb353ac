#pragma once
// Writes the files the installer carries: every resource of type 3000 of its module becomes a file of the target
// folder, named by the resource's decoded name ("VELQUOR.8BF" -> Velquor.8bf).
#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

namespace velquor {

// Components the user unchecked: files whose decoded name contains one of these names (case-sensitive) are not
// written. At most 20 names of up to 400 characters.
class SkipList {
public:
    static constexpr size_t kMaxNames = 20;
    static constexpr size_t kNameMax = 400;
    // False when the list is full or the name too long.
    bool Add(const std::string& name);
    bool Skips(const std::string& fileName) const;

private:
    std::vector<std::string> names_;
};

struct InstallOutcome {
    bool complete = false;    // every file that was not skipped was written
    std::string failedFile;   // the path of the file that could not be written, when not complete
    std::string reason;       // why, in the system's words (or ours for a resource that cannot be read)
    std::vector<std::string> written;  // paths written, in order
};

// Writes the type-3000 resources of `module`, in the module's resource order, into `folder` (UTF-8, ending with a
// backslash), except the skipped ones, as one step (installer/staged_files.h): each file is first written and
// flushed under a temporary name in the folder, and only when all are written do they take their names, replacing
// the files of an earlier installation. Any failure (a full disk, a read-only or locked file, no right to write)
// leaves the folder exactly as it was: the old files in place, none of the new ones, no temporary file. A resource
// that is empty or cannot be loaded, or whose name does not decode, is such a failure too (failedFile names the file
// it would have become, or the raw resource name); so is a module without any such resource (failedFile is the
// folder): the outcome is complete only when every file is in place.
InstallOutcome InstallFiles(HMODULE module, const std::string& folder, const SkipList& skip);

// The message for an installation that is not complete: the file, the reason and what the user can do.
std::string InstallFailureText(const InstallOutcome& outcome);

}  // namespace velquor
