// tavu\aest.inf as "Area de Estudo" lists its lines, reads the chosen one and
// opens its map: the projection and limits set up, the full view fitted, the
// frame and clip worked out, and the area's themes (from its directory, when
// that is one of the sample's) drawn.
#include "fuzz_map.h"
#include "fuzz_medium.h"

#include "platform/scripted_ui.h"
#include "studyarea/drawing_pass.h"
#include "studyarea/study_area_catalogue.h"
#include "studyarea/theme_choice.h"
#include "studyarea/theme_renderers.h"

#include <algorithm>

using namespace tavu;

namespace {

constexpr int positionLimit = 8;  // each read goes through the lines before it again

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::FuzzMedium medium(fuzz::mediumTarget("study_area_fuzzer"));
    medium.load(data, size);
    const DriveMap& drives = medium.drives();
    ScriptedUi ui;

    const auto names = listStudyAreas(drives, fuzz::fuzzDrive);
    if (!names)
        return 0;
    const int lines = static_cast<int>(names->lineCount());
    for (int position = 0; position <= std::min(lines, positionLimit); ++position) {
        auto area = readStudyArea(ui, {}, drives, position, fuzz::fuzzDrive);
        if (!area)
            continue;
        fuzz::expect(position < lines, "an area from a listed line");
        fuzz::expect(area->directory.front() == fuzz::fuzzDrive, "the directory is on its drive");
        fuzz::expect(area->name == names->name(static_cast<std::size_t>(position)),
                     "the area is named as listed");
        area->frameOn = area->clipOn = position % 2 ? 'S' : 'N';
        chooseThemes(ui, {}, drives, *area, {0, 1, 2, 3, 4}, nullptr);
        if (fuzz::endsTheProgram(*area, drives))
            continue;
        auto map = openMapSession(std::move(*area), ui, {}, "Area de Estudo");
        if (!map || !map->setUpView(fuzz::mapClient))
            continue;
        RecordingSurface surface = fuzz::mapSurface();
        SymbolLibrary symbols({});
        MapThemeDrawer drawer(drives, ui, {}, symbols);
        drawStudyArea(ui, {}, drives, *map, surface, drawer);
    }
    return 0;
}
