#include "medium/study_area_writer.h"

#include "medium/catalogue_writer.h"
#include "platform/number_text.h"
#include "studyarea/study_area_catalogue.h"
#include "studyarea/theme_choice.h"

namespace fs = std::filesystem;

namespace tavu::medium {

std::optional<std::string> studyAreaCatalogueLine(const StudyArea& area)
{
    if (!isWord(area.directory, studyAreaDirectoryLimit) ||
        !isWord(area.name, studyAreaNameLimit) || !isWord(area.projection, projectionWordLimit))
        return std::nullopt;
    std::string line = area.directory + " " + area.name + " " + area.projection + " " +
                       std::to_string(area.ellipsoid);
    for (double value : {area.baseLatitude, area.centralMeridian, area.west, area.south, area.east,
                         area.north, area.parallel1, area.parallel2, area.referenceScale})
        line += " " + formatLf(value);
    if (line.size() > studyAreaLineLimit)
        return std::nullopt;
    return line;
}

bool writeStudyAreaCatalogue(const fs::path& root, const std::vector<StudyArea>& areas)
{
    std::vector<std::string> lines;
    for (const StudyArea& area : areas) {
        auto line = studyAreaCatalogueLine(area);
        if (!line)
            return false;
        lines.push_back(std::move(*line));
    }
    return writeLines(root / "tavu" / "aest.inf", lines);
}

std::optional<std::string> themeDictionaryLine(const Theme& theme)
{
    if (!isWord(theme.file, themeFileLimit) || !isWord(theme.name, themeNameLimit) ||
        !isWord(theme.kindWord, themeKindLimit) || !isWord(theme.legend, themeLegendLimit))
        return std::nullopt;
    std::string line = theme.file + " " + theme.name + " " + theme.kindWord + " " +
                       std::to_string(theme.number) + " " + theme.legend;
    if (line.size() > themeLineLimit)
        return std::nullopt;
    return line;
}

bool writeThemeDictionary(const fs::path& directory, const std::vector<Theme>& themes)
{
    std::vector<std::string> lines;
    for (const Theme& theme : themes) {
        auto line = themeDictionaryLine(theme);
        if (!line)
            return false;
        lines.push_back(std::move(*line));
    }
    return writeLines(directory / themeDictionaryName, lines);
}

bool writePaletteFile(const fs::path& file, const std::vector<PaletteRecord>& records)
{
    std::vector<std::string> lines;
    for (const PaletteRecord& r : records)
        lines.push_back(std::to_string(r.index) + " " + std::to_string(r.colour.red) + " " +
                        std::to_string(r.colour.green) + " " + std::to_string(r.colour.blue));
    return writeLines(file, lines);
}

}  // namespace tavu::medium
