#pragma once

#include "platform/ui.h"
#include "session/base_entry.h"
#include "session/result_window_slot.h"
#include "session/table_entry.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tavu {

// The state of the shell that every subsystem reads and writes.
struct AppState {
    static constexpr std::size_t maxResultWindows = 5;

    WindowHandle mainWindow;
    std::optional<BaseEntry> currentBase;
    std::optional<TableEntry> currentTable;
    std::int32_t searchCount = 0;  // number of the last search started
    std::int32_t shownSearchPosition = 0;
    std::vector<ResultWindowSlot> resultWindows;
    std::int16_t studyAreaOpen = 0;
    WindowHandle mapWindow;
    std::int32_t colourDepth = 24;
};

}  // namespace tavu
