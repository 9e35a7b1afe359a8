#pragma once

#include "medium/demo_geodata.h"
#include "medium/rgb.h"
#include "medium/study_area_writer.h"
#include "medium/symbol_library_writer.h"

#include <filesystem>
#include <string>
#include <vector>

// The text and symbol themes of the demo study areas, and the symbol
// library they draw from.
namespace tavu::medium {

inline constexpr const char* namesFile = "nomes.txt";
inline constexpr const char* capitalsFile = "capitais.sim";

// Their lines of aest.dic: the names of the states and of their capitals,
// and the capitals marked by their population class.
std::vector<ThemeListing> demoPointThemes();

// Drawn for the demo in a square of 30 units around (30, -30): a star (1),
// a circle with a dot (2), a triangle (3), an airplane (4, three strokes),
// an oil well (5) and a square (6).
std::vector<SymbolDefinition> demoSymbols();

// The population classes of the capitals (2022 census) and the symbols
// that mark them.
struct PopulationClass {
    const char* key;
    long long least;  // inhabitants
    int symbol;
    double size;  // millimetres at the full view (its legend holds it at the reference scale)
    int entry;  // of gsmap.pal
    const char* label;
};
const std::vector<PopulationClass>& populationClasses();
const PopulationClass& populationClassOf(long long population);

// Into the area's directory: the data and legends of demoPointThemes(),
// with the capitals inside the area's limits and the names of the states
// whose label point is inside them. Sizes are chosen as they show at the
// full view of the area on a window of 1000 x 800 pixels (names of states
// 4.5 mm, of capitals 3.2 mm, marks 2.8 to 4.5 mm) and written into the
// legends at the area's reference scale. A state's name is centred on the
// centroid of the largest ring of its outline; a capital's name stands
// right of its mark, the airplane below it. The colours are entries of
// `palette`.
bool writeDemoPointThemes(const std::filesystem::path& dir, const StudyAreaListing& area,
                          const DemoGeodata& data, const std::vector<Rgb>& palette,
                          std::string& error);

}  // namespace tavu::medium
