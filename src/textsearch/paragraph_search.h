#pragma once

#include <cstdint>
#include <optional>

namespace tavu {

struct Session;

// Runs the command line in pesq.atu against the current base as search number
// `app.searchCount`, strictly from left to right with the lists in memory:
// one partial count per operand and combination in respar.tmp, the result
// appended to restot.tmp; pesq.atu is gone afterwards. Returns the result's
// count, for the summary; nothing when a work file could not be written.
std::optional<std::int32_t> evaluateParagraphSearch(Session& session);

}  // namespace tavu
