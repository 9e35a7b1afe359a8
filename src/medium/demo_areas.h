#pragma once

#include "medium/demo_geodata.h"
#include "medium/study_area_writer.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavu::medium {

// The demo study areas as their descriptions in data/demo give them: BRASIL (polyconic,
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

// A state as the demo draws it: its rings simplified, the strays and the
// islands that vanish left out; `area` that of its bounds, in square degrees.
struct StateShape {
    std::int32_t id;
    std::string code;
    std::vector<std::vector<Vertex>> rings;
    double area;
};

// Every state of the capitals' table, larger first: an outline enclosed by
// another (the Federal District inside Goias) is drawn after it.
std::optional<std::vector<StateShape>> stateShapes(const DemoGeodata& data, std::string& error);

}  // namespace tavu::medium
