// write-demo-areas GEODATA MEDIUM PALETTES: writes the demo study areas
// under MEDIUM from what scripts/demo_geodata extracted into GEODATA, and
// the demo palettes and the symbol library into PALETTES.
#include "medium/demo_areas.h"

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
    return 0;
}
