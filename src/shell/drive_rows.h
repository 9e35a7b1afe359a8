#pragma once

#include "platform/drive_map.h"

#include <string>
#include <variant>
#include <vector>

namespace tavu {

// One line of "Unidades" as typed: the letter and the folder (UTF-8, native).
struct DriveRow {
    std::string letter;
    std::string folder;
};

// The lines as they stand in the map, in order.
std::vector<DriveRow> rowsOf(const DriveMap& drives);

// The map the lines make, or the message (Windows-1252) that refuses them: a
// letter that is not one of A to Z (a small letter counts as its capital), a
// letter twice, an empty folder, a folder that does not exist or cannot be
// read, no line or more than 25.
std::variant<DriveMap, std::string> driveMapOfRows(const std::vector<DriveRow>& rows);

// The first letter from D on that no line holds, for a line added; nothing
// when every one is taken.
char freeDriveLetter(const std::vector<DriveRow>& rows);

}  // namespace tavu
