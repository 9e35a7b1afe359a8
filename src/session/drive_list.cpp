/*
 * Takes a chooser's letters and starting drive from the drive map.
 */
#include "session/drive_list.h"

namespace tavu {

DriveList listDrives(const DriveMap& drives, const std::filesystem::path& cwd)
{
    return {drives.letters(), drives.currentDrive(cwd)};
}

}  // namespace tavu
