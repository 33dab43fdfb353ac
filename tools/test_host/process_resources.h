#pragma once
// What the host process holds: GDI and USER objects, kernel handles, private bytes and threads, measured after each
// run so that runs that leak show a growing count.
#include <cstdint>
#include <map>
#include <string>

namespace testhost {

struct ProcessResources {
    unsigned long gdiObjects = 0, userObjects = 0, handles = 0, threads = 0;
    uint64_t privateBytes = 0;
    // Where counted one by one (under Wine): GDI objects and handles by type, to name what a leak leaves behind.
    std::map<std::string, long> gdiByType, handlesByType;
};

ProcessResources MeasureProcess();
unsigned long CountThreads();  // threads of this process
// Threads of this process that started in the module's code (the system's own threads, such as those a file dialog
// leaves behind, do not). A thread whose start cannot be read counts as the module's.
unsigned long CountModuleThreads(void* module);
std::string Describe(const ProcessResources& r);
// The types whose counts differ from `before` to `after` ("font +2, Event +1"); empty when none do.
std::string DescribeGrowthByType(const ProcessResources& before, const ProcessResources& after);

}  // namespace testhost
