#pragma once

#include "platform/draw_surface.h"

#include <cstdint>
#include <string_view>

namespace tavu {

// The line style names of a legend: "SOLIDA", "TRACOS", "PONTOS",
// "TRACO_PONTO", "TRACO_PONTO_PONTO", "NULA"; any other name is Other, which
// each medium draws its own way.
enum class LineStyle { Solid, Dashed, Dotted, DashDot, DashDotDot, Null, Other };

// The fill style names: "SOLIDO", "NULO", "HORIZONTAL", "VERTICAL", "XADREZ"
// (crossed diagonals), "QUADRICULADO" (crossed horizontals and verticals);
// any other name is Other.
enum class FillStyle { Solid, Hollow, Horizontal, Vertical, DiagonalCross, Cross, Other };

// Names are compared exactly, upper case as written.
LineStyle lineStyleOf(std::string_view name);
FillStyle fillStyleOf(std::string_view name);

// Only a solid line has a width of its own (`solidWidth`, logical units; a
// negative one is taken as 0); every other style is one device pixel wide.
// Other draws dotted.
Pen penOf(LineStyle style, std::int32_t solidWidth, Colour colour);
// Other is the crossed horizontal and vertical hatch.
Brush brushOf(FillStyle style, Colour colour);

// A colour as given, not through the palette (the printer's colours).
constexpr Colour plainColour(Rgb rgb)
{
    return Colour::plain(rgb.red, rgb.green, rgb.blue);
}

// Legend colours on the map window are palette-relative: each draws as the
// nearest entry of the realised palette.
constexpr Colour mapColour(Rgb rgb)
{
    return Colour::nearest(rgb.red, rgb.green, rgb.blue);
}

}  // namespace tavu
