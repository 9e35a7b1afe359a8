#pragma once

#include <filesystem>
#include <functional>

namespace tavu::bench {

// Makes the directory `target` once: `build` writes into a scratch directory
// beside it, which is then renamed to `target`, so that an interrupted run
// leaves either the whole thing or nothing under that name.
void buildOnce(const std::filesystem::path& target,
               const std::function<void(const std::filesystem::path&)>& build);

}  // namespace tavu::bench
