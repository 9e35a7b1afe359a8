#include "medium/vertex.h"

#include <algorithm>
#include <cmath>

namespace tavu::medium {

bool onEarth(const Vertex& v)
{
    return std::isfinite(v.lon) && std::isfinite(v.lat) && std::abs(v.lon) <= 180 &&
           std::abs(v.lat) <= 90;
}

bool returnsEarly(const std::vector<Vertex>& ring)
{
    return ring.size() > 2 &&
           std::find(ring.begin() + 1, ring.end() - 1, ring.front()) != ring.end() - 1;
}

}  // namespace tavu::medium
