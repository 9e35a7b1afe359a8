#include "medium/demo_rasters.h"

#include "carto/projection.h"
#include "medium/demo_areas.h"
#include "medium/demo_themes.h"
#include "medium/raster_writer.h"
#include "medium/state_capitals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <limits>

namespace fs = std::filesystem;

namespace tavu::medium {

namespace {

constexpr const char* imageFile = "imagem.img";
constexpr const char* imageDescriptor = "imagem.doi";
constexpr const char* greyFile = "cinza.img";
constexpr const char* greyDescriptor = "cinza.doi";
constexpr const char* regionsGrid = "regioes.grd";
constexpr const char* regionsDescriptor = "regioes.dog";
constexpr const char* distanceGrid = "distcosta.grd";
constexpr const char* distanceDescriptor = "distcosta.dog";
constexpr const char* coloursGrid = "cores.grd";
constexpr const char* coloursDescriptor = "cores.dog";

// Cells or pixels along the longer side of an area: a few hundred keep the
// demo quick to write and still fine on a half screen.
constexpr int rasterSide = 360;
constexpr double kmPerDegree = 111.195;
constexpr std::int32_t noLand = -32767;
const std::vector<double> distanceLimits{25, 50, 100, 200, 300, 400, 600, 800, 1200, 1600, 2400};

struct AreaProjection {
    Projection p;
    TransformPair t;
    void forward(double lon, double lat, double& x, double& y) const { t.forward(p, lon, lat, x, y); }
    void inverse(double x, double y, double& lon, double& lat) const { t.inverse(p, x, y, lon, lat); }
};

std::optional<AreaProjection> projectionOf(const StudyAreaListing& a, std::string& error)
{
    const auto pair = projectionByName(a.projection);
    AreaProjection result{{}, pair ? *pair : TransformPair{}};
    if (!pair || selectEllipsoid(result.p, a.ellipsoid, a.centralMeridian, a.baseLatitude) != 0) {
        error = "no projection for the area " + a.name;
        return std::nullopt;
    }
    if (a.projection == "LAMBERT")
        initLambert(result.p, a.centralMeridian, a.baseLatitude, a.parallel1, a.parallel2);
    return result;
}

struct Window {
    double xmin, ymin, xmax, ymax;
};

Window projectedBox(const StudyAreaListing& a, const AreaProjection& proj)
{
    Window w{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
             -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (auto [lon, lat] : std::array<std::array<double, 2>, 4>{
             {{a.west, a.south}, {a.west, a.north}, {a.east, a.north}, {a.east, a.south}}}) {
        double x = 0, y = 0;
        proj.forward(lon, lat, x, y);
        w = {std::min(w.xmin, x), std::min(w.ymin, y), std::max(w.xmax, x), std::max(w.ymax, y)};
    }
    return w;
}

// Bilinear, longitudes wrapped, latitudes held to the picture.
std::array<double, 3> sample(const WorldPicture& world, double lon, double lat)
{
    const double fx = (lon + 180) / 360 * world.width - 0.5;
    const double fy = std::clamp((90 - lat) / 180 * world.height - 0.5, 0.0, world.height - 1.0);
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const double ax = fx - x0, ay = fy - y0;
    std::array<double, 3> out{};
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            const int x = ((x0 + dx) % world.width + world.width) % world.width;
            const int y = std::min(y0 + dy, world.height - 1);
            const double w = (dx ? ax : 1 - ax) * (dy ? ay : 1 - ay);
            const std::uint8_t* p = &world.rgb[(std::size_t(y) * world.width + x) * 3];
            for (int c = 0; c < 3; ++c)
                out[std::size_t(c)] += w * p[c];
        }
    return out;
}

bool writeImages(const fs::path& dir, const StudyAreaListing& a, const AreaProjection& proj,
                 const WorldPicture& world, std::string& error)
{
    const Window w = projectedBox(a, proj);
    const double pixel = std::max(w.xmax - w.xmin, w.ymax - w.ymin) / rasterSide;
    const auto columns = long(std::ceil((w.xmax - w.xmin) / pixel));
    const auto lines = long(std::ceil((w.ymax - w.ymin) / pixel));
    std::vector<std::vector<std::uint8_t>> bands(3);
    for (long l = 0; l < lines; ++l)
        for (long c = 0; c < columns; ++c) {
            double lon = 0, lat = 0;
            proj.inverse(w.xmin + (double(c) + 0.5) * pixel, w.ymax - (double(l) + 0.5) * pixel, lon,
                         lat);
            const auto rgb = sample(world, lon, lat);
            for (std::size_t b = 0; b < 3; ++b)
                bands[b].push_back(std::uint8_t(std::clamp(std::lround(rgb[b]), 0L, 255L)));
        }
    ImageDescriptorFields d = imageDescriptorIn(a);
    d.title = "Composicao colorida " + a.name + " (xplanet earth.jpg)";
    d.cornerX = w.xmin + pixel / 2;
    d.cornerY = w.ymax - pixel / 2;
    d.pixelWidth = d.pixelHeight = pixel;
    d.columns = columns;
    d.lines = lines;
    d.bandCount = 3;
    d.bandNames = {"Banda 1 - vermelho", "Banda 2 - verde", "Banda 3 - azul"};
    if (!writeImageDescriptor(dir / imageDescriptor, d, error) ||
        !writeImageBands(dir / imageFile, d.headerLength, bands, error))
        return false;
    // One band: the green, where land and sea differ most.
    d.title = "Banda verde " + a.name;
    d.bandCount = 1;
    d.bandNames = {"Banda unica - verde"};
    return writeImageDescriptor(dir / greyDescriptor, d, error) &&
           writeImageBands(dir / greyFile, d.headerLength, {bands[1]}, error);
}

// A geographic lattice over the area's limits, row 0 the southern.
struct Lattice {
    double lon0, lat0, cell;
    int columns, rows;
    double lon(int q) const { return lon0 + (q + 0.5) * cell; }
    double lat(int r) const { return lat0 + (r + 0.5) * cell; }
};

Lattice latticeOf(const StudyAreaListing& a)
{
    const double cell = std::max(a.east - a.west, a.north - a.south) / rasterSide;
    return {a.west, a.south, cell, int(std::ceil((a.east - a.west) / cell)),
            int(std::ceil((a.north - a.south) / cell))};
}

// Each cell's state (its position in stateCapitals), -1 outside; rings
// filled odd-even, row by row, larger states first so that the Federal
// District lies over Goias.
std::vector<int> stateRaster(const Lattice& g, const DemoGeodata& data)
{
    struct Edge {
        Vertex a, b;
    };
    struct State {
        int index;
        std::vector<Edge> edges;
        double area;
    };
    std::vector<State> states;
    for (std::size_t i = 0; i < stateCapitals.size(); ++i) {
        State s{int(i), {}, 0};
        double west = 1e9, east = -1e9, south = 1e9, north = -1e9;
        const auto found = data.states.find(std::string(stateCapitals[i].state));
        if (found == data.states.end())
            continue;
        for (const auto& ring : found->second) {
            if (isStray(found->first, ring.points))
                continue;
            for (std::size_t k = 0; k < ring.points.size(); ++k) {
                const Vertex& p = ring.points[k];
                const Vertex& q = ring.points[(k + 1) % ring.points.size()];
                s.edges.push_back({p, q});
                west = std::min(west, p.lon), east = std::max(east, p.lon);
                south = std::min(south, p.lat), north = std::max(north, p.lat);
            }
        }
        s.area = (east - west) * (north - south);
        states.push_back(std::move(s));
    }
    std::stable_sort(states.begin(), states.end(),
                     [](const State& x, const State& y) { return x.area > y.area; });
    std::vector<int> cells(std::size_t(g.columns) * g.rows, -1);
    std::vector<double> crossings;
    for (const State& s : states)
        for (int r = 0; r < g.rows; ++r) {
            const double lat = g.lat(r);
            crossings.clear();
            for (const Edge& e : s.edges)
                if ((e.a.lat > lat) != (e.b.lat > lat))
                    crossings.push_back(e.a.lon +
                                        (lat - e.a.lat) * (e.b.lon - e.a.lon) / (e.b.lat - e.a.lat));
            std::sort(crossings.begin(), crossings.end());
            for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
                const int from = std::max(0, int(std::ceil((crossings[k] - g.lon0) / g.cell - 0.5)));
                const int to = std::min(g.columns - 1,
                                        int(std::floor((crossings[k + 1] - g.lon0) / g.cell - 0.5)));
                for (int q = from; q <= to; ++q)
                    cells[std::size_t(r) * g.columns + q] = s.index;
            }
        }
    return cells;
}

// Kilometres from each cell to the nearest point of the sea shore (GSHHG
// level 1), by propagating the nearest shore point through the lattice.
std::vector<double> shoreDistance(const Lattice& g, const DemoGeodata& data)
{
    const std::size_t n = std::size_t(g.columns) * g.rows;
    std::vector<Vertex> nearest(n);
    std::vector<double> km(n, std::numeric_limits<double>::infinity());
    auto distance = [&](int r, int q, const Vertex& v) {
        const double lat = g.lat(r);
        const double dx = (g.lon(q) - v.lon) * std::cos((lat + v.lat) / 2 * degToRad);
        const double dy = lat - v.lat;
        return std::hypot(dx, dy) * kmPerDegree;
    };
    for (const auto& segment : data.coast) {
        if (segment.header.find("Level 1") == std::string::npos &&
            segment.header.find("level 1") == std::string::npos &&
            segment.header.find("L1") == std::string::npos)
            continue;
        for (std::size_t k = 0; k + 1 < segment.points.size(); ++k) {
            const Vertex a = segment.points[k], b = segment.points[k + 1];
            const int steps = 1 + int(std::hypot(b.lon - a.lon, b.lat - a.lat) / (g.cell / 2));
            for (int s = 0; s <= steps; ++s) {
                const Vertex v{a.lon + (b.lon - a.lon) * s / steps, a.lat + (b.lat - a.lat) * s / steps};
                const int q = int(std::floor((v.lon - g.lon0) / g.cell));
                const int r = int(std::floor((v.lat - g.lat0) / g.cell));
                if (q < 0 || r < 0 || q >= g.columns || r >= g.rows)
                    continue;
                const std::size_t i = std::size_t(r) * g.columns + q;
                const double d = distance(r, q, v);
                if (d < km[i])
                    km[i] = d, nearest[i] = v;
            }
        }
    }
    auto relax = [&](int r, int q, int nr, int nq) {
        if (nr < 0 || nq < 0 || nr >= g.rows || nq >= g.columns)
            return;
        const std::size_t from = std::size_t(nr) * g.columns + nq, to = std::size_t(r) * g.columns + q;
        if (!std::isfinite(km[from]))
            return;
        const double d = distance(r, q, nearest[from]);
        if (d < km[to])
            km[to] = d, nearest[to] = nearest[from];
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (int r = 0; r < g.rows; ++r)
            for (int q = 0; q < g.columns; ++q)
                for (auto [dr, dq] : {std::pair{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}})
                    relax(r, q, r + dr, q + dq);
        for (int r = g.rows - 1; r >= 0; --r)
            for (int q = g.columns - 1; q >= 0; --q)
                for (auto [dr, dq] : {std::pair{1, 1}, {1, 0}, {1, -1}, {0, 1}})
                    relax(r, q, r + dr, q + dq);
    }
    return km;
}

int regionEntry(int state)
{
    return state < 0 ? -1 : regionFillEntry(stateCapitals[std::size_t(state)].region);
}

bool writeGrids(const fs::path& dir, const StudyAreaListing& a, const AreaProjection& proj,
                const DemoGeodata& data, const std::vector<Rgb>& palette, std::string& error)
{
    const Lattice g = latticeOf(a);
    const auto states = stateRaster(g, data);
    const auto km = shoreDistance(g, data);
    std::vector<std::int32_t> regions, distances;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const int entry = regionEntry(states[i]);
        regions.push_back(entry < 0 ? 0 : entry + 1);
        distances.push_back(states[i] < 0 || !std::isfinite(km[i])
                                ? noLand
                                : std::int32_t(std::min(std::lround(km[i]), 32766L)));
    }
    const GridFileHeader geographic{2, 1, g.rows, g.columns, -1, g.cell, g.cell, g.lon0, g.lat0};
    if (!writeGridDescriptor(dir / regionsDescriptor,
                             {"Regioes (posicao na palheta + 1)", "NENHUMA", 0, {}, "0"}, error) ||
        !writeGridFile(dir / regionsGrid, geographic, regions, error) ||
        !writeGridDescriptor(dir / distanceDescriptor,
                             {"Distancia ao litoral (km)", "NENHUMA", 1, distanceLimits, ""},
                             error) ||
        !writeGridFile(dir / distanceGrid, geographic, distances, error))
        return false;

    // The regions' colours, darker inland, on a lattice of the area's projection.
    const Window w = projectedBox(a, proj);
    const double cell = std::max(w.xmax - w.xmin, w.ymax - w.ymin) / rasterSide;
    const int columns = int(std::ceil((w.xmax - w.xmin) / cell));
    const int rows = int(std::ceil((w.ymax - w.ymin) / cell));
    std::vector<std::int32_t> packed;
    for (int r = 0; r < rows; ++r)
        for (int q = 0; q < columns; ++q) {
            double lon = 0, lat = 0;
            proj.inverse(w.xmin + (q + 0.5) * cell, w.ymin + (r + 0.5) * cell, lon, lat);
            const int gq = int(std::floor((lon - g.lon0) / g.cell));
            const int gr = int(std::floor((lat - g.lat0) / g.cell));
            std::int32_t value = 0;
            if (gq >= 0 && gr >= 0 && gq < g.columns && gr < g.rows) {
                const std::size_t i = std::size_t(gr) * g.columns + gq;
                const int entry = regionEntry(states[i]);
                if (entry >= 0 && std::size_t(entry) < palette.size()) {
                    const double shade = 1 - std::min(km[i], 1500.0) / 2500;
                    const Rgb c = palette[std::size_t(entry)];
                    const auto part = [&](int v) { return std::int32_t(std::lround(v * shade)); };
                    value = std::max<std::int32_t>(
                        1, part(c.red) | (part(c.green) << 8) | (part(c.blue) << 16));
                }
            }
            packed.push_back(value);
        }
    return writeGridDescriptor(dir / coloursDescriptor,
                               {"Regioes sombreadas pela distancia ao litoral", a.projection, 2, {},
                                "estados.leg"},
                               error) &&
           writeGridFile(dir / coloursGrid, {4, 1, rows, columns, -1, cell, cell, w.xmin, w.ymin},
                         packed, error);
}

}  // namespace

std::optional<WorldPicture> readPpm(const fs::path& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int maxval = 0;
    WorldPicture picture;
    in >> magic >> picture.width >> picture.height >> maxval;
    if (!in || magic != "P6" || maxval != 255 || picture.width <= 0 || picture.height <= 0 ||
        picture.width > 100000 || picture.height > 100000) {
        error = "not a binary PPM of 8 bits: " + file.string();
        return std::nullopt;
    }
    in.get();  // the one white-space character before the pixels
    picture.rgb.resize(std::size_t(picture.width) * picture.height * 3);
    in.read(reinterpret_cast<char*>(picture.rgb.data()), std::streamsize(picture.rgb.size()));
    if (!in) {
        error = "the PPM is cut short: " + file.string();
        return std::nullopt;
    }
    return picture;
}

std::vector<ThemeListing> demoRasterThemes()
{
    return {
        {imageFile, "Imagem_satelite", "IMAGEM", 0, imageDescriptor},
        {greyFile, "Imagem_uma_banda", "IMAGEM", 0, greyDescriptor},
        {regionsGrid, "Grid_regioes", "GRID", 0, regionsDescriptor},
        {distanceGrid, "Grid_distancia_litoral", "GRID", 0, distanceDescriptor},
        {coloursGrid, "Grid_cores", "GRID", 0, coloursDescriptor},
    };
}

bool writeDemoRasters(const fs::path& directory, const StudyAreaListing& area,
                      const DemoGeodata& data, const WorldPicture& world,
                      const std::vector<Rgb>& palette, std::string& error)
{
    const auto proj = projectionOf(area, error);
    if (!proj)
        return false;
    auto themes = demoRasterThemes();
    const auto vectors = demoThemes();
    themes.insert(themes.end(), vectors.begin(), vectors.end());
    themes = numbered(std::move(themes));
    return writeImages(directory, area, *proj, world, error) &&
           writeGrids(directory, area, *proj, data, palette, error) &&
           writeThemeDictionary(directory, themes, error);
}

}  // namespace tavu::medium
