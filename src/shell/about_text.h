#pragma once

#include <filesystem>
#include <string>

namespace tavu {

// The text of "Sobre o Tavu" (Windows-1252): the version, what the program
// is, its licence, and the sources and licences of the demo's data as the
// notes of its study areas give them (read from `demoMedium`, when there is one).
std::string aboutText(const std::filesystem::path& demoMedium);

}  // namespace tavu
