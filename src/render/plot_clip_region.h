#pragma once

#include "render/geo_box.h"
#include "render/polygon_clip.h"

#include <array>
#include <functional>

namespace tavu {

class DrawSurface;

// The study area's forward projection: (longitude, latitude) in decimal
// degrees to projected metres.
using ForwardTransform = std::function<PlanePoint(double longitude, double latitude)>;

// The outline of the study area's limits: 21 vertices from the south-west
// corner up the west side, east along the north, down the east side and back
// west along the south, five segments a side so that it follows curved
// parallels and meridians once projected; the last vertex repeats the first.
using FramePolygon = std::array<PlanePoint, 21>;

// Steps in single precision, vertices in double (the map window's frame).
FramePolygon framePolygon(const GeoBox& limits);
// The same with every vertex held in single precision (the printed page).
FramePolygon pageFramePolygon(const GeoBox& limits);

// Limits the printer page to the study area's frame: any clip is removed, the
// null pen and hollow brush are selected, and the projected frame, placed
// with the plot transform (world origin x0, y0, scale k, page offsets dx, dy),
// becomes the clip region.
void plotClipRegion(DrawSurface& printer, const GeoBox& limits, const ForwardTransform& forward,
                    double x0, double y0, double k, double dx, double dy);

}  // namespace tavu
