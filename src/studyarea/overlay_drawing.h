#pragma once

#include "carto/coordinate_files.h"
#include "carto/projection.h"
#include "platform/binary_io.h"
#include "platform/draw_surface.h"
#include "render/world_transform.h"
#include "results/search_protocol.h"
#include "studyarea/overlay_slots.h"
#include "themes/render_context.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace tavu {

struct Session;

// Where search results are drawn: a surface, the view's world-to-logical
// transform, the rectangle beyond which nothing is drawn (logical units,
// already widened as its caller wants) and the study area's projection: the
// map window's client widened by 10 mm.
struct OverlayView {
    DrawSurface& surface;
    WorldTransform transform;
    LogicalRect visible;
    Projection projection;
    Transform forward = nullptr;
};

// The client area in logical units widened by 1000 units (10 mm) on every
// side: what overlays and the grid are drawn within on the map window.
LogicalRect widenedClient(double width, double height);

// The pens of a slot on the map: black, or red when highlighted, in its
// style (see slotPen).
Pen overlayPen(std::string_view style, bool highlighted);

// One marker of the map centred on logical (x, y), in the shape of the slot
// (see drawMarkerShape): black, or red with a solid pen one unit wide when
// highlighted.
void drawMarker(DrawSurface& surface, std::int32_t x, std::int32_t y, std::size_t slot,
                bool highlighted);

// A search's result list and its coordinate files, open for one drawing or pick.
struct OverlayFiles {
    SearchResult result;
    BinaryReader pnt;
    BinaryReader cor;
};

enum class OverlayOpening { Opened, Cancelled, Failed };

// The medium check loop (the user asked for the base or table until it is
// there; Cancel gives Cancelled), the search's result list, then its .pnt
// and .cor. A missing .pnt is reported when `reportMissing` is set.
OverlayOpening openOverlayFiles(Session& session, std::int32_t searchNumber, bool reportMissing,
                                std::optional<OverlayFiles>& files);

// The elements with vertices of record `record` (a record number, not a
// position in the list), in file order, for as long as `visit` answers true.
// A record without a location has none; an element of an unknown kind ends
// the record, since where the elements after it start is lost.
void forEachElement(OverlayFiles& files, std::int32_t record,
                    const std::function<bool(const GeoElement&)>& visit);

// The record at `position` (from 1) of the result list, drawn with the
// slot's marker and the surface's pen: points as markers inside the visible
// rectangle, lines clipped to it, polygons as outlines of their clipped
// rings.
void drawRecord(const OverlayView& view, OverlayFiles& files, std::int32_t position,
                std::size_t slot, bool highlighted);

// Every document of the slot's search, then its current one in red.
void drawOverlay(Session& session, const OverlayView& view, const OverlaySlots& searches,
                 std::size_t slot);

// The slot's current document drawn again normally, the one at `position`
// highlighted, and `position` kept as current.
void markCurrentDocument(Session& session, const OverlayView& view, OverlaySlots& searches,
                         std::size_t slot, std::int32_t position);

}  // namespace tavu
