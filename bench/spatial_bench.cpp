// The spatial search over large coordinate files: 1,000,000 point records,
// and 100,000 polygons of 50 vertices, each searched with a rectangle that
// holds about 1% of them. The files are written once under bench-data/.

#include "carto/spatial_search.h"
#include "medium/geometry_writer.h"
#include "platform/scripted_ui.h"
#include "results/search_protocol.h"
#include "session/session.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace tavu::bench {
namespace {

const fs::path dataDir = fs::absolute("bench-data");
const fs::path mediumDir = dataDir / "spatial";
constexpr char drive = 'S';

// Places spread evenly over 40 x 40 degrees of Brazil; a 4 x 4 rectangle in
// it holds 1% of them.
constexpr double areaWest = -70, areaSouth = -30, areaSize = 40;
constexpr GeoBox onePercent{-52, -12, -48, -8};

constexpr std::size_t pointCount = 1'000'000;
constexpr std::size_t polygonCount = 100'000;
constexpr int polygonVertices = 50;
constexpr double polygonRadius = 0.05;

using Record = std::vector<medium::GeometryElement>;

// Writes CODE.pnt and CODE.cor of `count` records made by `make`, once.
template <typename Make>
void writeOnce(const char* code, std::size_t count, Make make)
{
    const fs::path directory = mediumDir / "tavu/lorno" / code;
    const fs::path stamp = directory / "written";
    if (fs::exists(stamp))
        return;
    std::printf("Writing the coordinate files of %s (once)...\n", code);
    fs::create_directories(directory);
    medium::GeometryWriter writer(directory, code);
    std::mt19937_64 random(20240611);
    std::string error;
    for (std::size_t i = 0; i < count; ++i)
        if (!writer.add(make(random), error))
            break;
    if (!error.empty() || !writer.close(error)) {
        std::fprintf(stderr, "cannot write the coordinate files of %s: %s\n", code, error.c_str());
        std::exit(1);
    }
    std::ofstream(stamp) << "ok\n";
}

medium::Vertex randomPlace(std::mt19937_64& random)
{
    std::uniform_real_distribution<double> offset(0, areaSize);
    const double lon = areaWest + offset(random);
    return {lon, areaSouth + offset(random)};
}

Record pointRecord(std::mt19937_64& random)
{
    return {{medium::ElementKind::Point, {{randomPlace(random)}}}};
}

Record polygonRecord(std::mt19937_64& random)
{
    const medium::Vertex centre = randomPlace(random);
    std::vector<medium::Vertex> ring;
    for (int k = 0; k < polygonVertices; ++k) {
        const double angle = 2 * std::numbers::pi * k / polygonVertices;
        ring.push_back({centre.lon + polygonRadius * std::cos(angle),
                        centre.lat + polygonRadius * std::sin(angle)});
    }
    return {{medium::ElementKind::Polygon, {ring}}};
}

// A session whose current base is `code`, with the rectangle in fcoord.tmp.
Session& sessionOf(const char* code)
{
    static ScriptedUi ui;
    static std::map<std::string, std::unique_ptr<Session>> sessions;
    auto& session = sessions[code];
    if (!session) {
        DriveMap drives;
        drives.add(drive, mediumDir);
        const fs::path work = dataDir / "spatial-work" / code;
        fs::create_directories(work);
        session = std::make_unique<Session>(ui, drives, work);
        BaseEntry base;
        base.drive = drive;
        base.code = code;
        base.hasCoordinates = 'S';
        session->app.currentBase = base;
        if (!writeSearchBox(*session, onePercent)) {
            std::fprintf(stderr, "cannot write %s\n", work.c_str());
            std::exit(1);
        }
    }
    return *session;
}

void runSearch(benchmark::State& state, const char* code)
{
    Session& s = sessionOf(code);
    std::int32_t found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* name : {workfile::results, workfile::partials, workfile::history})
            fs::remove(s.workFile(name));
        s.app.searchCount = 1;
        state.ResumeTiming();
        found = runSpatialSearch(s, 'T').value_or(-1);
    }
    state.counters["documents"] = found;
}

void SpatialPoints(benchmark::State& state)
{
    writeOnce("PNTS", pointCount, pointRecord);
    runSearch(state, "PNTS");
}

void SpatialPolygons(benchmark::State& state)
{
    writeOnce("POLS", polygonCount, polygonRecord);
    runSearch(state, "POLS");
}

}  // namespace

BENCHMARK(SpatialPoints)->Unit(benchmark::kMicrosecond);
BENCHMARK(SpatialPolygons)->Unit(benchmark::kMicrosecond);

}  // namespace tavu::bench
