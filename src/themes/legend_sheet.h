#pragma once

#include "platform/draw_surface.h"
#include "platform/drive_map.h"
#include "themes/symbol_library.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavu {

// What the legend window shows of one chosen theme: a grid's colour scale
// or legend (from its descriptor), or the directives of its legend file.
struct LegendTheme {
    bool grid = false;
    std::string legendPath;  // the full name in the program's form
};

// The legend window's line metrics, from its default font: the average
// character width and the character height plus external leading.
struct LegendMetrics {
    std::int32_t charWidth = 8;
    std::int32_t lineHeight = 16;
};

// Of the surface's current font (the legend window's default one).
LegendMetrics legendMetricsOf(const DrawSurface& surface);

// The lines the legend needs (its scroll range): 1, plus for each theme a
// grid colour scale's (N + 1) / lineHeight + 2, or one for every line after
// the "#LEGENDA" line of its legend file, a title or text taking its line
// with it and a sample its two. Files that cannot be opened or have no
// "#LEGENDA" add nothing.
std::int32_t countLegendLines(const std::vector<LegendTheme>& themes, const DriveMap& drives,
                              const std::string& directory, std::int32_t lineHeight);

// The height of the legend image for that many lines; a legend longer than
// the image can hold is cut at its end.
inline constexpr std::int32_t maxLegendImageHeight = 8192;
std::int32_t legendImageHeight(std::int32_t lines, std::int32_t lineHeight);

struct LegendSheet {
    const std::vector<LegendTheme>& themes;
    const DriveMap& drives;
    std::string directory;  // the study area's: where a grid names its legend file
    LegendMetrics metrics;
    std::int32_t screenWidth = 0;  // how far a separator reaches
    SymbolLibrary& symbols;
};

// Draws the legend of every theme in order, line n from the pixel row
// (n + 1) * lineHeight down, on a white surface of device pixels (y down)
// with the study area's palette: titles, texts, separators, fill, line and
// symbol samples with their labels, and grids' colour scales with the class
// values beside every fiftieth colour. A symbol sample whose symbol the
// library knows to be missing is left out with its label and takes no line.
void buildLegendImage(DrawSurface& surface, const LegendSheet& sheet);

}  // namespace tavu
