#include "studyarea/area_projection.h"

#include "studyarea/study_area.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tavu {

WorldPoint AreaProjection::forward(double longitude, double latitude) const
{
    WorldPoint p;
    transforms.forward(parameters, longitude, latitude, p.x, p.y);
    return p;
}

GeoPoint AreaProjection::inverse(WorldPoint world) const
{
    GeoPoint g;
    transforms.inverse(parameters, world.x, world.y, g.lon, g.lat);
    return g;
}

std::optional<AreaProjection> setUpProjection(const StudyArea& area)
{
    const auto transforms = projectionByName(area.projection);
    if (!transforms)
        return std::nullopt;
    AreaProjection projection{{}, *transforms};
    if (selectEllipsoid(projection.parameters, area.ellipsoid, area.centralMeridian,
                        area.baseLatitude) != 0)
        return std::nullopt;
    if (area.projection == "LAMBERT")
        initLambert(projection.parameters, area.centralMeridian, area.baseLatitude,
                    area.parallel1, area.parallel2);
    return projection;
}

std::optional<WorldWindow> projectedLimits(const StudyArea& area, const AreaProjection& projection)
{
    // Equal limits make no area, though curved meridians may still give
    // their projections some width.
    if (area.west == area.east || area.south == area.north)
        return std::nullopt;
    const std::array<WorldPoint, 4> corners{
        projection.forward(area.west, area.south), projection.forward(area.west, area.north),
        projection.forward(area.east, area.north), projection.forward(area.east, area.south)};
    WorldWindow box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const WorldPoint& p : corners) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return std::nullopt;
        box = {std::min(box.xmin, p.x), std::min(box.ymin, p.y), std::max(box.xmax, p.x),
               std::max(box.ymax, p.y)};
    }
    if (!(box.xmax > box.xmin) || !(box.ymax > box.ymin))
        return std::nullopt;
    return box;
}

}  // namespace tavu
