#pragma once

#include <cstdint>

namespace tavu {

struct Session;

// Opens a result window for search `searchNumber` over the main window's
// client area (its left half while a study area is open): a document window
// for a text-base search, a table window for a table search. Nothing opens
// while five result windows are open or when the search has nothing to show;
// both are told to the user.
void openResultWindow(Session& session, std::int32_t searchNumber);

}  // namespace tavu
