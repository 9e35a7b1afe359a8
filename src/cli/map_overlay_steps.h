#pragma once

#include "cli/map_arguments.h"
#include "platform/draw_surface.h"
#include "platform/recording_surface.h"
#include "studyarea/map_overlays.h"
#include "studyarea/map_session.h"
#include "studyarea/map_view.h"

#include <iosfwd>

namespace tavu {

// A recording surface of the map window's kind for the client `pixels`: what
// the batch draws on where the window draws on its screen (the drawing's
// messages and work happen, the calls are kept).
RecordingSurface scratchSurface(const PixelMapping& pixels);

struct Session;

// The steps of `tavu-cli map` that reach the overlays: searches run as the
// other commands run them, the three messages of the result windows, the
// pick and the "Grid" dialog, as the map window takes them.
class MapOverlaySteps {
public:
    MapOverlaySteps(Session& session, MapSession& map, std::ostream& out, std::ostream& err)
        : session_(session), map_(map), out_(out), err_(err)
    {
    }

    static bool handles(MapStep::Kind kind);
    // 0, or the run's exit status when the step failed.
    int run(const MapStep& step, const PixelMapping& pixels);
    // The repaint after a drawing pass: the overlays when it drew, then the grid.
    void paint(bool drawn, DrawSurface& surface);

    const MapOverlays& overlays() const { return overlays_; }

private:
    int search(const MapStep& step);
    void pick(const MapStep& step, const PixelMapping& pixels);
    void grid(const MapStep& step);
    // SetCurrentDocument as the map window handles it, drawn where nothing is kept.
    void markDocument(std::int32_t searchNumber, std::int32_t position,
                      const PixelMapping& pixels);

    Session& session_;
    MapSession& map_;
    std::ostream& out_;
    std::ostream& err_;
    MapOverlays overlays_;
};

}  // namespace tavu
