#include "host/descriptor_exchange.h"

#include "engine/param_keys.h"
#include "host/descriptor_procs.h"
#include "host/scripting_terms.h"

namespace velquor {

namespace {

const ReadDescriptorProcs* ReadProcs(const DescriptorParameters& scripting) {
    const ReadDescriptorProcs* procs = static_cast<const ReadDescriptorProcs*>(scripting.readDescriptorProcs);
    if (!procs || procs->numReadDescriptorProcs < kReadDescriptorProcsNeeded) return nullptr;
    if (!procs->openReadDescriptorProc || !procs->closeReadDescriptorProc || !procs->getKeyProc ||
        !procs->getIntegerProc)
        return nullptr;
    return procs;
}

const WriteDescriptorProcs* WriteProcs(const DescriptorParameters& scripting) {
    const WriteDescriptorProcs* procs = static_cast<const WriteDescriptorProcs*>(scripting.writeDescriptorProcs);
    if (!procs || procs->numWriteDescriptorProcs < kWriteDescriptorProcsNeeded) return nullptr;
    if (!procs->openWriteDescriptorProc || !procs->closeWriteDescriptorProc || !procs->putIntegerProc) return nullptr;
    return procs;
}

// Disposes of a descriptor handle through the host's procedures. Without them the handle is left to the host: the
// filter cannot know how it was allocated.
bool DisposeDescriptor(const FilterRecord* record, DescriptorHandle handle) {
    const HandleProcs* procs = static_cast<const HandleProcs*>(record->handleProcs);
    if (!handle || !procs || procs->numHandleProcs < 2 || !procs->disposeProc) return false;
    procs->disposeProc(handle);
    return true;
}

void ReadItems(const ReadDescriptorProcs& procs, DescriptorHandle handle, OfferedDescriptor& out) {
    uint32_t keys[kParamKeyCount + 1];
    for (int i = 0; i < kParamKeyCount; ++i) keys[i] = kParamKeys[i].key;
    keys[kParamKeyCount] = 0;
    ReadDescriptorToken token = procs.openReadDescriptorProc(handle, keys);
    if (!token) {
        out.problem = "the host could not open the descriptor";
        return;
    }
    bool fault = false;
    for (;;) {
        uint32_t key = 0, type = 0;
        int32_t flags = 0;
        if (!procs.getKeyProc(token, &key, &type, &flags)) break;
        if (out.items.size() > kDescriptorMaxItems) {
            out.problem = "the descriptor holds more than " + std::to_string(kDescriptorMaxItems) + " keys";
            fault = true;
            break;
        }
        DescriptorItem item;
        item.key = key;
        item.type = type;
        // Only our own integers are read; other keys are listed for the decoder to judge, their values unread.
        if (type == kTypeInteger && ParamInfoForKey(key)) {
            if (procs.getIntegerProc(token, &item.value) != 0) {
                out.problem = "the host could not read " + FourCharText(key);
                fault = true;
                break;
            }
        }
        out.items.push_back(item);
    }
    // The host answers a missing key of the array with an error of its own; missing keys keep their value here.
    procs.closeReadDescriptorProc(token);
    out.readable = !fault;
}

}  // namespace

OfferedDescriptor TakeOfferedDescriptor(FilterRecord* record) {
    OfferedDescriptor out;
    DescriptorParameters* scripting = record ? record->descriptorParameters : nullptr;
    if (!scripting) return out;
    // How to play holds without a descriptor too: silent play of nothing still shows no window.
    out.playInfo = scripting->playInfo;
    if (!scripting->descriptor) return out;
    out.offered = true;
    if (const ReadDescriptorProcs* procs = ReadProcs(*scripting))
        ReadItems(*procs, scripting->descriptor, out);
    else
        out.problem = "the host offers no procedures to read the descriptor";
    if (DisposeDescriptor(record, scripting->descriptor)) scripting->descriptor = nullptr;
    return out;
}

bool HandBackDescriptor(FilterRecord* record, const std::vector<DescriptorItem>& items) {
    DescriptorParameters* scripting = record ? record->descriptorParameters : nullptr;
    const WriteDescriptorProcs* procs = scripting ? WriteProcs(*scripting) : nullptr;
    if (!procs) return false;
    WriteDescriptorToken token = procs->openWriteDescriptorProc();
    if (!token) return false;
    for (const DescriptorItem& item : items)
        if (item.type == kTypeInteger) procs->putIntegerProc(token, item.key, item.value);
    DescriptorHandle fresh = nullptr;
    const int16_t closed = procs->closeWriteDescriptorProc(token, &fresh);
    if (closed != 0 || !fresh) return false;
    // The descriptor the host left in the field is replaced, so it is ours to dispose of.
    if (scripting->descriptor && scripting->descriptor != fresh) DisposeDescriptor(record, scripting->descriptor);
    scripting->descriptor = fresh;
    scripting->recordInfo = 0;  // dialog optional
    return true;
}

}  // namespace velquor
