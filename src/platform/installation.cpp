#include "platform/installation.h"

#include <system_error>

namespace fs = std::filesystem;

namespace tavu {

namespace {

bool isDirectory(const fs::path& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

}  // namespace

Installation findInstallation(const fs::path& programDirectory)
{
    Installation found;
    if (programDirectory.empty())
        return found;
    std::error_code ec;
    const fs::path shared = programDirectory.parent_path() / "share" / "tavu";
    if (isDirectory(shared)) {
        found.dataDirectory = shared;
        found.guide = shared.parent_path() / "doc" / "tavu" / "README.md";
        if (isDirectory(shared / "demo"))
            found.demoMedium = shared / "demo";
        return found;
    }
    found.dataDirectory = programDirectory;
    found.buildTree = fs::exists(programDirectory / "CMakeCache.txt", ec);
    if (!found.buildTree)
        return found;
    found.guide = programDirectory / "README.md";
    if (isDirectory(programDirectory / "medium"))
        found.demoMedium = programDirectory / "medium";
    return found;
}

std::vector<fs::path> configSearchPath(const fs::path& userConfig, const fs::path& dataDirectory)
{
    std::vector<fs::path> dirs;
    for (const fs::path& dir : {userConfig, dataDirectory})
        if (!dir.empty() && (dirs.empty() || dirs.front() != dir))
            dirs.push_back(dir);
    return dirs;
}

fs::path findConfigFile(const std::vector<fs::path>& directories, std::string_view name)
{
    for (const fs::path& dir : directories) {
        std::error_code ec;
        if (fs::is_regular_file(dir / name, ec))
            return dir / name;
    }
    return directories.empty() ? fs::path(name) : directories.front() / name;
}

}  // namespace tavu
