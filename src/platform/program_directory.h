#pragma once

#include <filesystem>

namespace tavu {

// The directory of the running program's file; empty when the system does
// not say.
std::filesystem::path programDirectory();

}  // namespace tavu
