#pragma once

#include "platform/draw_surface.h"
#include "platform/drive_map.h"
#include "platform/ui.h"
#include "render/page_transform.h"
#include "session/session.h"
#include "studyarea/map_session.h"
#include "studyarea/overlay_slots.h"
#include "themes/grid_progress.h"
#include "themes/render_context.h"
#include "themes/symbol_library.h"

#include <cstddef>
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
// printer form of its kind, then the searches overlaid on the map.
class PageDrawer {
public:
    virtual ~PageDrawer() = default;
    // One chosen theme, in list order; kinds without a printer form draw
    // nothing.
    virtual void plotTheme(const Theme& theme, const MapSession& map, DrawSurface& printer,
                           const PageTransform& page) = 0;
    // The search overlaid in slot `slot` of the map, with its identifiers
    // when `identifiers`; called for every slot in use, in slot order.
    virtual void plotResults(const MapSession& map, DrawSurface& printer,
                             const PageTransform& page, const OverlaySlot& search,
                             std::size_t slot, bool identifiers) = 0;
};

// The printer forms of the program. The window kinds (ANOTACAO, BITMAPA)
// are never plotted. Messages go to the session's Ui, owned by `owner`.
class PrinterDrawer : public PageDrawer {
public:
    // The symbol library is looked for in the session's configuration
    // directory, then beside the program; `openProgress` shows how far each
    // grid is (none: not shown).
    PrinterDrawer(Session& session, WindowHandle owner, GridProgressOpener openProgress = {})
        : session_(session), owner_(owner),
          symbols_(symbolLibraryCandidates(session.configDirs)),
          openProgress_(std::move(openProgress))
    {
    }

    void plotTheme(const Theme& theme, const MapSession& map, DrawSurface& printer,
                   const PageTransform& page) override;
    void plotResults(const MapSession& map, DrawSurface& printer, const PageTransform& page,
                     const OverlaySlot& search, std::size_t slot, bool identifiers) override;

private:
    Session& session_;
    WindowHandle owner_;
    SymbolLibrary symbols_;
    GridProgressOpener openProgress_;
};

}  // namespace tavu
