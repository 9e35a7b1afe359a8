#pragma once

#include "themes/render_context.h"

namespace tavu {

// Draws a LINHA theme on the map window: each entity of two points or more
// is projected, put on the view (each difference from the view's corner
// truncated to whole metres, then scaled and truncated) and drawn with the
// pen of its key's legend entry through drawClippedPolyline, against the
// visible rectangle widened by 10 mm on every side. Entities whose key the
// legend lacks are reported and skipped; so are entities of too many points.
void drawLineTheme(const RenderContext& context, const ThemeFiles& files);

}  // namespace tavu
