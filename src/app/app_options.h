#pragma once

#include "platform/drive_map.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavu {

// What the command line of `tavu` and `tavu-cli` says before any command.
struct AppOptions {
    DriveMap drives;
    std::vector<std::string> rest;  // the words after the options
    std::optional<int> exitCode;    // set when the program is done (--help, --version, an error)
    bool helpShown = false;         // --help printed the usage
    // tavu-cli only, before its command word:
    std::optional<std::filesystem::path> workDir;  // --work-dir DIR
    bool raw = false;                              // --raw: bytes in and out, unconverted
};

// Reads --drive L=DIR (repeatable), --help and --version, and for tavu-cli
// --work-dir DIR and --raw; TAVU_DRIVES when no --drive is given. `program`
// names the program in the texts it prints.
AppOptions parseAppOptions(int argc, char** argv, const char* program);

}  // namespace tavu
