#pragma once

#include <filesystem>
#include <string>

namespace tavu::kit {

// Replaces in the catalogue `file` the line whose word number `word` (from
// 1) equals `name`, or appends `line` when none does; every other line is
// kept byte for byte and the catalogue is written whole beside the old one
// and renamed over it. A missing catalogue is created.
void updateCatalogue(const std::filesystem::path& file, int word, const std::string& name,
                     const std::string& line);

}  // namespace tavu::kit
