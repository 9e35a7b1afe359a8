#pragma once

#include "platform/drive_map.h"

#include <filesystem>
#include <vector>

namespace tavu {

// The settings file of the user, "tavu.conf" in the user's configuration
// directory (an INI file of QSettings); empty when there is no such directory.
std::filesystem::path userSettingsFile();

// The drive mapping saved by "Unidades" (group "drives", a key per letter),
// in letter order; nothing when the file is missing or names no drive.
std::vector<SavedDrive> readSavedDrives(const std::filesystem::path& settingsFile);

// Replaces the saved mapping with `drives`; false when the file cannot be written.
bool saveDrives(const std::filesystem::path& settingsFile, const DriveMap& drives);

}  // namespace tavu
