#pragma once

#include "render/page_transform.h"
#include "themes/grid_progress.h"
#include "themes/render_context.h"

namespace tavu {

inline constexpr std::string_view gridCaption = "Display de Grid";
inline constexpr std::string_view gridShowCaption = "Apresentacao de Grid";

// Draws a GRID theme on the map window. The descriptor (the theme's legend
// name) gives the type and the class limits; the grid file's cells take the
// surface palette's entry v - 1 (type 0), the entry of their class (type 1)
// or their packed colour (type 2); empty cells and positions beyond the
// palette draw nothing. A grid in the area's projection is drawn as square
// cells (runs of one colour filled at once) or, when a cell is no larger
// than a device pixel, sampled at cell centres, one grid row a device row;
// a geographic grid ("NENHUMA") is resampled: every device pixel of its
// footprint traced back to its cell through the inverse projection, rows
// read through a cache of 20. A grid file shorter than its header says is
// drawn as far as whole rows go.
void drawGridTheme(const RenderContext& context, const ThemeFiles& files);

// The same on a printer page, the context's transform and visible rectangle
// being the page's map area (page.map(), 0 to width and height) and every
// corner offset by the page's dx and dy; the progress window
// that `openProgress` makes told before each row, and a geographic grid's
// pixels of one colour along a device row filled as one rectangle over
// them, one logical row high (several device rows of one logical row once).
void plotGridTheme(const RenderContext& context, const PageTransform& page,
                   const ThemeFiles& files, const GridProgressOpener& openProgress);

}  // namespace tavu
