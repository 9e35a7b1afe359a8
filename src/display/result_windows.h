#pragma once

#include "display/table_view.h"
#include "platform/ui.h"
#include "results/search_protocol.h"
#include "session/app_state.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavu {

struct Session;

// A rectangle in screen pixels.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ScreenRect&) const = default;
};

// What may open a result window for search `number`: the limit of open
// result windows, then the stored result (findResult warns). The result when
// a window may open.
std::optional<SearchResult> resultToShow(Session& session, std::int32_t number);

// Opens the result window of any stored search, whatever base or table it
// searched: after findResult's warnings, the medium check loop of its
// window's kind (owned by `owner`), then the window.
void showStoredSearch(Session& session, std::int32_t number, WindowHandle owner);

// Where a result window opens: over the main window's client area, only its
// left half while a study area is open, so that the map stays visible.
ScreenRect resultWindowRect(const AppState& app, const ScreenRect& mainClient);

// The columns of a table search's result file: every name in double quotes
// on its first line (cut to 49 characters); what stands between a closing
// and the next opening quote is skipped. Nothing when the file is missing.
TableColumns readTableColumns(const Session& session, std::int32_t searchNumber);

// The state of a table window over `result` (a table search) with these
// columns, at row 1.
TableView tableViewOf(const SearchResult& result, TableColumns columns);

// Counts an opened document window showing `result`; its slot holds the
// window's state, at document 1.
DocumentWindowState& registerDocumentWindow(AppState& app, WindowHandle window,
                                            WindowHandle textControl, const SearchResult& result);
// Counts an opened table window showing `result` (a table search) with these
// columns; its slot holds the window's state, at row 1.
TableView& registerTableWindow(AppState& app, WindowHandle window, const SearchResult& result,
                               TableColumns columns);
// The slot of an open result window, or null.
ResultWindowSlot* findResultWindow(AppState& app, WindowHandle window);
// Removes the window's slot; the later slots move down one place.
void closeResultWindow(AppState& app, WindowHandle window);

// The messages to the map window, sent only while a study area is open.
void postShowSearch(Session& session, char kind, std::int32_t searchNumber);
void postHideSearch(Session& session, std::int32_t searchNumber);
void postCurrentDocument(Session& session, std::int32_t searchNumber, std::int32_t position);

}  // namespace tavu
