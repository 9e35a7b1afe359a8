#include "themes/polygon_theme.h"

#include "platform/surface_guards.h"
#include "render/polygon_clip.h"
#include "themes/theme_features.h"
#include "themes/theme_messages.h"
#include "themes/view_reach.h"

#include <array>
#include <span>
#include <vector>

namespace tavu {

namespace {

Pen outlinePen(const LegendEntry& entry)
{
    return penOf(entry.lineStyle, 0, mapColour(entry.colour));
}

Brush fillBrush(const LegendEntry& entry)
{
    return brushOf(entry.fillStyle, mapColour(entry.fillColour));
}

// Where each ring ends (one past its last point); false when there are more
// than maxPolygonRings.
bool splitRings(std::span<const GeoPoint> points, std::vector<std::size_t>& ends)
{
    ends.clear();
    std::size_t start = 0;
    while (start < points.size()) {
        if (ends.size() == maxPolygonRings)
            return false;
        std::size_t end = start + 1;
        while (end < points.size() && !(points[end] == points[start]))
            ++end;
        end = std::min(end + 1, points.size());
        ends.push_back(end);
        start = end;
    }
    return true;
}

ClipWindow windowOf(const LogicalRect& v)
{
    const double l = v.left, b = v.bottom, r = v.right, t = v.top;
    const std::array<PlanePoint, 5> rectangle{{{l, b}, {l, t}, {r, t}, {r, b}, {l, b}}};
    return ClipWindow::fromRectangle(rectangle);
}

// Room for any clipped ring: each of the four edges lets through at most
// half as many points again as it receives.
std::size_t clipRoom(std::size_t ringSize)
{
    return 6 * ringSize + 4;
}

}  // namespace

void drawPolygonTheme(const RenderContext& context, const ThemeFiles& files)
{
    if (!context.forward)
        return;
    const ClipWindow window = windowOf(context.visible);
    const LogicalRect& v = context.visible;
    const ViewReach reach(context, v.left, v.bottom, v.right, v.top);
    DrawSurface& surface = context.surface;
    PenGuard keepPen(surface);
    BrushGuard keepBrush(surface);
    std::vector<std::size_t> ringEnds;
    std::vector<PlanePoint> plane;
    std::vector<PlanePoint> clipped;

    forEachFeature(context, files, LegendLayout::Polygon, drawingPolygonsCaption,
                   [&](const Legend& legend, const Feature& feature) {
        if (feature.points.empty())
            return;
        if (!splitRings(feature.points, ringEnds)) {
            reportThemeError(context, drawingPolygonsCaption, ThemeError::TooManyRings,
                             feature.key);
            return;
        }
        const LegendEntry* entry = findEntry(legend, feature.key);
        if (!entry) {
            reportThemeError(context, drawingPolygonsCaption, ThemeError::MissingKey,
                             feature.key);
            return;
        }
        if (!reach.mayShow(feature.points))
            return;
        plane.resize(feature.points.size());
        for (std::size_t i = 0; i < plane.size(); ++i) {
            double x = 0, y = 0;
            context.forward(context.projection, feature.points[i].lon, feature.points[i].lat, x, y);
            const ExactLogicalPoint p = context.transform.toLogical(x, y);
            plane[i] = {p.u, p.v};
        }
        surface.setPen(outlinePen(*entry));
        surface.setBrush(fillBrush(*entry));
        surface.beginPath();
        std::size_t start = 0;
        for (const std::size_t end : ringEnds) {
            const std::span<const PlanePoint> ring(plane.data() + start, end - start);
            start = end;
            if (clipped.size() < clipRoom(ring.size()))
                clipped.resize(clipRoom(ring.size()));
            const ClipResult result = clipPolygon(window, ring, clipped);
            for (std::size_t i = 0; i < result.count; ++i) {
                const LogicalPoint p{WorldTransform::truncated(clipped[i].x),
                                     WorldTransform::truncated(clipped[i].y)};
                if (i == 0)
                    surface.moveTo(p);
                else
                    surface.lineTo(p);
            }
        }
        surface.endPath();
        surface.strokeAndFillPath();
    });
}

}  // namespace tavu
