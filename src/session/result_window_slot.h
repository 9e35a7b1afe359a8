#pragma once

#include "platform/ui.h"

#include <cstdint>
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

inline constexpr std::int16_t tableColumnWidth = 100;

struct TableColumn {
    std::string name;
    std::int16_t width = tableColumnWidth;
};

// The state of a table window: the rows of one table search, under a column
// header, with one selected row. Positions are client pixels of the window,
// the header at its top.
struct TableView {
    WindowHandle header;
    std::int32_t searchNumber = 0;
    std::int32_t rowCount = 0;
    std::int32_t selectedRow = 1;
    int charWidth = 1;  // average, of the window's font
    int lineHeight = 1;
    int headerHeight = 0;
    std::int32_t verticalPosition = 0;    // the first row shown, from 0
    std::int32_t horizontalPosition = 0;  // pixels
    std::int32_t totalWidth = 0;          // of all columns
    std::vector<TableColumn> columns;
    std::string directory;  // the table's directory, as the search stored it
    std::string tableName;
    bool markingColumn = false;  // the next header click marks a column
    std::string markedColumn;
};

// An open result window: 'T' a document window, 'R' a table window. The slot
// owns the window's state; only the member of its kind is set.
struct ResultWindowSlot {
    char kind = 'T';
    WindowHandle window;
    DocumentWindowState document;
    TableView table{};
};

}  // namespace tavu
