#pragma once

#include "themes/render_context.h"

#include <cstdint>

namespace tavu {

// The face of the names on the map and on paper.
inline constexpr const char* textThemeFace = "Times New Roman";

// The text height on the surface, in hundredths of a millimetre, of a legend
// height of `height` millimetres at the reference scale.
double displayTextHeight(const RenderContext& context, float height);
// The font size in points of that height; 0 when it is under one point, and
// never more than a font can be made of.
inline constexpr std::int32_t maxTextPoints = 100000;
std::int32_t textPointSize(double displayHeight);

// Draws a TEXTO theme: every text of the data file (a record line "KEY LON
// LAT N", then the text line) whose key the legend has, its first N + 1
// characters (never more than the line holds, its line end counted as a
// character) with the top-left corner at its projected anchor, in Times New
// Roman of the legend height converted to the surface's scale and in the
// entry's colour. A font is made only when the height changes from one text
// to the next (a fractional height counts as its whole part, so it changes
// at every text) or the point size differs from the font's (a whole height
// after a fractional one of the same whole part); texts under one point are
// left out. A text is drawn when
// the segment from its anchor to the estimated far corner of its box
// reaches into the visible rectangle widened by 10 mm, from where that
// segment enters it. Keys the legend lacks are skipped without a message; a
// legend or data file that cannot be opened is reported and nothing drawn;
// a record line that cannot be read ends the theme. The same call draws on
// the map window and on a printer page: the context's surface, transform and
// visible rectangle say which. The surface is left with a transparent
// background, its font as it was.
void drawTextTheme(const RenderContext& context, const ThemeFiles& files);

}  // namespace tavu
