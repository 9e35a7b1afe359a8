#pragma once

#include "carto/projection.h"
#include "render/geo_box.h"
#include "render/world_transform.h"

#include <optional>

namespace tavu {

struct StudyArea;

// A rectangle of the world, in projected metres.
struct WorldWindow {
    double xmin = 0;
    double ymin = 0;
    double xmax = 0;
    double ymax = 0;
    bool operator==(const WorldWindow&) const = default;
};

// The study area's projection, set up once when it opens and owned by the map.
struct AreaProjection {
    Projection parameters;
    TransformPair transforms;

    WorldPoint forward(double longitude, double latitude) const;
    GeoPoint inverse(WorldPoint world) const;
};

// Nothing when the projection word is none of the three or the ellipsoid
// index is outside 0..3.
std::optional<AreaProjection> setUpProjection(const StudyArea& area);

// The smallest world rectangle holding the four projected corners of the
// area's limits; nothing when the limits enclose no area (west equal to east
// or south to north) or their projection has no width or height or is not
// finite, since no view can be fitted to it.
std::optional<WorldWindow> projectedLimits(const StudyArea& area, const AreaProjection& projection);

}  // namespace tavu
