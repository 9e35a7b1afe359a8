#pragma once

namespace tavu {

// A longitude/latitude rectangle in decimal degrees, west and south negative.
struct GeoBox {
    double west = 0;
    double south = 0;
    double east = 0;
    double north = 0;
};

}  // namespace tavu
