#pragma once

#include "platform/draw_surface.h"

#include <cstdint>
#include <string_view>

namespace tavu {

// Attribute bits of createPointFont.
inline constexpr int fontBold = 1;
inline constexpr int fontItalic = 2;
inline constexpr int fontUnderline = 4;
inline constexpr int fontStrikeOut = 8;

// A font whose characters are `heightTenths` tenths of a point high on this
// surface, measured at its resolution and in its logical units. A width of 0
// keeps the face's own proportions; any other width (tenths of a point)
// widens or narrows the average character by width / height, as the
// surface's metrics of the face measure it. The surface is left as it was.
Font createPointFont(DrawSurface& surface, std::string_view face, std::int32_t heightTenths,
                     std::int32_t widthTenths, int attributes);

}  // namespace tavu
