#include "plot/page_drawer.h"

#include "plot/plot_results.h"
#include "studyarea/theme_renderers.h"
#include "themes/grid_theme.h"
#include "themes/image_theme.h"
#include "themes/line_theme.h"
#include "themes/polygon_theme.h"
#include "themes/symbol_theme.h"
#include "themes/text_theme.h"

namespace tavu {

RenderContext pageRenderContext(const MapSession& map, DrawSurface& printer,
                                const PageTransform& page, const DriveMap& drives, Ui& ui,
                                WindowHandle owner)
{
    return areaRenderContext(
        map, printer, page.map(),
        {0, 0, WorldTransform::truncated(page.width), WorldTransform::truncated(page.height)},
        drives, ui, owner);
}

void PrinterDrawer::plotTheme(const Theme& theme, const MapSession& map, DrawSurface& printer,
                              const PageTransform& page)
{
    RenderContext context =
        pageRenderContext(map, printer, page, session_.drives, session_.ui, owner_);
    const ThemeFiles files{theme.file, theme.legend};
    // Texts and symbols draw on the page itself: its offsets in their transform.
    RenderContext onPage = context;
    onPage.transform = page.world();
    onPage.visible = page.mapArea();
    switch (theme.kind) {
    case ThemeKind::Line:
        plotLineTheme(context, page, files);
        break;
    case ThemeKind::Polygon:
        plotPolygonTheme(context, page, files);
        break;
    case ThemeKind::Text:
        drawTextTheme(onPage, files);
        break;
    case ThemeKind::Symbol:
        drawSymbolTheme(onPage, files, symbols_);
        break;
    case ThemeKind::Grid:
        plotGridTheme(context, page, files, openProgress_);
        break;
    case ThemeKind::Image:
        if (theme.image)
            plotImageTheme(context, page, files, *theme.image);
        break;
    default:
        break;  // the window kinds have no printer form
    }
}

void PrinterDrawer::plotResults(const MapSession& map, DrawSurface& printer,
                                const PageTransform& page, const OverlaySlot& search,
                                std::size_t slot, bool identifiers)
{
    const PaperResults where{printer, page, map.projection.parameters,
                             map.projection.transforms.forward};
    ::tavu::plotResults(session_, where, search, slot, identifiers);
}

}  // namespace tavu
