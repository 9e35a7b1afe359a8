#pragma once

#include "render/geo_box.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

struct ImageDescriptor;

// What a theme of the dictionary is, by its kind word. A word that is none of
// the eight is Unknown: listed and choosable, drawn by nobody.
enum class ThemeKind { Line, Polygon, Grid, Text, Symbol, Image, Annotation, Bitmap, Unknown };

// The kind an upper-cased dictionary word names.
ThemeKind themeKindOf(std::string_view word);

// Picture kinds are drawn into the map; window kinds open a window of their
// own after it; Unknown belongs to neither.
enum class DrawingPass { None, Picture, Window };
DrawingPass passOf(ThemeKind kind);

// One line of aest.dic.
struct Theme {
    std::string file;      // relative to the study area's directory
    std::string name;      // as the dialogs and the legend show it
    std::string kindWord;  // upper-cased
    ThemeKind kind = ThemeKind::Unknown;
    std::int16_t number = 0;  // read and not used
    std::string legend;       // relative to the study area's directory
    // An IMAGEM theme's descriptor and composition, from its dialogs.
    std::shared_ptr<ImageDescriptor> image;
};

struct ChosenTheme {
    Theme theme;
    int priority = 9;
};

inline constexpr std::size_t maxChosenThemes = 50;
inline constexpr int chosenThemePriority = 9;

// An open study area: one catalogue line (or the temporary area's dialog),
// its directory on the chosen drive, the frame and clip switches and the
// themes chosen for drawing, in drawing order.
struct StudyArea {
    std::string directory;   // a path of the program's form, "E:\tavu\aest\SUL"
    std::string name;        // the map window's title
    std::string projection;  // "POLIC", "UTM" or "LAMBERT"
    std::int16_t ellipsoid = 0;
    double baseLatitude = 0;
    double centralMeridian = 0;
    double west = 0;
    double south = 0;
    double east = 0;
    double north = 0;
    double parallel1 = 0;
    double parallel2 = 0;
    double referenceScale = 0;
    char frameOn = 'N';
    char clipOn = 'N';
    std::vector<ChosenTheme> chosenThemes;

    GeoBox limits() const { return {west, south, east, north}; }
};

// A file of the study area: the directory, a "\" unless it ends in one, the name.
std::string studyAreaFile(const StudyArea& area, std::string_view name);

inline constexpr const char* themeDictionaryName = "aest.dic";

}  // namespace tavu
