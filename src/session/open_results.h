#pragma once

#include "session/app_state.h"
#include "session/map_link.h"

namespace tavu {

// Tells a map window that opens what every result window already open
// would have told it had the map been there first: in slot order, the
// message each sends when it opens, then its current document or row.
void announceOpenResults(const AppState& app, MapLink& map);

}  // namespace tavu
