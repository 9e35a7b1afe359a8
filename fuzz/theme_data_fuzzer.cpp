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


using namespace tavu;

namespace {

constexpr std::size_t zoomLimit = 3;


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
    for (const MapSession& map : maps) {
        if (poles && map.area.projection == "LAMBERT")
            continue;
        fuzz::drawAtZoomBoxes(map, parts[0], zoomLimit,
                              [&](const MapSession& shown) { draw(shown, drives); });
    }
    return 0;
}
