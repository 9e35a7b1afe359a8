/*
 * Builds a directory under a temporary name next to its target and swaps it in by renaming. The
 * constructor makes the empty staging directory, callers fill it through path(), and one of the
 * two commits ends the work. Until a commit sets committed_, the destructor deletes whatever the
 * constructor made.
 */
#include "kit/staged_directory.h"

#include "kit/theme_build.h"

#include <system_error>

namespace fs = std::filesystem;

namespace tavu::kit {

namespace {

fs::path beside(const fs::path& target, const char* suffix)
{
    return target.parent_path() / ("." + target.filename().string() + suffix);
}

}  // namespace

StagedDirectory::StagedDirectory(fs::path target)
    : target_(std::move(target)), staging_(beside(target_, ".building"))
{
    std::error_code ec;
    fs::remove_all(staging_, ec);
    // Found before create_directories, while the missing parents can still be told. With only `m`
    // there and target `m/tavu/lorno/a`, this climbs to `m/tavu`, so the destructor removes the
    // parents made too.
    made_ = staging_;
    while (!fs::exists(made_.parent_path(), ec) && made_.parent_path() != made_)
        made_ = made_.parent_path();
    fs::create_directories(staging_, ec);
    if (ec)
        throw BuildError("cannot create " + staging_.string() + ": " + ec.message());
}

StagedDirectory::~StagedDirectory()
{
    if (!committed_) {
        std::error_code ec;
        fs::remove_all(made_, ec);
    }
}

void StagedDirectory::commit()
{
    const fs::path old = beside(target_, ".replaced");
    std::error_code ec;
    fs::remove_all(old, ec);
    const bool had = fs::exists(target_, ec);
    if (had)
        fs::rename(target_, old, ec);
    if (!ec)
        fs::rename(staging_, target_, ec);
    // The old target goes back only when the target's place is empty, that is when the second
    // rename failed.
    if (ec) {
        std::error_code back;
        if (had && !fs::exists(target_, back))
            fs::rename(old, target_, back);
        throw BuildError("cannot move " + staging_.string() + " to " + target_.string() + ": " +
                         ec.message());
    }
    committed_ = true;
    fs::remove_all(old, ec);
}

void StagedDirectory::commitFiles()
{
    std::error_code ec;
    fs::create_directories(target_, ec);
    for (const auto& entry : fs::directory_iterator(staging_, ec)) {
        fs::rename(entry.path(), target_ / entry.path().filename(), ec);
        if (ec)
            throw BuildError("cannot move " + entry.path().string() + " into " + target_.string() +
                             ": " + ec.message());
    }
    if (ec)
        throw BuildError("cannot move the files of " + staging_.string() + ": " + ec.message());
    committed_ = true;
    fs::remove_all(staging_, ec);
}

}  // namespace tavu::kit
