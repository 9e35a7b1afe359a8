#pragma once

#include "platform/draw_surface.h"
#include "render/polygon_clip.h"
#include "render/world_transform.h"

#include <span>
#include <vector>

namespace tavu {

struct StudyArea;
struct AreaProjection;

// Frame and clip polygons are cut to what a surface coordinate holds.
inline constexpr double surfaceCoordinateLimit = 32767;

// The study area's limits as the 21-vertex frame, projected, placed with the
// view's transform, clipped to +-32767 and truncated toward zero; empty when
// no part of it lies in that range.
std::vector<LogicalPoint> frameOutline(const StudyArea& area, const AreaProjection& projection,
                                       const WorldTransform& view);

// A placed frame cut to what a surface coordinate holds and truncated toward
// zero; empty when none of it lies within.
std::vector<LogicalPoint> outlineWithinSurface(std::span<const PlanePoint> placed);

// The frame as a dark blue outline 0.5 mm wide, not filled; pen and brush
// come back afterwards.
void drawFrame(DrawSurface& surface, const std::vector<LogicalPoint>& outline);

// From now on only what lies inside the frame is drawn. Any clip before is
// removed, and the null pen and hollow brush are left selected.
void setClipToFrame(DrawSurface& surface, const std::vector<LogicalPoint>& outline);

}  // namespace tavu
