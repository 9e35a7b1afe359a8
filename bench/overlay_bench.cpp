// The repaint of search results over the map at 1920 x 1080: a search of
// 10,000 point documents and one of 1,000 polygon documents (rings of 64
// points), each found in a base of 1,000,000 documents and, side by side, in
// a base that holds only the documents found (so the ratio tells whether the
// cost follows the base or the documents found); the grid in degrees. The
// bases are written once under bench-data/map with the medium writers.

#include "overlay_bench.h"

#include "medium/geometry_writer.h"
#include "platform/qt_surface.h"
#include "platform/scripted_ui.h"
#include "results/search_protocol.h"
#include "session/session.h"
#include "studyarea/map_overlays.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace tavu::bench {
namespace {

constexpr std::int32_t bigBase = 1000000;
constexpr std::int32_t pointsFound = 10000, polygonsFound = 1000;
constexpr int ringPoints = 64;

// Found document k (from 0) of each search lies here, inside the bench area.
medium::Vertex placeOf(std::int32_t k, double west, double south, double side)
{
    const auto fraction = [](double v) { return v - std::floor(v); };
    return {west + side * fraction(k * 0.6180339887), south + side * fraction(k * 0.7548776662)};
}

std::vector<medium::GeometryElement> pointAt(const medium::Vertex& v)
{
    return {{medium::ElementKind::Point, {{v}}}};
}

std::vector<medium::GeometryElement> ringAround(const medium::Vertex& c)
{
    std::vector<medium::Vertex> ring;
    for (int i = 0; i < ringPoints; ++i) {
        const double a = 2 * std::numbers::pi * i / ringPoints;
        ring.push_back({c.lon + 0.05 * std::cos(a), c.lat + 0.05 * std::sin(a)});
    }
    return {{medium::ElementKind::Polygon, {ring}}};
}

// Which record of the big base holds found document k: points every
// hundredth record from 1, polygons every thousandth from 500.
std::int32_t pointRecord(std::int32_t k) { return 100 * k + 1; }
std::int32_t polygonRecord(std::int32_t k) { return 1000 * k + 500; }

void check(bool ok, const std::string& what)
{
    if (!ok) {
        std::fprintf(stderr, "cannot write the overlay bench: %s\n", what.c_str());
        std::exit(1);
    }
}

void writeBase(const fs::path& directory, const std::string& code, bool big, const OverlayArea& a)
{
    fs::create_directories(directory);
    std::ofstream(directory / (code + ".dsc")) << "only looked for\n";  // the medium check
    medium::GeometryWriter geometry(directory, code);
    std::string error;
    if (big) {
        std::int32_t nextPoint = 0, nextPolygon = 0;
        for (std::int32_t r = 1; r <= bigBase; ++r) {
            if (nextPolygon < polygonsFound && r == polygonRecord(nextPolygon))
                check(geometry.add(ringAround(placeOf(nextPolygon++, a.west, a.south, a.side)),
                                   error),
                      error);
            else if (nextPoint < pointsFound && r == pointRecord(nextPoint))
                check(geometry.add(pointAt(placeOf(nextPoint++, a.west, a.south, a.side)), error),
                      error);
            else  // documents nobody found, placed anywhere
                check(geometry.add(pointAt(placeOf(r + 77777, a.west, a.south, a.side)), error),
                      error);
        }
    } else {
        for (std::int32_t k = 0; k < pointsFound; ++k)
            check(geometry.add(pointAt(placeOf(k, a.west, a.south, a.side)), error), error);
        for (std::int32_t k = 0; k < polygonsFound; ++k)
            check(geometry.add(ringAround(placeOf(k, a.west, a.south, a.side)), error), error);
    }
    check(geometry.close(error), error);
}

void writeBasesOnce(const fs::path& medium, const OverlayArea& area)
{
    const fs::path lorno = medium / "tavu/lorno";
    if (fs::exists(lorno / "overlay-written"))
        return;
    std::printf("Writing the overlay bench bases (once)...\n");
    writeBase(lorno / "GRAN", "GRAN", true, area);
    writeBase(lorno / "PEQU", "PEQU", false, area);
    std::ofstream(lorno / "overlay-written") << "ok\n";
}

// Searches 1 (points) and 2 (polygons) of base GRAN, 3 and 4 of PEQU.
void storeSearches(Session& session, char drive)
{
    std::vector<std::int32_t> bigPoints, bigPolygons, smallPoints, smallPolygons;
    for (std::int32_t k = 0; k < pointsFound; ++k) {
        bigPoints.push_back(pointRecord(k));
        smallPoints.push_back(k + 1);
    }
    for (std::int32_t k = 0; k < polygonsFound; ++k) {
        bigPolygons.push_back(polygonRecord(k));
        smallPolygons.push_back(pointsFound + k + 1);
    }
    const std::string big = std::string(1, drive) + ":\\tavu\\lorno\\GRAN";
    const std::string small = std::string(1, drive) + ":\\tavu\\lorno\\PEQU";
    fs::remove(session.workFile(workfile::results));
    check(appendResult(session, 1, 'T', big, "", "", bigPoints) &&
              appendResult(session, 2, 'T', big, "", "", bigPolygons) &&
              appendResult(session, 3, 'T', small, "", "", smallPoints) &&
              appendResult(session, 4, 'T', small, "", "", smallPolygons),
          "the result file");
}

// The repaint as the map window makes it: the bitmap copied, then the
// overlay of one search drawn over the copy from its files.
void BM_OverlayRepaint(benchmark::State& state, const OverlayBench* bench, std::int32_t search)
{
    ScriptedUi ui;
    Session session(ui, bench->drives, bench->work);
    storeSearches(session, bench->drive);
    MapOverlays overlays;
    overlays.searches.show(search);
    QImage backing(bench->width, bench->height, QImage::Format_RGB32);
    backing.setDotsPerMeterX(3780);
    backing.setDotsPerMeterY(3780);
    backing.fill(QColor(200, 220, 240));
    for (auto _ : state) {
        QImage screen = backing.copy();
        QtSurface surface(screen, MappingMode::HundredthMillimetre, true);
        surface.setOrigin({0, bench->height});
        paintOverlays(session, bench->map, overlays, true, surface);
        benchmark::DoNotOptimize(screen.constBits());
    }
    if (!ui.messages().empty())
        state.SkipWithError(ui.messages().front().text.c_str());
}

void BM_GridDegrees(benchmark::State& state, const OverlayBench* bench)
{
    ScriptedUi ui;
    Session session(ui, bench->drives, bench->work);
    MapOverlays overlays;
    overlays.grid = {true, 'g', 0.5, 0.5};  // 22 parallels of 23 points, 23 meridians of 22
    QImage screen(bench->width, bench->height, QImage::Format_RGB32);
    screen.setDotsPerMeterX(3780);
    screen.setDotsPerMeterY(3780);
    for (auto _ : state) {
        QtSurface surface(screen, MappingMode::HundredthMillimetre, true);
        surface.setOrigin({0, bench->height});
        paintOverlays(session, bench->map, overlays, false, surface);
    }
    benchmark::DoNotOptimize(screen.constBits());
}

}  // namespace

std::vector<std::pair<std::string, std::string>> registerOverlayBenchmarks(
    const OverlayBench& bench)
{
    writeBasesOnce(bench.medium, bench.area);
    fs::create_directories(bench.work);
    const auto ms = benchmark::kMillisecond;
    const struct {
        const char* name;
        std::int32_t search;
    } searches[] = {{"OverlayRepaint/points/base1000000", 1},
                    {"OverlayRepaint/polygons/base1000000", 2},
                    {"OverlayRepaint/points/foundOnly", 3},
                    {"OverlayRepaint/polygons/foundOnly", 4}};
    for (const auto& s : searches)
        benchmark::RegisterBenchmark(s.name, BM_OverlayRepaint, &bench, s.search)->Unit(ms);
    benchmark::RegisterBenchmark("Grid/degrees", BM_GridDegrees, &bench)->Unit(ms);
    return {{"OverlayRepaint/points/base1000000", "OverlayRepaint/points/foundOnly"},
            {"OverlayRepaint/polygons/base1000000", "OverlayRepaint/polygons/foundOnly"}};
}

}  // namespace tavu::bench
