#pragma once

#include "render/world_transform.h"
#include "themes/render_context.h"

namespace tavu {

// The plot transform of a printer page: a world point (X, Y) lies at
// ((X - X0) k + dx, (Y - Y0) k - dy) in 0.1 mm, the map W wide and H high
// above its lower-left corner (dx, -dy). The renderers take it as the
// world transform and visible rectangle of their RenderContext.
struct PageTransform {
    double x0 = 0;
    double y0 = 0;
    double k = 1;  // logical units (0.1 mm) per metre
    double width = 0;
    double height = 0;
    double dx = 0;
    double dy = 0;

    WorldTransform world() const { return {x0 - dx / k, y0 + dy / k, k}; }
    LogicalRect mapArea() const
    {
        return {WorldTransform::truncated(dx), WorldTransform::truncated(-dy),
                WorldTransform::truncated(width + dx), WorldTransform::truncated(height - dy)};
    }
};

}  // namespace tavu
