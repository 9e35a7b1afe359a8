#pragma once

#include "cli/search_command.h"
#include "cli/table_command.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavu {

// One step of `tavu-cli map`, as the map window takes it from a menu item,
// a mouse drag or a dialog.
struct MapStep {
    enum class Kind {
        Zoom,       // X0 Y0 X1 Y1
        Pan,        // X0 Y0 X1 Y1
        Out,
        Back,
        Total,
        Resize,     // W H
        Scale,      // what is typed into "Informa Escala"
        Frame,
        Clip,
        Priority,   // list position I, what is typed as its priority
        Palette,    // a file name
        Readout,    // X Y
        Rectangle,  // X0 Y0 X1 Y1 on the base ('T') or the table ('R')
        Search,     // a paragraph search LINE on the base `target`
        Fields,     // a formatted-field search LINE on the base `target`
        TableSearch,  // a table search LINE on the table `target`
        Show,       // ShowSearch N
        Hide,       // HideSearch N
        Current,    // SetCurrentDocument N P
        Pick,       // X Y, and the line chosen in "Escolhe Doc Corrente"
        Grid,       // "Grid" confirmed with `unit` and the `typed` spacings; unit 0: off
        Legend,     // the PNG file the legend window's image is written to
    };
    Kind kind = Kind::Out;
    // Device points (pixels, y down from the top), a size in pixels, or the
    // position of a chosen theme.
    std::array<double, 4> numbers{};
    std::string text;
    char searchKind = 'T';
    std::string target;  // L:CODE of a base, L:POSITION of a table
    std::optional<int> choice;  // from 0
    char unit = 0;  // 'g' or 'm'
    std::array<std::string, 2> typed;  // "Norte/Sul :", "Leste/Oeste :"
};

// The answers of the image composition dialogs: "c:B" grey from band B,
// "r:R,G,B" red, green and blue.
struct BandAnswer {
    char kind = 'c';
    std::array<int, 3> bands{1, 1, 1};
};

// The command line after "map".
struct MapRequest {
    TableSpec area;  // L:POSITION of aest.inf
    int width = 1000;
    int height = 800;
    int dpi = 96;
    std::vector<int> themes;  // aest.dic positions
    std::optional<BandAnswer> bands;  // none: the dialogs are cancelled
    std::optional<BaseSpec> base;
    std::optional<TableSpec> table;
    std::vector<MapStep> steps;
    std::optional<std::filesystem::path> png;
    std::optional<std::filesystem::path> record;
};

struct MapArguments {
    std::optional<MapRequest> request;
    std::string problem;  // why there is none
};

// "--area L:POSITION [--size WxH] [--dpi N] [--themes I,J,...]
// [--bands c:B | --bands r:R,G,B] [--base L:CODE | --table L:POSITION] [STEP]... [--png OUT.png]
// [--record OUT.txt]": the options before the steps, the two outputs
// anywhere after them. Every word is checked before anything runs; a
// rectangle needs the base or table it searches.
MapArguments parseMapArguments(const std::vector<std::string>& args);

}  // namespace tavu
