#pragma once

#include "platform/drive_map.h"
#include "platform/recording_surface.h"
#include "platform/ui.h"
#include "studyarea/map_session.h"
#include "themes/render_context.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What the map targets share: the sample's study areas opened as the map
// window opens them, and the promises every drawing keeps.
namespace tavu::fuzz {

// The map window's client in logical units: 10 x 8 inches.
inline constexpr LogicalSize mapClient{25400, 20320};
inline constexpr const char* sampleAreaDirectory = "D:\\tavu\\aest\\SUL";

// A recording surface of the map window's kind.
RecordingSurface mapSurface();

// Every study area of the sample's catalogue, opened with its full view.
std::vector<MapSession> sampleMaps(const DriveMap& drives);

// The renderers' context of a map, its files looked for in `directory`.
RenderContext mapContext(const MapSession& map, DrawSurface& surface, const DriveMap& drives,
                         Ui& ui, std::string_view directory);

// Whether the area's projection, its limits and frame, or the data of a
// chosen line or polygon theme would end the program (see theme_poles.h).
bool endsTheProgram(const StudyArea& area, const DriveMap& drives);

// `draw` at the map's full view, then at each zoom box of `boxes` (at most
// `limit` lines "u0 v0 u1 v1", the corners as fractions of the client area,
// held to somewhat past the window as a mouse could reach).
void drawAtZoomBoxes(MapSession map, std::string_view boxes, std::size_t limit,
                     const std::function<void(const MapSession&)>& draw);

// What was drawn lies where it may: lines within 10 mm around the visible
// rectangle, polygons inside it.
void expectInside(const RecordingSurface& surface, const LogicalRect& visible);

}  // namespace tavu::fuzz
