#include "studyarea/reference_grid.h"

#include "platform/surface_guards.h"
#include "render/segment_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace tavu {

namespace {

constexpr std::size_t fieldLimit = 13;

// The smallest origin + k·step that is at least `limit`.
double smallestAtLeast(double origin, double step, double limit)
{
    double k = std::ceil((limit - origin) / step);
    while (origin + k * step < limit)
        ++k;
    while (origin + (k - 1) * step >= limit)
        --k;
    return origin + k * step;
}

// The largest origin + k·step strictly below `limit`.
double largestBelow(double origin, double step, double limit)
{
    double k = std::floor((limit - origin) / step);
    while (origin + k * step >= limit)
        --k;
    while (origin + (k + 1) * step < limit)
        ++k;
    return origin + k * step;
}

// Segments of a chain from `first` one step at a time to the first point past `last`.
double segmentsAcross(double first, double last, double step)
{
    return std::floor((last - first) / step) + 1;
}

std::string formatted(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::optional<double> fieldValue(const std::string& typed)
{
    const std::string text = typed.substr(0, std::min(typed.size(), fieldLimit));
    if (text.find_first_not_of("0123456789 -+.") != std::string::npos)
        return std::nullopt;
    // What does not read as a number is no spacing: planGrid refuses 0.
    return std::strtod(text.c_str(), nullptr);
}

}  // namespace

std::optional<GridPlan> planGrid(const GridSettings& grid, const StudyArea& area,
                                 const AreaProjection& projection)
{
    const double ns = grid.northSouth, ew = grid.eastWest;
    if (!(ns > 0) || !(ew > 0) || !std::isfinite(ns) || !std::isfinite(ew))
        return std::nullopt;
    GridPlan plan;
    plan.northSouth = ns;
    plan.eastWest = ew;
    plan.metres = grid.unit == 'm';
    double originX = area.centralMeridian, originY = area.baseLatitude;
    double top = area.north, left = area.west;
    plan.bottom = area.south;
    plan.right = area.east;
    if (plan.metres) {
        const WorldPoint origin = projection.forward(area.centralMeridian, area.baseLatitude);
        originX = origin.x;
        originY = origin.y;
        const double north = std::max(area.south, area.north),
                     south = std::min(area.south, area.north);
        const double west = std::min(area.west, area.east), east = std::max(area.west, area.east);
        const WorldPoint wn = projection.forward(west, north), en = projection.forward(east, north);
        const WorldPoint ws = projection.forward(west, south), es = projection.forward(east, south);
        top = std::max(wn.y, en.y);
        plan.bottom = std::min(ws.y, es.y);
        left = std::min(ws.x, wn.x);
        plan.right = std::max(es.x, en.x);
    }
    for (double v : {originX, originY, top, left, plan.bottom, plan.right})
        if (!std::isfinite(v))
            return std::nullopt;
    plan.firstNorthing = smallestAtLeast(originY, ns, top);
    plan.firstEasting = largestBelow(originX, ew, left);
    if (segmentsAcross(plan.firstEasting, plan.right, ew) > maxGridSegments ||
        segmentsAcross(plan.bottom, plan.firstNorthing, ns) > maxGridSegments)
        return std::nullopt;
    return plan;
}

void forEachGridLine(const GridPlan& plan,
                     const std::function<void(std::span<const WorldPoint>)>& line)
{
    std::vector<WorldPoint> chain;
    const auto northing = [&](std::int64_t i) {
        return plan.firstNorthing - double(i) * plan.northSouth;
    };
    const auto easting = [&](std::int64_t i) {
        return plan.firstEasting + double(i) * plan.eastWest;
    };
    for (std::int64_t i = 0;; ++i) {
        const double y = northing(i);
        chain.clear();
        for (std::int64_t j = 0;; ++j) {
            chain.push_back({easting(j), y});
            if (chain.back().x > plan.right)
                break;
        }
        line(chain);
        if (y < plan.bottom)
            break;
    }
    for (std::int64_t i = 0;; ++i) {
        const double x = easting(i);
        chain.clear();
        for (std::int64_t j = 0;; ++j) {
            chain.push_back({x, northing(j)});
            if (chain.back().y < plan.bottom)
                break;
        }
        line(chain);
        if (x > plan.right)
            break;
    }
}

void drawGrid(const OverlayView& view, const StudyArea& area, const AreaProjection& projection,
              const GridSettings& grid)
{
    const auto plan = planGrid(grid, area, projection);
    if (!plan)
        return;
    DrawSurface& surface = view.surface;
    PenGuard pen(surface, Pen{PenStyle::Solid, 0, Colour::plain(0, 0, 0)});
    const LogicalRect& r = view.visible;
    const float xL = float(r.left), yB = float(r.bottom), xR = float(r.right), yT = float(r.top);
    std::vector<ExactLogicalPoint> points;
    forEachGridLine(*plan, [&](std::span<const WorldPoint> chain) {
        points.resize(chain.size());
        for (std::size_t i = 0; i < chain.size(); ++i) {
            const WorldPoint world =
                plan->metres ? chain[i] : projection.forward(chain[i].x, chain[i].y);
            points[i] = view.transform.toLogical(world.x, world.y);
        }
        for (std::size_t i = 1; i < points.size(); ++i) {
            float x0 = float(points[i - 1].u), y0 = float(points[i - 1].v);
            float x1 = float(points[i].u), y1 = float(points[i].v);
            if (!clipSegment(x0, y0, x1, y1, xL, yB, xR, yT))
                continue;
            surface.moveTo({WorldTransform::truncated(x0), WorldTransform::truncated(y0)});
            surface.lineTo({WorldTransform::truncated(x1), WorldTransform::truncated(y1)});
        }
    });
}

GridForm::GridForm(const GridSettings& grid, const StudyArea& area, const WorldWindow& fullView)
    : area_(area), fullView_(fullView)
{
    if (grid.on && grid.unit == 'm') {
        metres_ = true;
    }
    if (grid.on) {
        northSouth_ = formatted("%8.2lf", grid.northSouth);
        eastWest_ = formatted("%8.2lf", grid.eastWest);
    } else {
        showDegreeDefaults();
    }
}

void GridForm::showDegreeDefaults()
{
    northSouth_ = formatted("%8.2lf", std::trunc(std::fabs(area_.south - area_.north)) / 5.0);
    eastWest_ = formatted("%8.2lf", std::trunc(std::fabs(area_.west - area_.east)) / 5.0);
}

void GridForm::clickDegrees()
{
    metres_ = false;
    showDegreeDefaults();
}

void GridForm::clickMetres()
{
    metres_ = true;
    northSouth_ = formatted("%lf", std::trunc(std::fabs(fullView_.ymax - fullView_.ymin)) / 5.0);
    eastWest_ = formatted("%lf", std::trunc(std::fabs(fullView_.xmax - fullView_.xmin)) / 5.0);
}

std::optional<GridSettings> GridForm::confirm() const
{
    const auto northSouth = fieldValue(northSouth_);
    const auto eastWest = fieldValue(eastWest_);
    if (!northSouth || !eastWest)
        return std::nullopt;
    return GridSettings{true, metres_ ? 'm' : 'g', *northSouth, *eastWest};
}

}  // namespace tavu
