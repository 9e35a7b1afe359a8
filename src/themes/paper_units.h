#pragma once

#include "platform/draw_surface.h"

namespace tavu {

// Logical units in a millimetre of the surface: 100 on the map window
// (0.01 mm), 10 on a printer page (0.1 mm). Sizes of texts and symbols, and
// the margin around what the surface shows, are given in millimetres of
// paper, so the map window and the page draw them with the same code.
inline double unitsPerMillimetre(const DrawSurface& surface)
{
    switch (surface.mode()) {
    case MappingMode::HundredthMillimetre: return 100;
    case MappingMode::TenthMillimetre: return 10;
    case MappingMode::Pixels: break;
    }
    return surface.dotsPerInchX() / 25.4;
}

// The margin around the visible rectangle within which texts and symbols
// are still drawn: 10 mm, so that those reaching in from outside show.
inline double drawingMarginOf(const DrawSurface& surface)
{
    return 10 * unitsPerMillimetre(surface);
}

}  // namespace tavu
