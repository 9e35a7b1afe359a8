// A study area's aest.dic as "Temas" lists it and as its "OK" takes the
// selected lines, then the chosen themes drawn by the drawing pass.
#include "fuzz_map.h"
#include "fuzz_medium.h"

#include "platform/scripted_ui.h"
#include "studyarea/drawing_pass.h"
#include "studyarea/theme_choice.h"
#include "studyarea/theme_renderers.h"

#include <algorithm>

using namespace tavu;

namespace {

constexpr int selectionLimit = 60;  // more than the 50 themes taken

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::FuzzMedium medium(fuzz::mediumTarget("theme_dictionary_fuzzer"));
    static const std::vector<MapSession> maps = fuzz::sampleMaps(medium.drives());
    medium.load(data, size);
    const DriveMap& drives = medium.drives();
    ScriptedUi ui;

    const auto sample = std::ranges::find(maps, std::string(fuzz::sampleAreaDirectory),
                                          [](const MapSession& m) { return m.area.directory; });
    fuzz::expect(sample != maps.end(), "the sample has the area of the dictionary");
    MapSession map = *sample;
    const auto names = listThemes(drives, map.area);
    if (!names)
        return 0;
    std::vector<int> selected{-1, static_cast<int>(names->lineCount()) + 3};
    for (int i = 0; i < std::min(static_cast<int>(names->lineCount()), selectionLimit); ++i)
        selected.push_back(i);
    int images = 0;
    chooseThemes(ui, {}, drives, map.area, selected, [&](Theme&) { return ++images % 2 == 1; });
    fuzz::expect(map.area.chosenThemes.size() <= maxChosenThemes, "at most 50 themes");
    fuzz::expect(images <= 1, "one image composed at most");
    for (const ChosenTheme& chosen : map.area.chosenThemes)
        fuzz::expect(chosen.priority == chosenThemePriority &&
                         chosen.theme.kind == themeKindOf(chosen.theme.kindWord),
                     "a chosen theme has its kind and priority 9");

    if (fuzz::endsTheProgram(map.area, drives))
        return 0;
    RecordingSurface surface = fuzz::mapSurface();
    SymbolLibrary symbols({});
    MapThemeDrawer drawer(drives, ui, {}, symbols);
    drawStudyArea(ui, {}, drives, map, surface, drawer);
    return 0;
}
