#pragma once
// The host's scripting: descriptor procedures (read and write) over descriptors the host keeps, and the scripting
// parameters each host style offers a run (see host_handles.h for the styles):
// - photoshop: every run; a menu run plays the last descriptor the module recorded with "display", a repeat with
//   "don't display";
// - repeat-bytes: every run; the descriptor saved after the last run that recorded one and succeeded, played with
//   "don't display" on a repeat and with "display" otherwise (Paint.NET's filter host);
// - forgetful: none;
// - --play-descriptor FILE: that descriptor, played as --play-info says, whatever the style;
// - --play-info alone: scripting parameters with that play info and no descriptor, whatever the style.
// The procedures check that they are called as the interface says (a typed read of another type, a close of what
// is not open, a descriptor left open) and report every break. A descriptor file holds one key a line:
// KEY TYPE VALUE, the codes as four characters or 0x-hex, the value a whole number ('#' starts a comment).
#include <cstdint>
#include <string>
#include <vector>

#include "tools/test_host/host_filter_record.h"
#include "tools/test_host/host_options.h"

namespace testhost {

struct DescriptorEntry {
    uint32_t key = 0, type = 0;
    int64_t value = 0;
};
using Descriptor = std::vector<DescriptorEntry>;

bool ReadDescriptorFile(const std::wstring& path, Descriptor& descriptor, std::string& error);
bool WriteDescriptorFile(const std::wstring& path, const Descriptor& descriptor);

// The scripting state of one run.
class HostScripting {
public:
    explicit HostScripting(const HostOptions& options);
    ~HostScripting();
    HostScripting(const HostScripting&) = delete;
    HostScripting& operator=(const HostScripting&) = delete;

    // False when the descriptor to play cannot be read (printed why).
    bool ready() const { return ready_; }
    // The record's fields: the scripting parameters (null when the host offers none) and the error string.
    DescriptorParameters* parameters() { return offered_ ? &parameters_ : nullptr; }
    unsigned char* errorString() { return errorString_; }

    // After the selectors: prints the record info, the recorded descriptor and the error string, keeps or saves the
    // descriptor as the style does, and disposes of what the module left.
    void afterRun(bool succeeded);

private:
    const HostOptions& options_;
    bool ready_ = true, offered_ = false;
    DescriptorParameters parameters_ = {};
    void* given_ = nullptr;
    unsigned char errorString_[256] = {};
};

// Rule breaks the descriptor procedures saw since the last call.
std::vector<std::string> TakeDescriptorProblems();

}  // namespace testhost
