#pragma once
// Installing a set of files as one step: every file is first written, whole and flushed, under a temporary name
// in its folder; only when all are written do they take their names, and a failure on the way puts back every file
// that was there before and removes every file this set wrote, so that the folder is left exactly as it was.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velquor {

// What went wrong and with which file: the target's path (UTF-8) and the system's words for the reason.
struct StagedFailure {
    std::string file;
    std::string reason;
};

class StagedFiles {
public:
    StagedFiles() = default;
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;
    // Whatever was staged and not committed is removed.
    ~StagedFiles();

    // Writes the bytes to a new temporary file beside target (a name nothing uses, created new). False on failure,
    // with the failure said; the partial file is then already removed.
    bool Stage(const std::string& target, const uint8_t* data, size_t size, StagedFailure& failure);
    // Moves every staged file to its target, in staging order. An existing target is first copied to a backup
    // name, so that it can be put back; once all are in place the backups are removed. On a failure every target
    // moved so far gets its old file back (or is removed when there was none), every staged and backup file is
    // removed, and the failure is said. The targets, in order, are the files written.
    bool Commit(StagedFailure& failure);
    // Removes every staged file that has not been moved (after a failure elsewhere).
    void Discard();

private:
    struct Entry {
        std::wstring target;
        std::wstring partial;
        std::wstring backup;  // empty while there is no copy of an old target
        bool moved = false;
    };
    void RollBack();
    std::vector<Entry> entries_;
};

// The system's message for an error code, as UTF-8 without the trailing line end ("error 1234" when it has none).
std::string SystemErrorText(DWORD code);

}  // namespace velquor
