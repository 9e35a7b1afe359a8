#pragma once

#include "platform/draw_surface.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace tavu {

inline constexpr std::string_view symbolLibraryName = "tavu.sim";
// A library is read whole at every search: a larger file is taken as none.
inline constexpr std::int64_t symbolLibraryLimit = std::int64_t{16} << 20;

// One point of a loaded symbol: 'M' starts a stroke, 'P' continues it.
struct SymbolNode {
    char kind = 'M';
    // Nominal units from the drawing's origin, for the map and the page.
    float u = 0;
    float v = 0;
    // Nominal units from the fixed point (15, -45) of the drawing's units,
    // for legend sample boxes.
    float bx = 0;
    float by = 0;
};

struct SymbolDrawing {
    std::int16_t number = 0;
    float width = 0;   // nominal W
    float height = 0;  // nominal H
    std::vector<SymbolNode> nodes;
};

// The symbol library "tavu.sim" with the one symbol it holds in memory and
// the numbers a search did not find. A symbol is a header line "NAME NUMBER W
// H", a free line, a frame line "WORD X0 Y0 SX SY", a stroke count line
// "WORD COUNT", and for each stroke a line "WORD M" and M point lines "X Y".
// Lines that hold only blanks are passed over wherever they stand, so a
// library with empty lines between symbols or points is read as without
// them; a header that cannot be read is passed over line by line until one
// can; a count that cannot be read counts nothing, and a point line that
// cannot be read is taken as its line but gives no point. The library is
// searched from its start at every load, and is looked for in each of the
// candidate files in turn (the first that opens).
class SymbolLibrary {
public:
    explicit SymbolLibrary(std::vector<std::filesystem::path> candidates)
        : candidates_(std::move(candidates))
    {
    }

    // Makes `number` the loaded symbol, searching the library unless it is
    // already loaded; a number not found is added to the missing ones, and
    // nothing is loaded then.
    bool loadSymbol(std::int16_t number);
    bool isMissingSymbol(std::int16_t number) const;
    // A symbol theme starts with none missing.
    void forgetMissing() { missing_.clear(); }
    // Nothing loaded and nothing missing, as when a study area is opened.
    void releaseSymbols();

    const std::optional<SymbolDrawing>& loaded() const { return loaded_; }
    // How many times the library was searched (each load of another number).
    int searches() const { return searches_; }

private:
    std::vector<std::filesystem::path> candidates_;
    std::optional<SymbolDrawing> loaded_;
    std::vector<std::int16_t> missing_;
    int searches_ = 0;
};

// The library in each of the directories, in their order.
std::vector<std::filesystem::path> symbolLibraryCandidates(
    const std::vector<std::filesystem::path>& directories);

// Draws the loaded (or loaded now) symbol `number` with the origin of its
// drawing at logical (x, y): each nominal point scaled by size / W and
// size / H, turned `rotation` degrees counter-clockwise, times `unitsPerMm`
// (the logical units of a millimetre at the reference scale, already
// truncated to a whole number) and truncated. Each stroke is one polyline in
// the surface's pen. False, drawing nothing, when the symbol is missing.
bool drawSymbol(DrawSurface& surface, SymbolLibrary& library, std::int32_t x, std::int32_t y,
                std::int16_t number, std::int16_t rotation, std::int16_t size,
                std::int32_t unitsPerMm);

// A legend sample: the symbol fitted into a box `boxWidth` wide and
// `boxHeight` high at (x, y), keeping the symbol's proportions, unrotated.
bool drawSymbolInBox(DrawSurface& surface, SymbolLibrary& library, std::int32_t x, std::int32_t y,
                     std::int16_t number, double boxHeight, double boxWidth);

}  // namespace tavu
