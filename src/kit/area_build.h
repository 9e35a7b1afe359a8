#pragma once

#include "kit/area_description.h"

#include <filesystem>
#include <ostream>

namespace tavu::kit {

// Writes the study area under `medium`: its directory tavu/aest/NAME with
// aest.dic and every theme, built in a directory beside it and moved into
// place, then its line of tavu/aest.inf (the line of the same name
// replaced, the others kept). Throws BuildError with nothing written.
void buildArea(const AreaDescription& area, const std::filesystem::path& medium,
               std::ostream& report);

}  // namespace tavu::kit
