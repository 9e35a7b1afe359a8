#pragma once

#include "carto/projection.h"
#include "platform/draw_surface.h"
#include "render/page_transform.h"
#include "studyarea/overlay_slots.h"

#include <cstddef>

namespace tavu {

struct Session;

// The colour of a slot's results on paper: 0 black, 1 red, 2 green, 3 blue,
// 4 purple.
Colour paperSlotColour(std::size_t slot);

// Where a search is plotted: the page, its transform and the study area's
// projection (nothing can be placed without its forward transform).
struct PaperResults {
    DrawSurface& printer;
    PageTransform page;
    Projection projection;
    Transform forward = nullptr;
};

// The search of `search` (in slot `slot`) on the page, as the map overlays
// it but in the slot's colour and with nothing highlighted: points as the
// slot's marker at a tenth of the map's size, filled white, within 10 mm
// of the map; lines and polygon rings as segments clipped there. With
// `identifiers`, every element drawn is labelled in 5-point type: the record
// number for a text base, the record's key for a table (none when its key
// files cannot be read), a line's or ring's label at the end of its last
// segment drawn with a leader to it. The medium is asked for as on the map
// and a search without coordinates reported and skipped. The surface's state
// comes back as it was.
void plotResults(Session& session, const PaperResults& where, const OverlaySlot& search,
                 std::size_t slot, bool identifiers);

}  // namespace tavu
