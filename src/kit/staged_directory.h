#pragma once

#include <filesystem>

namespace tavu::kit {

// A directory built beside the one it will replace and moved into place
// only when complete, so a failed build leaves the medium as it was.
class StagedDirectory {
public:
    // Makes an empty ".NAME.building" beside `target`.
    explicit StagedDirectory(std::filesystem::path target);
    ~StagedDirectory();  // removes what was not committed
    StagedDirectory(const StagedDirectory&) = delete;
    StagedDirectory& operator=(const StagedDirectory&) = delete;

    const std::filesystem::path& path() const { return staging_; }
    // Puts the staged directory where the target was (the old one removed).
    void commit();
    // Moves each staged file into the target (made when missing), replacing
    // files of the same names and keeping the others.
    void commitFiles();

private:
    std::filesystem::path target_;
    std::filesystem::path staging_;
    std::filesystem::path made_;  // the highest directory made for the staging
    bool committed_ = false;
};

}  // namespace tavu::kit
