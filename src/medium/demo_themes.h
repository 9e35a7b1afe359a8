#pragma once

#include "medium/rgb.h"
#include "medium/study_area_writer.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The themes every demo study area has, their legends and the keys of
// their entities.
namespace tavu::medium {

inline constexpr const char* statesFile = "estados.pol";
inline constexpr const char* riversFile = "rios.lin";
inline constexpr const char* bordersFile = "divisas.lin";
inline constexpr const char* coastFile = "costa.lin";
inline constexpr const char* notesFile = "notas.txt";
inline constexpr const char* locationPictureFile = "localizacao.bmp";

// aest.dic in drawing order (after the rasters of demoRasterThemes, which
// lie underneath): the states filled by region, rivers, borders,
// coastline, the names (demoPointThemes), the same states hatched by
// region (after the names, whose drawing leaves the background of the map
// transparent, so the hatch's gaps let the fills through), the capitals;
// then the notes on the area (an annotation window) and the location map
// (a picture window).
std::vector<ThemeListing> demoThemes();

// The themes with their fourth field set to their line number, from 1.
std::vector<ThemeListing> numbered(std::vector<ThemeListing> themes);

// The notes of a demo area: what it shows, in which projection, and where
// its data come from under which licences (Windows-1252, CR LF).
std::string demoNotes(const StudyAreaListing& area);

// The three line themes, whose entities are GMT segments keyed by the class
// their header's level names.
enum class LineTheme { Coast, Rivers, Borders };

// The class of a segment of that level: its key, and its rank among the
// theme's classes, major classes highest, so that entities sorted by rank
// change pens seldom and draw the major ones on top. Nothing for a level
// GMT does not have.
struct LineClassKey {
    std::string key;
    int rank = 0;
};
std::optional<LineClassKey> lineClass(LineTheme theme, int level);

// The gsmap.pal entry that fills the states of a region (as the capitals'
// table names it), or -1 for a region the legends do not know.
int regionFillEntry(std::string_view region);

// Writes the legend of every theme of demoThemes() into `directory`, with
// colours that are entries of `palette` (gsmap.pal's 256 colours). Every
// class the data use has its entry, so the demo draws without a message.
bool writeDemoLegends(const std::filesystem::path& directory, const std::vector<Rgb>& palette,
                      std::string& error);

}  // namespace tavu::medium
