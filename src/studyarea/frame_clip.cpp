#include "studyarea/frame_clip.h"

#include "platform/surface_guards.h"
#include "render/plot_clip_region.h"
#include "render/polygon_clip.h"
#include "studyarea/area_projection.h"
#include "studyarea/study_area.h"

#include <array>

namespace tavu {

namespace {

constexpr Pen framePen{PenStyle::Solid, 50, Colour::plain(0, 25, 150)};

}  // namespace

std::vector<LogicalPoint> outlineWithinSurface(std::span<const PlanePoint> placed)
{
    const ClipWindow window{-surfaceCoordinateLimit, surfaceCoordinateLimit,
                            surfaceCoordinateLimit, -surfaceCoordinateLimit};
    // Each of the four edges can at most double the vertices it is given.
    std::vector<PlanePoint> clipped(16 * placed.size() + 4);
    const ClipResult result = clipPolygon(window, placed, clipped);
    std::vector<LogicalPoint> outline;
    outline.reserve(result.count);
    for (std::size_t i = 0; i < result.count; ++i)
        outline.push_back(
            {WorldTransform::truncated(clipped[i].x), WorldTransform::truncated(clipped[i].y)});
    return outline;
}

std::vector<LogicalPoint> frameOutline(const StudyArea& area, const AreaProjection& projection,
                                       const WorldTransform& view)
{
    const FramePolygon frame = framePolygon(area.limits());
    std::array<PlanePoint, frame.size()> placed;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const WorldPoint world = projection.forward(frame[i].x, frame[i].y);
        const ExactLogicalPoint p = view.toLogical(world.x, world.y);
        placed[i] = {p.u, p.v};
    }
    return outlineWithinSurface(placed);
}

void drawFrame(DrawSurface& surface, const std::vector<LogicalPoint>& outline)
{
    PenGuard pen(surface, framePen);
    BrushGuard brush(surface, Brush::hollow());
    surface.polygon(outline);
}

void setClipToFrame(DrawSurface& surface, const std::vector<LogicalPoint>& outline)
{
    surface.clearClip();
    surface.setPen(Pen::null());
    surface.setBrush(Brush::hollow());
    surface.setClipPolygon(outline);
}

}  // namespace tavu
