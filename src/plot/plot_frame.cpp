#include "plot/plot_frame.h"

#include "platform/surface_guards.h"
#include "render/plot_clip_region.h"
#include "studyarea/frame_clip.h"
#include "studyarea/map_session.h"

#include <array>

namespace tavu {

namespace {

// 0.5 mm in the page's tenths of a millimetre.
constexpr Pen pageFramePen{PenStyle::Solid, 5, Colour::plain(0, 25, 150)};

}  // namespace

void plotFrame(DrawSurface& printer, const MapSession& map, const PageTransform& page)
{
    const FramePolygon frame = pageFramePolygon(map.area.limits());
    std::array<PlanePoint, frame.size()> placed;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const WorldPoint world = map.projection.forward(frame[i].x, frame[i].y);
        const ExactLogicalPoint p = page.place(world.x, world.y);
        placed[i] = {p.u, p.v};
    }
    PenGuard pen(printer, pageFramePen);
    BrushGuard brush(printer, Brush::hollow());
    printer.polygon(outlineWithinSurface(placed));
}

}  // namespace tavu
