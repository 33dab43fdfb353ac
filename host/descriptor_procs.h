#pragma once
// The host's descriptor procedures, as the published interface lays them out on Windows: natural alignment (like the
// handle procedures), C calling convention, pointers of the build's width. Only the procedures this filter calls are
// typed; the others are kept as slots so that the offsets stay right.
#include <cstddef>
#include <cstdint>

namespace velquor {

typedef void* DescriptorHandle;  // a handle of the host's handle procedures
typedef void* WriteDescriptorToken;
typedef void* ReadDescriptorToken;

struct WriteDescriptorProcs {
    int16_t writeDescriptorProcsVersion;
    int16_t numWriteDescriptorProcs;
    WriteDescriptorToken (*openWriteDescriptorProc)();
    int16_t (*closeWriteDescriptorProc)(WriteDescriptorToken token, DescriptorHandle* descriptor);
    int16_t (*putIntegerProc)(WriteDescriptorToken token, uint32_t key, int32_t value);
    // float, unit float, boolean, text, alias, enumerated, class, simple reference, object, count, string, scoped
    // class, scoped object
    void* otherPutProcs[13];
};

struct ReadDescriptorProcs {
    int16_t readDescriptorProcsVersion;
    int16_t numReadDescriptorProcs;
    // keys: the keys the filter knows, ended by 0
    ReadDescriptorToken (*openReadDescriptorProc)(DescriptorHandle descriptor, uint32_t* keys);
    int16_t (*closeReadDescriptorProc)(ReadDescriptorToken token);
    uint8_t (*getKeyProc)(ReadDescriptorToken token, uint32_t* key, uint32_t* type, int32_t* flags);
    int16_t (*getIntegerProc)(ReadDescriptorToken token, int32_t* value);
    // float, unit float, boolean, text, alias, enumerated, class, simple reference, object, count, string, pinned
    // integer, pinned float, pinned unit float
    void* otherGetProcs[14];
};

// The counts a host reports for these versions; the filter needs the first three write and four read procedures.
constexpr int16_t kWriteDescriptorProcsCount = 16;
constexpr int16_t kReadDescriptorProcsCount = 18;
constexpr int16_t kWriteDescriptorProcsNeeded = 3;
constexpr int16_t kReadDescriptorProcsNeeded = 4;

static_assert(offsetof(WriteDescriptorProcs, openWriteDescriptorProc) == (sizeof(void*) == 4 ? 4 : 8), "write procs");
static_assert(offsetof(WriteDescriptorProcs, putIntegerProc) == (sizeof(void*) == 4 ? 12 : 24), "write procs");
static_assert(sizeof(WriteDescriptorProcs) == (sizeof(void*) == 4 ? 68 : 136), "write procs");
static_assert(offsetof(ReadDescriptorProcs, openReadDescriptorProc) == (sizeof(void*) == 4 ? 4 : 8), "read procs");
static_assert(offsetof(ReadDescriptorProcs, getIntegerProc) == (sizeof(void*) == 4 ? 16 : 32), "read procs");
static_assert(sizeof(ReadDescriptorProcs) == (sizeof(void*) == 4 ? 76 : 152), "read procs");

// Result codes of the scripting conventions.
constexpr int16_t kResultParamError = -50;          // a wrong parameter, with no message of our own
constexpr int16_t kResultReportString = -30904;     // the record's error string holds the message

}  // namespace velquor
