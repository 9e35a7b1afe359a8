#pragma once

#include "medium/vertex.h"

#include <vector>

namespace tavu::medium {

// Douglas-Peucker: keeps the first and the last point and, between two kept
// points, the one farthest from the segment joining them while it lies
// farther than `toleranceMetres`. Distances are measured on a plane tangent
// at the points' mean latitude, close enough for tolerances of a few hundred
// metres. A closed ring stays closed (its ends are the same point, and the
// distance to a segment of no length is the distance to that point).
std::vector<Vertex> simplify(const std::vector<Vertex>& points, double toleranceMetres);

}  // namespace tavu::medium
