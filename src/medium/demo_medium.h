#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace tavu::medium {

inline constexpr const char* demoBaseCode = "FRAS";

// The pictures scripts/demo_pictures writes, named by the base's documents
// and by the table's IMAGEM column.
inline constexpr std::array<const char*, 6> demoPictures{
    "rosa.bmp", "mago.gif", "logo.gif", "mago1.bmp", "granito.bmp", "logo8.bmp",
};

// Writes the demo medium under `root`: base FRAS built from the entries of a
// fortune file (UTF-8 text), one document per entry with its number, line
// count and author as fields, its text and author as paragraphs TEXTO and
// AUTOR, a place over Brazil near a state capital (mostly points, some
// lines, some polygons with a hole) and, for some, pictures in the image list
// (the picture files are made by scripts/demo_pictures). False with `error`
// when a file cannot be written.
bool writeDemoMedium(const std::filesystem::path& root, std::string_view fortunesUtf8,
                     std::string& error);

}  // namespace tavu::medium
