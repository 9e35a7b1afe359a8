#include "themes/view_reach.h"

#include <algorithm>
#include <cmath>

namespace tavu {

namespace {

constexpr double largestBoundedBox = 10;  // degrees
constexpr int stepsPerSide = 4;
constexpr double bendMargin = 0.05;  // of the projected box

}  // namespace

ViewReach::ViewReach(const RenderContext& context, double xmin, double ymin, double xmax,
                     double ymax)
    : context_(context), xmin_(xmin), ymin_(ymin), xmax_(xmax), ymax_(ymax)
{
}

bool ViewReach::mayShow(std::span<const GeoPoint> points) const
{
    if (points.empty() || !context_.forward)
        return true;
    double west = points[0].lon, east = west, south = points[0].lat, north = south;
    for (const GeoPoint& p : points) {
        // Such a point lands where the renderers' truncation puts it.
        if (!std::isfinite(p.lon) || !std::isfinite(p.lat))
            return true;
        west = std::min(west, p.lon);
        east = std::max(east, p.lon);
        south = std::min(south, p.lat);
        north = std::max(north, p.lat);
    }
    return mayShow(GeoBox{west, south, east, north});
}

bool ViewReach::mayShow(const GeoBox& box) const
{
    if (!context_.forward)
        return true;
    const double west = box.west, south = box.south, east = box.east, north = box.north;
    if (east - west > largestBoundedBox || north - south > largestBoundedBox)
        return true;
    // The outline, anticlockwise from the south-west corner.
    double left = 0, right = 0, bottom = 0, top = 0;
    for (int k = 0; k < 4 * stepsPerSide; ++k) {
        const int side = k / stepsPerSide;
        const double t = double(k % stepsPerSide) / stepsPerSide;
        const double lon = side == 0 ? west + t * (east - west)
                           : side == 1 ? east
                           : side == 2 ? east - t * (east - west)
                                       : west;
        const double lat = side == 0 ? south
                           : side == 1 ? south + t * (north - south)
                           : side == 2 ? north
                                       : north - t * (north - south);
        double x = 0, y = 0;
        context_.forward(context_.projection, lon, lat, x, y);
        const ExactLogicalPoint p = context_.transform.toLogical(x, y);
        if (!std::isfinite(p.u) || !std::isfinite(p.v))
            return true;
        left = k == 0 ? p.u : std::min(left, p.u);
        right = k == 0 ? p.u : std::max(right, p.u);
        bottom = k == 0 ? p.v : std::min(bottom, p.v);
        top = k == 0 ? p.v : std::max(top, p.v);
    }
    const double margin = bendMargin * std::max(right - left, top - bottom) +
                          2 * std::fabs(context_.transform.scale) + 2;
    return left - margin <= xmax_ && right + margin >= xmin_ && bottom - margin <= ymax_ &&
           top + margin >= ymin_;
}

}  // namespace tavu
