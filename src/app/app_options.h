#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavu {

// What the command line of `tavu` and `tavu-cli` says before any command.
struct AppOptions {
    std::vector<std::string> driveArgs;  // every --drive L=DIR, in order
    std::vector<std::string> rest;  // the words after the options
    std::optional<int> exitCode;    // set when the program is done (--help, --version, an error)
    bool helpShown = false;         // --help printed the usage
    std::optional<std::filesystem::path> workDir;  // --work-dir DIR (tavu-cli: before its command)
    bool raw = false;                              // tavu-cli's --raw: bytes in and out, unconverted
};

// Reads --drive L=DIR (repeatable), --work-dir DIR, --help and --version, and
// for tavu-cli --raw. `program` names the program in the texts it prints.
AppOptions parseAppOptions(int argc, char** argv, const char* program);

}  // namespace tavu
