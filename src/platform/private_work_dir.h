#pragma once

#include <filesystem>
#include <string_view>

namespace tavu {

// A directory of its own under the temporary directory ($TMPDIR, else /tmp),
// named after the program, so that a run never touches the work files of
// another nearby; removed with everything in it when the object goes away.
class PrivateWorkDir {
public:
    explicit PrivateWorkDir(std::string_view program);
    ~PrivateWorkDir();
    PrivateWorkDir(const PrivateWorkDir&) = delete;
    PrivateWorkDir& operator=(const PrivateWorkDir&) = delete;

    // Empty when it could not be made.
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace tavu
