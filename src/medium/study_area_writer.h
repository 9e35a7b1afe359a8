#pragma once

#include "studyarea/palette_file.h"
#include "studyarea/study_area.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Writers of a study area's text files. Texts are Windows-1252; lines end in
// CR LF. Every line is checked against what the readers take, so what is
// written always reads back unchanged (reals to six decimals).
namespace tavu::medium {

// The aest.inf line of an area (its thirteen fields); nothing when a word is
// empty, holds a blank or passes its limit, or the line would.
std::optional<std::string> studyAreaCatalogueLine(const StudyArea& area);

// root/tavu/aest.inf with one line per area, in order; false, and nothing
// written, when a line cannot be made or the file cannot be written.
bool writeStudyAreaCatalogue(const std::filesystem::path& root,
                             const std::vector<StudyArea>& areas);

// "file name KIND number legend"; nothing when a word is empty, holds a blank
// or passes its limit.
std::optional<std::string> themeDictionaryLine(const Theme& theme);

// directory/aest.dic (a native directory, created when missing).
bool writeThemeDictionary(const std::filesystem::path& directory, const std::vector<Theme>& themes);

// A .pal file, one "index red green blue" record a line.
bool writePaletteFile(const std::filesystem::path& file, const std::vector<PaletteRecord>& records);

}  // namespace tavu::medium
