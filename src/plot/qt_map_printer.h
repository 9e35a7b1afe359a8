#pragma once

#include "studyarea/map_printer.h"

namespace tavu {

struct Session;

// "Imprime": the print dialog with one copy preset, then a document named
// "Plotando Tavu" with one page per copy asked for, each laid out after its
// own "Plotagem". Cancelling the print dialog prints nothing, silently; a
// printer that fails is reported and leaves no document behind.
class QtMapPrinter final : public MapPrinter {
public:
    explicit QtMapPrinter(Session& session) : session_(session) {}
    void printMap(const MapSession& map, const OverlaySlots& searches,
                  WindowHandle mapWindow) override;

private:
    Session& session_;
};

}  // namespace tavu
