#pragma once

#include "platform/drive_map.h"

#include <optional>
#include <string>

namespace tavu {

// A refusal of tavu-cli: its message (without "tavu-cli: ") and exit status.
struct BatchRefusal {
    int status;
    std::string text;
};

// Why `catalogue` of drive `drive` (a path in the program's form) cannot be
// read, told by its cause: the drive is not mapped (status 2, a command-line
// matter), its directory is missing, or the catalogue is (status 1).
// Nothing when the catalogue is there.
std::optional<BatchRefusal> catalogueProblem(const DriveMap& drives, char drive,
                                             const std::string& catalogue);

}  // namespace tavu
