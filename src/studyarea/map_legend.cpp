#include "studyarea/map_legend.h"

namespace tavu {

std::vector<LegendTheme> legendThemesOf(const StudyArea& area)
{
    std::vector<LegendTheme> themes;
    for (const ChosenTheme& chosen : area.chosenThemes)
        themes.push_back(
            {chosen.theme.kind == ThemeKind::Grid, studyAreaFile(area, chosen.theme.legend)});
    return themes;
}

std::int32_t countMapLegendLines(const MapSession& map, const DriveMap& drives,
                                 std::int32_t lineHeight)
{
    return countLegendLines(legendThemesOf(map.area), drives, map.area.directory, lineHeight);
}

void drawMapLegend(DrawSurface& surface, const MapSession& map, const DriveMap& drives,
                   SymbolLibrary& symbols, const Palette& palette, LegendMetrics metrics,
                   std::int32_t screenWidth)
{
    surface.setPalette(palette);
    const std::vector<LegendTheme> themes = legendThemesOf(map.area);
    buildLegendImage(surface, {themes, drives, map.area.directory, metrics, screenWidth, symbols});
}

}  // namespace tavu
