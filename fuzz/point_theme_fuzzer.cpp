// A text and a symbol theme with their legends and the symbol library, drawn
// by their renderers in every projection of the sample's study areas, then
// the legend window's lines of both themes counted and drawn.
#include "fuzz_map.h"
#include "fuzz_medium.h"
#include "theme_poles.h"

#include "platform/scripted_ui.h"
#include "themes/legend_sheet.h"
#include "themes/symbol_theme.h"
#include "themes/text_theme.h"

using namespace tavu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::FuzzMedium medium(fuzz::mediumTarget("point_theme_fuzzer"));
    static const std::vector<MapSession> maps = fuzz::sampleMaps(medium.drives());
    medium.load(data, size);
    const DriveMap& drives = medium.drives();
    const std::string directory = fuzz::sampleAreaDirectory;
    const auto library = drives.resolve(inDirectory(directory, "tavu.sim"));
    SymbolLibrary symbols({library ? *library : std::filesystem::path()});

    for (const MapSession& map : maps) {
        ScriptedUi ui;
        RecordingSurface surface = fuzz::mapSurface();
        RenderContext context = fuzz::mapContext(map, surface, drives, ui, directory);
        context.forward = fuzz::poleGuarded(context.forward);
        try {
            drawTextTheme(context, {"nomes.txt", "nomes.leg"});
            drawSymbolTheme(context, {"capitais.sim", "capitais.leg"}, symbols);
        } catch (const fuzz::PoleReached&) {
            // the map this point would have ended; the others are drawn
        }
    }

    const std::vector<LegendTheme> themes{{false, inDirectory(directory, "nomes.leg")},
                                          {false, inDirectory(directory, "capitais.leg")}};
    RecordingSurface sheet({MappingMode::Pixels, 96, 96, 1920, 1080, true});
    const LegendMetrics metrics = legendMetricsOf(sheet);
    const std::int32_t lines = countLegendLines(themes, drives, directory, metrics.lineHeight);
    fuzz::expect(lines >= 1, "a legend has its first line");
    buildLegendImage(sheet, {themes, drives, directory, metrics, 1920, symbols});
    // A symbol's drawing may reach out of its box; texts stay on their lines.
    for (const auto& call : sheet.calls())
        if (call.op == RecordingSurface::Op::Text)
            fuzz::expect(call.points[0].y <= std::int64_t(lines) * metrics.lineHeight,
                         "the legend's texts stand on its lines");
    return 0;
}
