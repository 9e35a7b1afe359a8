#pragma once

#include "render/page_transform.h"
#include "themes/render_context.h"

#include <cstddef>

namespace tavu {

class ProjectedThemes;

// The most rings a polygon entity may have.
inline constexpr std::size_t maxPolygonRings = 999;

// Draws a POLIGONO theme on the map window. An entity's points are split
// into rings (a ring ends at the first later point equal to its first; the
// last ring runs to the last point, closed or not), projected and put on the
// view as reals, each ring clipped against the visible rectangle, and all
// its rings drawn as one path, outlined and filled odd-even, so an inner ring
// is a hole. Pen and brush come from the key's legend entry; entities whose
// key the legend lacks, of no points, of too many points or of too many
// rings are skipped, all but the empty ones with a message. With `held`, the
// theme is drawn from what it holds or kept there.
void drawPolygonTheme(const RenderContext& context, const ThemeFiles& files,
                      ProjectedThemes* held = nullptr);

// The same theme on a printer page: rings placed with `page`'s map units,
// clipped to the map area (0, 0)-(width, height), offset onto the page and
// truncated, each closed back to its first vertex; colours plain. Entities
// that cannot be drawn are skipped without a message; a legend or data file
// that is missing is still reported. The context's transform is not used.
void plotPolygonTheme(const RenderContext& context, const PageTransform& page,
                      const ThemeFiles& files);

}  // namespace tavu
