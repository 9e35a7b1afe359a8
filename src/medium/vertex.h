#pragma once

#include <vector>

namespace tavu::medium {

// A place as the medium's geometry files hold it.
struct Vertex {
    double lon = 0;  // decimal degrees, west and south negative
    double lat = 0;

    bool operator==(const Vertex&) const = default;
};

// Finite, within -180..180 longitude and -90..90 latitude.
bool onEarth(const Vertex& v);

// Whether the first vertex comes back anywhere between the second and the
// next-to-last position: readers, which end a ring where its first vertex
// returns, would take the rest as another ring.
bool returnsEarly(const std::vector<Vertex>& ring);

}  // namespace tavu::medium
