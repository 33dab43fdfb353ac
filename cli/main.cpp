/*
 * Runs the command named by the first argument, from a list that each command file fills through a
 * namespace-scope CommandRegistration during static initialisation. The list is a function-local
 * static, so it exists whenever a registration runs, whatever order the files initialise in.
 */
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "cli/command.h"

namespace velquor::cli {

namespace {
struct Command {
    const char* name;
    const char* usage;
    CommandFn run;
};

std::vector<Command>& Commands() {
    static std::vector<Command> commands;
    return commands;
}

int Usage(FILE* out) {
    std::fprintf(out, "usage: velquor COMMAND [ARGS...]\n\ncommands:\n");
    for (const Command& c : Commands()) std::fprintf(out, "  %s\n", c.usage);
    // Exit code 2 when usage is shown as an error, 0 when help was asked for.
    return out == stderr ? 2 : 0;
}
}  // namespace

CommandRegistration::CommandRegistration(const char* name, const char* usage, CommandFn run) {
    Commands().push_back({name, usage, run});
}

int Fail(const char* format, ...) {
    std::fprintf(stderr, "velquor: ");
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fprintf(stderr, "\n");
    return 1;
}

}  // namespace velquor::cli

int main(int argc, char** argv) {
    using namespace velquor::cli;
    if (argc < 2) return Usage(stderr);
    if (!std::strcmp(argv[1], "help") || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))
        return Usage(stdout);
    for (const Command& c : Commands())
        if (!std::strcmp(c.name, argv[1])) return c.run(argc - 1, argv + 1);
    Fail("unknown command '%s'", argv[1]);
    return Usage(stderr);
}
