// write-demo-areas GEODATA MEDIUM PALETTES: writes the demo study areas
// under MEDIUM from what scripts/demo_geodata extracted into GEODATA, and
// the demo palettes and the symbol library into PALETTES; then each area's
// images and grids.
#include "medium/demo_areas.h"
#include "medium/demo_rasters.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: write-demo-areas GEODATA MEDIUM PALETTES\n");
        return 2;
    }
    std::string error;
    auto data = tavu::medium::loadDemoGeodata(argv[1], error);
    if (!data) {
        std::fprintf(stderr, "write-demo-areas: %s (run scripts/demo_geodata %s)\n", error.c_str(),
                     argv[1]);
        return 1;
    }
    if (!tavu::medium::writeDemoAreas(argv[2], argv[3], *data, error)) {
        std::fprintf(stderr, "write-demo-areas: cannot write the study areas under %s: %s\n",
                     argv[2], error.c_str());
        return 1;
    }
    const auto world = tavu::medium::readPpm(std::string(argv[1]) + "/earth.ppm", error);
    const auto palette = world ? tavu::medium::paletteColours(tavu::medium::demoPalettes().front(),
                                                              data->colourTables, error)
                               : std::nullopt;
    if (!palette) {
        std::fprintf(stderr, "write-demo-areas: %s\n", error.c_str());
        return 1;
    }
    for (const auto& area : tavu::medium::demoStudyAreas()) {
        const auto dir = std::filesystem::path(argv[2]) / "tavu" / "aest" / area.name;
        if (!tavu::medium::writeDemoRasters(dir, area, *data, *world, *palette, error)) {
            std::fprintf(stderr, "write-demo-areas: the rasters of %s: %s\n", area.name.c_str(),
                         error.c_str());
            return 1;
        }
    }
    return 0;
}
