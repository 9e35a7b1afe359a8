#pragma once

#include "render/geo_box.h"

#include <cstdint>
#include <optional>

namespace tavu {

struct Session;

namespace workfile {
inline constexpr const char* searchBox = "fcoord.tmp";
}  // namespace workfile

// fcoord.tmp: "%lf %lf %lf %lf" (west, south, east, north), no line end.
bool writeSearchBox(const Session& session, const GeoBox& box);
std::optional<GeoBox> readSearchBox(const Session& session);

// The engine: finds the records of the current base ('T') or table ('R')
// whose geometry lies in the rectangle of fcoord.tmp, stores the result,
// its partial count and its history line as search `app.searchCount`.
// Returns the result's count for the summary, or nothing when the
// coordinate files are missing (after its warning) or fcoord.tmp cannot be
// read (silently: every caller writes it first).
std::optional<std::int32_t> runSpatialSearch(Session& session, char kind);

}  // namespace tavu
