#pragma once

#include "render/page_transform.h"
#include "themes/render_context.h"

namespace tavu {

class ProjectedThemes;

// Draws a LINHA theme on the map window: each entity of two points or more
// is projected, put on the view (each difference from the view's corner
// truncated to whole metres, then scaled and truncated) and drawn with the
// pen of its key's legend entry through drawClippedPolyline, against the
// visible rectangle widened by 10 mm on every side. Entities whose key the
// legend lacks are reported and skipped; so are entities of too many points.
// With `held`, the theme is drawn from what it holds or kept there.
void drawLineTheme(const RenderContext& context, const ThemeFiles& files,
                   ProjectedThemes* held = nullptr);

// The same theme on a printer page: vertices placed with `page` (the scaled
// difference truncated, then the offsets added), the map area widened by
// 10 mm as the rectangle, colours plain, solid pens a tenth of the legend's
// width (the page's unit is ten times the window's) and an unknown style
// solid like "SOLIDA"; missing keys reported under "Plotando linhas". The
// context's transform is not used.
void plotLineTheme(const RenderContext& context, const PageTransform& page,
                   const ThemeFiles& files);

}  // namespace tavu
