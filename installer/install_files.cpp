#include "installer/install_files.h"

#include <cwchar>

#include "base/resource_names.h"
#include "installer/installer_resources.h"
#include "installer/staged_files.h"
#include "platform/utf8_win32.h"

namespace velquor {

namespace {

struct CollectedNames {
    std::vector<std::wstring> names;
    bool complete = true;  // false when a name could not be kept (no memory): the list is then not the whole one
};

// Called by the system: no exception may leave it, so a failure ends the enumeration and marks the list as cut short.
BOOL CALLBACK CollectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param) {
    auto* collected = reinterpret_cast<CollectedNames*>(param);
    try {
        if (IS_INTRESOURCE(name))
            collected->names.push_back(L"#" + std::to_wstring(reinterpret_cast<uintptr_t>(name)));
        else
            collected->names.push_back(name);
        return TRUE;
    } catch (...) {
        collected->complete = false;
        return FALSE;
    }
}

// The name a failure reports: the file the resource would have become, or the raw resource name when it does not
// decode.
std::string FailedName(const std::string& folder, const std::wstring& wideName) {
    std::string resourceName;
    if (WideToUtf8(wideName.data(), wideName.size(), resourceName))
        return folder + DisplayNameFromResourceName(resourceName);
    std::string raw;
    for (wchar_t c : wideName) raw += c > 0x20 && c < 0x7F ? char(c) : '?';
    return folder + raw;
}

}  // namespace

bool SkipList::Add(const std::string& name) {
    if (names_.size() >= kMaxNames || name.size() > kNameMax) return false;
    names_.push_back(name);
    return true;
}

bool SkipList::Skips(const std::string& fileName) const {
    for (const std::string& name : names_)
        if (fileName.find(name) != std::string::npos) return true;
    return false;
}

InstallOutcome InstallFiles(HMODULE module, const std::string& folder, const SkipList& skip) {
    InstallOutcome outcome;
    CollectedNames collected;
    EnumResourceNamesW(module, MAKEINTRESOURCEW(VELQUOR_INSTALLER_FILE_TYPE), CollectName,
                       reinterpret_cast<LONG_PTR>(&collected));
    // An installer that carries no files, or whose list was cut short, has not installed anything whole.
    if (collected.names.empty() || !collected.complete) {
        outcome.failedFile = folder;
        outcome.reason = "the installer carries no files to install";
        return outcome;
    }
    StagedFiles staged;  // removes what it wrote when this returns early
    std::vector<std::string> targets;
    for (const std::wstring& wideName : collected.names) {
        HRSRC found = FindResourceW(module, wideName.c_str(), MAKEINTRESOURCEW(VELQUOR_INSTALLER_FILE_TYPE));
        const DWORD size = found ? SizeofResource(module, found) : 0;
        HGLOBAL loaded = size ? LoadResource(module, found) : nullptr;
        const void* data = loaded ? LockResource(loaded) : nullptr;
        std::string resourceName;
        if (!data || !WideToUtf8(wideName.data(), wideName.size(), resourceName)) {
            outcome.failedFile = FailedName(folder, wideName);
            outcome.reason = "the installer's copy of this file is damaged";
            return outcome;
        }
        const std::string fileName = DisplayNameFromResourceName(resourceName);
        if (skip.Skips(fileName)) continue;

        StagedFailure failure;
        if (!staged.Stage(folder + fileName, static_cast<const uint8_t*>(data), size, failure)) {
            outcome.failedFile = failure.file;
            outcome.reason = failure.reason;
            return outcome;
        }
        targets.push_back(folder + fileName);
    }
    StagedFailure failure;
    if (!staged.Commit(failure)) {
        outcome.failedFile = failure.file;
        outcome.reason = failure.reason;
        return outcome;
    }
    outcome.written = std::move(targets);
    outcome.complete = true;
    return outcome;
}

std::string InstallFailureText(const InstallOutcome& outcome) {
    return "The file\n" + outcome.failedFile + "\ncould not be written (" + outcome.reason +
           "). Nothing was changed in the folder. Close your image editor if it is running, make sure that you may "
           "write to this folder and that the disk has room, and try again.";
}

}  // namespace velquor
