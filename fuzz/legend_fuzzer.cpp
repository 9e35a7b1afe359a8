// A theme's legend as every kind of theme reads it, then as the line and
// polygon renderers style the sample's entities with it in every projection.
#include "fuzz_map.h"
#include "fuzz_medium.h"

#include "platform/scripted_ui.h"
#include "themes/legend.h"
#include "themes/line_theme.h"
#include "themes/polygon_theme.h"

using namespace tavu;

namespace {

constexpr const char* legend = "rios.leg";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::FuzzMedium medium(fuzz::mediumTarget("legend_fuzzer"));
    static const std::vector<MapSession> maps = fuzz::sampleMaps(medium.drives());
    medium.load(data, size);
    const DriveMap& drives = medium.drives();

    const std::string path = inDirectory(fuzz::sampleAreaDirectory, legend);
    for (LegendLayout layout :
         {LegendLayout::Line, LegendLayout::Polygon, LegendLayout::Text, LegendLayout::Symbol}) {
        const auto read = readLegend(drives, path, layout);
        if (!read)
            return 0;
        fuzz::expect(read->entries.size() <= maxLegendEntries, "at most 1000 entries");
        for (const LegendEntry& entry : read->entries) {
            fuzz::expect(entry.key.size() <= legendLineLimit, "a key fits its line");
            fuzz::expect(findEntry(*read, entry.key) != nullptr, "every key is found");
        }
    }

    for (const MapSession& map : maps) {
        ScriptedUi ui;
        RecordingSurface surface = fuzz::mapSurface();
        const RenderContext context =
            fuzz::mapContext(map, surface, drives, ui, fuzz::sampleAreaDirectory);
        drawLineTheme(context, {"rios.lin", legend});
        drawPolygonTheme(context, {"estados.pol", legend});
        fuzz::expectInside(surface, context.visible);
    }
    return 0;
}
