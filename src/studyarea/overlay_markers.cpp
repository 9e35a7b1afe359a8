#include "studyarea/overlay_markers.h"

#include "themes/drawing_styles.h"

#include <array>

namespace tavu {

void drawMarkerShape(DrawSurface& surface, std::int32_t x, std::int32_t y, std::size_t slot,
                     MarkerSize size)
{
    const std::int32_t h = size.half;
    switch (slot) {
    case 0:
        surface.rectangle({x - h, y + h}, {x + h, y - h});
        break;
    case 1: {
        const std::array<LogicalPoint, 3> down{{{x - h, y + h}, {x, y - h}, {x + h, y + h}}};
        surface.polygon(down);
        break;
    }
    case 2: {
        const std::array<LogicalPoint, 3> up{{{x - h, y - h}, {x, y + h}, {x + h, y - h}}};
        surface.polygon(up);
        break;
    }
    case 3: {
        const std::int32_t l = size.armLength, w = size.armWidth;
        surface.rectangle({x - l, y + w}, {x + l, y - w});
        surface.rectangle({x - w, y + l}, {x + w, y - l});
        break;
    }
    case 4:
        surface.ellipse({x - h, y + h}, {x + h, y - h});
        break;
    default:
        break;
    }
}

Pen slotPen(std::string_view style, Colour colour)
{
    switch (lineStyleOf(style)) {
    case LineStyle::Dashed: return {PenStyle::Dash, 0, colour};
    case LineStyle::Dotted: return {PenStyle::Dot, 0, colour};
    case LineStyle::DashDot: return {PenStyle::DashDot, 0, colour};
    case LineStyle::DashDotDot: return {PenStyle::DashDotDot, 0, colour};
    default: return {PenStyle::Solid, 0, colour};
    }
}

}  // namespace tavu
