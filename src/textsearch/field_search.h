#pragma once

#include <cstdint>
#include <string_view>

namespace tavu {

struct Session;
struct BaseEntry;
struct FormattedField;

// The field a condition names: the first whose name, up to its first ':' or
// blank, begins the token; null when none does.
const FormattedField* fieldNamed(const BaseEntry& base, std::string_view token);

// Runs the formatted-field command line in pesq.atu against the current base
// (conditions "FIELD OP VALUE" and earlier results "[n]" joined by E and OU,
// left to right), the lists in memory as in the paragraph search. Returns
// the result's count, for the summary.
std::int32_t evaluateFieldSearch(Session& session);

}  // namespace tavu
