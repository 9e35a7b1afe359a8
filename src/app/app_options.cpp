#include "app/app_options.h"

#include "platform/drive_map.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace tavu {

namespace {

bool isBatch(const char* program) { return std::strcmp(program, "tavu") != 0; }

void printUsage(const char* program)
{
    std::printf("Usage: %s [--drive L=DIR]... [--work-dir DIR]%s [--help] [--version]%s\n\n",
                program, isBatch(program) ? " [--raw]" : "",
                isBatch(program) ? " COMMAND [ARG]..." : "");
    std::printf("  --drive L=DIR   map drive letter L to directory DIR (repeatable);\n"
                "                  without it TAVU_DRIVES=\"E=/a,F=/b\" is read, then the drives\n"
                "                  saved by \"Unidades\", else D is the demo medium\n");
    if (isBatch(program))
        std::printf("  --work-dir DIR  keep the work files in DIR (cleared at start and end),\n"
                    "                  not in a private temporary directory\n"
                    "  --raw           take the arguments and print the output as Windows-1252\n"
                    "                  bytes, not in the locale's encoding\n");
    else
        std::printf("  --work-dir DIR  keep the work files in DIR, not in the state directory\n");
    std::printf("  --help          show this text\n"
                "  --version       show the version\n");
}

}  // namespace

AppOptions parseAppOptions(int argc, char** argv, const char* program)
{
    AppOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            printUsage(program);
            options.exitCode = 0;
            options.helpShown = true;
            return options;
        }
        if (arg == "--version") {
            std::printf("%s 1.2.1\n", program);
            options.exitCode = 0;
            return options;
        }
        if (options.rest.empty()) {
            if (arg == "--raw" && isBatch(program)) {
                options.raw = true;
                continue;
            }
            if (arg == "--work-dir" && i + 1 < argc) {
                options.workDir = argv[++i];
                continue;
            }
            if (arg.rfind("--work-dir=", 0) == 0) {
                options.workDir = arg.substr(11);
                continue;
            }
        }
        std::string mapping;
        if (arg == "--drive" && i + 1 < argc)
            mapping = argv[++i];
        else if (arg.rfind("--drive=", 0) == 0)
            mapping = arg.substr(8);
        else if (arg == "--drive" || (options.rest.empty() && arg.rfind("--", 0) == 0)) {
            // An option the program does not know, before any command word.
            std::fprintf(stderr, "%s: unknown or incomplete option %s\n", program, arg.c_str());
            printUsage(program);
            options.exitCode = 2;
            return options;
        } else {
            options.rest.push_back(arg);
            continue;
        }
        DriveMap probe;
        if (!probe.addSpec(mapping)) {
            std::fprintf(stderr, "%s: a drive is given as L=DIR, not %s\n", program, mapping.c_str());
            options.exitCode = 2;
            return options;
        }
        options.driveArgs.push_back(mapping);
    }
    return options;
}

}  // namespace tavu
