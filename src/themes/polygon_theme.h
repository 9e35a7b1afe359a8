#pragma once

#include "themes/render_context.h"

#include <cstddef>

namespace tavu {

// The most rings a polygon entity may have.
inline constexpr std::size_t maxPolygonRings = 999;

// Draws a POLIGONO theme on the map window. An entity's points are split
// into rings (a ring ends at the first later point equal to its first; the
// last ring runs to the last point, closed or not), projected and put on the
// view as reals, each ring clipped against the visible rectangle, and all
// its rings drawn as one path, outlined and filled odd-even, so an inner ring
// is a hole. Pen and brush come from the key's legend entry; entities whose
// key the legend lacks, of no points, of too many points or of too many
// rings are skipped, all but the empty ones with a message.
void drawPolygonTheme(const RenderContext& context, const ThemeFiles& files);

}  // namespace tavu
