#pragma once

#include <filesystem>

namespace tavu {

// An advisory lock (flock) on a work directory, so that two runs do not
// clear each other's work files. Held until the object goes away; the lock
// is on the directory itself, so nothing is left behind.
class WorkDirLock {
public:
    enum class State { Held, Busy, Failed };

    explicit WorkDirLock(const std::filesystem::path& directory);
    ~WorkDirLock();
    WorkDirLock(const WorkDirLock&) = delete;
    WorkDirLock& operator=(const WorkDirLock&) = delete;

    // Busy: another run holds it; Failed: the directory cannot be opened.
    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Failed;
};

}  // namespace tavu
