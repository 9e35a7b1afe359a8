#include "medium/demo_point_themes.h"

#include "medium/state_capitals.h"
#include "platform/cp1252.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavu::medium {

namespace {

// Sizes as they show at the full view of an area on a map window of
// 1000 x 800 pixels at 96 dpi (265 x 212 mm), in millimetres; the legends
// hold them at the area's reference scale (sizeAtReference).
constexpr double stateHeight = 4.5;
constexpr double capitalHeight = 3.2;
constexpr double airplaneSize = 3.8;

constexpr int airplaneSymbol = 4;

constexpr double metresPerDegree = 111320;

// How many times larger a size at the reference scale is than the same
// size at the full view: the full view's scale over the reference scale.
double fullViewFactor(const StudyAreaListing& area)
{
    const double midLatitude = (area.south + area.north) / 2 * std::numbers::pi / 180;
    const double width = (area.east - area.west) * metresPerDegree * std::cos(midLatitude);
    const double height = (area.north - area.south) * metresPerDegree;
    const double scale = std::max(width / 0.265, height / 0.212);
    return scale / area.referenceScale;
}

}  // namespace

double sizeAtReference(double fullViewMm, const StudyAreaListing& area)
{
    return std::round(fullViewMm * fullViewFactor(area));
}

namespace {

// Millimetres at the reference scale as degrees of latitude on the ground.
double degreesOf(double mm, const StudyAreaListing& area)
{
    return mm * area.referenceScale / 1000 / metresPerDegree;
}

struct StateName {
    const char* code;
    const char* name;  // UTF-8
};

const StateName stateNames[] = {
    {"AC", "Acre"},          {"AL", "Alagoas"},        {"AP", "Amapá"},
    {"AM", "Amazonas"},      {"BA", "Bahia"},          {"CE", "Ceará"},
    {"DF", "Distrito Federal"}, {"ES", "Espírito Santo"}, {"GO", "Goiás"},
    {"MA", "Maranhão"},      {"MT", "Mato Grosso"},    {"MS", "Mato Grosso do Sul"},
    {"MG", "Minas Gerais"},  {"PA", "Pará"},           {"PB", "Paraíba"},
    {"PR", "Paraná"},        {"PE", "Pernambuco"},     {"PI", "Piauí"},
    {"RJ", "Rio de Janeiro"}, {"RN", "Rio Grande do Norte"}, {"RS", "Rio Grande do Sul"},
    {"RO", "Rondônia"},      {"RR", "Roraima"},        {"SC", "Santa Catarina"},
    {"SP", "São Paulo"},     {"SE", "Sergipe"},        {"TO", "Tocantins"},
};

std::vector<SymbolPoint> circle(double cx, double cy, double r, int sides)
{
    std::vector<SymbolPoint> ring;
    for (int k = 0; k <= sides; ++k) {
        const double a = 2 * std::numbers::pi * (k % sides) / sides;
        ring.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return ring;
}

std::vector<SymbolPoint> star()
{
    std::vector<SymbolPoint> ring;
    for (int k = 0; k <= 10; ++k) {
        const double r = k % 2 ? 5.6 : 14;
        const double a = std::numbers::pi / 2 + std::numbers::pi * (k % 10) / 5;
        ring.push_back({30 + r * std::cos(a), -30 + r * std::sin(a)});
    }
    return ring;
}

SymbolDefinition symbol(const char* name, int number, const char* note,
                        std::vector<std::vector<SymbolPoint>> strokes)
{
    return {name, number, 1, 1, note, 30, -30, 30, 30, std::move(strokes)};
}

bool inside(const StudyAreaListing& area, const Vertex& v)
{
    return v.lon >= area.west && v.lon <= area.east && v.lat >= area.south &&
           v.lat <= area.north;
}

// Twice the signed area and the centroid of a ring.
struct RingCentre {
    double area = 0;
    Vertex centre;
};

RingCentre centreOf(const std::vector<Vertex>& ring)
{
    double a = 0, cx = 0, cy = 0;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        const Vertex& p = ring[i];
        const Vertex& q = ring[i + 1];
        const double cross = p.lon * q.lat - q.lon * p.lat;
        a += cross;
        cx += (p.lon + q.lon) * cross;
        cy += (p.lat + q.lat) * cross;
    }
    if (a == 0)
        return {};
    return {std::fabs(a), {cx / (3 * a), cy / (3 * a)}};
}

std::optional<Vertex> labelPoint(const std::vector<Segment>& outline)
{
    RingCentre largest;
    for (const auto& ring : outline) {
        const RingCentre c = centreOf(ring.points);
        if (c.area > largest.area)
            largest = c;
    }
    if (largest.area == 0)
        return std::nullopt;
    return largest.centre;
}

// The anchor that centres a text of `characters` on `centre`, its
// characters about half as wide as high.
Vertex centredAnchor(const Vertex& centre, std::size_t characters, double heightMm,
                     const StudyAreaListing& area)
{
    const double height = degreesOf(heightMm, area);
    const double width = 0.5 * height * double(characters);
    const double perLongitude = std::cos(centre.lat * std::numbers::pi / 180);
    return {centre.lon - width / 2 / perLongitude, centre.lat + height / 2};
}

}  // namespace

std::optional<std::vector<TextPlacement>> demoNames(const StudyAreaListing& area,
                                                    const DemoGeodata& data, std::string& error)
{
    const double stateMm = sizeAtReference(stateHeight, area);
    const double capitalMm = sizeAtReference(capitalHeight, area);
    std::vector<TextPlacement> texts;
    for (const auto& state : stateNames) {
        const auto outline = data.states.find(state.code);
        const auto centre =
            outline == data.states.end() ? std::nullopt : labelPoint(outline->second);
        if (!centre) {
            error = std::string("no outline to place the name of ") + state.code;
            return std::nullopt;
        }
        const std::size_t characters = utf8ToCp1252(state.name).size();
        if (inside(area, *centre))
            texts.push_back({"ESTADO", centredAnchor(*centre, characters, stateMm, area),
                             state.name});
    }
    // Right of the city's mark, clear of it, and centred on its height: the
    // anchor is the text's top-left corner.
    for (const auto& capital : stateCapitals)
        if (inside(area, capital.place)) {
            const double mark = sizeAtReference(populationClassOf(capital.population).size, area);
            const double perLongitude = std::cos(capital.place.lat * std::numbers::pi / 180);
            texts.push_back(
                {"CAPITAL",
                 {capital.place.lon + degreesOf(mark * 0.6, area) / perLongitude,
                  capital.place.lat + degreesOf(capitalMm / 2, area)},
                 std::string(capital.name)});
        }
    return texts;
}

std::vector<SymbolPlacement> demoMarks(const StudyAreaListing& area)
{
    const Vertex brasilia{-47.88, -15.79};
    std::vector<SymbolPlacement> marks;
    std::vector<SymbolPlacement> airplanes;
    for (const auto& capital : stateCapitals) {
        if (!inside(area, capital.place))
            continue;
        const PopulationClass& c = populationClassOf(capital.population);
        marks.push_back({c.key, capital.place, c.symbol, 0});
        if (&c != &populationClasses().front() || capital.place == brasilia)
            continue;
        const double bearing = std::atan2(brasilia.lat - capital.place.lat,
                                          brasilia.lon - capital.place.lon) * 180 / std::numbers::pi;
        const double below = degreesOf(sizeAtReference(c.size / 2.0 + airplaneSize / 2 + 0.5, area),
                                       area);
        airplanes.push_back({"AEROPORTO",
                             {capital.place.lon, capital.place.lat - below},
                             airplaneSymbol,
                             int(std::lround(bearing - 90))});
    }
    marks.insert(marks.end(), airplanes.begin(), airplanes.end());
    return marks;
}


std::vector<SymbolDefinition> demoSymbols()
{
    return {
        symbol("ESTRELA", 1, "Estrela de cinco pontas", {star()}),
        symbol("CIRCULO_PONTO", 2, "Circulo com ponto central",
               {circle(30, -30, 13, 24), circle(30, -30, 2.5, 8)}),
        symbol("TRIANGULO", 3, "Triangulo com o vertice para cima",
               {{{30, -16}, {42.1, -37}, {17.9, -37}, {30, -16}}}),
        symbol("AVIAO", 4, "Aviao visto de cima, o nariz para cima",
               {{{30, -15}, {30, -44}},
                {{16, -31}, {30, -25}, {44, -31}},
                {{24, -43}, {30, -40}, {36, -43}}}),
        symbol("POCO", 5, "Poco: circulo cortado por uma cruz",
               {circle(30, -30, 10, 24), {{15, -30}, {45, -30}}, {{30, -15}, {30, -45}}}),
        symbol("QUADRADO", 6, "Quadrado",
               {{{20, -20}, {40, -20}, {40, -40}, {20, -40}, {20, -20}}}),
    };
}

const std::vector<PopulationClass>& populationClasses()
{
    static const std::vector<PopulationClass> classes{
        {"METROPOLE", 2000000, 1, 4.5},
        {"GRANDE", 1000000, 2, 3.8},
        {"MEDIA", 500000, 3, 3.2},
        {"PEQUENA", 0, 6, 2.8},
    };
    return classes;
}

const PopulationClass& populationClassOf(long long population)
{
    for (const auto& c : populationClasses())
        if (population >= c.least)
            return c;
    return populationClasses().back();
}

}  // namespace tavu::medium
