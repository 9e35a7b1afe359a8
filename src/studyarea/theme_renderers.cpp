#include "studyarea/theme_renderers.h"

#include "render/world_transform.h"
#include "themes/grid_theme.h"
#include "themes/image_theme.h"
#include "themes/line_theme.h"
#include "themes/polygon_theme.h"
#include "themes/symbol_theme.h"
#include "themes/text_theme.h"

namespace tavu {

RenderContext areaRenderContext(const MapSession& map, DrawSurface& surface,
                                WorldTransform transform, LogicalRect visible,
                                const DriveMap& drives, Ui& ui, WindowHandle owner)
{
    return RenderContext{
        surface,
        transform,
        visible,
        map.projection.parameters,
        map.projection.transforms.forward,
        map.area.directory,
        map.area.referenceScale,
        drives,
        ui,
        owner,
        map.projection.transforms.inverse,
        map.area.projection,
    };
}

RenderContext renderContextOf(const MapSession& map, DrawSurface& surface, const DriveMap& drives,
                              Ui& ui, WindowHandle owner)
{
    const LogicalSize client = map.view.client();
    return areaRenderContext(
        map, surface, map.view.transform(),
        {0, 0, WorldTransform::truncated(client.width), WorldTransform::truncated(client.height)},
        drives, ui, owner);
}

void MapThemeDrawer::drawTheme(const Theme& theme, const MapSession& map, DrawSurface& surface)
{
    const RenderContext context = renderContextOf(map, surface, drives_, ui_, owner_);
    const ThemeFiles files{theme.file, theme.legend};
    switch (theme.kind) {
    case ThemeKind::Line:
        drawLineTheme(context, files, &held_);
        break;
    case ThemeKind::Polygon:
        drawPolygonTheme(context, files, &held_);
        break;
    case ThemeKind::Text:
        drawTextTheme(context, files);
        break;
    case ThemeKind::Symbol:
        drawSymbolTheme(context, files, symbols_);
        break;
    case ThemeKind::Grid:
        drawGridTheme(context, files);
        break;
    case ThemeKind::Image:
        if (theme.image)
            drawImageTheme(context, files, *theme.image);
        break;
    default:
        break;  // the window kinds open windows after the pass; unknown words draw nothing
    }
}

}  // namespace tavu
