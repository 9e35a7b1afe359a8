#include "studyarea/overlay_rings.h"

namespace tavu {

std::vector<Ring> ringsOf(std::span<const GeoPoint> vertices)
{
    std::vector<Ring> rings;
    std::size_t start = 0;
    while (start < vertices.size()) {
        std::size_t end = start + 1;
        while (end < vertices.size() && !(vertices[end] == vertices[start]))
            ++end;
        end = std::min(end + 1, vertices.size());
        rings.push_back({start, end});
        start = end;
    }
    return rings;
}

std::vector<PlanePoint> projectedPoints(const Projection& projection, Transform forward,
                                        const WorldTransform& transform,
                                        std::span<const GeoPoint> vertices)
{
    std::vector<PlanePoint> plane(vertices.size());
    for (std::size_t i = 0; i < plane.size(); ++i) {
        double x = 0, y = 0;
        forward(projection, vertices[i].lon, vertices[i].lat, x, y);
        const ExactLogicalPoint p = transform.toLogical(x, y);
        plane[i] = {p.u, p.v};
    }
    return plane;
}

LogicalPoint truncatedPoint(const Projection& projection, Transform forward,
                            const WorldTransform& transform, GeoPoint vertex)
{
    double x = 0, y = 0;
    forward(projection, vertex.lon, vertex.lat, x, y);
    using W = WorldTransform;
    return {W::truncated(W::truncated(x - transform.xmin) * transform.scale),
            W::truncated(W::truncated(y - transform.ymin) * transform.scale)};
}

}  // namespace tavu
