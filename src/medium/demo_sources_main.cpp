// write-demo-sources GEODATA OUT PALETTES: the sources the demo's
// descriptions (data/demo) build its study areas from, written into OUT from
// what scripts/demo_geodata extracted into GEODATA; the demo palettes and
// the symbol library into PALETTES.
#include "medium/demo_sources.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: write-demo-sources GEODATA OUT PALETTES\n");
        return 2;
    }
    std::string error;
    const auto data = tavu::medium::loadDemoGeodata(argv[1], error);
    if (!data) {
        std::fprintf(stderr, "write-demo-sources: %s (run scripts/demo_geodata %s)\n",
                     error.c_str(), argv[1]);
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[2], ec);
    if (!tavu::medium::writeDemoSources(*data, argv[2], argv[3], error)) {
        std::fprintf(stderr, "write-demo-sources: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
