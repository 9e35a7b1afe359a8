#include "medium/demo_table.h"

#include "medium/demo_medium.h"
#include "medium/geometry_writer.h"
#include "medium/key_writer.h"
#include "medium/sqlite_table_writer.h"
#include "medium/state_capitals.h"
#include "platform/cp1252.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <system_error>

namespace tavu::medium {

namespace {

constexpr const char* databaseName = "municipios.db";
constexpr const char* tableName = "MUNICIPIOS";
constexpr const char* keyColumn = "CODIGO";
constexpr const char* tableDirectory = "MUNI";
constexpr int integerTypeCode = 4;  // how the driver reports an INTEGER key column

// Municipalities at least this large get their territory drawn as well.
constexpr double drawnTerritoryKm2 = 5000;
constexpr double kmPerDegreeOfLatitude = 111.32;

std::string twoDecimals(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Every fourth capital shows one of the pictures, in turn.
std::optional<std::string> pictureOf(std::size_t index)
{
    if (index % 4 != 0)
        return std::nullopt;
    return demoPictures[index / 4 % demoPictures.size()];
}

SqlTable capitalsTable()
{
    SqlTable table{tableName,
                   {{keyColumn, "INTEGER"},
                    {"NOME", "VARCHAR(40)"},
                    {"UF", "VARCHAR(2)"},
                    {"REGIAO", "VARCHAR(12)"},
                    {"POPULACAO", "INTEGER"},
                    {"AREA", "DOUBLE"},
                    {"FUNDACAO", "DATE"},
                    {"IMAGEM", "VARCHAR(12)"}},
                   {}};
    for (std::size_t i = 0; i < stateCapitals.size(); ++i) {
        const StateCapital& city = stateCapitals[i];
        table.rows.push_back({std::to_string(city.ibgeCode), utf8ToCp1252(city.name),
                              std::string(city.state), std::string(city.region),
                              std::to_string(city.population), twoDecimals(city.areaKm2),
                              std::string(city.founded), pictureOf(i)});
    }
    return table;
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
std::vector<GeometryElement> cityGeometry(const StateCapital& city)
{
    std::vector<GeometryElement> elements{{ElementKind::Point, {{city.place}}}};
    const Vertex c = city.place;
    if (city.areaKm2 >= drawnTerritoryKm2 || southern(city)) {
        const double halfLat = std::sqrt(city.areaKm2) / 2 / kmPerDegreeOfLatitude;
        const double halfLon = halfLat / std::cos(city.place.lat * std::numbers::pi / 180);
        elements.push_back({ElementKind::Polygon,
                            {{{c.lon - halfLon, c.lat - halfLat},
                              {c.lon - halfLon, c.lat + halfLat},
                              {c.lon + halfLon, c.lat + halfLat},
                              {c.lon + halfLon, c.lat - halfLat}}}});
    }
    if (southern(city))
        elements.push_back(
            {ElementKind::Line, {{c, {c.lon + 0.3, c.lat - 0.2}, {c.lon + 0.6, c.lat - 0.1}}}});
    return elements;
}

bool writeLocations(const std::filesystem::path& directory, std::string& error)
{
    std::vector<std::string> keys;
    for (const StateCapital& city : stateCapitals)
        keys.push_back(std::to_string(city.ibgeCode));
    const auto order = writeKeyFiles(directory, tableName, keys, integerTypeCode, error);
    if (!order)
        return false;
    GeometryWriter geometry(directory, tableName);
    for (std::size_t index : *order)
        if (!geometry.add(cityGeometry(stateCapitals[index]), error))
            return false;
    return geometry.close(error);
}

}  // namespace

TableListing demoTableListing()
{
    return {databaseName, tableName, keyColumn, std::string("D:\\tavu\\lorno\\") + tableDirectory,
            "Municipios brasileiros"};
}

bool writeDemoTable(const std::filesystem::path& root, std::string& error)
{
    const std::filesystem::path directory = lornoDirectory(root) / tableDirectory;
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        error = "cannot create " + directory.string() + ": " + ec.message();
        return false;
    }
    return writeSqliteTable(directory / databaseName, capitalsTable(), error) &&
           writeLocations(directory, error);
}

}  // namespace tavu::medium
