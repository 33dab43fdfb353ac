#pragma once
// The descriptor of a scripted run, through the host's descriptor procedures (host/descriptor_procs.h): the items of
// the one the host hands over in the start selector, and the one the filter hands back after Apply for the host to
// record. Every pointer of the host's is checked before it is called; nothing here trusts a count the host gives.
#include <string>
#include <vector>

#include "host/descriptor_coding.h"
#include "host/filter_record.h"

namespace velquor {

struct OfferedDescriptor {
    bool offered = false;   // the record has scripting parameters with a descriptor handle in them
    bool readable = false;  // ... and its items were read (a fault is in `problem`)
    int playInfo = 1;       // the host's playInfo when it has scripting parameters, with or without a descriptor
    std::vector<DescriptorItem> items;
    std::string problem;
};

// Reads the host's descriptor, then disposes of it through the host's handle procedures and clears the field, as the
// interface asks. A record without scripting parameters or without a descriptor offers none.
OfferedDescriptor TakeOfferedDescriptor(FilterRecord* record);

// Writes items as a new descriptor for the host to record: the old handle disposed of, the new one stored, recordInfo
// set to "dialog optional". False (the record unchanged) when the host offers no way to write one.
bool HandBackDescriptor(FilterRecord* record, const std::vector<DescriptorItem>& items);

}  // namespace velquor
