#pragma once

#include "medium/rgb.h"

#include <filesystem>
#include <string>
#include <vector>

// Writer of palette files (.pal): one record "index red green blue" a line,
// four decimal integers, each 0 to 255.
namespace tavu::medium {

struct PaletteRecord {
    int index = 0;
    Rgb colour;
};

// Records 0, 1, 2, ... for the colours in order.
std::vector<PaletteRecord> numberedRecords(const std::vector<Rgb>& colours);

// Writes the records in the given order (readers let a later record for an
// index replace an earlier one). Nothing is written, and `error` says why,
// when an index or an intensity lies outside 0..255.
bool writePalette(const std::filesystem::path& file, const std::vector<PaletteRecord>& records,
                  std::string& error);

}  // namespace tavu::medium
