#pragma once

#include "platform/ui.h"

namespace tavu {

struct MapSession;
class OverlaySlots;

// "Imprime" of the map window: the printing itself lives above the map's
// floor, and the main window hands it to the map window.
class MapPrinter {
public:
    virtual ~MapPrinter() = default;
    // Prints the full view of `map` with the searches overlaid on it;
    // `mapWindow` owns the dialogs.
    virtual void printMap(const MapSession& map, const OverlaySlots& searches,
                          WindowHandle mapWindow) = 0;
};

}  // namespace tavu
