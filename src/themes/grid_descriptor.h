#pragma once

#include "platform/drive_map.h"
#include "platform/read_only_file.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

inline constexpr std::size_t gridDescriptorLineLimit = 98;
inline constexpr std::size_t gridProjectionLimit = 10;
inline constexpr std::string_view geographicGrid = "NENHUMA";
inline constexpr std::int64_t gridHeaderSize = 512;
// Classes beyond the palette have no colour: no more limits are kept.
inline constexpr std::size_t gridClassLimit = 256;

// How a cell's value becomes a colour.
enum class GridType : std::int16_t {
    PalettePosition = 0,  // the value is a palette position plus one
    Classes = 1,          // the value is classified against the limits
    PackedColour = 2,     // red in the low byte, green, blue (32-bit grids)
};

// A .DOG descriptor as one drawing reads it.
struct GridDescriptor {
    std::string title;
    std::string projection;  // "NENHUMA" or the area's projection name
    std::int16_t type = 0;
    // Type 1: the class limits, as many as the descriptor holds of the
    // number it announces, at most gridClassLimit (a value above them all
    // falls in a class without a colour either way).
    std::vector<double> limits;
};

// Nothing when the file cannot be opened.
std::optional<GridDescriptor> readGridDescriptor(const DriveMap& drives, std::string_view path);

// The grid file's 512-byte header.
struct GridHeader {
    std::int32_t valueSize = 0;   // bytes per value
    std::int32_t signedness = 0;  // 0: unsigned
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t order = 0;  // -1: a rows of b columns; else b rows of a columns
    double columnSpacing = 0;
    double rowSpacing = 0;
    double x0 = 0;
    double y0 = 0;

    std::int32_t rows() const { return order == -1 ? a : b; }
    std::int32_t columns() const { return order == -1 ? b : a; }
};

// Nothing when the file is shorter than the header.
std::optional<GridHeader> readGridHeader(const ReadOnlyFile& file);

// The position of the first limit that is greater than or equal to `value`,
// from 0, or the number of limits when it exceeds them all.
int classifyValue(std::int32_t value, std::span<const double> limits);

}  // namespace tavu
