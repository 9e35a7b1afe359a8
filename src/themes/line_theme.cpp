#include "themes/line_theme.h"

#include "platform/surface_guards.h"
#include "render/segment_clip.h"
#include "themes/theme_features.h"
#include "themes/theme_messages.h"
#include "themes/view_reach.h"

#include <cmath>
#include <vector>

namespace tavu {

namespace {

// 10 mm of the map window around what it shows, so that wide pens leaving
// the window are drawn whole.
constexpr float drawingMargin = 1000;

Pen linePen(const LegendEntry& entry)
{
    return penOf(entry.lineStyle, entry.width, mapColour(entry.colour));
}

std::int32_t lineCoordinate(double world, double corner, double scale)
{
    return WorldTransform::truncated(std::trunc(world - corner) * scale);
}

}  // namespace

void drawLineTheme(const RenderContext& context, const ThemeFiles& files)
{
    if (!context.forward)
        return;
    const LogicalRect& v = context.visible;
    const float xmin = float(v.left) - drawingMargin, ymin = float(v.bottom) - drawingMargin;
    const float xmax = float(v.right) + drawingMargin, ymax = float(v.top) + drawingMargin;
    const WorldTransform& t = context.transform;
    DrawSurface& surface = context.surface;
    PenGuard keepPen(surface);
    const LegendEntry* penEntry = nullptr;
    std::vector<LogicalPoint> vertices;
    const ViewReach reach(context, xmin, ymin, xmax, ymax);

    forEachFeature(context, files, LegendLayout::Line, drawingLinesCaption,
                   [&](const Legend& legend, const Feature& feature) {
        if (feature.points.size() < 2)
            return;
        const LegendEntry* entry = findEntry(legend, feature.key);
        if (!entry) {
            reportThemeError(context, drawingLinesCaption, ThemeError::MissingKey, feature.key);
            return;
        }
        if (!reach.mayShow(feature.points))
            return;
        // Files sorted by key change pens seldom.
        if (entry != penEntry) {
            surface.setPen(linePen(*entry));
            penEntry = entry;
        }
        vertices.resize(feature.points.size());
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            double x = 0, y = 0;
            context.forward(context.projection, feature.points[i].lon, feature.points[i].lat, x, y);
            vertices[i] = {lineCoordinate(x, t.xmin, t.scale), lineCoordinate(y, t.ymin, t.scale)};
        }
        drawClippedPolyline(surface, vertices, xmin, ymin, xmax, ymax);
    });
}

}  // namespace tavu
