#pragma once

#include "studyarea/map_session.h"
#include "themes/legend_sheet.h"

#include <cstdint>
#include <vector>

namespace tavu {

// The chosen themes of the map as the legend window shows them, in their order.
std::vector<LegendTheme> legendThemesOf(const StudyArea& area);

// The legend window's picture of a map: its line count, and the legend
// drawn onto a white surface of device pixels with the map's palette.
std::int32_t countMapLegendLines(const MapSession& map, const DriveMap& drives,
                                 std::int32_t lineHeight);
void drawMapLegend(DrawSurface& surface, const MapSession& map, const DriveMap& drives,
                   SymbolLibrary& symbols, const Palette& palette, LegendMetrics metrics,
                   std::int32_t screenWidth);

}  // namespace tavu
