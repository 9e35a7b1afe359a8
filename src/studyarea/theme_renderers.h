#pragma once

#include "studyarea/drawing_pass.h"
#include "themes/projected_features.h"
#include "themes/render_context.h"
#include "themes/symbol_library.h"

namespace tavu {

// What a renderer of the study area is handed: a surface, the transform and
// the visible rectangle it draws with, the area's projection, directory and
// reference scale.
RenderContext areaRenderContext(const MapSession& map, DrawSurface& surface,
                                WorldTransform transform, LogicalRect visible,
                                const DriveMap& drives, Ui& ui, WindowHandle owner);

// The same for the map window: its current view and client area.
RenderContext renderContextOf(const MapSession& map, DrawSurface& surface, const DriveMap& drives,
                              Ui& ui, WindowHandle owner);

// The drawing pass's renderers: each picture kind drawn by its renderer
// (lines, polygons, texts, symbols, grids and images), the symbols from
// `symbols`, which the map keeps between passes, the line and polygon
// themes from what the drawer holds of them after its first pass. The window kinds open
// their windows on the window side, which overrides
// openThemeWindow; here they open nothing.
class MapThemeDrawer : public ThemeDrawer {
public:
    MapThemeDrawer(const DriveMap& drives, Ui& ui, WindowHandle owner, SymbolLibrary& symbols)
        : drives_(drives), ui_(ui), owner_(owner), symbols_(symbols)
    {
    }

    void drawTheme(const Theme& theme, const MapSession& map, DrawSurface& surface) override;
    void openThemeWindow(const Theme&, const MapSession&) override {}

    const ProjectedThemes& held() const { return held_; }

private:
    const DriveMap& drives_;
    Ui& ui_;
    WindowHandle owner_;
    SymbolLibrary& symbols_;
    ProjectedThemes held_;
};

}  // namespace tavu
