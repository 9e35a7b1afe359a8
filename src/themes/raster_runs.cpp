/*
 * Gathers adjoining cells of equal colour into one rectangle and measures a device pixel in
 * logical units.
 */
#include "themes/raster_runs.h"

#include <cstdlib>

namespace tavu {

void RectangleRuns::add(std::int32_t left, std::int32_t right, Colour colour)
{
    // A run 10 to 20 takes a cell 20 to 30 and becomes 10 to 30; a gap or another colour starts a
    // new run.
    if (open_ && colour == colour_ && left == right_) {
        right_ = right;
        return;
    }
    flush();
    open_ = true;
    left_ = left;
    right_ = right;
    colour_ = colour;
}

void RectangleRuns::flush()
{
    if (!open_)
        return;
    open_ = false;
    surface_.fillRectangle({left_, top_}, {right_, bottom_}, Brush{BrushStyle::Solid, colour_});
}

PixelSize logicalPixelSize(const DrawSurface& surface)
{
    const LogicalPoint a = surface.toLogical({1, 2});
    const LogicalPoint b = surface.toLogical({2, 1});
    return {std::abs(a.x - b.x), std::abs(a.y - b.y)};
}

}  // namespace tavu
