#include "medium/demo_rasters.h"

#include "carto/projection.h"
#include "medium/demo_areas.h"
#include "medium/demo_themes.h"
#include "medium/state_capitals.h"
#include "medium/text_fields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace tavu::medium {

namespace {

constexpr double kmPerDegree = 111.195;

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

}  // namespace

DemoGrids demoGrids(const StudyAreaListing& a, const DemoGeodata& data,
                    const std::vector<Rgb>& palette)
{
    const double cell = std::max(a.east - a.west, a.north - a.south) / demoRasterSide;
    DemoGrids grids{{a.west, a.south, cell, int(std::ceil((a.east - a.west) / cell)),
                     int(std::ceil((a.north - a.south) / cell))},
                    {}, {}, {}};
    const Lattice& g = grids.lattice;
    const auto states = stateRaster(g, data);
    const auto km = shoreDistance(g, data);
    for (std::size_t i = 0; i < states.size(); ++i) {
        const int entry = regionEntry(states[i]);
        grids.regions.push_back(entry < 0 ? 0 : entry + 1);
        grids.distances.push_back(states[i] < 0 || !std::isfinite(km[i])
                                      ? noLand
                                      : std::int32_t(std::min(std::lround(km[i]), 32766L)));
        // The region's colour, darker inland.
        std::int32_t packed = 0;
        if (entry >= 0 && std::size_t(entry) < palette.size()) {
            const double shade = 1 - std::min(km[i], 1500.0) / 2500;
            const Rgb c = palette[std::size_t(entry)];
            const auto part = [&](int v) { return std::int32_t(std::lround(v * shade)); };
            packed = std::max<std::int32_t>(
                1, part(c.red) | (part(c.green) << 8) | (part(c.blue) << 16));
        }
        grids.colours.push_back(packed);
    }
    return grids;
}

bool writeAsciiGrid(const std::filesystem::path& file, const Lattice& g,
                    const std::vector<std::int32_t>& values, std::optional<std::int32_t> noData,
                    std::string& error)
{
    char line[256];
    std::snprintf(line, sizeof line,
                  "ncols %d\nnrows %d\nxllcorner %.17g\nyllcorner %.17g\ncellsize %.17g\n",
                  g.columns, g.rows, g.lon0, g.lat0, g.cell);
    std::string text = line;
    if (noData)
        text += "NODATA_value " + std::to_string(*noData) + "\n";
    for (int r = g.rows - 1; r >= 0; --r) {
        for (int q = 0; q < g.columns; ++q) {
            text += std::to_string(values[std::size_t(r) * std::size_t(g.columns) + std::size_t(q)]);
            text += q + 1 < g.columns ? ' ' : '\n';
        }
    }
    return writeBytes(file, text, error);
}

}  // namespace tavu::medium
