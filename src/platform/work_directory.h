#pragma once

#include "platform/installation.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tavu {

// The directory a tavu keeps its work files in, or why none could be had.
struct WorkDirectory {
    std::filesystem::path path;  // empty when `problem` says why
    std::string problem;         // Windows-1252, for the message at start
};

// --work-dir DIR when given; in a build tree the build directory (where
// `make run` starts it); else "work" in the user's state directory, made
// when missing. Never the home directory itself, and always one the program
// can write in; a problem otherwise, and the caller works in a private
// temporary directory.
WorkDirectory chooseWorkDirectory(const std::optional<std::filesystem::path>& given,
                                  const Installation& installation,
                                  const std::filesystem::path& stateDirectory);

// Whether `directory` exists or can be made, and the program may write in
// it; `problem` says why not.
bool usableDirectory(const std::filesystem::path& directory, std::string& problem);

}  // namespace tavu
