#pragma once

#include "platform/drive_map.h"
#include "platform/private_work_dir.h"
#include "platform/ui.h"
#include "session/session.h"

#include <filesystem>

namespace tavu {

// Where one run of tavu-cli reads and writes: the drives, the directory of
// its work files and those of the palettes and symbol library.
struct BatchPlace {
    DriveMap drives;
    std::filesystem::path workDir;
    std::vector<std::filesystem::path> configDirs;

    Session session(Ui& ui) const
    {
        Session session(ui, drives, workDir);
        session.configDirs = configDirs;
        return session;
    }
};

}  // namespace tavu
