#pragma once

#include "studyarea/drawing_pass.h"
#include "themes/render_context.h"

namespace tavu {

// What a renderer of the map is handed: the map's surface, its current view
// and client area, the study area's projection, directory and reference scale.
RenderContext renderContextOf(const MapSession& map, DrawSurface& surface, const DriveMap& drives,
                              Ui& ui, WindowHandle owner);

// The drawing pass's renderers: each picture kind drawn by its renderer
// (lines, polygons, grids and images so far; the other kinds draw nothing yet). The window
// kinds open their windows on the window side, which overrides
// openThemeWindow; here they open nothing.
class MapThemeDrawer : public ThemeDrawer {
public:
    MapThemeDrawer(const DriveMap& drives, Ui& ui, WindowHandle owner)
        : drives_(drives), ui_(ui), owner_(owner)
    {
    }

    void drawTheme(const Theme& theme, const MapSession& map, DrawSurface& surface) override;
    void openThemeWindow(const Theme&, const MapSession&) override {}

private:
    const DriveMap& drives_;
    Ui& ui_;
    WindowHandle owner_;
};

}  // namespace tavu
