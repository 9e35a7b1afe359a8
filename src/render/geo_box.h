#pragma once

namespace tavu {

// A geographic point: longitude, then latitude, in decimal degrees, west and
// south negative.
struct GeoPoint {
    double lon = 0;
    double lat = 0;
    bool operator==(const GeoPoint&) const = default;
};

// A longitude/latitude rectangle in decimal degrees, west and south negative.
struct GeoBox {
    double west = 0;
    double south = 0;
    double east = 0;
    double north = 0;
};

}  // namespace tavu
