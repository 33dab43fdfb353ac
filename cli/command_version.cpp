/*
 * Registers the version command, which prints the program name and version to standard output and
 * returns 0.
 */
#include <cstdio>

#include "cli/command.h"

namespace velquor::cli {
namespace {

int RunVersion(int, char**) {
    std::printf("velquor 1.30\n");
    return 0;
}

CommandRegistration registration("version", "version                 print the version", RunVersion);

}  // namespace
}  // namespace velquor::cli
