#pragma once

#include "platform/draw_surface.h"
#include "render/page_transform.h"

namespace tavu {

struct MapSession;

// The study area's frame on the page, whatever the map's frame switch says:
// the 21 vertices in single precision, projected, placed with `page`, cut to
// what a coordinate holds and drawn as one outline 0.5 mm wide in dark
// blue, not filled. Pen and brush come back afterwards.
void plotFrame(DrawSurface& printer, const MapSession& map, const PageTransform& page);

}  // namespace tavu
