// build-area of one line theme against ogr2ogr converting the same layer to
// GeoJSON: both read a GeoPackage through GDAL and write every vertex to a
// file, each a process of its own. The layers: the demo's rivers (its
// largest theme) and a synthetic one of 1,000,000 vertices.

#include "medium/demo_geodata.h"
#include "medium/demo_themes.h"
#include "medium/gmt_text.h"
#include "ratio_reporter.h"
#include "themes/feature_file.h"

#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace tavu::bench {
namespace {

struct Line {
    // Becomes the CLASSE attribute, by which the area's legend picks its lines.
    std::string key;
    std::vector<medium::Vertex> points;
};

const fs::path& dataDirectory()
{
    // Fixed at the first call, from the working directory of that moment.
    static const fs::path dir = fs::current_path() / "bench-data" / "kit";
    return dir;
}

std::int64_t vertexCount(const std::vector<Line>& lines)
{
    std::int64_t n = 0;
    for (const auto& l : lines)
        n += std::int64_t(l.points.size());
    return n;
}

// Exits without unwinding, so a half-written .part file stays until the next run removes it.
[[noreturn]] void stop(const char* what, const fs::path& file)
{
    std::fprintf(stderr, "kit bench: %s %s\n", what, file.c_str());
    std::exit(1);
}

// The lines as a GeoPackage layer "linhas" (WGS 84) with the attribute CLASSE,
// written beside the file and renamed, so an interrupted run leaves no half layer.
void writeLayer(const fs::path& file, const std::vector<Line>& lines)
{
    // An existing layer is kept whatever lines holds. After a change to the lines its file must be
    // deleted, or the vertex counts, which are taken from lines, no longer fit it.
    if (fs::exists(file))
        return;
    const fs::path part = file.string() + ".part";
    fs::remove(part);
    {
        // The block ends the dataset's life, which closes the file, before the rename below.
        GDALDatasetUniquePtr ds(GetGDALDriverManager()->GetDriverByName("GPKG")->Create(
            part.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
        if (!ds)
            stop("cannot create", part);
        OGRSpatialReference wgs84;
        wgs84.importFromEPSG(4326);
        OGRLayer* layer = ds->CreateLayer("linhas", &wgs84, wkbLineString, nullptr);
        OGRFieldDefn classe("CLASSE", OFTString);
        // One transaction spans the inserts; committing each line by itself would be far slower.
        if (!layer || layer->CreateField(&classe) != OGRERR_NONE ||
            layer->StartTransaction() != OGRERR_NONE)
            stop("cannot make the layer of", part);
        for (const auto& l : lines) {
            OGRFeatureUniquePtr f(OGRFeature::CreateFeature(layer->GetLayerDefn()));
            f->SetField("CLASSE", l.key.c_str());
            OGRLineString g;
            for (const auto& v : l.points)
                g.addPoint(v.lon, v.lat);
            // SetGeometry copies g, which can therefore live on the stack.
            f->SetGeometry(&g);
            if (layer->CreateFeature(f.get()) != OGRERR_NONE)
                stop("cannot write a line into", part);
        }
        if (layer->CommitTransaction() != OGRERR_NONE)
            stop("cannot commit", part);
    }
    fs::rename(part, file);
}

// 1000 lines of 1000 vertices, zigzags across Brazil.
std::vector<Line> syntheticLines()
{
    std::vector<Line> lines(1000);
    for (int i = 0; i < 1000; ++i) {
        lines[std::size_t(i)].key = i % 2 ? "A" : "B";
        for (int k = 0; k < 1000; ++k)
            lines[std::size_t(i)].points.push_back(
                {-70 + k * 0.03, -30 + i * 0.03 + (k % 2) * 0.01});
    }
    return lines;
}

std::vector<Line> demoRivers(const fs::path& geodata)
{
    std::string error;
    const auto data = medium::loadDemoGeodata(geodata, error);
    if (!data) {
        std::fprintf(stderr, "no demo geodata in %s: %s\n", geodata.c_str(), error.c_str());
        std::exit(1);
    }
    std::vector<Line> lines;
    for (const auto& s : data->rivers) {
        // Segments whose header gives no level, or whose level has no river class, are left out,
        // as are those under two points, which make no line.
        const auto level = medium::segmentLevel(s.header);
        const auto key = level ? medium::lineClass(medium::LineTheme::Rivers, *level) : std::nullopt;
        if (key && s.points.size() >= 2)
            lines.push_back({key->key, s.points});
    }
    return lines;
}

struct Bounds {
    // Starts inside out so that the first vertex sets all four sides: a point at (-50, -10) gives
    // west = east = -50. Without lines it stays inverted.
    double west = 180, south = 90, east = -180, north = -90;
};

Bounds boundsOf(const std::vector<Line>& lines)
{
    Bounds b;
    for (const auto& l : lines)
        for (const auto& v : l.points)
            b = {std::min(b.west, v.lon), std::min(b.south, v.lat), std::max(b.east, v.lon),
                 std::max(b.north, v.lat)};
    return b;
}

// AREA.json of one LINHA theme over the whole layer.
fs::path describe(const std::string& name, const fs::path& layer, const Bounds& b)
{
    const fs::path file = dataDirectory() / (name + ".json");
    // The temporary stream closes at the end of this statement, so the file is whole before
    // build-area reads it.
    std::ofstream(file) << R"({"name": ")" << name
                        << R"(", "projection": "POLIC", "ellipsoid": 3, "meridian": -54,
 "limits": {"west": )" << b.west << R"(, "south": )" << b.south << R"(, "east": )" << b.east
                        << R"(, "north": )" << b.north << R"(}, "scale": 5000000,
 "themes": [{"title": "Linhas", "kind": "LINHA", "source": {"file": ")"
                        << layer.string() << R"(", "layer": "linhas"}, "key": "CLASSE",
  "legend": {"entries": [{"key": "A"}, {"key": "B"}]}}]})";
    return file;
}

// A nonzero exit status marks the benchmark as failed in place of ending the program.
void run(const std::string& command, benchmark::State& state)
{
    if (std::system(command.c_str()) != 0)
        state.SkipWithError(("failed: " + command).c_str());
}

struct Case {
    std::string name;
    fs::path layer;
    // Vertices and bounds come from the lines in memory, not from the layer file.
    std::int64_t vertices;
    Bounds bounds;
};

std::int64_t ourVertices(const fs::path& medium, const std::string& name)
{
    FeatureFile in(ReadOnlyFile::open(medium / "tavu/aest" / name / "linhas.lin"));
    Feature f;
    std::int64_t n = 0;
    // Stops at the first read that yields no entity, whatever the cause; a count cut short then
    // fails the caller's check.
    while (in.next(f) == FeatureRead::Entity)
        n += f.count;
    return n;
}

std::int64_t peerVertices(const fs::path& geojson)
{
    GDALDatasetUniquePtr ds(GDALDataset::Open(geojson.c_str(), GDAL_OF_VECTOR));
    std::int64_t n = 0;
    // -1 equals no real count, so an unreadable file fails the check as well.
    if (!ds)
        return -1;
    // toLineString casts without converting, which holds because writeLayer stores line strings
    // only.
    for (const auto& f : *ds->GetLayer(0))
        if (const OGRGeometry* g = f->GetGeometryRef())
            n += g->toLineString()->getNumPoints();
    return n;
}

void buildArea(benchmark::State& state, const Case& c)
{
    const fs::path medium = dataDirectory() / ("medium-" + c.name);
    fs::create_directories(medium);
    // Composed before the loop, along with the description file, so the timing covers the command
    // runs alone.
    const std::string command = std::string(TAVU_CLI_PROGRAM) + " build-area " +
                                describe(c.name, c.layer, c.bounds).string() + " " + medium.string() +
                                " > /dev/null";
    for (auto _ : state)
        run(command, state);
    // Checked once, outside the timing, on what the last pass wrote.
    requireSameAnswer(ourVertices(medium, c.name) == c.vertices, "BuildArea/" + c.name,
                      "build-area did not write every vertex");
    state.SetItemsProcessed(state.iterations() * c.vertices);
}

void ogr2ogr(benchmark::State& state, const Case& c)
{
    const fs::path out = dataDirectory() / (c.name + ".geojson");
    const std::string command =
        "ogr2ogr -f GeoJSON -overwrite " + out.string() + " " + c.layer.string() + " linhas";
    for (auto _ : state) {
        // Each pass starts without an output file; the removal falls within the timing.
        fs::remove(out);
        run(command, state);
    }
    requireSameAnswer(peerVertices(out) == c.vertices, "Ogr2ogrGeoJSON/" + c.name,
                      "ogr2ogr did not write every vertex");
    state.SetItemsProcessed(state.iterations() * c.vertices);
}

}  // namespace
}  // namespace tavu::bench

using namespace tavu::bench;

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // writeLayer and peerVertices find their drivers only after this.
    GDALAllRegister();
    fs::create_directories(dataDirectory());
    // Loaded even when the layers exist, since the cases need the counts and bounds.
    const auto rivers = demoRivers(TAVU_DEMO_GEODATA);
    const auto synthetic = syntheticLines();
    const std::vector<Case> cases{
        {"RIOS", dataDirectory() / "rios.gpkg", vertexCount(rivers), boundsOf(rivers)},
        {"SINTETICO", dataDirectory() / "sintetico.gpkg", vertexCount(synthetic),
         boundsOf(synthetic)}};
    // cases[0] must get the rivers and cases[1] the synthetic lines, in the order of the list
    // above.
    writeLayer(cases[0].layer, rivers);
    writeLayer(cases[1].layer, synthetic);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& c : cases) {
        // The same strings register the benchmarks and pair them for the reporter.
        const std::string ours = "BuildArea/" + c.name, peer = "Ogr2ogrGeoJSON/" + c.name;
        paired(benchmark::RegisterBenchmark(ours.c_str(), buildArea, c), 3)
            ->Unit(benchmark::kMillisecond);
        paired(benchmark::RegisterBenchmark(peer.c_str(), ogr2ogr, c), 3)
            ->Unit(benchmark::kMillisecond);
        pairs.emplace_back(ours, peer);
    }
    RatioReporter ratios(pairs);
    benchmark::RunSpecifiedBenchmarks(&ratios);
    benchmark::Shutdown();
    return 0;
}
