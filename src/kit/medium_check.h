#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tavu::kit {

// Every problem a user would meet on the medium under `root`, read as the
// program reads it (the medium mapped to a drive): catalogue lines that do
// not read, bases whose files are missing or disagree, tables that do not
// connect or whose key and coordinate files count other rows, study areas
// whose projection cannot be set up, themes whose files are missing,
// entities beyond the readers' limits, keys their legend lacks, rasters
// shorter than their descriptors say. One line a problem, "FILE: problem",
// FILE relative to `root`; in the order the medium is read.
std::vector<std::string> checkMedium(const std::filesystem::path& root);

}  // namespace tavu::kit
