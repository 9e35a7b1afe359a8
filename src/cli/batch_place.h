#pragma once

#include "platform/drive_map.h"
#include "platform/ui.h"
#include "session/session.h"

#include <filesystem>

namespace tavu {

// Where one run of tavu-cli reads and writes: the drives, the directory of
// its work files and the one of the palettes and symbol library.
struct BatchPlace {
    DriveMap drives;
    std::filesystem::path workDir;
    std::filesystem::path configDir;

    Session session(Ui& ui) const
    {
        Session session(ui, drives, workDir);
        session.configDir = configDir;
        return session;
    }
};

// A directory of its own under the temporary directory ($TMPDIR, else /tmp),
// so that a run never touches the work files of a tavu nearby; removed with
// everything in it when the object goes away, or at any exit the process
// controls before that.
class PrivateWorkDir {
public:
    PrivateWorkDir();
    ~PrivateWorkDir();
    PrivateWorkDir(const PrivateWorkDir&) = delete;
    PrivateWorkDir& operator=(const PrivateWorkDir&) = delete;

    // Empty when it could not be made.
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace tavu
