#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace tavu {

// Where the program's own files lie, found from the directory of its
// executable: installed, <prefix>/bin beside <prefix>/share/tavu (the
// palettes, the symbol library, the guide) and its demo medium in
// share/tavu/demo, the guide in share/doc/tavu; in a build tree
// (CMakeCache.txt beside the program) the build directory itself, with the
// demo medium in build/medium and the guide copied beside the program.
struct Installation {
    std::filesystem::path dataDirectory{};  // empty when the program's directory is unknown
    std::filesystem::path demoMedium{};     // empty when there is none
    std::filesystem::path guide{};          // the user's guide, README.md; empty when unknown
    bool buildTree = false;
};

Installation findInstallation(const std::filesystem::path& programDirectory);

// The directories the palettes and the symbol library are looked for in, in
// order: the user's configuration directory, then the program's data
// directory (the empty ones left out).
std::vector<std::filesystem::path> configSearchPath(const std::filesystem::path& userConfig,
                                                    const std::filesystem::path& dataDirectory);

// The first directory's file of that name that exists, else the name in the
// first directory (the name alone without any).
std::filesystem::path findConfigFile(const std::vector<std::filesystem::path>& directories,
                                     std::string_view name);

}  // namespace tavu
