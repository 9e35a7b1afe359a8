#pragma once

#include "platform/menu_table.h"

#include <span>

namespace tavu {

// The commands of the map window's menu.
enum class MapCommand {
    ChooseThemes,
    OrderThemes,
    ToggleFrame,
    ToggleClip,
    ChoosePalette,
    Draw,
    Legend,
    Pick,
    ZoomIn,
    ZoomOut,
    Pan,
    PreviousView,
    FullView,
    ToggleReadout,
    ShowScale,
    SetScale,
    ToggleGrid,
    ConfigureGrid,
    Print,
    Quit,
};

std::span<const MenuItem<MapCommand>> mapMenu();

}  // namespace tavu
