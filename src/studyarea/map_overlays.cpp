#include "studyarea/map_overlays.h"

#include "session/session.h"

namespace tavu {

OverlayView overlayViewOf(const MapSession& map, DrawSurface& surface)
{
    const LogicalSize client = map.view.client();
    return {surface, map.view.transform(), widenedClient(client.width, client.height),
            map.projection.parameters, map.projection.transforms.forward};
}

void paintOverlays(Session& session, const MapSession& map, const MapOverlays& overlays,
                   bool drawn, DrawSurface& surface)
{
    if (!map.view.ready())
        return;
    const OverlayView view = overlayViewOf(map, surface);
    if (drawn)
        for (std::size_t slot = 0; slot < overlays.searches.size(); ++slot)
            drawOverlay(session, view, overlays.searches, slot);
    if (overlays.grid.on)
        drawGrid(view, map.area, map.projection, overlays.grid);
}

void reportOverlayLimit(Session& session)
{
    session.ui.message(session.app.mainWindow, "Estou no limite de pesquisas exibidas !",
                       "Area de Estudo", Icon::Stop, Buttons::Ok);
}

}  // namespace tavu
