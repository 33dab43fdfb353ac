#include "installer/staged_files.h"

#include "platform/file_replace.h"
#include "platform/utf8_win32.h"

namespace velquor {

namespace {

// Creates the first free name of base + ".partial", ".partial1", ... with CREATE_NEW, so that no file of the user's
// is ever overwritten; the open handle and its name, or INVALID_HANDLE_VALUE with the error of the last try.
HANDLE CreateFreeName(const std::wstring& base, std::wstring& name, DWORD& error) {
    for (int k = 0; k < kPartialFileNameTries; ++k) {
        std::string suffix = kPartialFileSuffix;
        if (k) suffix += std::to_string(k);
        name = base + std::wstring(suffix.begin(), suffix.end());
        HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) return file;
        error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    }
    name.clear();
    return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, const uint8_t* data, size_t size) {
    while (size) {
        const DWORD chunk = size > (DWORD(1) << 24) ? (DWORD(1) << 24) : DWORD(size);
        DWORD written = 0;
        if (!WriteFile(file, data, chunk, &written, nullptr) || written != chunk) {
            if (GetLastError() == ERROR_SUCCESS) SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        data += chunk;
        size -= chunk;
    }
    return true;
}

// A copy of an existing target under a free name beside it; false with the error when it cannot be made.
bool BackUp(const std::wstring& target, std::wstring& backup, DWORD& error) {
    // A read-only file or a folder cannot be replaced: said before a copy is made that could not be removed either.
    if (GetFileAttributesW(target.c_str()) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) {
        error = ERROR_ACCESS_DENIED;
        return false;
    }
    // The free name is made first (empty), then the copy replaces that empty file of ours.
    HANDLE reserved = CreateFreeName(target, backup, error);
    if (reserved == INVALID_HANDLE_VALUE) return false;
    CloseHandle(reserved);
    if (CopyFileW(target.c_str(), backup.c_str(), FALSE)) return true;
    error = GetLastError();
    DeleteFileW(backup.c_str());
    backup.clear();
    return false;
}

}  // namespace

std::string SystemErrorText(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring wide = length && buffer ? std::wstring(buffer, length) : std::wstring();
    if (buffer) LocalFree(buffer);
    while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' ' || wide.back() == L'.'))
        wide.pop_back();
    std::string text = Utf8FromWide(wide);
    return text.empty() ? "error " + std::to_string(code) : text;
}

StagedFiles::~StagedFiles() { Discard(); }

bool StagedFiles::Stage(const std::string& target, const uint8_t* data, size_t size, StagedFailure& failure) {
    failure = StagedFailure{target, std::string()};
    Entry entry;
    DWORD error = ERROR_INVALID_NAME;
    if (!Utf8ToWide(target, entry.target)) {
        failure.reason = SystemErrorText(error);
        return false;
    }
    HANDLE file = CreateFreeName(entry.target, entry.partial, error);
    if (file == INVALID_HANDLE_VALUE) {
        failure.reason = SystemErrorText(error);
        return false;
    }
    // Flushed before it may take its name: a power cut must not leave an empty file under the target's name.
    bool ok = WriteAll(file, data, size) && FlushFileBuffers(file);
    if (!ok) error = GetLastError();
    if (!CloseHandle(file) && ok) {
        ok = false;
        error = GetLastError();
    }
    if (!ok) {
        DeleteFileW(entry.partial.c_str());
        failure.reason = SystemErrorText(error);
        return false;
    }
    entries_.push_back(std::move(entry));
    return true;
}

bool StagedFiles::Commit(StagedFailure& failure) {
    for (Entry& entry : entries_) {
        DWORD error = ERROR_SUCCESS;
        const bool exists = GetFileAttributesW(entry.target.c_str()) != INVALID_FILE_ATTRIBUTES;
        const bool ok = (!exists || BackUp(entry.target, entry.backup, error)) &&
                        MoveFileExW(entry.partial.c_str(), entry.target.c_str(),
                                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (!ok) {
            if (error == ERROR_SUCCESS) error = GetLastError();
            failure = StagedFailure{Utf8FromWide(entry.target), SystemErrorText(error)};
            RollBack();
            return false;
        }
        entry.moved = true;
    }
    for (const Entry& entry : entries_)
        if (!entry.backup.empty()) DeleteFileW(entry.backup.c_str());
    entries_.clear();
    return true;
}

void StagedFiles::RollBack() {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->moved) {
            if (!it->backup.empty())
                MoveFileExW(it->backup.c_str(), it->target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
            else
                DeleteFileW(it->target.c_str());
        } else {
            DeleteFileW(it->partial.c_str());
            if (!it->backup.empty()) DeleteFileW(it->backup.c_str());
        }
    }
    entries_.clear();
}

void StagedFiles::Discard() {
    for (const Entry& entry : entries_) {
        if (entry.moved) continue;
        DeleteFileW(entry.partial.c_str());
        if (!entry.backup.empty()) DeleteFileW(entry.backup.c_str());
    }
    entries_.clear();
}

}  // namespace velquor
