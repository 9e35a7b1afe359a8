#pragma once

#include "medium/demo_geodata.h"
#include "medium/rgb.h"
#include "medium/study_area_writer.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The image and grid themes of the demo study areas, made from real data:
// the world composite of Debian's xplanet-images (earth.jpg, geographic,
// 2048 x 1024, as a binary PPM that scripts/demo_geodata converts) resampled
// into each area's projection, and grids computed from the DCW states and
// the GSHHG shoreline.
namespace tavu::medium {

// A picture of the whole world, longitude -180 at its left edge and latitude
// 90 at its top, rows of red, green and blue bytes.
struct WorldPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// A binary PPM (P6, maxval 255); nothing, with the reason, otherwise.
std::optional<WorldPicture> readPpm(const std::filesystem::path& file, std::string& error);

// The raster themes every area gets, first in its dictionary so that they
// lie under demoThemes(): a three-band image, its green band alone, a grid of
// the states' regions (palette positions, geographic), the distance to the
// sea shore in km (classes, geographic, 16-bit) and the regions' colours
// darkened inland (packed colours, in the area's projection, 32-bit).
std::vector<ThemeListing> demoRasterThemes();

// Writes the raster themes of `area` into `directory` and rewrites its
// aest.dic with demoRasterThemes() and then demoThemes(). `palette` is
// gsmap.pal.
bool writeDemoRasters(const std::filesystem::path& directory, const StudyAreaListing& area,
                      const DemoGeodata& data, const WorldPicture& world,
                      const std::vector<Rgb>& palette, std::string& error);

}  // namespace tavu::medium
