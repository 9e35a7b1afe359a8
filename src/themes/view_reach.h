#pragma once

#include "render/geo_box.h"
#include "themes/feature_file.h"
#include "themes/render_context.h"

#include <span>

namespace tavu {

// Whether an entity may show in a rectangle of the surface, told from the
// box of its longitudes and latitudes before its points are projected one by
// one: a zoomed map would otherwise project every point of every theme to
// draw a few. The answer errs only towards yes: whatever the entity draws
// lies in the convex hull of its projected points, hence in the projected
// box; the box's outline is projected at 16 points, and what the projection
// bends its sides out between them (under 0.1% of the box for boxes of up to
// 10 degrees within 25 degrees of the central meridian, in each of the three
// projections) is covered by a margin of 5% of the projected box, plus whole
// metres for renderers that truncate them. Boxes wider or higher than 10
// degrees, and points that are not finite, always may show.
class ViewReach {
public:
    // `xmin` ... `ymax`: the rectangle in logical units.
    ViewReach(const RenderContext& context, double xmin, double ymin, double xmax, double ymax);

    bool mayShow(std::span<const GeoPoint> points) const;
    // The same told from the box of the points, all of them finite.
    bool mayShow(const GeoBox& box) const;

private:
    const RenderContext& context_;
    double xmin_, ymin_, xmax_, ymax_;
};

}  // namespace tavu
