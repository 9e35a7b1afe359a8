#pragma once

#include "platform/drive_map.h"

#include <filesystem>
#include <vector>

namespace tavu {

// The drives a chooser offers and the one it starts on.
struct DriveList {
    std::vector<char> letters;  // at most 25, upper case
    char current = 'C';
};

DriveList listDrives(const DriveMap& drives, const std::filesystem::path& cwd);

}  // namespace tavu
