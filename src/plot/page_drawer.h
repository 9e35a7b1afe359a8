#pragma once

#include "platform/draw_surface.h"
#include "platform/drive_map.h"
#include "platform/ui.h"
#include "render/page_transform.h"
#include "studyarea/map_session.h"
#include "themes/grid_progress.h"
#include "themes/render_context.h"
#include "themes/symbol_library.h"

#include <filesystem>
#include <utility>

namespace tavu {

// What a printer renderer is handed: the page's surface, the map area of
// `page` as what it shows, the study area's projection, directory and
// reference scale.
RenderContext pageRenderContext(const MapSession& map, DrawSurface& printer,
                                const PageTransform& page, const DriveMap& drives, Ui& ui,
                                WindowHandle owner);

// What the page draws over its frame: every chosen theme through the
// printer form of its kind, then the overlaid searches.
class PageDrawer {
public:
    virtual ~PageDrawer() = default;
    // One chosen theme, in list order; kinds without a printer form draw
    // nothing.
    virtual void plotTheme(const Theme& theme, const MapSession& map, DrawSurface& printer,
                           const PageTransform& page) = 0;
    // The searches overlaid on the map, in slot order, with their
    // identifiers when `identifiers`.
    virtual void plotResults(const MapSession& map, DrawSurface& printer,
                             const PageTransform& page, bool identifiers) = 0;
};

// The printer forms of the program: LINHA and POLIGONO so far. The window
// kinds (ANOTACAO, BITMAPA) are never plotted.
class PrinterDrawer : public PageDrawer {
public:
    // The symbol library is looked for in `configDir`, then beside the
    // program; `openProgress` shows how far each grid is (none: not shown).
    PrinterDrawer(const DriveMap& drives, Ui& ui, WindowHandle owner,
                  const std::filesystem::path& configDir, GridProgressOpener openProgress = {})
        : drives_(drives), ui_(ui), owner_(owner), symbols_(symbolLibraryCandidates(configDir)),
          openProgress_(std::move(openProgress))
    {
    }

    void plotTheme(const Theme& theme, const MapSession& map, DrawSurface& printer,
                   const PageTransform& page) override;
    // No search is overlaid on a map yet, so there is nothing to plot.
    void plotResults(const MapSession&, DrawSurface&, const PageTransform&, bool) override {}

private:
    const DriveMap& drives_;
    Ui& ui_;
    WindowHandle owner_;
    SymbolLibrary symbols_;
    GridProgressOpener openProgress_;
};

}  // namespace tavu
