/*
 * Draws the line entities of a theme, on the map window or a printer page, through one shared
 * routine. Each entry point fills a LineMedium with its rectangle, offsets, rounding rule and pen
 * maker, and drawLines applies it to every entity it is handed: legend entry found by key, pen
 * chosen, vertices placed, polyline clipped and drawn.
 */
#include "themes/line_theme.h"

#include "platform/surface_guards.h"
#include "render/segment_clip.h"
#include "themes/projected_features.h"
#include "themes/theme_messages.h"

#include <cmath>
#include <vector>

namespace tavu {

namespace {

// Wide pens leaving the drawn area are drawn whole: 10 mm around it, in
// each surface's own units.
constexpr float windowMargin = 1000;
// Window units are hundredths of a millimetre and page units tenths, hence 1000 against 100 for
// the same 10 mm.
constexpr float pageMargin = 100;

// What the window and the page draw differently.
struct LineMedium {
    std::string_view caption;
    // The rectangle lines are cut to, before the offsets.
    float xmin, ymin, xmax, ymax;
    // Added to every vertex: the page's offsets; none on the window.
    double dx = 0, dy = 0;
    // The window truncates the difference to whole metres before scaling,
    // the page truncates the scaled difference.
    bool wholeMetres = true;
    Pen (*pen)(const LegendEntry&);
};

Pen windowPen(const LegendEntry& entry)
{
    return penOf(entry.lineStyle, entry.width, mapColour(entry.colour));
}

Pen pagePen(const LegendEntry& entry)
{
    const LineStyle style =
        entry.lineStyle == LineStyle::Other ? LineStyle::Solid : entry.lineStyle;
    // Integer division: a legend width of 25 gives 2, and widths below 10 give 0.
    return penOf(style, entry.width / 10, plainColour(entry.colour));
}

void drawLines(const RenderContext& context, const ThemeFiles& files, const LineMedium& medium,
               ProjectedThemes* held)
{
    if (!context.forward)
        return;
    // The vertices carry the page offsets when they are clipped, so the rectangle moves with them:
    // right by dx and down by dy. The box given to mayShow stays without offsets.
    const float xmin = float(medium.xmin + medium.dx), ymin = float(medium.ymin - medium.dy);
    const float xmax = float(medium.xmax + medium.dx), ymax = float(medium.ymax - medium.dy);
    const WorldTransform& t = context.transform;
    const auto coordinate = [&](double world, double corner, double offset) {
        // For a difference of 234.9 metres at 2 units a metre, the window gives 234 * 2 = 468 and
        // the page 469, the whole part of 469.8.
        const double d = medium.wholeMetres ? std::trunc(world - corner) * t.scale
                                            : std::trunc((world - corner) * t.scale);
        return WorldTransform::truncated(d + offset);
    };
    DrawSurface& surface = context.surface;
    PenGuard keepPen(surface);
    // Entries are compared by address, so the legend must stay in place while its entities are
    // drawn. Null at first, which makes the first entity drawn set its pen.
    const LegendEntry* penEntry = nullptr;
    std::vector<LogicalPoint> vertices;
    const ClipBox box{medium.xmin, medium.ymin, medium.xmax, medium.ymax};

    forEachThemeEntity(context, files, LegendLayout::Line, medium.caption, held,
                       [&](const Legend& legend, const ThemeEntity& entity) {
        if (entity.pointCount() < 2)
            return;
        // Looked up before the visibility test, so a missing key is reported even for an entity
        // outside the view.
        const LegendEntry* entry = findEntry(legend, entity.key());
        if (!entry) {
            reportThemeError(context, medium.caption, ThemeError::MissingKey, entity.key());
            return;
        }
        if (!entity.mayShow(box))
            return;
        // Files sorted by key change pens seldom.
        if (entry != penEntry) {
            surface.setPen(medium.pen(*entry));
            penEntry = entry;
        }
        const std::span<const WorldPoint> world = entity.world();
        // One vector serves all entities, which saves an allocation for each.
        vertices.resize(world.size());
        for (std::size_t i = 0; i < vertices.size(); ++i)
            vertices[i] = {coordinate(world[i].x, t.xmin, medium.dx),
                           coordinate(world[i].y, t.ymin, -medium.dy)};
        drawClippedPolyline(surface, vertices, xmin, ymin, xmax, ymax);
    });
}

}  // namespace

void drawLineTheme(const RenderContext& context, const ThemeFiles& files, ProjectedThemes* held)
{
    const LogicalRect& v = context.visible;
    // On the window top is the larger y, so the margin is taken from bottom and added to top.
    const LineMedium window{drawingLinesCaption,
                            float(v.left) - windowMargin,
                            float(v.bottom) - windowMargin,
                            float(v.right) + windowMargin,
                            float(v.top) + windowMargin,
                            0,
                            0,
                            true,
                            windowPen};
    drawLines(context, files, window, held);
}

void plotLineTheme(const RenderContext& context, const PageTransform& page,
                   const ThemeFiles& files)
{
    // drawLines reads its scale and corner from the context, so a copy carries the page's
    // transform and the caller's context stays unchanged.
    RenderContext onPage = context;
    onPage.transform = page.map();
    LineMedium paper{plottingLinesCaption,
                     -pageMargin,
                     -pageMargin,
                     float(page.width) + pageMargin,
                     float(page.height) + pageMargin,
                     page.dx,
                     page.dy,
                     false,
                     pagePen};
    // No held projections are passed: the page neither draws from them nor adds to them.
    drawLines(onPage, files, paper, nullptr);
}

}  // namespace tavu
