#pragma once

#include "render/polygon_clip.h"
#include "render/world_transform.h"
#include "studyarea/overlay_drawing.h"
#include "studyarea/overlay_slots.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace tavu {

struct Session;

inline constexpr const char* pickWorkFile = "qpesq.tmp";

// Whether (u, v) lies inside the closed ring, by counting crossings. A
// horizontal edge is tilted first by raising its end 0.01 (the next edge then
// starts from the raised value, hence the ring is taken by value); a point
// equal to a vertex is inside.
bool pointInRing(std::vector<PlanePoint> ring, double u, double v);

// What the pick found in one overlaid search: the positions (from 0) of the
// documents hit, in list order, and the one chosen of them, if any.
struct SearchPick {
    std::int32_t searchNumber = 0;
    std::vector<std::int32_t> hits;
    std::optional<std::int32_t> chosen;  // a position from 0
};

// "Escolhe Doc Corrente": given the lines it lists (positions from 1), the
// place in the list of the line chosen, or nothing.
using PickChooser = std::function<std::optional<std::size_t>(std::span<const std::int32_t>)>;

// The pick at logical (u, v) with a tolerance of 250 units (2.5 mm) each
// way, over every overlaid search in slot order: points within the square,
// lines with a segment through it, polygons around the point but not around
// it by a hole. The hits of each search go through qpesq.tmp; one hit is
// chosen at once, several through `choose`. A search whose base or table
// has no coordinates hits nothing; Cancel in the medium check, or a
// qpesq.tmp that cannot be written (told), ends the whole pick.
// `view.surface` is not drawn on.
std::vector<SearchPick> pickDocument(Session& session, const OverlayView& view,
                                     const OverlaySlots& searches, ExactLogicalPoint at,
                                     const PickChooser& choose);

}  // namespace tavu
