// The data of a line and a polygon theme as their renderers draw them in
// every projection of the sample's study areas, at the full view and at the
// zoom boxes of the first part: one a line, its corners as fractions of the
// client area (u0 v0 u1 v1).
#include "fuzz_map.h"
#include "fuzz_medium.h"
#include "theme_poles.h"

#include "platform/scripted_ui.h"
#include "themes/line_theme.h"
#include "themes/polygon_theme.h"

#include <algorithm>
#include <sstream>

using namespace tavu;

namespace {

constexpr std::size_t zoomLimit = 3;

// A corner the mouse could reach: somewhat past the window at most.
double fraction(double value)
{
    return value == value ? std::clamp(value, -10.0, 10.0) : 0;
}

void draw(const MapSession& map, const DriveMap& drives)
{
    ScriptedUi ui;
    RecordingSurface surface = fuzz::mapSurface();
    const RenderContext context =
        fuzz::mapContext(map, surface, drives, ui, fuzz::sampleAreaDirectory);
    drawLineTheme(context, {"rios.lin", "rios.leg"});
    drawPolygonTheme(context, {"estados.pol", "estados.leg"});
    fuzz::expectInside(surface, context.visible);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::FuzzMedium medium(fuzz::mediumTarget("theme_data_fuzzer"));
    static const std::vector<MapSession> maps = fuzz::sampleMaps(medium.drives());
    const auto parts = medium.load(data, size);
    const DriveMap& drives = medium.drives();

    const auto poleIn = [&](const char* file) {
        return fuzz::reachesAPole(drives, inDirectory(fuzz::sampleAreaDirectory, file));
    };
    const bool poles = poleIn("rios.lin") || poleIn("estados.pol");
    for (MapSession map : maps) {
        if (poles && map.area.projection == "LAMBERT")
            continue;
        draw(map, drives);
        for (const std::string& line : fuzz::partLines(parts[0], zoomLimit)) {
            std::istringstream in(line);
            double u0 = 0, v0 = 0, u1 = 0, v1 = 0;
            if (!(in >> u0 >> v0 >> u1 >> v1))
                continue;
            const LogicalSize c = fuzz::mapClient;
            if (map.view.zoomToBox({fraction(u0) * c.width, fraction(v0) * c.height},
                                   {fraction(u1) * c.width, fraction(v1) * c.height}))
                draw(map, drives);
        }
    }
    return 0;
}
