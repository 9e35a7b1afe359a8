#pragma once

#include "render/world_transform.h"
#include "studyarea/area_projection.h"

#include <cstddef>
#include <vector>

namespace tavu {

// The client area in logical units (0.01 mm): what the window measures
// through its surface, or what the batch command works out from pixels and dpi.
struct LogicalSize {
    double width = 0;
    double height = 0;
};

// Pixels of a client area as logical units, exactly (the batch command's
// screen): `dpi` pixels an inch, y counted down from the top in pixels and
// up from the bottom in logical units.
struct PixelMapping {
    int width = 0;
    int height = 0;
    double dpi = 96;

    LogicalSize client() const { return {width * 2540.0 / dpi, height * 2540.0 / dpi}; }
    ExactLogicalPoint toLogical(double x, double y) const
    {
        return {x * 2540.0 / dpi, (height - y) * 2540.0 / dpi};
    }
};

// One view of the map.
struct ViewEntry {
    WorldWindow requested;  // what a refit after a size change must show
    WorldWindow drawn;      // its lower-left corner lies at logical (0, 0)
    double scale = 0;       // logical units per metre

    WorldTransform transform() const { return {drawn.xmin, drawn.ymin, scale}; }
};

// The views of the map window: the full view of the study area (the base
// entry) and every view made from it since, the newest being the current one
// ("Janela Ant." goes back along them). Points are logical (the window
// converts the mouse's device points first); a step that changes nothing
// returns false, so the caller knows not to redraw.
class MapView {
public:
    // The full view: `limits` (the projected limits of the study area) fitted
    // into the client area, its lower-left corner at logical (0, 0). False,
    // and no view, when the client has no width or height.
    bool setUp(const WorldWindow& limits, LogicalSize client);
    bool ready() const { return !entries_.empty(); }

    const ViewEntry& base() const { return entries_.front(); }
    const ViewEntry& current() const { return entries_.back(); }
    // Entries from the base to the current one, both included.
    std::size_t depth() const { return entries_.size(); }
    LogicalSize client() const { return client_; }

    WorldTransform transform() const { return current().transform(); }
    ExactLogicalPoint worldToLogical(double x, double y) const
    {
        return transform().toLogical(x, y);
    }
    WorldPoint logicalToWorld(double u, double v) const { return transform().toWorld(u, v); }

    // "Aumenta": the box between the two points, whichever way it was dragged,
    // widened to the client's shape and cut at the top and right limits of the
    // study area (not at the left and bottom). A box without width or height
    // is ignored.
    bool zoomToBox(ExactLogicalPoint p0, ExactLogicalPoint p1);
    // "Desloca": the map moves with the mouse, the point under p0 ending up
    // under p1; no limits.
    bool panView(ExactLogicalPoint p0, ExactLogicalPoint p1);
    // "Diminui": the same lower-left corner at half the scale.
    bool zoomOut();
    // The mouse wheel: twice (in) or half (out) the scale with the point
    // under the cursor kept in place, as a new view. Zooming in goes through
    // zoomToBox, so it is cut at the limits the same way.
    bool zoomAround(ExactLogicalPoint p, bool in);
    // "Janela Ant.": the view before the current one; false at the base.
    bool back();
    // "Vista Total": the base view; false when it is already current.
    bool total();
    // After a size change: every view fitted again to its requested window
    // (the base keeps its windows, only its scale follows). A client without
    // width or height (a minimised window) leaves the views as they are.
    void refit(LogicalSize client);
    // "Informa Escala": the current view drawn at 1 : denominator, its windows
    // untouched; false (no change) for a denominator that is not positive.
    bool setScaleDenominator(double denominator);
    // The map's scale is 1 : 100000/scale (a logical unit is 0.01 mm of paper).
    double scaleDenominator() const { return 100000 / current().scale; }

private:
    // Every step ends here: a view that arithmetic has worn out (a scale or
    // window no longer finite and positive, after very many zooms) is not taken.
    bool push(const ViewEntry& entry);
    void clampToBase(WorldWindow& window) const;
    double fittedScale(const WorldWindow& window) const;

    std::vector<ViewEntry> entries_;
    LogicalSize client_;
};

}  // namespace tavu
