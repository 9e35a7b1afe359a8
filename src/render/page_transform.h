#pragma once

#include "render/world_transform.h"

namespace tavu {

// How the plot puts the world on a printer page (0.1 mm, y up, origin at the
// printable area's top-left corner): the full view's lower-left corner
// (x0, y0) at the map's lower-left corner, `k` logical units per metre, the
// map `width` x `height` units, `dx` from the page's left edge and its
// bottom edge `dy` below the page's top.
struct PageTransform {
    double x0 = 0;
    double y0 = 0;
    double k = 1;
    double width = 0;
    double height = 0;
    double dx = 0;
    double dy = 0;

    // The map's own units, before the page offsets: (0, 0) to (width, height).
    WorldTransform map() const { return {x0, y0, k}; }
    // A world point on the page.
    ExactLogicalPoint place(double x, double y) const
    {
        return {(x - x0) * k + dx, (y - y0) * k - dy};
    }
};

}  // namespace tavu
