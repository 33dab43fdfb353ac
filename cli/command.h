#pragma once
// Subcommands of the velquor tool register themselves here, one file each.

namespace velquor::cli {

using CommandFn = int (*)(int argc, char** argv);  // argv[0] is the subcommand's name

struct CommandRegistration {
    CommandRegistration(const char* name, const char* usage, CommandFn run);
};

// Prints "velquor: message" to standard error and returns the exit code 1.
int Fail(const char* format, ...);

}  // namespace velquor::cli
