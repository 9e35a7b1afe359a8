#pragma once

#include "medium/demo_geodata.h"
#include "medium/point_theme_writer.h"
#include "medium/study_area_writer.h"
#include "medium/symbol_library_writer.h"

#include <optional>
#include <string>
#include <vector>

// The places of the names and marks of the demo study areas, and the symbol
// library they draw from.
namespace tavu::medium {

// Drawn for the demo in a square of 30 units around (30, -30): a star (1),
// a circle with a dot (2), a triangle (3), an airplane (4, three strokes),
// an oil well (5) and a square (6).
std::vector<SymbolDefinition> demoSymbols();

// The population classes of the capitals (2022 census), keys of the marks'
// legend, and the symbols that mark them.
struct PopulationClass {
    const char* key;
    long long least;  // inhabitants
    int symbol;
    double size;  // millimetres at the full view
};
const std::vector<PopulationClass>& populationClasses();
const PopulationClass& populationClassOf(long long population);

// A size chosen as it shows at the full view of the area on a window of
// 1000 x 800 pixels (265 x 212 mm), in millimetres at the area's reference
// scale, rounded: what the legends of data/demo hold (names of states
// 4.5 mm, of capitals 3.2 mm, marks 2.8 to 4.5 mm, the airplane 3.8 mm).
double sizeAtReference(double fullViewMm, const StudyAreaListing& area);

// The names of the states whose label point (the centroid of the largest
// ring of their outline) lies inside the area's limits, centred on it (key
// ESTADO), and of the capitals inside them, right of their mark and centred
// on its height (CAPITAL); anchors are the texts' top-left corners, texts
// UTF-8. Nothing, with the reason, when a state has no outline.
std::optional<std::vector<TextPlacement>> demoNames(const StudyAreaListing& area,
                                                    const DemoGeodata& data, std::string& error);

// The capitals inside the limits keyed by their population class, then an
// airplane (AEROPORTO) below each of the largest but Brasilia, clear of its
// mark and name, its nose turned toward Brasilia.
std::vector<SymbolPlacement> demoMarks(const StudyAreaListing& area);

}  // namespace tavu::medium
