#include "medium/study_area_writer.h"

#include "medium/text_fields.h"
#include "studyarea/study_area_catalogue.h"
#include "studyarea/theme_choice.h"

#include <cctype>
#include <limits>

namespace fs = std::filesystem;

namespace tavu::medium {

namespace {

bool fitsSixteenBits(int value)
{
    return value >= std::numeric_limits<std::int16_t>::min() &&
           value <= std::numeric_limits<std::int16_t>::max();
}

// Every word with its limit, so the first bad one is named.
struct Word {
    const char* field;
    const std::string& text;
    std::size_t limit;
};

bool checkWords(std::initializer_list<Word> words, std::string& error)
{
    for (const Word& w : words)
        if (!isWord(w.text, w.limit)) {
            error = std::string("the ") + w.field + " \"" + w.text + "\" is not one word of 1 to " +
                    std::to_string(w.limit) + " characters";
            return false;
        }
    return true;
}

bool fitsLine(const std::string& line, std::size_t limit, std::string& error)
{
    if (line.size() <= limit)
        return true;
    error = "the line \"" + line + "\" is longer than " + std::to_string(limit) + " characters";
    return false;
}

// Readers put the chosen drive in place of the first character.
bool startsWithDrive(const std::string& directory)
{
    return directory.size() >= 2 && std::isalpha(static_cast<unsigned char>(directory[0])) &&
           directory[1] == ':';
}

}  // namespace

std::optional<std::string> studyAreaCatalogueLine(const StudyAreaListing& area, std::string& error)
{
    if (!checkWords({{"directory", area.directory, studyAreaDirectoryLimit},
                     {"name", area.name, studyAreaNameLimit},
                     {"projection", area.projection, projectionWordLimit}},
                    error))
        return std::nullopt;
    if (!startsWithDrive(area.directory)) {
        error = "the directory \"" + area.directory +
                "\" does not start with a drive letter and a colon";
        return std::nullopt;
    }
    if (!fitsSixteenBits(area.ellipsoid)) {
        error = "the ellipsoid " + std::to_string(area.ellipsoid) + " does not fit 16 bits";
        return std::nullopt;
    }
    std::string line = area.directory + " " + area.name + " " + area.projection + " " +
                       std::to_string(area.ellipsoid);
    for (double value : {area.baseLatitude, area.centralMeridian, area.west, area.south, area.east,
                         area.north, area.parallel1, area.parallel2, area.referenceScale}) {
        auto text = realText(value);
        if (!text) {
            error = "a number of study area " + area.name + " is not finite";
            return std::nullopt;
        }
        line += " " + *text;
    }
    if (!fitsLine(line, studyAreaLineLimit, error))
        return std::nullopt;
    return line;
}

fs::path studyAreaCataloguePath(const fs::path& root) { return root / "tavu" / "aest.inf"; }

bool writeStudyAreaCatalogue(const fs::path& root, const std::vector<StudyAreaListing>& areas,
                             std::string& error)
{
    std::vector<std::string> lines;
    for (const auto& area : areas) {
        auto line = studyAreaCatalogueLine(area, error);
        if (!line)
            return false;
        lines.push_back(std::move(*line));
    }
    const fs::path file = studyAreaCataloguePath(root);
    return writeLines(file, lines, error);
}

std::optional<std::string> themeDictionaryLine(const ThemeListing& theme, std::string& error)
{
    if (!checkWords({{"data file", theme.file, themeFileLimit},
                     {"theme name", theme.name, themeNameLimit},
                     {"kind", theme.kind, themeKindLimit},
                     {"legend file", theme.legend, themeLegendLimit}},
                    error))
        return std::nullopt;
    if (!fitsSixteenBits(theme.number)) {
        error = "the theme number " + std::to_string(theme.number) + " does not fit 16 bits";
        return std::nullopt;
    }
    std::string line = theme.file + " " + theme.name + " " + theme.kind + " " +
                       std::to_string(theme.number) + " " + theme.legend;
    if (!fitsLine(line, themeLineLimit, error))
        return std::nullopt;
    return line;
}

bool writeThemeDictionary(const fs::path& directory, const std::vector<ThemeListing>& themes,
                          std::string& error)
{
    std::vector<std::string> lines;
    for (const auto& theme : themes) {
        auto line = themeDictionaryLine(theme, error);
        if (!line)
            return false;
        lines.push_back(std::move(*line));
    }
    return writeLines(directory / "aest.dic", lines, error);
}

}  // namespace tavu::medium
