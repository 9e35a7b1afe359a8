#pragma once

#include "medium/vertex.h"

#include <vector>

// Entities made to fit what the theme readers take: 20000 points an entity,
// 999 rings a polygon.
namespace tavu::kit {

using medium::Vertex;

using Ring = std::vector<Vertex>;
using PolygonPart = std::vector<Ring>;  // the outer ring, then its holes

// A line cut into pieces of at most 20000 points, each starting where the
// one before ends, so the pieces draw the same line.
std::vector<std::vector<Vertex>> splitLine(const std::vector<Vertex>& line);

struct FittedPolygon {
    // The entities to write, each a list of closed rings within the limits.
    std::vector<std::vector<Ring>> entities;
    // The tolerance in metres a part had to be simplified with (0: none).
    double simplifiedWith = 0;
    int droppedRings = 0;  // rings of fewer than three corners, or past 999
};

// The parts of one feature as entities: as few as hold them, a part that
// alone is beyond a limit simplified with `toleranceMetres`, and with twice
// that while it still is. Rings are closed; rings of fewer than three
// distinct corners are dropped.
FittedPolygon fitPolygon(const std::vector<PolygonPart>& parts, double toleranceMetres);

}  // namespace tavu::kit
