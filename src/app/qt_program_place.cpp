#include "app/qt_program_place.h"

#include "platform/program_directory.h"
#include "platform/qt_saved_drives.h"
#include "platform/user_dirs.h"

#include <cstdlib>

namespace tavu {

ProgramPlace findProgramPlace(const AppOptions& options)
{
    ProgramPlace place;
    place.installation = findInstallation(programDirectory());
    place.drives = startingDrives(options.driveArgs, std::getenv("TAVU_DRIVES"),
                                  readSavedDrives(userSettingsFile()),
                                  place.installation.demoMedium);
    place.configDirs = configSearchPath(userConfigDirectory(), place.installation.dataDirectory);
    return place;
}

}  // namespace tavu
