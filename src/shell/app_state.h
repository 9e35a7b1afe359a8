#pragma once

#include "display/table_view.h"
#include "platform/ui.h"
#include "shell/base_entry.h"
#include "shell/table_entry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavu {

// What a document window shows: one search, one of its documents at a time.
struct DocumentWindowState {
    std::int32_t searchNumber = 0;
    std::int32_t documentCount = 0;
    std::int32_t currentDocument = 1;  // 1-based position in the result list
    WindowHandle textControl;
    char kind = 'T';
    std::string directory;  // the search's base directory, X:\tavu\lorno\CODE
};

// An open result window: 'T' a document window, 'R' a table window. The slot
// owns the window's state; only the member of its kind is set.
struct ResultWindowSlot {
    char kind = 'T';
    WindowHandle window;
    DocumentWindowState document;
    TableView table{};
};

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
