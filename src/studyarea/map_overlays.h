#pragma once

#include "studyarea/map_session.h"
#include "studyarea/overlay_drawing.h"
#include "studyarea/overlay_slots.h"
#include "studyarea/reference_grid.h"

namespace tavu {

struct Session;

// What is drawn over the map's backing bitmap, never into it: the overlaid
// searches and the reference grid.
struct MapOverlays {
    OverlaySlots searches;
    GridSettings grid;
};

// The overlays' view of the map on a surface: its current view, its client
// widened by 10 mm, the study area's projection.
OverlayView overlayViewOf(const MapSession& map, DrawSurface& surface);

// The repaint over the bitmap: every overlaid search in slot order when the
// map is drawn, then the grid when it is on (drawn or not).
void paintOverlays(Session& session, const MapSession& map, const MapOverlays& overlays,
                   bool drawn, DrawSurface& surface);

// "Estou no limite de pesquisas exibidas !": a sixth search shown.
void reportOverlayLimit(Session& session);

}  // namespace tavu
