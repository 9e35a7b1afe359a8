#pragma once

#include "platform/ui.h"
#include "studyarea/area_projection.h"
#include "studyarea/map_view.h"
#include "studyarea/study_area.h"

#include <optional>
#include <string>
#include <string_view>

namespace tavu {

inline constexpr const char* defaultPaletteName = "gsmap.pal";

// What a press of the left button starts on the map.
enum class MouseMode { None, ZoomBox, Pan, Pick, BaseRectangle, TableRectangle };

// Everything the map window owns while a study area is open (the batch
// command holds one the same way): the area with its chosen themes, its
// projection and projected limits, the views, the palette's name, the
// read-out switch and the mouse mode. It lives above the session, which only
// keeps the flag that a study area is open.
struct MapSession {
    StudyArea area;
    AreaProjection projection;
    WorldWindow limits;  // the projected limits: the base view's window
    MapView view;
    std::string paletteName = defaultPaletteName;
    MouseMode mouseMode = MouseMode::None;

    // The full view for the client area; false when it has no width or height.
    bool setUpView(LogicalSize client) { return view.setUp(limits, client); }
};

// The map of a study area read from the catalogue or typed: its projection
// set up and its limits projected. Refused with a message (owned by `owner`,
// under `caption`) when the projection word or the ellipsoid is none the
// program knows or the limits enclose no area.
std::optional<MapSession> openMapSession(StudyArea area, Ui& ui, WindowHandle owner,
                                         std::string_view caption);

// The map window's title: what the mouse mode asks the user to do, or the
// study area's name when no mode is on.
std::string mapWindowTitle(const MapSession& map);

}  // namespace tavu
