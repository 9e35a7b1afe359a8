/*
 * Draws polygon entities through one shared routine for both the map window and a printer page;
 * the two entry points differ in the PolygonMedium they fill in. Each entity handed over by the
 * theme walk is projected and put into logical units as reals. Its rings are then clipped one by
 * one, shifted by the medium's offsets, truncated and gathered into a single path. Two point
 * buffers are reused from entity to entity.
 */
#include "themes/polygon_theme.h"

#include "platform/surface_guards.h"
#include "render/polygon_clip.h"
#include "themes/projected_features.h"
#include "themes/theme_messages.h"

#include <array>
#include <span>
#include <vector>

namespace tavu {

namespace {

// What the window and the page draw differently.
struct PolygonMedium {
    std::string_view caption;
    // The clip window, before the offsets.
    double left, bottom, right, top;
    // Added to every clipped vertex: the page's offsets; none on the window.
    double dx = 0, dy = 0;
    // The window reports entities it skips; the page skips them silently.
    bool reportsEntities = true;
    // Legend colours as the medium draws them.
    Colour (*colour)(Rgb);
    // The page closes every clipped ring it draws.
    bool closesRings = false;
};

Colour windowColour(Rgb rgb)
{
    return mapColour(rgb);
}

ClipWindow windowOf(const PolygonMedium& m)
{
    // The rectangle is given as a closed ring, its first corner repeated as the fifth point. The
    // offsets stay out of it because they are added after clipping.
    const double l = m.left, b = m.bottom, r = m.right, t = m.top;
    const std::array<PlanePoint, 5> rectangle{{{l, b}, {l, t}, {r, t}, {r, b}, {l, b}}};
    return ClipWindow::fromRectangle(rectangle);
}

// Room for any clipped ring: each of the four edges lets through at most
// half as many points again as it receives.
std::size_t clipRoom(std::size_t ringSize)
{
    // Growth by half at each of four edges gives at most 81/16, about 5.06 times the ring. A ring
    // of 4 points can grow 4, 6, 9, 13, 19 and gets room for 28.
    return 6 * ringSize + 4;
}

void drawPolygons(const RenderContext& context, const ThemeFiles& files,
                  const PolygonMedium& medium, ProjectedThemes* held)
{
    if (!context.forward)
        return;
    const ClipWindow window = windowOf(medium);
    const ClipBox box{medium.left, medium.bottom, medium.right, medium.top};
    DrawSurface& surface = context.surface;
    PenGuard keepPen(surface);
    BrushGuard keepBrush(surface);
    std::vector<PlanePoint> plane;
    std::vector<PlanePoint> clipped;
    // Only the errors found in this routine pass through here. Those the theme walk finds itself,
    // such as a missing file, are reported for either medium.
    const auto report = [&](ThemeError error, std::string_view key) {
        if (medium.reportsEntities)
            reportThemeError(context, medium.caption, error, key);
    };

    forEachThemeEntity(context, files, LegendLayout::Polygon, medium.caption, held,
                       [&](const Legend& legend, const ThemeEntity& entity) {
        if (entity.pointCount() == 0)
            return;
        const std::span<const std::size_t> ringEnds = entity.ringEnds();
        // The ring list stops at 1000 ends, one past the limit, so it may not cover all the points
        // of such an entity.
        if (ringEnds.size() > maxPolygonRings) {
            report(ThemeError::TooManyRings, entity.key());
            return;
        }
        const LegendEntry* entry = findEntry(legend, entity.key());
        if (!entry) {
            report(ThemeError::MissingKey, entity.key());
            return;
        }
        // Asked before world(), so an entity out of view is not projected. The ring and key checks
        // come earlier, so their messages do not depend on the view.
        if (!entity.mayShow(box))
            return;
        const std::span<const WorldPoint> world = entity.world();
        plane.resize(world.size());
        for (std::size_t i = 0; i < plane.size(); ++i) {
            const ExactLogicalPoint p = context.transform.toLogical(world[i].x, world[i].y);
            plane[i] = {p.u, p.v};
        }
        surface.setPen(penOf(entry->lineStyle, 0, medium.colour(entry->colour)));
        surface.setBrush(brushOf(entry->fillStyle, medium.colour(entry->fillColour)));
        surface.beginPath();
        std::size_t start = 0;
        for (const std::size_t end : ringEnds) {
            const std::span<const PlanePoint> ring(plane.data() + start, end - start);
            start = end;
            // The buffer only grows, so its size says nothing about the current ring: result.count
            // does.
            if (clipped.size() < clipRoom(ring.size()))
                clipped.resize(clipRoom(ring.size()));
            const ClipResult result = clipPolygon(window, ring, clipped);
            // The offset is added while the coordinate is still a real, so truncation happens
            // once: 10.6 + 0.7 gives 11, not 10.
            const auto vertex = [&](std::size_t i) {
                return LogicalPoint{WorldTransform::truncated(clipped[i].x + medium.dx),
                                    WorldTransform::truncated(clipped[i].y - medium.dy)};
            };
            for (std::size_t i = 0; i < result.count; ++i) {
                if (i == 0)
                    surface.moveTo(vertex(i));
                else
                    surface.lineTo(vertex(i));
            }
            // Compared after truncation, so ends that differ as reals but share a logical point
            // get no extra segment.
            if (medium.closesRings && result.count > 1 && !(vertex(result.count - 1) == vertex(0)))
                surface.lineTo(vertex(0));
        }
        surface.endPath();
        surface.strokeAndFillPath();
    });
}

}  // namespace

void drawPolygonTheme(const RenderContext& context, const ThemeFiles& files,
                      ProjectedThemes* held)
{
    const LogicalRect& v = context.visible;
    const PolygonMedium window{drawingPolygonsCaption, double(v.left), double(v.bottom),
                               double(v.right), double(v.top), 0, 0, true, windowColour, false};
    drawPolygons(context, files, window, held);
}

void plotPolygonTheme(const RenderContext& context, const PageTransform& page,
                      const ThemeFiles& files)
{
    RenderContext onPage = context;
    onPage.transform = page.map();
    const PolygonMedium paper{plottingPolygonsCaption, 0, 0, page.width, page.height, page.dx,
                              page.dy, false, plainColour, true};
    // Nothing is passed as held, so a page reads the files and leaves the themes kept for the map
    // untouched.
    drawPolygons(onPage, files, paper, nullptr);
}

}  // namespace tavu
