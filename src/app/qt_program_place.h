#pragma once

#include "app/app_options.h"
#include "platform/drive_map.h"
#include "platform/installation.h"

#include <filesystem>
#include <vector>

namespace tavu {

// What tavu and tavu-cli take at start from where they are installed, the
// environment and the user's settings.
struct ProgramPlace {
    Installation installation;
    StartingDrives drives;
    std::vector<std::filesystem::path> configDirs;  // the user's, then the program's
};

ProgramPlace findProgramPlace(const AppOptions& options);

}  // namespace tavu
