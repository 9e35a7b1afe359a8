#include "studyarea/map_session.h"

namespace tavu {

std::optional<MapSession> openMapSession(StudyArea area, Ui& ui, WindowHandle owner,
                                         std::string_view caption)
{
    const std::string refused = " A area de estudo nao pode ser aberta.";
    if (!projectionByName(area.projection)) {
        ui.warn(owner, "Projecao " + area.projection + " desconhecida !" + refused, caption);
        return std::nullopt;
    }
    auto projection = setUpProjection(area);
    if (!projection) {
        ui.warn(owner, "Elipsoide " + std::to_string(area.ellipsoid) + " desconhecido !" + refused,
                caption);
        return std::nullopt;
    }
    const auto limits = projectedLimits(area, *projection);
    if (!limits) {
        ui.warn(owner, "Os limites da area de estudo nao definem uma area !" + refused, caption);
        return std::nullopt;
    }
    MapSession map;
    map.area = std::move(area);
    map.projection = *projection;
    map.limits = *limits;
    return map;
}

std::string mapWindowTitle(const MapSession& map)
{
    switch (map.mouseMode) {
    case MouseMode::Pick: return "Aponte com o mouse e aperte o botao 1.";
    case MouseMode::ZoomBox:
    case MouseMode::BaseRectangle:
    case MouseMode::TableRectangle: return "Use o botao 1 pressionado para marcar o zoom ";
    case MouseMode::Pan: return "Use o botao 1 pressionado para marcar o deslocamento ";
    case MouseMode::None: break;
    }
    return map.area.name;
}

}  // namespace tavu
