#pragma once

#include "kit/area_description.h"

#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>

namespace tavu::kit {

// A build that cannot go on: "FILE: theme TITLE: reason".
class BuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Opens the theme's source and finds what the theme takes from it (layer,
// attributes, bands), so that a build refuses before it writes anything.
// Throws BuildError.
void checkSource(const ThemeDescription& theme);

// Writes one theme's data file and legend (or descriptor) into `directory`,
// reading its source as it goes; says on `report` what it wrote and every
// feature it had to change or leave out. Throws BuildError.
void buildTheme(const std::filesystem::path& directory, const AreaDescription& area,
                const ThemeDescription& theme, std::ostream& report);

}  // namespace tavu::kit
