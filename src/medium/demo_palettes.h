#pragma once

#include "medium/rgb.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The palettes of the demo, made of GMT colour tables (scripts/demo_geodata
// writes them with `gmt makecpt`): each palette is the colours of its tables
// one after another, 256 in all, entry 0 first.
namespace tavu::medium {

struct PaletteRecipe {
    const char* file;
    std::vector<const char*> tables;
};

// gsmap.pal, the default, first: the 12 colours of "pares" (ColorBrewer's
// paired light and dark hues, the legends' own), a ramp of 28 greys from
// black to white ("cinzas28") and a cube of 6 x 6 x 6 colours ("cubo6",
// each intensity one of cubeLevels, red slowest), so that a satellite
// composition, which takes each pixel's nearest entry, keeps its hues.
// Then whole-ramp palettes.
const std::vector<PaletteRecipe>& demoPalettes();

// Where the legends of the demo take their colours from gsmap.pal, so that
// every colour they name is one of its entries.
inline constexpr int pairedEntry = 0;  // + 0..11
inline constexpr int greyEntry = 12;   // + 0 (black) .. 27 (white)
inline constexpr int greyLevels = 28;
inline constexpr int cubeEntry = greyEntry + greyLevels;  // + 0..215
// Closer together in the dark, where the land and the sea of a satellite
// picture lie: with even steps of 51 a dark forest green is nearer a grey
// of the ramp than any colour of the cube.
inline constexpr int cubeLevels[] = {0, 40, 80, 130, 190, 255};

// The tables computed here rather than taken from GMT ("cinzas28",
// "cubo6"); nothing for any other name.
std::optional<std::vector<Rgb>> computedColourTable(const std::string& name);

using ColourTables = std::map<std::string, std::vector<Rgb>>;

// The 256 colours of a recipe; nothing, with the reason, when a table is
// missing or the colours do not come to 256.
std::optional<std::vector<Rgb>> paletteColours(const PaletteRecipe& recipe,
                                               const ColourTables& tables, std::string& error);

// Writes every palette of demoPalettes() into `dir`.
bool writeDemoPalettes(const std::filesystem::path& dir, const ColourTables& tables,
                       std::string& error);

}  // namespace tavu::medium
