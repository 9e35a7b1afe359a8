#pragma once

#include "medium/demo_geodata.h"
#include "medium/study_area_writer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tavu::medium {

// The demo study areas as \tavu\aest.inf lists them: BRASIL (polyconic,
// SAD 1969, the whole country), SUDESTE (UTM, central meridian -45, WGS
// 1984) and SUL (Lambert with standard parallels -32 and -24, Hayford 1924).
std::vector<StudyAreaListing> demoStudyAreas();

// The Douglas-Peucker tolerance of the state outlines: far under a pixel
// at the full view of any demo area (BRASIL's is about 5 km a pixel, SUL's
// about 1 km), and enough to bring every state under 20,000 points.
inline constexpr double stateToleranceMetres = 200;

// A ring the source data put where its state is not (a piece of Amazonas
// on the Argentine border): left out of every demo theme.
bool isStray(const std::string& state, const std::vector<Vertex>& ring);

// Writes every demo study area under root/tavu/aest/NAME with the themes of
// demoThemes(): the states whose outline meets the area's limits, and the
// coastline, river and border segments that meet them. Then the catalogue
// root/tavu/aest.inf, and the demo palettes and the symbol library
// "tavu.sim" into `paletteDir` (where the program runs). False, with
// the reason, when the data lack something or a file cannot be written.
bool writeDemoAreas(const std::filesystem::path& root, const std::filesystem::path& paletteDir,
                    const DemoGeodata& data, std::string& error);

}  // namespace tavu::medium
