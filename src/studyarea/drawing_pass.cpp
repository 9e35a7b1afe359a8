#include "studyarea/drawing_pass.h"

#include "platform/text_reader.h"
#include "studyarea/frame_clip.h"

namespace tavu {

// The dictionary is only opened to see that the medium is there.
bool studyAreaMediumPresent(Ui& ui, WindowHandle mainWindow, const DriveMap& drives,
                            const StudyArea& area)
{
    const std::string dictionary = studyAreaFile(area, themeDictionaryName);
    while (!TextReader::open(drives, dictionary)) {
        const Answer answer = ui.message(
            mainWindow, "Area de Estudo " + area.name + "\nNao foi encontrada. Recoloque a midia !",
            "Onde esta a Area de Estudo ?", Icon::Exclamation, Buttons::OkCancel);
        if (answer != Answer::Ok)
            return false;
    }
    return true;
}

bool drawStudyArea(Ui& ui, WindowHandle mainWindow, const DriveMap& drives, const MapSession& map,
                   DrawSurface& surface, ThemeDrawer& drawer)
{
    if (!studyAreaMediumPresent(ui, mainWindow, drives, map.area))
        return false;
    BusyCursor busy(ui);
    surface.clearClip();
    if (map.area.frameOn == 'S' || map.area.clipOn == 'S') {
        const auto outline = frameOutline(map.area, map.projection, map.view.transform());
        if (map.area.frameOn == 'S')
            drawFrame(surface, outline);
        if (map.area.clipOn == 'S')
            setClipToFrame(surface, outline);
    }
    for (const ChosenTheme& chosen : map.area.chosenThemes)
        if (passOf(chosen.theme.kind) == DrawingPass::Picture)
            drawer.drawTheme(chosen.theme, map, surface);
    for (const ChosenTheme& chosen : map.area.chosenThemes)
        if (passOf(chosen.theme.kind) == DrawingPass::Window)
            drawer.openThemeWindow(chosen.theme, map);
    return true;
}

}  // namespace tavu
