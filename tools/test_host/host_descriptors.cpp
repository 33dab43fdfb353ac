/*
 * Supplies the descriptor procedure tables that the filter record's scripting parameters point to,
 * and follows the module's use of them. A HostScripting built before the run picks what to play: a
 * descriptor file, the descriptor kept by an earlier successful run of the same style, or nothing.
 * Its afterRun, called after the run, prints and keeps what the module recorded, then disposes of
 * handles and frees descriptors left open. Module tokens are checked against the sets of open read
 * and write states. Complaints gather in a global list that TakeDescriptorProblems drains.
 */
#include "tools/test_host/host_descriptors.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>

#include "tools/test_host/ascii_text.h"
#include "tools/test_host/host_handles.h"

namespace testhost {

namespace {

constexpr uint32_t kTypeInteger = 0x6C6F6E67;  // 'long'
constexpr int16_t kErrWrongType = -1703;      // errAEWrongDataType
// Returned by closeReadDescriptor when a key from the opening key array is absent from the
// descriptor.
constexpr int16_t kErrMissingParameter = -1715;
constexpr int16_t kErrNotOpen = -1;
// The module's key array is walked until its 0 entry or 4096 entries, whichever comes first.
constexpr size_t kKeyArrayLimit = 4096;       // a key array without its 0 is read no further

// The procedure tables of this host: natural alignment, as the handle procedures.
struct WriteProcs {
    int16_t version, count;
    void* (*openWrite)();
    int16_t (*closeWrite)(void* token, void** handle);
    int16_t (*putInteger)(void* token, uint32_t key, int32_t value);
    void* others[13];
};
struct ReadProcs {
    int16_t version, count;
    void* (*openRead)(void* handle, uint32_t* keys);
    int16_t (*closeRead)(void* token);
    uint8_t (*getKey)(void* token, uint32_t* key, uint32_t* type, int32_t* flags);
    int16_t (*getInteger)(void* token, int32_t* value);
    void* others[14];
};
// On 64-bit, two int16_t take 4 bytes and are padded to 8, then 16 pointers of 8 bytes give 136.
// On 32-bit it is 4 + 16 × 4 = 68. The read table has 18 pointers, giving 152 or 76.
static_assert(sizeof(WriteProcs) == (k64 ? 136 : 68), "write descriptor procedures");
static_assert(sizeof(ReadProcs) == (k64 ? 152 : 76), "read descriptor procedures");

struct ReadState {
    Descriptor entries;
    std::vector<uint32_t> wanted;
    // Index of the entry getKey returns next. The entry last returned sits at next - 1.
    size_t next = 0;
    bool current = false;  // getKey gave an entry that a typed read may read
};
struct WriteState {
    Descriptor entries;
};

// Tokens reach the module as raw pointers, so each procedure looks its token up here before using
// it and reports unknown ones.
std::set<ReadState*> g_reads;
std::set<WriteState*> g_writes;
std::set<void*> g_recorded;  // handles made by closeWrite
std::vector<std::string> g_problems;

// Any byte at or below space or at or above 0x7F turns the whole code into its ten-character hex
// form.
std::string CodeText(uint32_t code) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const unsigned c = code >> shift & 0xFF;
        if (c <= 0x20 || c >= 0x7F) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%08X", unsigned(code));
            return hex;
        }
        text += char(c);
    }
    return text;
}

bool ParseCode(const std::string& text, uint32_t& code) {
    // A four-character text is always taken as characters, even one like "0x1F". The hex form
    // written by CodeText has ten characters, so it reads back as hex.
    if (text.size() == 4) {
        code = uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 | uint32_t(uint8_t(text[2])) << 8 |
               uint8_t(text[3]);
        return true;
    }
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        char* end = nullptr;
        const unsigned long long v = std::strtoull(text.c_str() + 2, &end, 16);
        // Rejects trailing non-hex characters and values wider than 32 bits.
        if (!end || *end || v > 0xFFFFFFFFull) return false;
        code = uint32_t(v);
        return true;
    }
    return false;
}

// A descriptor handle holds its entries as 16-byte records: key, type (32-bit), value (64-bit), little-endian.
void* NewDescriptorHandle(const Descriptor& d) {
    // Three entries make 48 bytes, with entry i starting at byte i × 16.
    std::vector<uint8_t> bytes(d.size() * 16);
    for (size_t i = 0; i < d.size(); ++i) {
        std::memcpy(&bytes[i * 16], &d[i].key, 4);
        std::memcpy(&bytes[i * 16 + 4], &d[i].type, 4);
        std::memcpy(&bytes[i * 16 + 8], &d[i].value, 8);
    }
    return NewHostHandle(bytes);
}
Descriptor DescriptorInHandle(void* handle) {
    const std::vector<uint8_t> bytes = HandleBytes(handle);
    // Trailing bytes short of a whole record are ignored, so 40 bytes yield two entries.
    Descriptor d(bytes.size() / 16);
    for (size_t i = 0; i < d.size(); ++i) {
        std::memcpy(&d[i].key, &bytes[i * 16], 4);
        std::memcpy(&d[i].type, &bytes[i * 16 + 4], 4);
        std::memcpy(&d[i].value, &bytes[i * 16 + 8], 8);
    }
    return d;
}

// Checks a token rather than opening anything: it returns the state if it is open, otherwise it
// records a problem naming the calling procedure and returns null.
ReadState* OpenRead(void* token, const char* what) {
    ReadState* state = static_cast<ReadState*>(token);
    if (g_reads.count(state)) return state;
    g_problems.push_back(std::string(what) + " of a read descriptor that is not open");
    return nullptr;
}

void* OpenReadProc(void* handle, uint32_t* keys) {
    if (!IsHostHandle(handle)) {
        g_problems.push_back("openReadDescriptor of a handle that is not the host's");
        return nullptr;
    }
    ReadState* state = new ReadState;
    state->entries = DescriptorInHandle(handle);
    size_t n = 0;
    // Stops at the first 0 key. A null array leaves the wanted list empty, so closing can never
    // report a missing key.
    for (; keys && n < kKeyArrayLimit && keys[n]; ++n) state->wanted.push_back(keys[n]);
    if (!keys) g_problems.push_back("openReadDescriptor without a key array");
    if (n == kKeyArrayLimit) g_problems.push_back("openReadDescriptor's key array has no end");
    g_reads.insert(state);
    return state;
}
// Checks every wanted key against the whole descriptor, whether or not the module read it. The
// state is freed whether or not a key is missing.
int16_t CloseReadProc(void* token) {
    ReadState* state = OpenRead(token, "closeReadDescriptor");
    if (!state) return kErrNotOpen;
    bool missing = false;
    for (uint32_t key : state->wanted) {
        bool found = false;
        for (const DescriptorEntry& e : state->entries) found = found || e.key == key;
        missing = missing || !found;
    }
    g_reads.erase(state);
    delete state;
    return missing ? kErrMissingParameter : 0;
}
uint8_t GetKeyProc(void* token, uint32_t* key, uint32_t* type, int32_t* flags) {
    ReadState* state = OpenRead(token, "getKey");
    if (!state) return 0;
    // Cleared first, so once the entries run out a following getInteger is refused.
    state->current = false;
    if (state->next >= state->entries.size()) return 0;
    const DescriptorEntry& e = state->entries[state->next++];
    if (key) *key = e.key;
    if (type) *type = e.type;
    if (flags) *flags = 0;
    state->current = true;
    return 1;
}
int16_t GetIntegerProc(void* token, int32_t* value) {
    ReadState* state = OpenRead(token, "getInteger");
    if (!state) return kErrNotOpen;
    if (!state->current) {
        g_problems.push_back("getInteger without a key from getKey");
        return kErrNotOpen;
    }
    // current is true only after getKey advanced next, so next - 1 is at least 0 and names the
    // entry getKey last gave.
    const DescriptorEntry& e = state->entries[state->next - 1];
    if (e.type != kTypeInteger) {
        g_problems.push_back("getInteger of " + CodeText(e.key) + ", which is of type " + CodeText(e.type));
        return kErrWrongType;
    }
    // Stored as 64 bits and truncated to 32 here.
    if (value) *value = int32_t(e.value);
    return 0;
}

void* OpenWriteProc() {
    WriteState* state = new WriteState;
    g_writes.insert(state);
    return state;
}
int16_t PutIntegerProc(void* token, uint32_t key, int32_t value) {
    WriteState* state = static_cast<WriteState*>(token);
    if (!g_writes.count(state)) {
        g_problems.push_back("putInteger into a write descriptor that is not open");
        return kErrNotOpen;
    }
    // Appended in call order. Writing the same key twice keeps both entries.
    state->entries.push_back({key, kTypeInteger, value});
    return 0;
}
int16_t CloseWriteProc(void* token, void** handle) {
    WriteState* state = static_cast<WriteState*>(token);
    if (!g_writes.count(state)) {
        g_problems.push_back("closeWriteDescriptor of a write descriptor that is not open");
        return kErrNotOpen;
    }
    void* made = NewDescriptorHandle(state->entries);
    // Registered so that afterRun can tell a handle the module recorded from the played one or any
    // other.
    g_recorded.insert(made);
    if (handle) *handle = made;
    else g_problems.push_back("closeWriteDescriptor without a place for the handle");
    g_writes.erase(state);
    delete state;
    return 0;
}
// The procedures this filter has no business calling: each call is reported. The C calling convention lets the
// caller's arguments be ignored.
int16_t UnexpectedProc() {
    g_problems.push_back("a descriptor procedure for another type was called");
    return kErrWrongType;
}

WriteProcs MakeWriteProcs() {
    // The 16 counts the three named procedures plus the 13 slots of others. The read table's 18
    // counts four plus 14.
    WriteProcs p = {0, 16, OpenWriteProc, CloseWriteProc, PutIntegerProc, {}};
    for (void*& slot : p.others) slot = reinterpret_cast<void*>(UnexpectedProc);
    return p;
}
ReadProcs MakeReadProcs() {
    ReadProcs p = {0, 18, OpenReadProc, CloseReadProc, GetKeyProc, GetIntegerProc, {}};
    for (void*& slot : p.others) slot = reinterpret_cast<void*>(UnexpectedProc);
    return p;
}
// Globals, so the table pointers placed in the parameters stay valid for the whole program.
WriteProcs g_writeProcs = MakeWriteProcs();
ReadProcs g_readProcs = MakeReadProcs();

// What each style keeps between runs: the last descriptor recorded by a run that succeeded.
struct Kept {
    bool have = false;
    Descriptor descriptor;
};
// Indexed by hostStyle. afterRun writes the slot of any style that offered scripting, but the
// constructor reads only the kPhotoshop and kRepeatBytes slots.
Kept g_kept[3];

void PrintDescriptor(const char* what, const Descriptor& d) {
    std::printf("%s: %zu keys\n", what, d.size());
    for (const DescriptorEntry& e : d)
        std::printf("descriptor: %s %s %lld\n", CodeText(e.key).c_str(), CodeText(e.type).c_str(),
                    static_cast<long long>(e.value));
}

}  // namespace

// Each line holds KEY TYPE VALUE, with '#' starting a comment and blank lines skipped. A line
// "name long 0x10" gives key name, type long and value 16, since base 0 accepts decimal, 0x hex
// and leading-0 octal. The output is cleared only once the file opens.
bool ReadDescriptorFile(const std::wstring& path, Descriptor& descriptor, std::string& error) {
    FILE* f = _wfopen(path.c_str(), L"rb");
    if (!f) {
        error = "cannot read " + Narrow(path);
        return false;
    }
    std::string text;
    char chunk[4096];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, f)) > 0;) text.append(chunk, got);
    std::fclose(f);
    descriptor.clear();
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream fields(line);
        std::string key, type, value, extra;
        if (!(fields >> key)) continue;
        DescriptorEntry e;
        char* end = nullptr;
        // False when a line has fewer than three fields or a fourth one.
        const bool hasValue = bool(fields >> type >> value) && !(fields >> extra);
        if (hasValue) e.value = std::strtoll(value.c_str(), &end, 0);
        if (!hasValue || !end || *end || !ParseCode(key, e.key) || !ParseCode(type, e.type)) {
            error = Narrow(path) + " line " + std::to_string(number) + ": expected KEY TYPE VALUE";
            return false;
        }
        descriptor.push_back(e);
    }
    return true;
}

// Uses the same format that ReadDescriptorFile accepts, so a saved descriptor can be played back.
// ok collects every fprintf, and the fclose result counts too.
bool WriteDescriptorFile(const std::wstring& path, const Descriptor& descriptor) {
    FILE* f = _wfopen(path.c_str(), L"wb");
    if (!f) return false;
    bool ok = true;
    for (const DescriptorEntry& e : descriptor)
        ok = std::fprintf(f, "%s %s %lld\n", CodeText(e.key).c_str(), CodeText(e.type).c_str(),
                          static_cast<long long>(e.value)) > 0 && ok;
    return std::fclose(f) == 0 && ok;
}

// Nothing set and style kRepeatBytes with repeat: plays the kept descriptor with play info 0 if
// one was kept, otherwise nothing with play info 1. kPhotoshop with repeat always uses 0. A
// descriptor file or an explicit play info overrides the kept one for any style.
HostScripting::HostScripting(const HostOptions& options) : options_(options) {
    const HostStyle style = HostStyle(options.hostStyle);
    Descriptor play;
    bool havePlay = false;
    int playInfo = 1;
    if (!options.playDescriptor.empty()) {
        std::string error;
        if (!ReadDescriptorFile(options.playDescriptor, play, error)) {
            std::printf("host: %s\n", error.c_str());
            // offered_ stays false, so the module is given no scripting procedures and afterRun
            // does nothing more than print the error string.
            ready_ = false;
            return;
        }
        havePlay = true;
        playInfo = options.playInfo != kUnset ? options.playInfo : 1;
    } else if (options.playInfo != kUnset) {
        playInfo = options.playInfo;  // nothing to play, played as asked (a batch over a filter it never recorded)
    } else if (style == HostStyle::kPhotoshop || style == HostStyle::kRepeatBytes) {
        const Kept& kept = g_kept[int(style)];
        havePlay = kept.have;
        play = kept.descriptor;
        playInfo = options.repeat && (style == HostStyle::kPhotoshop || kept.have) ? 0 : 1;
    } else {
        return;  // forgetful: no scripting
    }
    offered_ = true;
    parameters_.playInfo = int16_t(playInfo);
    // The module may change recordInfo, and afterRun prints the value it left.
    parameters_.recordInfo = 1;  // the module says what it wants recorded
    parameters_.writeDescriptorProcs = &g_writeProcs;
    parameters_.readDescriptorProcs = &g_readProcs;
    if (havePlay) {
        // given_ remembers the played handle so that afterRun can tell whether the module left it
        // in place.
        given_ = parameters_.descriptor = NewDescriptorHandle(play);
        std::printf("descriptor played: %zu keys, play info %d\n", play.size(), playInfo);
    } else {
        std::printf("descriptor played: none, play info %d\n", playInfo);
    }
}

HostScripting::~HostScripting() {
    // afterRun clears the descriptor, so this disposes of something only when afterRun was not
    // called.
    if (offered_ && parameters_.descriptor) DisposeAnyHandle(parameters_.descriptor);
}

void HostScripting::afterRun(bool succeeded) {
    // The error string is length-prefixed: byte 0 holds the count of the characters that follow.
    if (errorString_[0]) std::printf("error string: %.*s\n", int(errorString_[0]), errorString_ + 1);
    if (!offered_) return;
    std::printf("descriptor record info: %d\n", parameters_.recordInfo);
    void* handle = parameters_.descriptor;
    const bool recorded = handle && g_recorded.count(handle);
    if (handle && handle == given_) {
        // No longer a host handle means the module disposed of it. Nulling the handle keeps it
        // from being disposed of a second time below.
        if (!IsHostHandle(handle)) {
            g_problems.push_back("the played descriptor was disposed of but left in the record");
            handle = nullptr;
        } else {
            std::printf("note: the played descriptor was left in the record\n");
        }
    }
    if (recorded) {
        const Descriptor d = DescriptorInHandle(handle);
        PrintDescriptor("descriptor recorded", d);
        // A failed run's recording is printed, but the kept descriptor and the saved file are left
        // as they were.
        if (succeeded) {
            g_kept[options_.hostStyle] = Kept{true, d};
            if (!options_.saveDescriptor.empty() && !WriteDescriptorFile(options_.saveDescriptor, d))
                std::printf("host: cannot write %s\n", Narrow(options_.saveDescriptor).c_str());
        }
        // Removed before disposal so that a later handle at the same address is not taken as
        // recorded.
        g_recorded.erase(handle);
    } else {
        std::printf("descriptor recorded: none\n");
    }
    DisposeAnyHandle(handle);
    parameters_.descriptor = nullptr;
    // Open states are reported and freed so that the next run starts with empty sets.
    if (!g_reads.empty() || !g_writes.empty()) g_problems.push_back("a descriptor was left open");
    for (ReadState* s : g_reads) delete s;
    for (WriteState* s : g_writes) delete s;
    g_reads.clear();
    g_writes.clear();
}

std::vector<std::string> TakeDescriptorProblems() {
    std::vector<std::string> problems;
    // The swap empties the global list, so each problem is returned once.
    problems.swap(g_problems);
    return problems;
}

}  // namespace testhost
