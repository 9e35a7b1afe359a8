#include "medium/demo_sources.h"

#include "medium/demo_medium.h"
#include "medium/demo_palettes.h"
#include "medium/demo_point_themes.h"
#include "medium/demo_rasters.h"
#include "medium/state_capitals.h"
#include "medium/text_fields.h"
#include "themes/symbol_library.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <system_error>

namespace tavu::medium {

namespace {

void appendPoints(std::string& out, const std::vector<Vertex>& points)
{
    out += '[';
    char number[64];
    for (std::size_t i = 0; i < points.size(); ++i) {
        std::snprintf(number, sizeof number, "%s[%.17g,%.17g]", i ? "," : "", points[i].lon,
                      points[i].lat);
        out += number;
    }
    out += ']';
}

// Keys, names and numbers hold no quote or backslash.
// `id` 0: the reader numbers the feature.
void appendFeature(std::string& out, const std::string& properties, const std::string& geometry,
                   std::int32_t id = 0)
{
    out += out.empty() ? "{\"type\":\"FeatureCollection\",\"features\":[\n" : ",\n";
    out += "{\"type\":\"Feature\",";
    if (id > 0)
        out += "\"id\":" + std::to_string(id) + ",";
    out += "\"properties\":{" + properties + "},\"geometry\":" + geometry + "}";
}

std::string keyProperty(const std::string& key) { return "\"KEY\":\"" + key + "\""; }

std::string pointGeometry(const Vertex& v)
{
    char text[96];
    std::snprintf(text, sizeof text, "{\"type\":\"Point\",\"coordinates\":[%.17g,%.17g]}", v.lon,
                  v.lat);
    return text;
}

bool finish(const std::filesystem::path& file, std::string text, std::string& error)
{
    text += text.empty() ? "{\"type\":\"FeatureCollection\",\"features\":[]}\n" : "\n]}\n";
    return writeBytes(file, text, error);
}

}  // namespace

bool writeLineSource(const std::filesystem::path& file, const std::vector<Segment>& segments,
                     LineTheme theme, std::string& error)
{
    struct Keyed {
        const Segment* segment;
        LineClassKey key;
    };
    std::vector<Keyed> keyed;
    for (const auto& segment : segments) {
        const auto level = segmentLevel(segment.header);
        const auto key = level ? lineClass(theme, *level) : std::nullopt;
        if (!key) {
            error = "the segment \"" + segment.header + "\" has no level of " +
                    file.filename().string();
            return false;
        }
        if (segment.points.size() >= 2)
            keyed.push_back({&segment, *key});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key.rank < b.key.rank; });
    std::string out;
    for (const auto& k : keyed) {
        std::string geometry = "{\"type\":\"LineString\",\"coordinates\":";
        appendPoints(geometry, k.segment->points);
        appendFeature(out, keyProperty(k.key.key), geometry + "}");
    }
    return finish(file, std::move(out), error);
}

bool writeStateSource(const std::filesystem::path& file, const std::vector<StateShape>& states,
                      std::string& error)
{
    std::string out;
    for (const auto& state : states) {
        std::string geometry = "{\"type\":\"MultiPolygon\",\"coordinates\":[";
        for (std::size_t r = 0; r < state.rings.size(); ++r) {
            geometry += r ? ",[" : "[";
            appendPoints(geometry, state.rings[r]);
            geometry += ']';
        }
        appendFeature(out, keyProperty(state.code), geometry + "]}", state.id);
    }
    return finish(file, std::move(out), error);
}

bool writeNamesSource(const std::filesystem::path& file, const std::vector<TextPlacement>& names,
                      std::string& error)
{
    std::string out;
    for (const auto& n : names)
        appendFeature(out, keyProperty(n.key) + ",\"TEXT\":\"" + n.text + "\"",
                      pointGeometry(n.anchor));
    return finish(file, std::move(out), error);
}

bool writeMarksSource(const std::filesystem::path& file, const std::vector<SymbolPlacement>& marks,
                      std::string& error)
{
    std::string out;
    for (const auto& m : marks)
        appendFeature(out, keyProperty(m.key) + ",\"ANGLE\":" + std::to_string(m.rotation),
                      pointGeometry(m.place));
    return finish(file, std::move(out), error);
}

namespace {

// Municipalities at least this large get their territory drawn as well.
constexpr double drawnTerritoryKm2 = 5000;
constexpr double kmPerDegreeOfLatitude = 111.32;

// Every fourth capital shows one of the pictures, in turn.
const char* pictureOf(std::size_t index)
{
    return index % 4 != 0 ? nullptr : demoPictures[index / 4 % demoPictures.size()];
}

// The southern regions, where the demo study areas SUDESTE and SUL lie:
// their capitals carry every kind of element, so that a search of them
// shows each on those maps.
bool southern(const StateCapital& city)
{
    return city.region == "Sudeste" || city.region == "Sul";
}

// The city as a point; for the largest and the southern ones also a square
// of the municipality's area centred on it (a stand-in for its territory),
// and for the southern ones a stretch of road leaving it eastwards.
std::string cityGeometry(const StateCapital& city)
{
    std::string out = "{\"type\":\"GeometryCollection\",\"geometries\":[" +
                      pointGeometry(city.place);
    const Vertex c = city.place;
    if (city.areaKm2 >= drawnTerritoryKm2 || southern(city)) {
        const double halfLat = std::sqrt(city.areaKm2) / 2 / kmPerDegreeOfLatitude;
        const double halfLon = halfLat / std::cos(city.place.lat * std::numbers::pi / 180);
        out += ",{\"type\":\"Polygon\",\"coordinates\":[";
        appendPoints(out, {{c.lon - halfLon, c.lat - halfLat},
                           {c.lon - halfLon, c.lat + halfLat},
                           {c.lon + halfLon, c.lat + halfLat},
                           {c.lon + halfLon, c.lat - halfLat},
                           {c.lon - halfLon, c.lat - halfLat}});
        out += "]}";
    }
    if (southern(city)) {
        out += ",{\"type\":\"LineString\",\"coordinates\":";
        appendPoints(out, {c, {c.lon + 0.3, c.lat - 0.2}, {c.lon + 0.6, c.lat - 0.1}});
        out += "}";
    }
    return out + "]}";
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

bool writeTableSource(const std::filesystem::path& file, std::string& error)
{
    std::string out;
    for (std::size_t i = 0; i < stateCapitals.size(); ++i) {
        const StateCapital& city = stateCapitals[i];
        char area[32];
        std::snprintf(area, sizeof area, "%.2f", city.areaKm2);
        const char* picture = pictureOf(i);
        appendFeature(out,
                      "\"CODIGO\":" + std::to_string(city.ibgeCode) +
                          ",\"NOME\":" + quoted(city.name) + ",\"UF\":" + quoted(city.state) +
                          ",\"REGIAO\":" + quoted(city.region) +
                          ",\"POPULACAO\":" + std::to_string(city.population) +
                          ",\"AREA\":" + area + ",\"FUNDACAO\":" + quoted(city.founded) +
                          ",\"IMAGEM\":" + (picture ? quoted(picture) : "null"),
                      cityGeometry(city));
    }
    return finish(file, std::move(out), error);
}

namespace {

bool writeAreaSources(const std::filesystem::path& dir, const StudyAreaListing& area,
                      const DemoGeodata& data, const std::vector<Rgb>& palette,
                      std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot create " + dir.string();
        return false;
    }
    const auto names = demoNames(area, data, error);
    const DemoGrids grids = demoGrids(area, data, palette);
    return names && writeNamesSource(dir / "nomes.geojson", *names, error) &&
           writeMarksSource(dir / "capitais.geojson", demoMarks(area), error) &&
           writeBytes(dir / "notas.txt", demoNotes(area), error) &&
           writeAsciiGrid(dir / "regioes.asc", grids.lattice, grids.regions, {}, error) &&
           writeAsciiGrid(dir / "distcosta.asc", grids.lattice, grids.distances, noLand, error) &&
           writeAsciiGrid(dir / "cores.asc", grids.lattice, grids.colours, {}, error);
}

}  // namespace

bool writeDemoSources(const DemoGeodata& data, const std::filesystem::path& out,
                      const std::filesystem::path& paletteDir, std::string& error)
{
    const auto palette = paletteColours(demoPalettes().front(), data.colourTables, error);
    const auto states = palette ? stateShapes(data, error) : std::nullopt;
    if (!states || !writeDemoPalettes(paletteDir, data.colourTables, error) ||
        !writeSymbolLibrary(paletteDir / symbolLibraryName, demoSymbols(), error) ||
        !writeStateSource(out / "estados.geojson", *states, error) ||
        !writeLineSource(out / "rios.geojson", data.rivers, LineTheme::Rivers, error) ||
        !writeLineSource(out / "divisas.geojson", data.borders, LineTheme::Borders, error) ||
        !writeLineSource(out / "costa.geojson", data.coast, LineTheme::Coast, error) ||
        !writeTableSource(out / "municipios.geojson", error))
        return false;
    for (const auto& area : demoStudyAreas())
        if (!writeAreaSources(out / area.name, area, data, *palette, error)) {
            error = area.name + ": " + error;
            return false;
        }
    return true;
}

}  // namespace tavu::medium
