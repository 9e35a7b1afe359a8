#pragma once

#include "carto/projection.h"
#include "platform/draw_surface.h"
#include "render/geo_box.h"
#include "render/polygon_clip.h"
#include "render/world_transform.h"

#include <cstddef>
#include <span>
#include <vector>

namespace tavu {

// One ring of a polygon's vertex list: [start, end).
struct Ring {
    std::size_t start = 0;
    std::size_t end = 0;
};

// The rings of a polygon element: each ends at the first later vertex equal
// to its own first one (kept in the ring), the next starting after it; an
// unclosed last ring ends at the last vertex.
std::vector<Ring> ringsOf(std::span<const GeoPoint> vertices);

// Every vertex projected and put on the surface as real logical units.
std::vector<PlanePoint> projectedPoints(const Projection& projection, Transform forward,
                                        const WorldTransform& transform,
                                        std::span<const GeoPoint> vertices);

// A vertex projected and put on the surface as whole logical units: the
// metres from the transform's origin truncated before the scale, then the
// units again.
LogicalPoint truncatedPoint(const Projection& projection, Transform forward,
                            const WorldTransform& transform, GeoPoint vertex);

// Room for any clipped ring: each of the four edges lets through at most
// half as many points again as it receives.
constexpr std::size_t clipRoom(std::size_t ringSize)
{
    return 6 * ringSize + 4;
}

}  // namespace tavu
