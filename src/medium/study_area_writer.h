#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Writers of the study-area catalogue (\tavu\aest.inf) and of a study area's
// theme dictionary (aest.dic). Texts are Windows-1252; lines end in CR LF.
// Each refuses, with the reason in `error`, what its reader would not take
// back unchanged: what is written always reads back as given.
namespace tavu::medium {

// One line of aest.inf: a study area, its projection and its limits.
struct StudyAreaListing {
    std::string directory;   // drive letter, colon, path: at most 30 characters, no blanks
    std::string name;        // at most 30 characters, no blanks
    std::string projection;  // at most 8: POLIC, UTM or LAMBERT (others open nothing)
    int ellipsoid = 0;       // kept in 16 bits; 0 to 3 name an ellipsoid
    double baseLatitude = 0;
    double centralMeridian = 0;
    double west = 0, south = 0, east = 0, north = 0;
    double parallel1 = 0, parallel2 = 0;  // read for LAMBERT only
    double referenceScale = 0;
};

// The 13 fields separated by one blank, reals as their shortest fixed text,
// without the line end; at most 199 characters.
std::optional<std::string> studyAreaCatalogueLine(const StudyAreaListing& area, std::string& error);

// root/tavu/aest.inf, `root` being the directory a drive letter maps to.
std::filesystem::path studyAreaCataloguePath(const std::filesystem::path& root);

// Writes root/tavu/aest.inf, one line per study area in the given order
// (the position of a line names its study area). Nothing is written when a
// line cannot be made.
bool writeStudyAreaCatalogue(const std::filesystem::path& root,
                             const std::vector<StudyAreaListing>& areas, std::string& error);

// One line of aest.dic: a theme of the study area.
struct ThemeListing {
    std::string file;    // data file in the study area's directory, at most 29
    std::string name;    // at most 30, no blanks
    std::string kind;    // at most 8: LINHA, POLIGONO, ... (any word is listed)
    int number = 0;      // kept in 16 bits, read and not used
    std::string legend;  // legend file in the study area's directory, at most 29
};

// "file name kind number legend", at most 79 characters.
std::optional<std::string> themeDictionaryLine(const ThemeListing& theme, std::string& error);

// Writes `directory`/aest.dic, one line per theme in the given order.
bool writeThemeDictionary(const std::filesystem::path& directory,
                          const std::vector<ThemeListing>& themes, std::string& error);

}  // namespace tavu::medium
