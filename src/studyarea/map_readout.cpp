#include "studyarea/map_readout.h"

#include "carto/spatial_search.h"
#include "studyarea/map_session.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace tavu {

namespace {

constexpr std::size_t scaleFieldLimit = 19;

struct Dms {
    std::int32_t degrees;
    std::int32_t minutes;
    double seconds;
};

Dms dmsOf(double angle)
{
    const std::int32_t d = WorldTransform::truncated(angle);
    const double f = std::fabs(angle - d) * 60;
    const std::int32_t m = WorldTransform::truncated(f);
    return {d, m, (f - m) * 60};
}

// Fixed decimals whatever the process's locale says.
std::string decimals(double value, int places)
{
    std::array<char, 400> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value,
                                       std::chars_format::fixed, places);
    return std::string(text.data(), written.ptr);
}

// "%2.1f": one decimal, at least two wide, which a number with a point always is.
std::string oneDecimal(double value)
{
    return decimals(value, 1);
}

GeoPoint geographicAt(const MapSession& map, ExactLogicalPoint p)
{
    return map.projection.inverse(map.view.logicalToWorld(p.u, p.v));
}

}  // namespace

std::string coordinateText(double longitude, double latitude)
{
    if (!std::isfinite(longitude) || !std::isfinite(latitude))
        return {};
    const Dms lat = dmsOf(latitude), lon = dmsOf(longitude);
    const std::int64_t lonDegrees = std::abs(std::int64_t{lon.degrees});
    return "LAT:" + std::to_string(lat.degrees) + " " + std::to_string(lat.minutes) + " " +
           oneDecimal(lat.seconds) + "  LONG:" + std::to_string(lonDegrees) + " " +
           std::to_string(lon.minutes) + " " + oneDecimal(lon.seconds) + " ";
}

std::string readoutAt(const MapSession& map, ExactLogicalPoint p)
{
    const GeoPoint g = geographicAt(map, p);
    return coordinateText(g.lon, g.lat);
}

std::string decimalDegreesText(double longitude, double latitude)
{
    if (!std::isfinite(longitude) || !std::isfinite(latitude))
        return {};
    // No "-0.0000" for a point just west or south of zero.
    const auto signedText = [](double v) {
        const std::string text = decimals(v, 4);
        return text == "-0.0000" ? text.substr(1) : text;
    };
    return signedText(longitude) + " " + signedText(latitude);
}

std::string decimalDegreesAt(const MapSession& map, ExactLogicalPoint p)
{
    const GeoPoint g = geographicAt(map, p);
    return decimalDegreesText(g.lon, g.lat);
}

std::string scaleDenominatorText(const MapSession& map)
{
    return std::to_string(WorldTransform::truncated(map.view.scaleDenominator()));
}

std::string currentScaleText(const MapSession& map)
{
    return "1 : " + scaleDenominatorText(map);
}

std::optional<double> scaleFromField(std::string_view field)
{
    field = field.substr(0, scaleFieldLimit);
    if (field.empty() || !std::ranges::all_of(field, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::uint64_t n = 0;  // 19 digits always fit
    std::from_chars(field.data(), field.data() + field.size(), n);
    if (n == 0)
        return std::nullopt;
    return static_cast<double>(n);
}

GeoBox searchRectangle(const MapSession& map, ExactLogicalPoint p0, ExactLogicalPoint p1)
{
    const WorldPoint low =
        map.view.logicalToWorld(std::min(p0.u, p1.u), std::min(p0.v, p1.v));
    const WorldPoint high =
        map.view.logicalToWorld(std::max(p0.u, p1.u), std::max(p0.v, p1.v));
    const GeoPoint southWest = map.projection.inverse(low);
    const GeoPoint northEast = map.projection.inverse(high);
    return {southWest.lon, southWest.lat, northEast.lon, northEast.lat};
}

bool writeSearchRectangle(const Session& session, const MapSession& map, ExactLogicalPoint p0,
                          ExactLogicalPoint p1)
{
    return writeSearchBox(session, searchRectangle(map, p0, p1));
}

}  // namespace tavu
