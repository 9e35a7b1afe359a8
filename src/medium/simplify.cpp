#include "medium/simplify.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace tavu::medium {

namespace {

constexpr double earthRadius = 6371008.8;  // metres, the mean radius
constexpr double metresPerDegree = earthRadius * std::numbers::pi / 180;

struct Planar {
    double x, y;
};

double distanceToSegment(Planar p, Planar a, Planar b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    t = std::fmax(0, std::fmin(1, t));
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

std::vector<Vertex> simplify(const std::vector<Vertex>& points, double toleranceMetres)
{
    if (points.size() < 3)
        return points;
    double meanLat = 0;
    for (const auto& p : points)
        meanLat += p.lat;
    meanLat /= static_cast<double>(points.size());
    const double xScale = metresPerDegree * std::cos(meanLat * std::numbers::pi / 180);
    std::vector<Planar> plane;
    plane.reserve(points.size());
    for (const auto& p : points)
        plane.push_back({p.lon * xScale, p.lat * metresPerDegree});

    std::vector<bool> kept(points.size(), false);
    kept.front() = kept.back() = true;
    std::vector<std::pair<std::size_t, std::size_t>> spans{{0, points.size() - 1}};
    while (!spans.empty()) {
        auto [first, last] = spans.back();
        spans.pop_back();
        double farthest = -1;
        std::size_t at = first;
        for (std::size_t i = first + 1; i < last; ++i) {
            double d = distanceToSegment(plane[i], plane[first], plane[last]);
            if (d > farthest) {
                farthest = d;
                at = i;
            }
        }
        if (farthest > toleranceMetres) {
            kept[at] = true;
            spans.push_back({first, at});
            spans.push_back({at, last});
        }
    }
    std::vector<Vertex> out;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (kept[i])
            out.push_back(points[i]);
    return out;
}

}  // namespace tavu::medium
