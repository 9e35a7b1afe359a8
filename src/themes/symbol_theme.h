#pragma once

#include "themes/render_context.h"
#include "themes/symbol_library.h"

#include <cstdint>

namespace tavu {

// Logical units of a millimetre at the reference scale, truncated: what
// scales a symbol's nominal points.
std::int32_t symbolUnitsPerMm(const RenderContext& context);

// Draws a SIMBOLO theme: every record "KEY LON LAT NUMBER ROTATION" of the
// data file whose symbol is not known to be missing and whose key the legend
// has, when its projected point lies in the visible rectangle widened by
// 10 mm: the library's symbol of that number, of the entry's size in
// millimetres at the reference scale, turned by the rotation, in a solid pen
// of the entry's colour (made again only when the entry changes). A record
// whose symbol is missing is skipped before its key is looked up, and the
// library is not searched again for it during this drawing. A legend or
// data file that cannot be opened is reported and nothing drawn; a record
// that cannot be read ends the theme. The same call draws on the map window
// and on a printer page. The surface's pen is left as it was.
void drawSymbolTheme(const RenderContext& context, const ThemeFiles& files,
                     SymbolLibrary& library);

}  // namespace tavu
