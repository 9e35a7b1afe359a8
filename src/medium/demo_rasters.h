#pragma once

#include "medium/demo_geodata.h"
#include "medium/rgb.h"
#include "medium/study_area_writer.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The grids of the demo study areas, computed from the DCW states and the
// GSHHG shoreline on a geographic lattice over each area's limits, as the
// sources of its grid themes.
namespace tavu::medium {

// Cells along the longer side of an area: a few hundred keep the demo quick
// to build and still fine on a half screen.
inline constexpr int demoRasterSide = 360;

// Row 0 the southern, cells square in degrees.
struct Lattice {
    double lon0, lat0, cell;
    int columns, rows;
    double lon(int q) const { return lon0 + (q + 0.5) * cell; }
    double lat(int r) const { return lat0 + (r + 0.5) * cell; }
};

// Off land in the distances, which the grid leaves empty.
inline constexpr std::int32_t noLand = -32767;

// Per cell: the gsmap.pal position + 1 of its state's region (0 off land),
// the distance to the sea shore in km (noLand off land) and the region's
// colour darkened inland, packed red, green, blue (0 off land). `palette`
// is gsmap.pal.
struct DemoGrids {
    Lattice lattice;
    std::vector<std::int32_t> regions;
    std::vector<std::int32_t> distances;
    std::vector<std::int32_t> colours;
};
DemoGrids demoGrids(const StudyAreaListing& area, const DemoGeodata& data,
                    const std::vector<Rgb>& palette);

// An ESRI ASCII grid of integers, northern row first, declaring `noData`
// when given.
bool writeAsciiGrid(const std::filesystem::path& file, const Lattice& lattice,
                    const std::vector<std::int32_t>& values, std::optional<std::int32_t> noData,
                    std::string& error);

}  // namespace tavu::medium
