#pragma once

#include "platform/drive_map.h"
#include "studyarea/map_session.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tavu::bench {

// Where the overlay benchmarks run: the map bench's study area (its limits,
// its full view on the screen-sized client) and its drive.
struct OverlayArea {
    double west = 0, south = 0, side = 0;
};
struct OverlayBench {
    std::filesystem::path medium;  // the drive's directory
    char drive = 'B';
    DriveMap drives;
    std::filesystem::path work;
    MapSession map;
    OverlayArea area;
    int width = 0, height = 0;
};

// Registers the overlay and grid benchmarks; the pairs for the ratio report.
// `bench` must outlive the run.
std::vector<std::pair<std::string, std::string>> registerOverlayBenchmarks(
    const OverlayBench& bench);

}  // namespace tavu::bench
