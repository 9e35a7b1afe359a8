#pragma once

#include "medium/rgb.h"
#include "medium/study_area_writer.h"

#include <filesystem>
#include <string>
#include <vector>

// AREA.json, the description of a study area the kit builds: the area's
// catalogue fields, and its themes in drawing order with their sources and
// legends. docs/kit.md lists every field with its default.
namespace tavu::kit {

// One key of a theme's legend: the fields of its kind's legend line and the
// label the legend window shows. Texts are Windows-1252 already.
struct LegendItem {
    std::string key;
    std::string label;
    std::string style = "SOLIDA";  // LINHA's line, POLIGONO's outline
    int width = 0;                 // LINHA: hundredths of a millimetre
    medium::Rgb colour;            // lines, outlines, texts, symbols, grid colours
    std::string fill = "SOLIDO";   // POLIGONO
    medium::Rgb fillColour{255, 255, 255};
    double height = 2.5;  // TEXTO: millimetres at the reference scale
    int symbol = 1;       // SIMBOLO: the number in tavu.sim
    int size = 3;         // SIMBOLO: millimetres at the reference scale
};

// A line of the legend window as `window` gives it: a title, a text, a
// separator, a space, or a sample drawn with the fields of a legend item.
struct WindowLine {
    enum class Kind { Title, Text, Separator, Space, Sample };
    Kind kind = Kind::Sample;
    std::string text;  // Title, Text: Windows-1252
    LegendItem sample;
};

struct ThemeDescription {
    std::string title;  // the dictionary's name, Windows-1252, one word
    std::string kind;   // LINHA, POLIGONO, TEXTO, SIMBOLO, IMAGEM, GRID, ANOTACAO, BITMAPA
    std::string file;   // the data file's name in the area's directory
    std::string legendFile;
    std::filesystem::path source;  // absolute, or relative to the current directory
    std::string layer;             // empty: the source's first layer
    std::string keyAttribute;
    std::string textAttribute;   // TEXTO
    std::string angleAttribute;  // SIMBOLO, optional
    std::string legendTitle;
    std::vector<LegendItem> entries;
    std::vector<WindowLine> window;  // empty: the title and a sample per entry
    int gridType = 0;                // GRID
    int band = 1;                    // GRID
    std::vector<double> classLimits; // GRID type 1
    std::vector<int> bands;          // IMAGEM: one or three
    std::vector<std::string> bandNames;  // IMAGEM, Windows-1252; empty: from the source's name
    std::string description;         // IMAGEM, GRID: the descriptor's title, Windows-1252
    double pixel = 0;                // IMAGEM, GRID: metres; 0: by `cells`
    int cells = 0;                   // IMAGEM, GRID: along the longer side; 0: 500
    bool geographic = false;         // GRID: cells in degrees over the limits
};

struct AreaDescription {
    medium::StudyAreaListing listing;
    double toleranceMillimetres = 0.1;
    std::vector<ThemeDescription> themes;

    // The simplification tolerance on the ground.
    double toleranceMetres() const
    {
        return toleranceMillimetres / 1000 * listing.referenceScale;
    }
};

// The kinds a theme may have, in the dictionary's words.
bool isThemeKind(const std::string& kind);

// Reads and checks AREA.json; a source named relatively is found from the
// description's directory. Throws DescriptionError naming the field.
AreaDescription readAreaDescription(const std::filesystem::path& file);

}  // namespace tavu::kit
