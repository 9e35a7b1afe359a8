#pragma once

#include "platform/draw_surface.h"
#include "platform/drive_map.h"
#include "studyarea/map_view.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace tavu {

struct Session;

// The map's backing bitmap for --png (a client area drawn through a surface
// and written as the window would show it), or the legend window's image.
class MapPicture {
public:
    virtual ~MapPicture() = default;
    // White, as clearMap leaves the bitmap; 0.01 mm with y up, at the
    // client's pixels per inch (a legend's: device pixels, y down).
    virtual DrawSurface& surface() = 0;
    // Ends the drawing and writes the client area as a PNG file; false when
    // it cannot be written.
    virtual bool writePng(const std::filesystem::path& file) = 0;
};

// Where pictures come from: the window side (Qt), which the core does not link.
class MapPictures {
public:
    virtual ~MapPictures() = default;
    virtual std::unique_ptr<MapPicture> make(const PixelMapping& client) = 0;
    virtual std::unique_ptr<MapPicture> makeLegend(int width, int height, double dpi) = 0;
};

// `args` are the words after "map" (see parseMapArguments). Opens line
// POSITION of drive L's aest.inf in a client area of the given pixels,
// chooses the themes as "Temas" would, runs every step as the map window
// does and prints `view XMIN YMIN XMAX YMAX SCALE` after the opening and
// after each step (a rectangle's search block and a read-out's text come
// before its view line). Then the drawing pass runs once on each surface
// asked for: the picture of `pictures` for --png, a recording surface for
// --record (or, when neither is asked for, for the pass's messages alone);
// messages are given once, by the first pass. A `legend OUT.png` step writes
// the legend window's image as it stands after the map is drawn at that
// step (the pass runs silently first, for the symbols it finds missing), as
// wide as the client. Work files are the session's.
// Returns 0; 1 when the area cannot be opened, a search fails, the medium is
// not there at drawing or an output cannot be written; 2 for a command-line
// error (a theme position the dictionary lacks and a palette that the
// working directory lacks included).
int runMapCommand(const std::vector<std::string>& args, Session& session, std::ostream& out,
                  std::ostream& err, MapPictures* pictures);

struct MapRequest;
struct MapSession;
class OverlaySlots;

// The run of `tavu-cli map` up to its outputs: the map opened, the themes
// chosen and every step taken with its view lines; then `finish`, with the
// map and the searches its steps overlaid, gives the run's own status (0,
// or 1 when an output failed). Returns as runMapCommand.
int runMapSteps(const MapRequest& request, Session& session, std::ostream& out,
                std::ostream& err,
                const std::function<int(MapSession&, const OverlaySlots&)>& finish);

// `view XMIN YMIN XMAX YMAX SCALE`: the current view's drawn window ("%.6f")
// and scale ("%.10g").
std::string viewLine(const MapView& view);

}  // namespace tavu
