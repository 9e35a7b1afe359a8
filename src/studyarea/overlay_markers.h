#pragma once

#include "platform/draw_surface.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tavu {

// How big a marker is, in the logical units it is drawn in: half the side
// of the square, the triangles and the circle's square, and half the length
// and half the width of each bar of the cross.
struct MarkerSize {
    std::int32_t half = 0;
    std::int32_t armLength = 0;
    std::int32_t armWidth = 0;
};

// On the map window (0.01 mm), and on paper (0.1 mm) at a tenth of that.
inline constexpr MarkerSize mapMarker{70, 80, 25};
inline constexpr MarkerSize paperMarker{7, 8, 2};

// The marker of a slot centred on (x, y) with the surface's pen and brush:
// slot 0 a square, 1 a triangle pointing down, 2 one pointing up, 3 a cross
// of two bars, 4 a circle. Any other slot draws nothing.
void drawMarkerShape(DrawSurface& surface, std::int32_t x, std::int32_t y, std::size_t slot,
                     MarkerSize size);

// The pen of a slot's style word in `colour`, one device pixel wide:
// SOLIDA solid, TRACOS dashed, PONTOS dotted, TRACO_PONTO dash-dot,
// TRACO_PONTO_PONTO dash-dot-dot, any other word solid.
Pen slotPen(std::string_view style, Colour colour);

}  // namespace tavu
