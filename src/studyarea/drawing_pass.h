#pragma once

#include "platform/draw_surface.h"
#include "platform/drive_map.h"
#include "platform/ui.h"
#include "studyarea/map_session.h"

namespace tavu {

// What draws the chosen themes: the renderer of each picture kind, and the
// windows that the window kinds open once the picture is done.
class ThemeDrawer {
public:
    virtual ~ThemeDrawer() = default;
    // A theme of a picture kind, onto the map's surface under its current view.
    virtual void drawTheme(const Theme& theme, const MapSession& map, DrawSurface& surface) = 0;
    // A theme of a window kind (ANOTACAO, BITMAPA).
    virtual void openThemeWindow(const Theme& theme, const MapSession& map) = 0;
};

// While the study area's dictionary cannot be opened the user is asked for
// the medium (owned by `mainWindow`); false when the user cancels.
bool studyAreaMediumPresent(Ui& ui, WindowHandle mainWindow, const DriveMap& drives,
                            const StudyArea& area);

// The drawing pass, run right after the map was cleared. While the study
// area's dictionary cannot be opened the user is asked for the medium (owned
// by the main window); Cancel ends the pass with nothing drawn and false.
// Otherwise, under the busy cursor: the frame when it is on, the clip when it
// is on, every picture theme in list order (the first lies underneath), then
// every window theme in list order. Themes of an unknown kind draw nothing.
// A clip left from an earlier pass is removed first, so the frame is never
// cut by the clip of another view.
bool drawStudyArea(Ui& ui, WindowHandle mainWindow, const DriveMap& drives, const MapSession& map,
                   DrawSurface& surface, ThemeDrawer& drawer);

}  // namespace tavu
